// Plate records from a nesting, their fingerprints, and the certificate that applies to each.
#include "procurement/sertifika/levha.h"

#include "base/json_records.h"
#include "base/order.h"
#include "procurement/sertifika/atamalar.h"

namespace morvel::sertifika {
namespace {

using Durum = LevhaDurumu::Durum;

/// In the order of the enumeration.
constexpr std::string_view DURUM_ANAHTARLARI[] = {"atandi", "kaydi", "artik", "stok", "yok"};

LevhaKaydi levha_kaydi(const GrupSonucu& grup, const Levha& levha, int no, std::span<const StokLevhaKaydi> stok) {
  // The stock number indexes `stok` only for a plate from stock and only within its range.
  // Otherwise, as when the caller passes no stock rows, the record names no stock certificate.
  const bool stoktan = levha.kaynak == LevhaKaynagi::kStok && levha.stok_no && *levha.stok_no < stok.size();
  // Thickness 5.0, grade S355 and plate 2 give "5|S355|2". Assignments are stored under this key,
  // so a change of its format would orphan them. It says nothing of the layout, which is why
  // `parmak_izi` is compared as well.
  LevhaKaydi kayit{.anahtar = fmt::format("{:g}|{}|{}", grup.kalinlik, grup.kalite, no),
                   .kalinlik = grup.kalinlik,
                   .kalite = grup.kalite,
                   .kalite_etiketi = grup.kalite_etiketi(),
                   .no = no,
                   .ebat = levha.ebat_metni(),
                   .kaynak = std::string(levha.kaynak_adi()),
                   .etiket = levha.etiket,
                   .artik_id = levha.artik_id.value_or(""),
                   .stok_sertifika_id = stoktan ? stok[*levha.stok_no].sertifika_id : ""};
  // Each placement adds one piece to its part's entry. The name comes from the part's first
  // placement, since `try_emplace` leaves an existing entry alone.
  for (const Yerlesim& parca : levha.parcalar)
    ++kayit.parcalar.try_emplace(parca.objekt_id, LevhaParcasi{.ad = parca.ad}).first->second.adet;
  return kayit;
}

// Reads what `to_json` writes for a plate. A key added there has to be read here too, or a
// recorded cut comes back without it.
LevhaKaydi levha_kaydi_oku(const Json& kayit) {
  return {.anahtar = json::text(kayit, "anahtar"),
          .kalinlik = json::real(kayit, "kalinlik"),
          .kalite = json::text(kayit, "kalite"),
          .kalite_etiketi = json::text_or_empty(kayit, "kalite_etiketi"),
          .no = json::integer(kayit, "no"),
          .ebat = json::text(kayit, "ebat"),
          .kaynak = json::text_or_empty(kayit, "kaynak"),
          .etiket = json::text_or_empty(kayit, "etiket"),
          .artik_id = json::text_or_empty(kayit, "artik_id"),
          .stok_sertifika_id = json::text_or_empty(kayit, "stok_sertifika_id"),
          .parcalar = parcalari_oku(json::at(kayit, "parcalar"))};
}

/// By remnant id.
OrderedMap<std::string, std::string> artik_sertifikalari(const Json& artikler) {
  // Where an id occurs twice, the later remnant decides.
  OrderedMap<std::string, std::string> sertifikalar;
  if (!json::truthy(artikler)) return sertifikalar;
  for (const Json& artik : json::as_list(artikler))
    sertifikalar.set(json::text(artik, "id"), json::text_or_empty(artik, "sertifika_id"));
  return sertifikalar;
}

/// A lapsed assignment speaks for no plate, so it hides nothing that the remnant or stock row says of this one.
LevhaDurumu levha_durumu(const LevhaKaydi& levha, const Json& atama, const std::string& artik_sertifikasi) {
  // The sources are tried in a fixed order: the assignment, the remnant, then the stock row. An
  // assignment counts only while its stored "iz" equals the plate's present fingerprint.
  const bool atandi = json::truthy(atama);
  if (atandi && json::get(atama, "iz") == parmak_izi(levha))
    return {levha, json::text_or_empty(atama, "sertifika_id"), Durum::kAtandi};
  if (!artik_sertifikasi.empty()) return {levha, artik_sertifikasi, Durum::kArtik};
  if (!levha.stok_sertifika_id.empty()) return {levha, levha.stok_sertifika_id, Durum::kStok};
  // `kKaydi` is reached only when neither remnant nor stock row names a certificate. A lapsed
  // assignment on other plates shows just in the warning of `levha_durumlari`.
  return {levha, "", atandi ? Durum::kKaydi : Durum::kYok};
}

std::string sahipsiz_atama_uyarisi(const std::string& anahtar) {
  // The grade in the middle may itself hold a bar, so the key is split from both ends.
  const auto [kalinlik, devami] = text::split_first(anahtar, "|").value_or(std::pair(anahtar, "?"));
  const auto [kalite, no] = text::split_last(devami, "|").value_or(std::pair(devami, "?"));
  return fmt::format("Levha ataması ({} mm {}, levha {}) bu analizde karşılığı olmayan levhaya ait; uygulanmadı",
                     kalinlik, kalite, no);
}

}  // namespace

std::vector<LevhaKaydi> levha_kayitlari(std::span<const GrupSonucu> n_sonuc, std::span<const StokLevhaKaydi> stok) {
  std::vector<LevhaKaydi> kayitlar;
  for (const GrupSonucu& grup : n_sonuc) {
    // Numbers start at 1 again in each group; thickness and grade in the key tell the groups
    // apart.
    int no = 0;
    for (const Levha& levha : grup.levhalar) kayitlar.push_back(levha_kaydi(grup, levha, ++no, stok));
  }
  return kayitlar;
}

std::vector<LevhaKaydi> levha_kayitlarini_oku(const Json& liste) {
  return liste.is_null() ? std::vector<LevhaKaydi>() : json::read_each(json::as_list(liste), levha_kaydi_oku);
}

// A plate of "3000x1500" with P2 four times and P1 once gives "3000x1500|P1x1;P2x4". Sorting makes
// the order of nesting irrelevant, and positions are left out, so moving the same pieces about on
// the same size keeps an assignment valid. Stored assignments hold this text: changing its form
// makes them all lapse.
std::string parmak_izi(const LevhaKaydi& levha) {
  const auto parca_izi = [&](const std::string& no) { return fmt::format("{}x{}", no, levha.parcalar.at(no).adet); };
  return levha.ebat + "|" + text::join(order::sorted(levha.parcalar.keys()), ";", parca_izi);
}

LevhaDurumlari levha_durumlari(std::string_view proje, std::span<const LevhaKaydi> levhalar, const Json& artikler) {
  const Json atanan = proje_atamalari(proje, "levha");
  const auto artiklar = artik_sertifikalari(artikler);
  LevhaDurumlari sonuc;
  OrderedSet<std::string> anahtarlar;
  for (const LevhaKaydi& levha : levhalar) {
    anahtarlar.insert(levha.anahtar);
    // A remnant that `artikler` does not list counts as having no certificate, so the stock row
    // may still supply one.
    const std::string artik_sertifikasi = levha.artik_id.empty() ? "" : artiklar.value_or(levha.artik_id, "");
    const Json& atama = json::get(atanan, levha.anahtar);
    sonuc.levhalar.push_back(levha_durumu(levha, atama, artik_sertifikasi));
    // The warning is due whenever an assignment exists but was not applied, even if the remnant or
    // stock row gave the plate a certificate.
    if (!json::truthy(atama) || sonuc.levhalar.back().durum == Durum::kAtandi) continue;
    sonuc.uyarilar.push_back(
        fmt::format("Levha {:g} mm {} no {}: yerleşim değişti, sertifika ataması uygulanmadı (yeniden atayın)",
                    levha.kalinlik, levha.kalite, levha.no));
  }
  // Assignments whose key no plate has were never met in the loop above, so they need this second
  // pass to be reported.
  for (const std::string& anahtar : json::keys(atanan)) {
    if (!anahtarlar.contains(anahtar)) sonuc.uyarilar.push_back(sahipsiz_atama_uyarisi(anahtar));
  }
  return sonuc;
}

void to_json(Json& cikti, const LevhaParcasi& parca) { cikti = {{"ad", parca.ad}, {"adet", parca.adet}}; }

OrderedMap<std::string, LevhaParcasi> parcalari_oku(const Json& parcalar) {
  return json::read_members(parcalar, [](const Json& parca) {
    return LevhaParcasi{json::text(parca, "ad"), json::integer(parca, "adet")};
  });
}

// Recorded cuts are stored in this form and `kesim_izi_geri_al` compares it whole, so after a
// change of keys it no longer matches cuts stored before.
void to_json(Json& cikti, const LevhaKaydi& levha) {
  cikti = {{"anahtar", levha.anahtar},
           {"kalinlik", levha.kalinlik},
           {"kalite", levha.kalite},
           {"kalite_etiketi", levha.kalite_etiketi},
           {"no", levha.no},
           {"ebat", levha.ebat},
           {"kaynak", levha.kaynak},
           {"etiket", levha.etiket},
           {"artik_id", levha.artik_id},
           {"stok_sertifika_id", levha.stok_sertifika_id},
           {"parcalar", json::to_object(levha.parcalar)}};
}

void to_json(Json& cikti, const LevhaDurumu& durum) {
  // Has to come first, as it replaces the whole object. The parts are then swapped for their
  // number of pieces: P1 once and P2 four times give 5, not 2.
  cikti = durum.levha;
  cikti.erase("parcalar");
  cikti["parca_sayisi"] = order::sum(durum.levha.parcalar.values(), &LevhaParcasi::adet);
  cikti["sertifika_id"] = durum.sertifika_id;
  // The enumeration's value is the index, so a new state needs its key at the same place in
  // `DURUM_ANAHTARLARI`.
  cikti["durum"] = DURUM_ANAHTARLARI[static_cast<std::size_t>(durum.durum)];
}

}  // namespace morvel::sertifika
