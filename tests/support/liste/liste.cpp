// Builds the fixtures of the intake.
#include "support/liste/liste.h"

#include <nlohmann/json.hpp>

#include "formats/xlsx/workbook.h"
#include "intake/agac/agac.h"

namespace morvel::test {

// Turns short test descriptions into the program's own objects and files. Profiles come from JSON
// with a default name, item lists become a linked tree with its quantities worked out, and rows
// become a saved workbook. The single-sheet writer goes through the general one.
profil::Profil profil_yap(std::string_view json_metni) {
  Json veri = json::parse(json_metni);
  json::set_default(veri, "ad", "deneme");
  return profil::Profil(veri);
}

Bom bom_yap(std::vector<Kalem> kalemler) {
  Bom bom;
  std::vector<Kalem*> eklenenler;
  for (Kalem& kalem : kalemler) {
    if (kalem.birim.empty()) kalem.birim = "PC";
    // These pointers are used after all items are in, so they must stay valid while the list
    // grows.
    eklenenler.push_back(&bom.ekle(std::move(kalem)));
  }
  bom.kok = &agac::agac_kur(eklenenler);
  // Needs the root that the line above sets.
  agac::etkin_miktar_hesapla(*bom.kok);
  return bom;
}

std::vector<std::string> uyari_metinleri(const Bom& bom) {
  std::vector<std::string> metinler;
  for (const Uyari& uyari : bom.uyarilar) metinler.push_back(uyari.tur + " " + uyari.objekt_id + ": " + uyari.aciklama);
  return metinler;
}

std::filesystem::path kitap_yaz(const std::filesystem::path& dosya, const std::vector<SayfaIcerigi>& sayfalar) {
  xlsx::Workbook kitap;
  for (const auto& [ad, satirlar] : sayfalar) {
    xlsx::Worksheet& sayfa = kitap.add_sheet(ad);
    int no = 0;
    // Rows are numbered from 1.
    for (const Row& satir : satirlar) sayfa.set_row(++no, satir);
  }
  kitap.save(dosya);
  return dosya;
}

std::filesystem::path liste_yaz(const std::filesystem::path& dosya, std::vector<Row> satirlar) {
  return kitap_yaz(dosya, {SayfaIcerigi{"Liste", std::move(satirlar)}});
}

}  // namespace morvel::test
