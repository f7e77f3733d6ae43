// The corpus file and its records.
#include <nlohmann/json.hpp>

#include "base/clock.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/text.h"
#include "projects/derlem/ic.h"
#include "services/depo/depo.h"

namespace morvel::derlem {
namespace {

/// What reads as a corpus; anything else loads as empty and is set aside before it is replaced.
bool gecerli(const Json& derlem) { return derlem.is_object() && json::get(derlem, "kayitlar").is_object(); }

}  // namespace

fs::path detail::dosya() { return depo::veri_dizini() / "derlem.json"; }

std::string detail::bozuk_kayit() {
  return fmt::format("kayıt bozuk, okunamadı; {} içinde düzeltilmeli ya da silinmeli", os::to_text(dosya()));
}

void detail::yaz(const Json& derlem) { depo::yaz_json(dosya(), derlem, gecerli); }

std::string anahtar(const fs::path& yol) {
  return os::to_text(fs::weakly_canonical(fs::absolute(os::expand_home(yol))));
}

Json yukle() {
  std::optional<Json> derlem = depo::okunabilen_json(detail::dosya());
  if (derlem && gecerli(*derlem)) return std::move(*derlem);
  return {{"kayitlar", Json::object()}};
}

Kosullar kosullari(const Json& kayit) {
  const Json& belge = json::get(kayit, "profil_belgesi");
  return {.profil_belgesi = belge.is_object() ? belge : Json(), .adet = json::if_truthy(kayit, "adet").real_or(1)};
}

/// What differs between the way a list was analysed and the way it is now, for the user: "adet 2 → 5".
std::string kosul_farki(const Kosullar& eski, const Kosullar& yeni) {
  std::vector<std::string> farklar;
  if (eski.adet != yeni.adet) farklar.push_back(fmt::format("adet {:g} → {:g}", eski.adet, yeni.adet));
  if (eski.profil_belgesi != yeni.profil_belgesi) farklar.emplace_back("seçilen profil");
  return text::join(farklar, ", ");
}

Json ekle(const fs::path& yol, const Json& ozet, const std::string& profil, const Kosullar& kosullar) {
  if (!os::exists(yol)) throw SystemError("Dosya bulunamadı: {}", os::to_text(yol));
  const std::string ad = anahtar(yol);
  const auto kosullari_yaz = [&](Json& kayit) {
    // Only what differs from a plain analysis is kept, so that records stay as older programs wrote them.
    kayit.erase("profil_belgesi");
    kayit.erase("adet");
    if (kosullar.profil_belgesi.is_object()) kayit["profil_belgesi"] = kosullar.profil_belgesi;
    if (kosullar.adet != 1) kayit["adet"] = kosullar.adet;
  };
  std::string degisen;
  return detail::degistir([&] {
    Json derlem = yukle();
    const std::string simdi = clock::now().iso();
    Json& kayitlar = derlem["kayitlar"];
    Json* kayit = json::find(kayitlar, ad);
    if (kayit && !kayit->is_object()) throw InvalidValue("Derlem {}: {}", ad, detail::bozuk_kayit());
    if (!kayit) {
      kayitlar[ad] = {{"eklendi", simdi}, {"taban", ozet},
                      {"son", ozet},      {"son_kontrol", detail::bos(&ozet) ? "" : simdi},
                      {"profil", profil}, {"durum", ""}};
      kayit = json::find(kayitlar, ad);
      kosullari_yaz(*kayit);
    } else if (!ozet.is_null()) {
      // A baseline of another quantity or profile is of another job: the user changed it, not the engine.
      degisen = detail::bos(json::find(*kayit, "taban")) ? "" : kosul_farki(kosullari(*kayit), kosullar);
      (*kayit)["son"] = ozet;
      if (detail::bos(json::find(*kayit, "taban")) || !degisen.empty()) (*kayit)["taban"] = ozet;
      if (!profil.empty() || !json::find(*kayit, "profil")) (*kayit)["profil"] = profil;
      kosullari_yaz(*kayit);
    }
    Json sonuc = *kayit;
    detail::yaz(derlem);
    if (!degisen.empty()) sonuc[TABAN_YENILENDI] = degisen;
    return sonuc;
  });
}

void sil(const fs::path& yol) {
  const std::string ad = anahtar(yol);
  detail::degistir([&] {
    Json derlem = yukle();
    derlem["kayitlar"].erase(ad);
    detail::yaz(derlem);
  });
}

int taban_guncelle(const std::optional<fs::path>& yol) {
  const std::optional<std::string> aranan = yol ? std::optional(anahtar(*yol)) : std::nullopt;
  return detail::degistir([&] {
    Json derlem = yukle();
    int sayi = 0;
    for (auto& [ad, kayit] : derlem["kayitlar"].items()) {
      if ((aranan && ad != *aranan) || detail::bos(json::find(kayit, "son"))) continue;
      kayit["taban"] = kayit["son"];
      ++sayi;
    }
    detail::yaz(derlem);
    return sayi;
  });
}

}  // namespace morvel::derlem
