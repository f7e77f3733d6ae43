// The sheets of sheet nesting, its check, and bar nesting.
#include "cutting/nesting/tablolar.h"
#include "documents/rapor/sayfalar.h"
#include "procurement/sertifika/levha.h"

namespace morvel::rapor {
namespace {

/// The remnants that the nesting leaves, each with the key of the plate record that it comes from.
Json yeni_artiklar(std::span<const GrupSonucu> gruplar) {
  Json artiklar = Json::array();
  for (const GrupSonucu& grup : gruplar) {
    // A group holds at most one remnant, so the array may be shorter than the list of groups, and
    // its positions do not match theirs.
    if (!grup.artik) continue;
    // The element is a copy of the group's remnant, and the reference lets the two fields below be
    // added to it in the array, leaving the group untouched.
    Json& artik = artiklar.emplace_back(*grup.artik);
    artik["grup"] = grup.grup_etiketi();
    // `{:g}` drops trailing zeros: thickness 5.0, grade S355 and plate 2 give "5|S355|2". Another
    // number format would give a key that no longer matches the plate record's.
    artik["levha_anahtar"] = fmt::format("{:g}|{}|{}", grup.kalinlik, grup.kalite, grup.artik->levha_no);
  }
  return artiklar;
}

Json kullanilan_artiklar(std::span<const GrupSonucu> gruplar) {
  Json artiklar = Json::array();
  for (const GrupSonucu& grup : gruplar) {
    for (const Levha& levha : grup.levhalar) {
      // An absent id and an empty one both mean that the plate is no remnant; past this line the
      // id can be dereferenced.
      if (levha.artik_id.value_or("").empty()) continue;
      // One entry per plate, with the thickness taken from its group.
      artiklar.push_back({{"artik_id", *levha.artik_id},
                          {"etiket", levha.etiket},
                          {"en", levha.en},
                          {"boy", levha.boy},
                          {"kalinlik", grup.kalinlik}});
    }
  }
  return artiklar;
}

}  // namespace

// The groups are the plans that were kept after the comparison with box nesting, while
// `karsilastirma` was worked out before that choice. It is empty when no comparison ran, and its
// table then leaves no trace in the workbook. The last three fields carry data beside the tables.
// Designated initializers must follow the order in which `Sayfa` declares its members.
Sayfa nesting_sayfasi(const LevhaSonucu& sonuc, std::span<const StokLevhaKaydi> stok) {
  using namespace nesting;
  const std::vector<GrupSonucu>& gruplar = sonuc.gruplar;
  return {
      .ad = "Nesting",
      .basliklar = basliklari(OZET_BASLIKLAR),
      .satirlar = nesting_ozeti(gruplar),
      .bicimler = {{8, "0.00"}, {9, "0.00"}, {10, "0.0"}, {11, "0.0"}},
      .ek_baslik = "Yerleşim (levha, parça, x, y, en, boy)",
      .ek_basliklar = basliklari(YERLESIM_BASLIKLAR),
      .ek_satirlar = nesting_yerlesim(gruplar),
      .ekler = {{"Levha kullanım oranları", basliklari(LEVHA_KULLANIM_BASLIKLAR), levha_kullanim_satirlari(gruplar)},
                {"Artık levhalar (kullanılan stok/artık ve yeni çıkan artık)", basliklari(ARTIK_BASLIKLAR),
                 artik_satirlari(gruplar)},
                {"Yöntem karşılaştırması: dikdörtgen ↔ gerçek şekil", basliklari(KARSILASTIRMA_BASLIKLAR),
                 sonuc.karsilastirma}},
      .artik = {{"yeni", yeni_artiklar(gruplar)}, {"kullanilan", kullanilan_artiklar(gruplar)}},
      .nesting = nesting_cizim_verisi(gruplar),
      .levha_kayit = sertifika::levha_kayitlari(gruplar, stok)};
}

Sayfa kesim_kontrol_sayfasi(const cutverify::Satirlar& kontrol) {
  std::vector<Row> satirlar = satirlari(kontrol, &cutverify::KontrolSatiri::hucreler);
  // Stands in only when the checks gave no row at all; a single finding below error level is
  // enough to leave it out. Its seven cells have to follow the order of `cutverify::BASLIKLAR`.
  if (satirlar.empty()) satirlar = {{"OK", "", "", "", "", "TÜMÜ", "çakışma, boşluk, levha sınırı ve adet hatası yok"}};
  return {.ad = "Kesim Kontrol", .basliklar = basliklari(cutverify::BASLIKLAR), .satirlar = std::move(satirlar)};
}

// All three tables and the drawing data come from the same bar groups, so they describe one plan.
// The unqualified heading and format names are those of `barfit`.
Sayfa profil_nest_sayfasi(std::span<const barfit::GrupNest> cubuklar) {
  using namespace barfit;
  return {.ad = "Profil Nest",
          .basliklar = basliklari(BASLIKLAR),
          .satirlar = barfit_satirlari(cubuklar),
          .bicimler = bicimleri(BICIMLER),
          .ek_baslik = "Satın alma listesi (stoktan karşılanamayan)",
          .ek_basliklar = basliklari(SATIN_BASLIKLAR),
          .ek_satirlar = satin_alma_listesi(cubuklar),
          .ek2_baslik = "Standart boydan uzun parçalar",
          .ek2_basliklar = basliklari(UZUN_BASLIKLAR),
          .ek2_satirlar = uzun_parcalar(cubuklar),
          .barfit = cizim_verisi(cubuklar)};
}

}  // namespace morvel::rapor
