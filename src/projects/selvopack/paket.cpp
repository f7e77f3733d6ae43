// The package: the item tree as part entries with their hours, materials and drawings, the proposed groups and the raw
// material.
#include <nlohmann/json.hpp>

#include <fmt/core.h>

#include <unordered_map>
#include <unordered_set>

#include "base/clock.h"
#include "base/hash.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "projects/selvopack/dosya.h"
#include "projects/selvopack/gruplar.h"

namespace morvel::selvopack {
namespace {

/// The classes that get an entry, with their names in the package.
constexpr std::pair<std::string_view, std::string_view> SINIFLAR[] = {
    {MONTAJ, "montaj"}, {URETIM, "uretim"}, {SATINALMA, "satinalma"}};

/// The prefix of a drawing that the lookup found only for another revision.
constexpr std::string_view BASKA_REV = "≠";

std::optional<std::string_view> paket_sinifi(std::string_view sinif) {
  for (const auto& [ad, paketteki] : SINIFLAR) {
    if (ad == sinif) return paketteki;
  }
  return std::nullopt;
}

Json yuvarla(std::optional<double> deger, int basamak) { return deger ? Json(num::round(*deger, basamak)) : Json(); }

struct ParcaSureleri {
  double kesim = 0, bukum = 0, boya = 0;
};

struct Sureler {
  std::unordered_map<UretimAnahtari, ParcaSureleri, Hash> parca;  ///< Per piece.
  std::unordered_map<std::string, double> kaynak;                 ///< Per unit of a welded group.
  double montaj = 0;
  double levha_hazirligi = 0;  ///< Loading the sheets into the laser, which belongs to the job and to no part.
};

/// The hours that the costing charges, unrounded, so that the package plans what the work orders plan.
Sureler sureler(const analiz::HammaddeAnalizi& ha, const operasyon::OperasyonSonucu& op) {
  Sureler s;
  // A part's key joins the names of all its sheet lines, and a part with many of them is met once for each: the
  // first of its lines gives its hours, so its key is made once.
  std::unordered_set<const Kalem*> gorulen;
  for (std::size_t i = 0; i < ha.sac_parcalar.size() && i < op.sac_saatleri.size(); ++i) {
    const double adet = ha.sac_parcalar[i].adet();
    const operasyon::Operasyonlar& saat = op.sac_saatleri[i];
    if (adet > 0 && gorulen.insert(ha.sac_parcalar[i].parca).second) {
      s.parca.try_emplace(uretim_anahtari(*ha.sac_parcalar[i].parca),
                          ParcaSureleri{saat.kesim / adet, saat.bukum / adet, saat.boya / adet});
    }
  }
  for (const operasyon::LevhaHazirligi& hazirlik : op.levha_hazirliklari) s.levha_hazirligi += hazirlik.saat;
  bool montaj_bulundu = false;
  for (std::size_t i = 0; i < op.gruplar.size(); ++i) {
    const operasyon::GrupSatiri& grup = op.gruplar[i];
    const double saat = i < op.grup_saatleri.size() ? op.grup_saatleri[i] : grup.saat;
    if (grup.islem == operasyon::GrupIslemi::kaynak && grup.adet != 0) s.kaynak[grup.objekt_id] = saat / grup.adet;
    if (grup.islem == operasyon::GrupIslemi::montaj && !std::exchange(montaj_bulundu, true)) s.montaj = saat;
  }
  return s;
}

/// How many of the item the whole job needs; an item without that count stands once.
double etkin(const Kalem& k) { return k.etkin_miktar == 0 ? 1.0 : k.etkin_miktar; }

Json cizimleri(const CizimHaritasi& cizim, const std::string& objekt_id) {
  Json sonuc = Json::object();
  if (const auto* turler = cizim.find(objekt_id)) {
    for (const auto& [tur, yol] : *turler) {
      if (!yol.empty() && !yol.starts_with(BASKA_REV)) sonuc[tur] = yol;
    }
  }
  return sonuc;
}

const Kalem* ust_girisi(const Kalem& k, const Kimlikler& kimlik) {
  const Kalem* ata = k.ebeveyn;
  while (ata && !kimlik.contains(ata)) ata = ata->ebeveyn;
  return ata;
}

/// Built member by member, each put after the last without looking for it first: from a list of pairs the library
/// would make each pair a list of its own, and a member set by name is looked for among all those before it.
Json parca_girisi(const Kalem& k, std::string_view sinif, const std::string& id, const Kimlikler& kimlik) {
  const Kalem* ust = ust_girisi(k, kimlik);
  Json saat = Json::object();
  Json::object_t& saatler = saat.get_ref<Json::object_t&>();
  for (const char* is : {"kesim", "bukum", "kaynak", "boya", "montaj"}) saatler.emplace_back(is, 0.0);
  Json giris = Json::object();
  Json::object_t& uyeler = giris.get_ref<Json::object_t&>();
  uyeler.reserve(24);
  const auto koy = [&uyeler](const char* ad, Json deger) { uyeler.emplace_back(ad, std::move(deger)); };
  koy("id", id);
  koy("no", k.objekt_id);
  koy("rev", k.rev);
  koy("ad", k.ad);
  koy("sinif", sinif);
  koy("seviye", k.seviye);
  koy("ust", ust ? Json(kimlik.at(ust)) : Json());
  koy("adet", k.ebeveyn ? num::round(k.miktar, 4) : 1.0);
  koy("etkin", num::round(etkin(k), 4));
  koy("tur", "diger");
  koy("malzeme", "");
  koy("kalite", "");
  koy("kalinlik", nullptr);
  koy("kesit", "");
  koy("boy_mm", nullptr);
  koy("net_kg", yuvarla(k.net_kg, 3));
  koy("kaplama", text::trim(k.kaplama));
  koy("sureler_saat", std::move(saat));
  koy("bukum_ozet", "");
  koy("cizim", Json::object());
  return giris;
}

void sac_bilgisi(Json& giris, const analiz::SacParca& s) {
  const malzeme::Malzeme& m = s.malzeme;
  giris["tur"] = "sac";
  giris["kalinlik"] = m.kalinlik ? Json(*m.kalinlik) : Json();
  giris["kalite"] = m.kalite;
  giris["malzeme"] = text::trim(num::general(m.kalinlik.value_or(0)) + " mm " + m.kalite);
  std::optional<double> kg = s.hesap_kg();
  for (const std::optional<double> aday : {s.brut_kg(), s.parca->net_kg, s.hesap_kg()}) {
    if (aday && *aday != 0) {
      kg = aday;
      break;
    }
  }
  giris["kg_adet"] = yuvarla(kg, 3);
  giris["stok_kod"] = sac_kodu(m.kalinlik.value_or(0), m.kalite);
  if (s.bukumlu()) giris["bukum_ozet"] = s.bukum->ozet();
}

void profil_bilgisi(Json& giris, const Kalem& k, const analiz::ProfilKesim& c) {
  const malzeme::Malzeme& m = c.malzeme;
  giris["tur"] = "profil";
  giris["kesit"] = m.kesit;
  giris["kalite"] = m.kalite;
  giris["boy_mm"] = num::round(c.boy_mm, 1);
  giris["malzeme"] = text::trim(fmt::format("{} {} {}", m.tur, m.kesit, m.kalite));
  giris["kg_adet"] = yuvarla(k.net_kg, 3);
  giris["stok_kod"] = profil_kodu(m.kesit, m.kalite);
  giris["m_adet"] = num::round(c.boy_mm / 1000, 4);
}

/// The package's entries, made one at a time in the order of the tree. Each entry's id is known before any is made, so
/// that an entry names its parent and the groups name their members without the entries being held.
class Girisler {
 public:
  Girisler(const Bom& bom, const analiz::HammaddeAnalizi& ha, const operasyon::OperasyonSonucu& op,
           const CizimHaritasi& cizim)
      : s_(sureler(ha, op)), cizim_(cizim) {
    if (!bom.kok) throw InvalidValue("Parça listesinde hiç kalem yok.");
    for (const analiz::SacParca& sac : ha.sac_parcalar) g_.sac.try_emplace(sac.parca, &sac);
    for (const analiz::ProfilKesim& kesim : ha.kesimler) g_.prof.try_emplace(kesim.parca, &kesim);
    for (const Kalem* k : static_cast<const Kalem&>(*bom.kok).gez()) {
      const std::optional<std::string_view> sinif = paket_sinifi(k->sinif);
      if (!sinif) continue;
      g_.kimlik.emplace(k, fmt::format("n{}", kalemler_.size()));
      kalemler_.emplace_back(k, *sinif);
    }
  }

  const Girdiler& girdiler() const { return g_; }

  /// The next entry, or none after the last.
  std::optional<Json> sonraki() {
    if (sira_ == kalemler_.size()) return std::nullopt;
    const auto [k, sinif] = kalemler_[sira_++];
    return giris(*k, sinif);
  }

 private:
  Json giris(const Kalem& k, std::string_view sinif) const {
    Json giris = parca_girisi(k, sinif, g_.kimlik.at(&k), g_.kimlik);
    if (const auto yer = g_.sac.find(&k); yer != g_.sac.end()) sac_bilgisi(giris, *yer->second);
    if (const auto yer = g_.prof.find(&k); yer != g_.prof.end()) profil_bilgisi(giris, k, *yer->second);

    Json& saat = giris["sureler_saat"];
    if (const auto yer = s_.parca.find(uretim_anahtari(k)); k.sinif == URETIM && yer != s_.parca.end()) {
      saat["kesim"] = num::round(yer->second.kesim, 5);
      saat["bukum"] = num::round(yer->second.bukum, 5);
      saat["boya"] = num::round(yer->second.boya, 5);
    }
    if (k.sinif == MONTAJ && k.seviye > 0) {
      const auto yer = s_.kaynak.find(k.objekt_id);
      saat["kaynak"] = yer == s_.kaynak.end() ? 0.0 : num::round(yer->second, 5);
    }
    if (!k.ebeveyn) {
      // Every entry's hours are for one of it, and the job makes `etkin` of the root: the sheet loading and the final
      // assembly, which belong to the whole job, are shared out over its products.
      saat["kesim"] = num::round(s_.levha_hazirligi / etkin(k), 5);
      saat["montaj"] = num::round(s_.montaj / etkin(k), 5);
    }
    giris["cizim"] = cizimleri(cizim_, k.objekt_id);
    return giris;
  }

  Sureler s_;
  const CizimHaritasi& cizim_;
  Girdiler g_;
  std::vector<std::pair<const Kalem*, std::string_view>> kalemler_;
  std::size_t sira_ = 0;
};

/// The package with `parcalar` as its entries.
Json paket(const Bom& bom, const analiz::HammaddeAnalizi& ha, const Girisler& girisler, const PaketBilgisi& bilgi,
           Json parcalar) {
  const Kalem& kok = *bom.kok;
  return {{"format", FORMAT},
          {"surum", SURUM},
          {"olusturma", clock::now().iso()},
          {"morvel_surum", bilgi.morvel_surum},
          {"proje",
           {{"kod", kok.objekt_id.empty() ? "BOM" : kok.objekt_id},
            {"rev", kok.rev},
            {"ad", kok.ad},
            {"musteri", bilgi.musteri},
            {"kaynak_dosya", bilgi.kaynak_dosya.empty() ? os::to_text(bom.kaynak_dosya) : bilgi.kaynak_dosya}}},
          {"parcalar", std::move(parcalar)},
          {"oneri_gruplar", oneri_gruplar(bom, girisler.girdiler())},
          {"hammadde", hammadde_listesi(ha)}};
}

}  // namespace

Json paket_olustur(const Bom& bom, const analiz::HammaddeAnalizi& ha, const operasyon::OperasyonSonucu& op,
                   const CizimHaritasi& cizim, const PaketBilgisi& bilgi) {
  Girisler girisler(bom, ha, op, cizim);
  Json parcalar = Json::array();
  while (std::optional<Json> giris = girisler.sonraki()) parcalar.push_back(std::move(*giris));
  return paket(bom, ha, girisler, bilgi, std::move(parcalar));
}

fs::path paket_yaz(const Bom& bom, const analiz::HammaddeAnalizi& ha, const operasyon::OperasyonSonucu& op,
                   const CizimHaritasi& cizim, const PaketBilgisi& bilgi, const fs::path& dizin) {
  Girisler girisler(bom, ha, op, cizim);
  const Json govde = paket(bom, ha, girisler, bilgi, Json::array());
  return paket_dosyasi_yaz(govde, dizin, [&](const json::Sink& yaz) {
    json::write(govde, {.key = "parcalar", .next = [&girisler] { return girisler.sonraki(); }},
                {.layout = json::Layout::kIndent1}, yaz);
  });
}

}  // namespace morvel::selvopack
