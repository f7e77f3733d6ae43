// A built model handed to the parts-list analysis. Each solid gets one part name: copies of a part share it, a welded
// frame is one group with its cut list, and a product that holds different solids becomes a numbered sub-assembly.
// Sheets, plates and bars are described in the side file, which is written last. This file runs the steps in order
// and names the files written.
#include <BRepBndLib.hxx>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "base/number.h"
#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "base/text.h"
#include "cad/exchange/kovexbridge/hazirlayici.h"
#include "cad/kernel/kovexcore/solid/kutle.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "model/kalite/kalite.h"

namespace morvel::kovexbridge {
namespace {

using kovexcore::KovexHata;

/// The root's name in the side file: the model's number, each run of blanks, tildes and underscores one hyphen.
std::string kok_adi(std::string_view no) {
  const std::string temiz = temiz_ad(no);
  if (temiz.empty()) return std::string(kovexcore::VARSAYILAN_URUN);
  std::string sonuc;
  bool ayirac = false;
  std::size_t yer = 0;
  while (yer < temiz.size()) {
    const std::size_t bas = yer;
    const char32_t harf = text::next_code_point(temiz, yer);
    const bool bu_ayirac = harf == U'~' || harf == U'_' || text::is_space(harf);
    if (!bu_ayirac) {
      sonuc.append(temiz, bas, yer - bas);
    } else if (!ayirac) {
      sonuc += '-';
    }
    ayirac = bu_ayirac;
  }
  return sonuc;
}

/// The longest ending that the bridge gives the stem of its files.
constexpr std::string_view kEnUzunEk = ".morvel.json";

/// The stem of the files written: the safe form of the root's name, short enough for every ending.
std::string dosya_koku(std::string_view kok) {
  const std::string guvenli = os::file_stem(os::portable_name(kok));
  if (guvenli.empty()) return std::string(kovexcore::VARSAYILAN_URUN);
  return os::fit_name(guvenli, "", os::kMaxNameBytes - kEnUzunEk.size());
}

}  // namespace

HazirlikSonucu Hazirlik::calistir(const TopoDS_Shape& govde, std::string_view kalite) {
  yan_.kok = kok_adi(model_.no);
  yan_.kalite = text::trim(kalite);
  yan_.yogunluk = model_.yogunluk;
  // Kovex knows no shop, so steel is weighed here at the textbook's density; the side file names the density of its
  // weights, and the analysis weighs them again at the shop's.
  yan_.agirlik_yogunlugu = kalite::kalite_bilgisi(yan_.kalite, model_.yogunluk, json::null()).yogunluk_kg_dm3;
  for (const TopoDS_Shape& sekil : kovexbase::katilar(govde)) {
    Kati& kati = katilar_.emplace_back();
    kati.sekil = sekil;
    BRepBndLib::Add(sekil, kati.kutu);
    kati.kutu.Enlarge(10 * UYE_TOLERANSI);
  }
  if (katilar_.empty()) throw KovexHata("Analiz edilecek bir katı yok");

  uyeleri_yerlestir();
  kayit_adlari();
  ayni_adli_parcalari_ayir();
  ayni_adli_gruplar();
  yan_.kaynaklar = kaynak_ozeti(cikti_.kaynaklar);
  parca_adlari();
  kok_ = dosya_koku(yan_.kok);
  step_yaz();
  saclar();
  kayitsizlari_tani();
  levhadan_kesimler();
  sac_olmayanlari_isaretle();
  numaralari_yaz();
  yogunluklari_yaz();

  yan_.ad = model_.ad;
  yan_.kaynak = model_.kaynak.empty() ? "Kovex" : model_.kaynak;
  yan_.kok_no = model_.kok_no;
  yan_.gruplar.assign(bolunenler_.begin(), bolunenler_.end());
  yan_dosya_yaz(yan_, klasor_ / (kok_ + ".morvel.json"));
  return sonuc();
}

/// The candidate solid that holds the most of a record's points, the first of those that hold as many; none where no
/// candidate holds any. A hole, a slot or a notch takes some of the points of the steel that a record describes, and a
/// part placed against it takes some more, so one point cannot tell which solid the steel became.
std::optional<std::size_t> Hazirlik::en_cok_tutan(std::span<const Vec3> noktalar, double tolerans,
                                                  const std::function<bool(std::size_t)>& aday) {
  std::vector<int> sayilar(katilar_.size(), 0);
  for (std::size_t i = 0; i < katilar_.size(); ++i) {
    if (!aday(i)) continue;
    for (const Vec3& nokta : noktalar) sayilar[i] += katilar_[i].icinde(nokta, tolerans) ? 1 : 0;
  }
  const auto en_cok = std::ranges::max_element(sayilar);
  if (en_cok == sayilar.end() || *en_cok == 0) return std::nullopt;
  return static_cast<std::size_t>(en_cok - sayilar.begin());
}

void Hazirlik::step_yaz() {
  os::make_dirs(klasor_);
  yol_ = klasor_ / (kok_ + ".step");
  std::vector<kovexcore::MontajKatisi> yazilacak;
  for (std::size_t i = 0; i < katilar_.size(); ++i) {
    if (!atla_.contains(i)) yazilacak.push_back({katilar_[i].ad, katilar_[i].sekil, katilar_[i].grup});
  }
  kovexcore::step_montaj_yaz(yazilacak, yol_, yan_.kok, grup_adet_,
                             model_.belirsizlik_mm ? model_.belirsizlik_mm : cikti_.belirsizlik_mm);
}

/// The path of a part's DXF. Different names can have one safe form, and then the later ones are numbered.
std::filesystem::path Hazirlik::dxf_yolu(const std::string& ad) {
  const std::string temel = os::file_stem(os::portable_name(ad));
  std::string dosya = os::fit_name(temel, ".dxf");
  for (int n = 2; dxf_adlari_.contains(text::lower(os::to_text(os::to_path(dosya).stem()))); ++n)
    dosya = os::fit_name(temel + "-" + std::to_string(n), ".dxf");
  return klasor_ / (kok_ + "-acinim") / dosya;
}

void Hazirlik::dxf_yazildi(const std::filesystem::path& yol) {
  dxf_adlari_.insert(text::lower(os::to_text(yol.stem())));
}

HazirlikSonucu Hazirlik::sonuc() const {
  std::set<std::string> adlar;
  for (const Kati& kati : katilar_) adlar.insert(kati.ad);
  double toplam = 0;
  for (const KaynakOzeti& satir : yan_.kaynaklar) toplam += satir.boy_mm;
  return {.yol = yol_,
          .parca = static_cast<int>(adlar.size()),
          .govde = static_cast<int>(katilar_.size()),
          .profil = profil_sayisi_,
          .sac_disi = sac_disi_,
          .kaynak = yan_.kaynaklar,
          .kaynak_mm = num::round(toplam, 1)};
}

ModelBilgisi model_bilgisi(const Json& model) {
  const auto metin = [&](std::string_view anahtar) {
    const Json& deger = json::get(model, anahtar);
    return json::truthy(deger) ? json::to_text(deger) : std::string();
  };
  return {.no = metin("no"),
          .ad = metin("ad"),
          .kaynak = metin("kaynak"),
          .kok_no = metin("kok_no"),
          .yogunluk = kovexcore::kendi_yogunlugu(model)};
}

void to_json(Json& json, const HazirlikSonucu& sonuc) {
  json = {{"yol", os::to_text(sonuc.yol)}, {"parca", sonuc.parca},       {"govde", sonuc.govde},
          {"profil", sonuc.profil},        {"sac_disi", sonuc.sac_disi}, {"kaynak", sonuc.kaynak},
          {"kaynak_mm", sonuc.kaynak_mm}};
}

std::filesystem::path hazirlik_yolu(const ModelBilgisi& model, const std::filesystem::path& klasor) {
  return klasor / (dosya_koku(kok_adi(model.no)) + ".step");
}

HazirlikSonucu hazirla(const ModelBilgisi& model, const TopoDS_Shape& govde, const kovexcore::YanSonuclar& cikti,
                       const std::filesystem::path& klasor, std::optional<double> bukum_k, std::string_view kalite) {
  if (govde.IsNull()) {
    throw KovexHata("Analiz edilecek bir katı yok. Önce bir parça çizin ya da STEP dosyası alın.");
  }
  return Hazirlik(model, cikti, klasor, bukum_k).calistir(govde, kalite);
}

}  // namespace morvel::kovexbridge
