// Checking joints and couplings. A check throws its reason, which becomes an error record under the relation's label.
#include "cad/kernel/kovexcore/assembly/mekanizma.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "cad/kernel/kovexcore/assembly/mafsal.h"

namespace morvel::kovexcore {
namespace {

// Travel below this counts as zero, because baglama_ekle also needs the reciprocal of the factor.
constexpr double EN_KUCUK_ILERLEME_MM = 1e-12;
constexpr double TAM_TUR = 360;

/// The display names of MEKANIK_TURLERI.
constexpr std::array<std::string_view, MEKANIK_TURLERI.size()> TUR_ADLARI = {"Menteşe", "Kızak", "Dişli",
                                                                             "Kremayer-pinyon", "Vida"};

using Kimlikler = std::unordered_set<Kimlik, KimlikOzeti>;

// The relation's type must be in MEKANIK_TURLERI. For any other, the index is one past the end and
// `at` throws.
std::string etiket(Deger bilesen, Deger iliski) {
  const auto sira = std::ranges::find(MEKANIK_TURLERI, iliski["t"].metin()) - MEKANIK_TURLERI.begin();
  return fmt::format("{} · {}", bilesen_adi(bilesen), TUR_ADLARI.at(static_cast<std::size_t>(sira)));
}

std::optional<double> varsa_mk_sayi(Deger deger, std::string_view ad) {
  return deger.var() ? std::optional(mk_sayi(deger.ham(), ad)) : std::nullopt;
}

// The values are read to be checked and then dropped. mate_vn runs outside korumali, so an error
// about the direction's length keeps its own message.
void ekseni_denetle(Deger eksen) {
  constexpr std::string_view EKSIK = "eksen tanımı eksik ya da geçersiz";
  mate_vn(korumali(EKSIK, [&] { return eksen["d"].vec3(); }));
  korumali(EKSIK, [&] { return eksen["p"].vec3(); });
}

// Every check comes before the two writes at the end, so a refused joint leaves no trace in the
// mechanism, and a coupling that names it is refused in turn.
void mafsal_ekle(Mekanizma& mekanizma, Deger bilesen, Deger iliski, const Kimlikler& oncekiler) {
  const std::string anahtar = mk_anahtar(bilesen, iliski);
  // The first joint with a key stays, and the later one becomes the error.
  if (mekanizma.mafsallar.contains(anahtar)) throw KovexHata("'{}' anahtarı birden çok mafsalda kullanılmış", anahtar);

  MafsalBilgisi mafsal{.t = iliski["t"] == "mentese" ? MafsalTuru::mentese : MafsalTuru::kizak,
                       .oz = bilesen["id"].kimlik(),
                       .ad = etiket(bilesen, iliski),
                       .deger0 = varsa_mk_sayi(iliski.dolu("deger"), "Mafsal değeri").value_or(0),
                       .enaz = varsa_mk_sayi(iliski.belirli("enaz"), "En az değer"),
                       .encok = varsa_mk_sayi(iliski.belirli("encok"), "En çok değer")};
  if (mafsal.enaz && mafsal.encok && *mafsal.enaz > *mafsal.encok) {
    throw KovexHata("En az değer en çok değerden büyük olamaz");
  }
  // A parent must come earlier in the list, which rules out cycles. A joint without `ana` passes.
  if (const Deger ana = iliski.belirli("ana");
      ana.var() && (ana.kimlik() == mafsal.oz || !oncekiler.contains(ana.kimlik()))) {
    throw KovexHata("bağlı olduğu bileşen ('{}') tanımsız ya da bu bileşenden sonra geliyor", ana.metin());
  }
  ekseni_denetle(iliski["a"]);
  ekseni_denetle(iliski["b"]);
  varsa_mk_sayi(iliski.dolu("oteleme"), "Eksenel/açısal ofset");

  mekanizma.mafsallar.set(anahtar, std::move(mafsal));
  // The empty list lets baglama_ekle use `at` for any joint it has found.
  mekanizma.baglar.set(anahtar, {});
}

const Json& gerekli_alan(Deger baglama, std::string_view anahtar) {
  if (!baglama[anahtar].var()) throw KovexHata("alanlar eksik ya da geçersiz");
  return baglama[anahtar].ham();
}

// Joints that failed their own checks are missing from the map too, so they give the same error as
// an unknown key.
std::string baglanan_mafsal(const Mekanizma& mekanizma, Deger baglama, std::string_view uc) {
  std::string anahtar = json::to_text(gerekli_alan(baglama, uc));
  if (!mekanizma.mafsallar.contains(anahtar)) {
    throw KovexHata("tanımsız mafsal '{}' (bağlanan menteşe/kızak yok ya da silinmiş)", anahtar);
  }
  return anahtar;
}

// Meshing teeth pass at the same rate, so 20 teeth driving 40 turn the second gear by 0.5° for
// each degree of the first.
double dis_sayisi_orani(Deger disli) {
  const double za = mk_sayi(gerekli_alan(disli, "za"), "A dişi sayısı");
  const double zb = mk_sayi(gerekli_alan(disli, "zb"), "B dişi sayısı");
  if (za <= 0 || zb <= 0) throw KovexHata("diş sayıları sıfırdan büyük olmalı");
  return za / zb;
}

/// Degrees of the second gear for each degree of the first.
double disli_carpani(Deger disli) {
  // A given `oran` wins, and the tooth counts are then not read. Since the ratio must be positive,
  // direction comes from `ayni` alone: 20 and 40 teeth without it give -0.5.
  const double oran = disli.belirli("oran").var() ? mk_sayi(disli["oran"].ham(), "Oran") : dis_sayisi_orani(disli);
  if (oran <= 0) throw KovexHata("oran sıfırdan büyük olmalı");
  return disli.bayrak("ayni") ? oran : -oran;
}

// For a rack, the pitch diameter wins over `ilerleme`, and one turn rolls off its circumference: a
// diameter of 20 gives about 62.83 mm. A negative travel or lead is accepted and reverses the
// motion.
double tur_basina_ilerleme(Deger baglama) {
  if (baglama["t"] == "vida") return mk_sayi(gerekli_alan(baglama, "hatve"), "Hatve");
  const std::optional<double> cap = varsa_mk_sayi(baglama.belirli("d"), "Bölüm dairesi çapı");
  if (!cap) return mk_sayi(gerekli_alan(baglama, "ilerleme"), "Tur başına ilerleme");
  if (*cap <= 0) throw KovexHata("bölüm dairesi çapı sıfırdan büyük olmalı");
  return std::numbers::pi * *cap;
}

/// Millimetres of the slider for each degree of the hinge.
double ilerleme_carpani(Deger baglama) {
  const double ilerleme = tur_basina_ilerleme(baglama);
  if (std::abs(ilerleme) < EN_KUCUK_ILERLEME_MM) throw KovexHata("tur başına ilerleme sıfır olamaz");
  // Each kind has its own reversing flag. A lead of 5 mm gives 5 / 360, about 0.0139 mm per
  // degree, and a left-hand thread makes that negative.
  return (baglama.bayrak(baglama["t"] == "vida" ? "sol" : "ters") ? -ilerleme : ilerleme) / TAM_TUR;
}

void baglama_ekle(Mekanizma& mekanizma, Deger baglama) {
  std::string a = baglanan_mafsal(mekanizma, baglama, "a");
  std::string b = baglanan_mafsal(mekanizma, baglama, "b");
  if (a == b) throw KovexHata("bir mafsal kendisine bağlanamaz");

  const auto doner = [&](const std::string& anahtar) {
    return mekanizma.mafsallar.at(anahtar).t == MafsalTuru::mentese;
  };
  const bool disli = baglama["t"] == "disli";
  if (disli && !(doner(a) && doner(b))) throw KovexHata("dişli için iki menteşe (dönen mafsal) gerekir");
  // Equal answers mean two hinges or two sliders, while a rack or a screw needs one of each.
  if (!disli && doner(a) == doner(b)) {
    throw KovexHata("{} için bir menteşe (dönen) ve bir kızak (doğrusal) gerekir", baglama["t"].metin());
  }
  // The factor for a rack or a screw is in millimetres per degree, so `a` has to be the hinge,
  // whichever end the record names first. Two gears are both hinges and keep their order, on which
  // their ratio depends.
  if (!doner(a)) std::swap(a, b);

  const double carpan = disli ? disli_carpani(baglama) : ilerleme_carpani(baglama);
  mekanizma.baglar.at(a).push_back({b, carpan});
  // The reciprocal carries a change back the other way: a gear factor of -0.5 returns as -2, and a
  // lead of 5 mm as 72° per millimetre. No factor is zero here, because the functions that compute
  // them refuse a zero ratio or travel.
  mekanizma.baglar.at(b).push_back({a, 1 / carpan});
}

/// Calls `ekle` for each of the component's relations of one family.
template <class Ekle>
void hepsini_ekle(Mekanizma& mekanizma, Deger bilesen, bool (*aileden)(Deger), Ekle ekle) {
  // The try block sits inside the loop, so one refused relation is recorded and the rest are still
  // read. The test for the family is inside it as well.
  for (const Deger iliski : etkin_iliskiler(bilesen)) {
    try {
      if (aileden(iliski)) ekle(iliski);
    } catch (const Error& hata) {
      mekanizma.hatalar.push_back({bilesen["id"].kimlik(), etiket(bilesen, iliski) + ": " + hata.what()});
    }
  }
}

}  // namespace

std::string_view mafsal_birimi(MafsalTuru tur) { return tur == MafsalTuru::mentese ? "°" : " mm"; }

// Text that is not a number and a number that is infinite or NaN get different messages.
double mk_sayi(const Json& deger, std::string_view ad) {
  const std::optional<double> sayi = json::try_real(deger);
  if (!sayi) throw KovexHata("{} sayı olmalı", ad);
  if (!std::isfinite(*sayi)) throw KovexHata("{} geçersiz", ad);
  return *sayi;
}

MafsalDegerleri Mekanizma::ilk_degerler() const {
  MafsalDegerleri degerler;
  for (const auto& [anahtar, mafsal] : mafsallar) degerler.set(anahtar, mafsal.deger0);
  return degerler;
}

Mekanizma mekanizma_oku(std::span<const Deger> parcalar) {
  Mekanizma mekanizma;
  Kimlikler oncekiler;
  for (const Deger bilesen : parcalar) {
    hepsini_ekle(mekanizma, bilesen, mafsal_mi,
                 [&](Deger mafsal) { mafsal_ekle(mekanizma, bilesen, mafsal, oncekiler); });
    // Added after the component's own joints, so that none of them can name it as parent. It is
    // added even if its joints were refused, so components that depend on it are not refused for
    // that.
    oncekiler.insert(bilesen["id"].kimlik());
  }
  // Couplings need a second pass, because one may name a joint of a component that comes later in
  // the list.
  for (const Deger bilesen : parcalar) {
    hepsini_ekle(mekanizma, bilesen, baglama_mi, [&](Deger baglama) { baglama_ekle(mekanizma, baglama); });
  }
  return mekanizma;
}

}  // namespace morvel::kovexcore
