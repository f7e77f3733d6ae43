// The batch check over the whole corpus, and the command line's run of it.
#include <nlohmann/json.hpp>

#include <array>
#include <typeinfo>

#include "base/clock.h"
#include "base/number.h"
#include "base/ordered_map.h"
#include "base/os/files.h"
#include "base/text.h"
#include "projects/derlem/ic.h"

namespace morvel::derlem {
namespace {

/// Characters of a crash's trace that a finding keeps, from its end.
constexpr std::size_t AZAMI_IZ = 400;
/// Width of the level in a printed row.
constexpr std::size_t SEVIYE_GENISLIGI = 8;

bool bos(const Json& deger) { return detail::bos(&deger); }

/// Members that only a full check writes.
constexpr std::array<const char*, 1> TAM_ALANLARI{"cutsheet_hata"};

Json sure_siz(const Json& ozet) {
  if (!ozet.is_object()) return Json::object();
  Json kopya = ozet;
  kopya.erase("sure_s");
  return kopya;
}

/// The two summaries with only what both checks looked at: a baseline of a plain check says nothing of the cutting
/// files that a full check writes, and the other way round.
std::pair<Json, Json> karsilastirilabilir(const Json& taban, const Json& son) {
  std::pair<Json, Json> ikisi{sure_siz(taban), sure_siz(son)};
  for (const char* alan : TAM_ALANLARI) {
    if (ikisi.first.contains(alan) != ikisi.second.contains(alan)) {
      ikisi.first.erase(alan);
      ikisi.second.erase(alan);
    }
  }
  return ikisi;
}

/// Writes back what the check changed of one record, into the corpus as it is on disk now. Its baseline only where
/// the record has none, so that one confirmed meanwhile is not undone.
void kaydet(const std::string& anahtar, const Json& kayit) {
  detail::degistir([&] {
    Json derlem = yukle();
    Json* saklanan = json::find(derlem["kayitlar"], anahtar);
    if (!saklanan || !saklanan->is_object()) return;
    for (const char* alan : {"son", "taban", "son_kontrol", "durum"}) {
      const Json* deger = json::find(kayit, alan);
      if (!deger || (alan == std::string_view("taban") && !bos(json::get(*saklanan, "taban")))) continue;
      (*saklanan)[alan] = *deger;
    }
    detail::yaz(derlem);
  });
}

std::pair<std::optional<Json>, std::vector<Bulgu>> guvenle(const std::string& anahtar, const Json& kayit, bool tam,
                                                           const AnalizciFabrikasi& fabrika) {
  try {
    const os::TempDir gecici("derlem-");
    return bir_dosya(os::to_path(anahtar), tam, gecici.path(), fabrika, kosullari(kayit));
  } catch (const std::exception& hata) {
    // Only the trace is cut: the message is what the user reads first.
    const std::string iz = text::right(typeid(hata).name(), AZAMI_IZ);
    return {std::nullopt, {{"HATA", "ÇÖKME", fmt::format("{} | {}", hata.what(), iz)}}};
  }
}

std::vector<DerlemSatiri> dosyayi_denetle(const std::string& anahtar, Json& kayit, bool tam,
                                          const AnalizciFabrikasi& fabrika) {
  const clock::Stopwatch kronometre;
  auto [ozet, bulgular] = guvenle(anahtar, kayit, tam, fabrika);
  const double sure = num::round(kronometre.seconds(), 1);
  const Json taban = bos(json::get(kayit, "taban")) ? Json::object() : json::get(kayit, "taban");
  const auto [eski, yeni] = karsilastirilabilir(taban, ozet.value_or(Json::object()));
  const std::vector<std::string> degisenler = farklar(eski, yeni);
  if (ozet) {
    kayit["son"] = *ozet;
    if (bos(json::get(kayit, "taban"))) kayit["taban"] = *ozet;
  }
  kayit["son_kontrol"] = clock::now().iso();

  std::vector<DerlemSatiri> satirlar;
  for (const std::string_view seviye : {"HATA", "VERİ"}) {
    for (const Bulgu& b : bulgular) {
      if (b.seviye == seviye) satirlar.push_back({anahtar, b.seviye, b.tur, b.metin, sure});
    }
  }
  const bool hatali = std::ranges::any_of(bulgular, [](const Bulgu& b) { return b.seviye == "HATA"; });
  for (const std::string& fark : degisenler) satirlar.push_back({anahtar, "DEĞİŞTİ", "TABAN", fark, sure});
  kayit["durum"] = hatali ? "HATA" : !degisenler.empty() ? "DEĞİŞTİ" : !bulgular.empty() ? "VERİ" : "OK";
  if (satirlar.empty()) {
    const Json bos_ozet = Json::object();
    const Json& o = ozet ? *ozet : bos_ozet;
    satirlar.push_back({anahtar, "OK", "TÜMÜ",
                        fmt::format("{} kalem, {} weld log ünitesi", json::if_present(o, "kalem").integer_or(0),
                                    json::if_present(o, "fabtrack_unite").integer_or(0)),
                        sure});
  }
  return satirlar;
}

}  // namespace

std::vector<DerlemSatiri> toplu_kontrol(const AnalizciFabrikasi& fabrika, bool tam, const Ilerleme& ilerleme) {
  const Json derlem = yukle();
  std::vector<std::pair<std::string, Json>> kayitlar;
  for (const auto& [anahtar, kayit] : derlem["kayitlar"].items()) kayitlar.emplace_back(anahtar, kayit);

  std::vector<DerlemSatiri> satirlar;
  const int n = static_cast<int>(kayitlar.size());
  for (int i = 0; i < n; ++i) {
    auto& [anahtar, kayit] = kayitlar[i];
    if (ilerleme) ilerleme(i + 1, n, anahtar);
    if (!kayit.is_object()) {
      satirlar.push_back({anahtar, "HATA", "KAYIT", detail::bozuk_kayit(), 0});
      continue;
    }
    if (!os::exists(os::to_path(anahtar))) {
      satirlar.push_back({anahtar, "EKSİK", "DOSYA", "dosya artık yok (taşınmış/silinmiş)", 0});
      kayit["durum"] = "EKSİK";
      kaydet(anahtar, {{"durum", "EKSİK"}});
      continue;
    }
    std::ranges::move(dosyayi_denetle(anahtar, kayit, tam, fabrika), std::back_inserter(satirlar));
    kaydet(anahtar, {{"son", kayit["son"]},
                     {"son_kontrol", kayit["son_kontrol"]},
                     {"durum", kayit["durum"]},
                     {"taban", kayit["taban"]}});
  }
  return satirlar;
}

int calistir(const Komut& komut, const AnalizciFabrikasi& fabrika, std::ostream& cikti) {
  for (const std::string& yol : komut.ekle) {
    ekle(os::to_path(yol));
    cikti << "eklendi: " << yol << '\n';
  }
  if (komut.taban) {
    cikti << "taban güncellendi: " << taban_guncelle() << '\n';
    return 0;
  }
  const auto yazdir = [&](int i, int n, const std::string& ad) {
    cikti << fmt::format("[{}/{}] {}", i, n, ad) << std::endl;
  };
  OrderedMap<std::string, int> sayilar;
  bool hata = false;
  for (const DerlemSatiri& satir : toplu_kontrol(fabrika, komut.tam, yazdir)) {
    ++sayilar[satir.seviye];
    // A list that is gone was not checked: the batch has not vouched for it.
    hata = hata || satir.seviye == "HATA" || satir.seviye == "EKSİK";
    if (satir.seviye == "OK") continue;
    // By its path: lists of one name in different folders are different lists.
    cikti << fmt::format("  {} {}: {} — {}\n", text::pad_right(satir.seviye, SEVIYE_GENISLIGI), satir.anahtar,
                         satir.tur, satir.metin);
  }
  cikti << "ÖZET: " << (sayilar.empty() ? "havuzda liste yok" : text::join(sayilar, ", ", [](const auto& s) {
    return fmt::format("{} {}", s.second, s.first);
  })) << '\n';
  return hata ? 1 : 0;
}

}  // namespace morvel::derlem
