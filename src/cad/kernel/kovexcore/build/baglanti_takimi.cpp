// Choosing the size and length of a hole's bolt, and writing the set as feature records.
#include "cad/kernel/kovexcore/build/baglanti_takimi.h"

#include <algorithm>
#include <utility>

#include "base/number.h"
#include "base/text.h"
#include "cad/kernel/kovexcore/build/kur.h"
#include "cad/kernel/kovexcore/holes/standart_coz.h"

namespace morvel::kovexcore {
namespace {

/// A bolt stands this many pitches proud of its nut, or short of the bottom of a blind hole.
constexpr double UC_PAYI_HATVE = 2;

/// The grip assumed where the wall could not be measured, in nominal diameters.
constexpr double VARSAYILAN_KAVRAMA_CAP = 2;

constexpr int GEREK_BASAMAGI = 3;
constexpr int DUZLEM_BASAMAGI = 4;

const StandartTuru& civata_turu(std::string_view tip) {
  if (const StandartTuru* tur = std_tur_bul(tip); tur && tur->boylu()) return *tur;
  std::vector<std::string_view> boylular;
  for (const StandartTuru& tur : STD_TUR) {
    if (tur.boylu()) boylular.push_back(tur.anahtar);
  }
  throw KovexHata("Bağlantı takımı için cıvata türü seçilmeli: {}", text::join(boylular, ", "));
}

DelikBilgisi delik_olc(const Json& model, const Kimlik& delik, int sira) {
  const KurCiktisi cikti = kur(model);
  const std::vector<DelikBilgisi>* delikler = cikti.delikbilgi.find(delik);
  if (!delikler) throw KovexHata("Delik ({}) bulunamadı ya da kurulamadı", delik.to_text());
  if (sira < 0 || std::cmp_greater_equal(sira, delikler->size())) throw KovexHata("Seçilen delik sırası geçersiz");
  return (*delikler)[sira];
}

const MetrikBoyut& boyut_sec(const StandartTuru& tur, const DelikBilgisi& delik, const std::string& istenen) {
  if (!istenen.empty()) return metrik_boyut(Json(istenen), "Boyut");
  if (delik.boyut && tur.satir(*delik.boyut)) return metrik_dis(*delik.boyut);
  for (auto satir = tur.tablo.rbegin(); satir != tur.tablo.rend(); ++satir) {
    if (const MetrikBoyut& boyut = metrik_dis(satir->boyut); boyut.d <= delik.cap + TOL) return boyut;
  }
  throw KovexHata("Ø{:g} deliğe sığan {} boyutu yok", delik.cap, tur.tr);
}

/// Works out the set for one measured hole.
class Takim {
 public:
  Takim(const StandartTuru& tur, DelikBilgisi delik, const TakimIstegi& istek)
      : istek_(istek),
        tur_(tur),
        delik_(std::move(delik)),
        boyut_(boyut_sec(tur, delik_, istek.boyut)),
        boylar_(std_boy_araligi(tur, boyut_)) {
    // Any length serves to learn the pitch; a size that the kind lacks is refused before the length is read.
    hatve_ = coz(tur.anahtar, {{"boy", tur.ust}, {"ince", ince()}}).hatve;
    if (istek.pul) pul_kalinligi_ = coz(istek.pul_tip).pul_kalinligi();
    if (istek.somun) somun_yuksekligi_ = coz(istek.somun_tip).alan("m");
  }

  TakimSonucu oner(const Kimlik& delik_id) const {
    TakimSonucu sonuc;
    sonuc.kalinlik = delik_.kalinlik;
    sonuc.karsi_yuzey = delik_.kalinlik && !kor();
    sonuc.boyut = boyut_.ad;
    sonuc.hatve = hatve_;
    if (sonuc.karsi_yuzey) {
      const double gerek = somunlu_en_kisa_boy();
      sonuc.boy = ust_boy(gerek);
      sonuc.gerek = num::round(gerek, GEREK_BASAMAGI);
    } else {
      sonuc.boy = alt_boy(somunsuz_en_uzun_boy());
      sonuc.not_ = somunsuz_notu();
    }
    bas_tarafini_ekle(delik_id, sonuc.boy, sonuc.ozellikler);
    if (sonuc.karsi_yuzey) karsi_tarafi_ekle(sonuc.ozellikler);
    return sonuc;
  }

 private:
  StandartParca coz(std::string_view tip, Json istek = Json::object()) const {
    istek["tip"] = tip;
    istek["boyut"] = boyut_.ad;
    return standart_coz(istek);
  }

  bool ince() const { return istek_.ince && tur_.ince; }

  /// A depth that reaches the far face makes a through hole.
  bool kor() const { return delik_.derinlik && (!delik_.kalinlik || *delik_.derinlik < *delik_.kalinlik - TOL); }

  bool bas_pulu_var() const {
    const bool basli_delik = delik_.tip == DelikTipi::kademe || delik_.tip == DelikTipi::havsa;
    const bool gomme_bas = tur_.tip == StandartTip::imbus || tur_.tip == StandartTip::havsa;
    return istek_.pul && !(basli_delik && gomme_bas);
  }

  double bas_pulu() const { return bas_pulu_var() ? pul_kalinligi_ : 0; }

  /// How far below the hole's plane the shank begins. Only a counterbore has an `ust_derinlik`.
  double gomulme() const { return tur_.tip == StandartTip::imbus ? delik_.ust_derinlik : 0; }

  double somunlu_en_kisa_boy() const {
    return *delik_.kalinlik - gomulme() + bas_pulu() + pul_kalinligi_ + somun_yuksekligi_ + UC_PAYI_HATVE * hatve_;
  }

  double somunsuz_en_uzun_boy() const {
    const double kavrama = kor() ? *delik_.derinlik - gomulme() : VARSAYILAN_KAVRAMA_CAP * boyut_.d;
    return kavrama + bas_pulu() - UC_PAYI_HATVE * hatve_;
  }

  /// The shortest standard length that is enough.
  int ust_boy(double gerek) const {
    const auto boy = std::ranges::lower_bound(boylar_, gerek - TOL);
    if (boy != boylar_.end()) return *boy;
    throw KovexHata("Gereken boy {:.1f} mm standart dizinin üstünde (en uzun {} mm)", gerek, boylar_.back());
  }

  /// The longest standard length that fits, or else the shortest there is.
  int alt_boy(double hedef) const {
    const auto uzun = std::ranges::upper_bound(boylar_, hedef + TOL);
    return uzun == boylar_.begin() ? *uzun : *std::prev(uzun);
  }

  std::string somunsuz_notu() const {
    const std::string_view pul = bas_pulu_var() ? " + pul" : "";
    if (!kor()) return fmt::format("Karşı yüzey bulunamadı: yalnız cıvata{}", pul);
    return fmt::format("Karşı yüzey yok (kör delik): yalnız cıvata{}; boy delik derinliğine göre seçildi", pul);
  }

  /// Appends a record that sits at `yer`, and gives it for further members.
  Json& ekle(std::string_view tip, const Json& yer, std::vector<Json>& ozellikler) const {
    Json kayit = {{"id", istek_.on + std::to_string(ozellikler.size() + 1)}, {"tur", "standart"}, {"boyut", boyut_.ad}};
    kayit.update(yer);
    kayit["tip"] = tip;
    return ozellikler.emplace_back(std::move(kayit));
  }

  void bas_tarafini_ekle(const Kimlik& delik_id, int boy, std::vector<Json>& ozellikler) const {
    const Json yer = {{"delik", delik_id}, {"delikSira", istek_.sira}};
    Json& civata = ekle(tur_.anahtar, yer, ozellikler);
    civata["boy"] = boy;
    if (ince()) civata["ince"] = true;
    if (!bas_pulu_var()) return;
    civata["ofset"] = pul_kalinligi_;
    ekle(istek_.pul_tip, yer, ozellikler);
  }

  void karsi_tarafi_ekle(std::vector<Json>& ozellikler) const {
    // Subtracting from zero, unlike negating, leaves no "-0.0" in the model.
    const Json duzlem = {{"o", koordinatlar(yuvarla(delik_.c - *delik_.kalinlik * delik_.n, DUZLEM_BASAMAGI))},
                         {"n", koordinatlar(Vec3() - delik_.n)},
                         {"x", koordinatlar(delik_.x)}};
    const Json yer = {{"duzlem", duzlem}, {"konum", {0, 0}}};
    if (istek_.pul) ekle(istek_.pul_tip, yer, ozellikler);
    if (!istek_.somun) return;
    Json& somun = ekle(istek_.somun_tip, yer, ozellikler);
    if (ince() && istek_.somun_tip == "somun") somun["ince"] = true;
    if (istek_.pul) somun["ofset"] = pul_kalinligi_;
  }

  const TakimIstegi& istek_;
  const StandartTuru& tur_;
  const DelikBilgisi delik_;
  const MetrikBoyut& boyut_;
  const std::vector<int> boylar_;
  double hatve_ = 0;
  double pul_kalinligi_ = 0;     ///< 0 without washers.
  double somun_yuksekligi_ = 0;  ///< 0 without a nut.
};

}  // namespace

void to_json(Json& json, const TakimSonucu& takim) {
  json = {{"kalinlik", json::or_null(takim.kalinlik)},
          {"boy", takim.boy},
          {"karsi_yuzey", takim.karsi_yuzey},
          {"boyut", takim.boyut},
          {"hatve", takim.hatve},
          {"ozellikler", takim.ozellikler},
          {"not", takim.not_},
          {"gerek", json::or_null(takim.gerek)}};
}

TakimSonucu baglanti_takimi(const Json& model, const Kimlik& delik, const TakimIstegi& istek) {
  const StandartTuru& tur = civata_turu(istek.tip);
  return Takim(tur, delik_olc(model, delik, istek.sira), istek).oner(delik);
}

}  // namespace morvel::kovexcore
