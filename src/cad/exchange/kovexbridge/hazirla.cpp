// A built model handed to the parts-list analysis. Each solid gets one part name: copies of a part share it, a welded
// frame is one group with its cut list, and a product that holds different solids becomes a numbered sub-assembly.
// Sheets, plates and bars are described in the side file, which is written last.
#include <fmt/format.h>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <Bnd_Box.hxx>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "base/geometry.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "base/text.h"
#include "cad/exchange/kovexbridge/hazirlik.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexbase/vektor.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "model/kalite/kalite.h"
#include "okuyucu/step/step.h"

namespace morvel::kovexbridge {
namespace {

using kovexcore::KovexHata;

constexpr double UYE_TOLERANSI = 0.001;     // mm, a member's point against a solid
constexpr double BOLGE_TOLERANSI = 0.0001;  // mm, a sheet region's point against a solid
constexpr double LEVHA_KALINLIK_ALT = 8;    // mm: thinner plates are not cut from thick stock
constexpr std::string_view KUTU_PROFIL = "Kutu profil";
constexpr int KG_BASAMAGI = 4;  // a tenth of a gram, for the smallest washer
constexpr std::string_view TANINMAYAN = "levha, boru ya da çubuk olarak tanınmadı";
/// What the number of a part's mirror image ends in, and its name, where the part is no mirror image of itself.
constexpr std::string_view AYNA_NO_EKI = "-AYNA";
constexpr std::string_view AYNA_AD_EKI = " (ayna)";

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
  const std::string guvenli = os::portable_name(kok);
  if (guvenli.empty()) return std::string(kovexcore::VARSAYILAN_URUN);
  return os::fit_name(guvenli, "", os::kMaxNameBytes - kEnUzunEk.size());
}

std::string iki_hane(std::string_view on, char harf, int sayi) { return fmt::format("{}-{}{:02d}", on, harf, sayi); }

/// The solids of the body with what the steps learn of each.
struct Kati {
  TopoDS_Shape sekil;
  Bnd_Box kutu;
  std::unique_ptr<BRepClass3d_SolidClassifier> sinif;
  std::vector<const kovexcore::IskeletUyesi*> uyeler;  ///< A welded frame when not empty.
  std::optional<std::string> kayit_adi;
  int ornek = 0;
  bool standart = false;  ///< A fastener that the shop buys.
  std::string no;         ///< The number that the model gives it, where its name is not that.
  std::optional<GovdeImzasi> imza;
  std::string ad;
  std::string grup;

  bool icinde(const Vec3& nokta, double tolerans) {
    if (kutu.IsOut(kovexbase::pnt(nokta))) return false;
    if (!sinif) sinif = std::make_unique<BRepClass3d_SolidClassifier>(sekil);
    sinif->Perform(kovexbase::pnt(nokta), tolerans);
    return sinif->State() == TopAbs_IN || sinif->State() == TopAbs_ON;
  }

  const GovdeImzasi& imzasi() {
    if (!imza) imza = kovexbridge::imza(sekil);
    return *imza;
  }
};

/// Distinct signatures in order of first occurrence, matched as copies are.
class ImzaListesi {
 public:
  std::size_t sira(const GovdeImzasi& imza) {
    for (std::size_t i = 0; i < imzalar_.size(); ++i) {
      if (ayni_parca(imzalar_[i], imza)) return i;
    }
    imzalar_.push_back(imza);
    return imzalar_.size() - 1;
  }

  /// The earlier signature of which this one is the mirror image: the part of the other hand, met first.
  std::optional<std::size_t> ayna_esi(std::size_t sira) const {
    for (std::size_t i = 0; i < sira; ++i) {
      if (ayna_goruntusu(imzalar_[i], imzalar_[sira])) return i;
    }
    return std::nullopt;
  }

 private:
  std::vector<GovdeImzasi> imzalar_;
};

struct Aday {
  std::string ad;
  std::size_t kati = 0;
  bool sayildi = false;
};

/// The outline of a plate less its holes, in mm².
double levha_alani(const DuzLevha& levha) {
  double alan = geom::area(levha.dis);
  for (const LevhaDeligi& delik : levha.delikler) {
    if (const auto* daire = std::get_if<LevhaDairesi>(&delik)) {
      alan -= std::numbers::pi * daire->r * daire->r;
    } else {
      alan -= geom::area(std::get<Points2>(delik));
    }
  }
  return alan;
}

/// Why a plate that the kernel found is no sheet part, by the one rule that the faces of a STEP are held to.
std::string levha_sac_degil(const DuzLevha& levha, double hacim) {
  return sheetgeom::sac_degil(levha.kalinlik, levha.en, levha.boy, levha_alani(levha), 0, hacim);
}

class Hazirlik {
 public:
  Hazirlik(const ModelBilgisi& model, const kovexcore::YanSonuclar& cikti, const std::filesystem::path& klasor)
      : model_(model), cikti_(cikti), klasor_(klasor) {}

  HazirlikSonucu calistir(const TopoDS_Shape& govde, std::string_view kalite) {
    yan_.kok = kok_adi(model_.no);
    yan_.kalite = text::trim(kalite);
    yan_.yogunluk = model_.yogunluk;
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
    digerleri();
    levhadan_kesimler();
    sac_olmayanlari_isaretle();
    numaralari_yaz();

    yan_.ad = model_.ad;
    yan_.kaynak = model_.kaynak.empty() ? "Kovex" : model_.kaynak;
    yan_.kok_no = model_.kok_no;
    yan_.gruplar.assign(bolunenler_.begin(), bolunenler_.end());
    yan_dosya_yaz(yan_, klasor_ / (kok_ + ".morvel.json"));
    return sonuc();
  }

 private:
  bool levha_govdesi(const TopoDS_Shape& sekil) const {
    return std::ranges::any_of(cikti_.govdeler, [&](const kovexcore::GovdeKaydi& kayit) {
      return kayit.sac_levha && kayit.sekil.IsSame(sekil);
    });
  }

  /// Each frame member goes to the first solid that holds its point, gussets and end caps aside.
  void uyeleri_yerlestir() {
    if (cikti_.iskelet_uyeler.empty()) return;
    std::vector<bool> levha(katilar_.size());
    for (std::size_t i = 0; i < katilar_.size(); ++i) levha[i] = levha_govdesi(katilar_[i].sekil);
    for (const kovexcore::IskeletUyesi& uye : cikti_.iskelet_uyeler) {
      for (std::size_t i = 0; i < katilar_.size(); ++i) {
        if (levha[i] || !katilar_[i].icinde(uye.nokta, UYE_TOLERANSI)) continue;
        katilar_[i].uyeler.push_back(&uye);
        break;
      }
    }
  }

  void kayit_adlari() {
    std::unordered_map<TopoDS_Shape, const kovexcore::GovdeKaydi*, kovexbase::SekilOzeti, kovexbase::AyniSekil> ilk;
    for (const kovexcore::GovdeKaydi& kayit : cikti_.govdeler) {
      if (!kayit.ic.empty() || !kayit.ad.empty()) ilk.try_emplace(kayit.sekil, &kayit);
    }
    for (Kati& kati : katilar_) {
      const auto kayit = ilk.find(kati.sekil);
      if (kayit == ilk.end()) continue;
      kati.ornek = kayit->second->ornek;
      kati.standart = kayit->second->standart;
      kati.no = temiz_ad(kayit->second->no);
      const std::string ad = temiz_ad(kayit->second->ic.empty() ? kayit->second->ad : kayit->second->ic);
      if (!ad.empty()) {
        kati.kayit_adi = ad;
        kullanilan_.insert(ad);
      }
    }
  }

  /// Library parts of one name and different numbers ("Delikli plaka" as delikli1 and as delikli2) are different
  /// parts: each takes its number beside its name, so that neither the sub-assemblies below nor the analysis, which
  /// knows parts by their names, takes them for one.
  void ayni_adli_parcalari_ayir() {
    std::map<std::string, std::set<std::string>> numaralar;
    for (const Kati& kati : katilar_) {
      if (kati.kayit_adi && !kati.no.empty()) numaralar[*kati.kayit_adi].insert(kati.no);
    }
    std::map<std::string, std::string> yeni_adlar;
    for (Kati& kati : katilar_) {
      if (!kati.kayit_adi || kati.no.empty() || numaralar[*kati.kayit_adi].size() < 2) continue;
      const std::string anahtar = *kati.kayit_adi + '\n' + kati.no;
      auto [yer, yeni] = yeni_adlar.try_emplace(anahtar);
      if (yeni) yer->second = uret(fmt::format("{} ({})", *kati.kayit_adi, kati.no), /*listele=*/false);
      kati.kayit_adi = yer->second;
    }
  }

  /// Solids under one record name that are not all one part become a numbered sub-assembly of that name.
  void ayni_adli_gruplar() {
    std::map<std::string, int> sayilar;
    for (const Kati& kati : katilar_) {
      if (kati.kayit_adi) ++sayilar[*kati.kayit_adi];
    }
    OrderedMap<std::string, std::vector<std::size_t>> adlar;
    for (std::size_t i = 0; i < katilar_.size(); ++i) {
      const Kati& kati = katilar_[i];
      if (kati.kayit_adi && kati.uyeler.empty() && sayilar[*kati.kayit_adi] >= 2) adlar[*kati.kayit_adi].push_back(i);
    }
    for (const auto& [ad, uyeler] : adlar) {
      ImzaListesi imzalar;
      std::vector<std::vector<std::size_t>> gruplar;
      for (const std::size_t i : uyeler) {
        const std::size_t sira = imzalar.sira(katilar_[i].imzasi());
        if (sira == gruplar.size()) gruplar.emplace_back();
        gruplar[sira].push_back(i);
      }
      if (gruplar.size() == 1) continue;
      const std::string& model_no = katilar_[uyeler.front()].no;
      const std::string no = model_no.empty() ? step::parca_no(ad).no : model_no;
      const std::string parca_no = no.empty() ? ad : no;
      std::vector<std::optional<std::size_t>> esler;
      for (std::size_t k = 0; k < gruplar.size(); ++k) esler.push_back(imzalar.ayna_esi(k));
      if (std::ranges::count_if(esler, [](const auto& es) { return !es; }) == 1) {
        diger_el(ad, parca_no, gruplar, esler);
        continue;
      }
      ornekleri_ayikla(ad, gruplar);
      std::vector<std::string> yeniler;
      int sayi = 0;
      for (std::size_t k = 0; k < gruplar.size(); ++k) {
        yeniler.push_back(esler[k] ? uret(yeniler[*esler[k]] + std::string(AYNA_NO_EKI))
                                   : uret(iki_hane(parca_no, 'P', ++sayi)));
        for (const std::size_t i : gruplar[k]) {
          katilar_[i].ad = yeniler.back();
          katilar_[i].grup = ad;
        }
      }
      bolunenler_.insert(ad);
    }
  }

  /// One part placed in both hands: the hand met first keeps the name, the other is a part of its own, named and
  /// numbered for its hand.
  void diger_el(const std::string& ad, const std::string& parca_no,
                const std::vector<std::vector<std::size_t>>& gruplar,
                const std::vector<std::optional<std::size_t>>& esler) {
    const std::string yeni = uret(ad + std::string(AYNA_AD_EKI), /*listele=*/false);
    for (std::size_t k = 0; k < gruplar.size(); ++k) {
      if (!esler[k]) continue;
      for (const std::size_t i : gruplar[k]) {
        katilar_[i].kayit_adi = yeni;
        katilar_[i].no = parca_no + std::string(AYNA_NO_EKI);
      }
    }
  }

  /// A group placed several times over writes its sub-assembly once and places it that many times.
  void ornekleri_ayikla(const std::string& ad, const std::vector<std::vector<std::size_t>>& gruplar) {
    std::vector<int> numaralar;
    for (const auto& grup : gruplar) {
      for (const std::size_t i : grup) {
        if (std::ranges::find(numaralar, katilar_[i].ornek) == numaralar.end()) numaralar.push_back(katilar_[i].ornek);
      }
    }
    if (numaralar.size() < 2 || std::ranges::find(numaralar, 0) != numaralar.end()) return;
    for (const auto& grup : gruplar) {
      for (const int n : numaralar) {
        const auto adet = std::ranges::count_if(grup, [&](std::size_t i) { return katilar_[i].ornek == n; });
        if (adet * std::ssize(numaralar) != std::ssize(grup)) return;
      }
    }
    grup_adet_[ad] = static_cast<int>(numaralar.size());
    const int en_kucuk = std::ranges::min(numaralar);
    for (const auto& grup : gruplar) {
      for (const std::size_t i : grup) {
        if (katilar_[i].ornek != en_kucuk) atla_.insert(i);
      }
    }
  }

  /// A made-up name that is not in use yet, which it then is.
  std::string uret(std::string ad, bool listele = true) {
    while (kullanilan_.contains(ad)) ad += "x";
    kullanilan_.insert(ad);
    if (listele) yan_.uretilen.push_back(ad);
    return ad;
  }

  void parca_adlari() {
    int kaynakli = 0;
    int numarasiz = 0;
    ImzaListesi imzalar;
    std::vector<std::string> imza_adlari;
    for (Kati& kati : katilar_) {
      if (!kati.uyeler.empty()) {
        kati.ad = uret(iki_hane(yan_.kok, 'K', ++kaynakli), false);
        kaynakli_grup(kati);
      } else if (kati.ad.empty() && kati.kayit_adi) {
        kati.ad = *kati.kayit_adi;
      } else if (kati.ad.empty()) {
        const std::size_t sira = imzalar.sira(kati.imzasi());
        if (sira == imza_adlari.size()) {
          const std::optional<std::size_t> es = imzalar.ayna_esi(sira);
          imza_adlari.push_back(es ? uret(imza_adlari[*es] + std::string(AYNA_NO_EKI))
                                   : uret(iki_hane(yan_.kok, 'P', ++numarasiz)));
        }
        kati.ad = imza_adlari[sira];
      }
    }
  }

  /// What a member weighs as sawn, which a mitre makes less than its length of bar; no value without its solid.
  std::optional<double> uye_kg(const kovexcore::IskeletUyesi& uye) const {
    if (uye.sekil.IsNull()) return std::nullopt;
    return num::round(kovexbase::hacim(uye.sekil) * kg_mm3(), KG_BASAMAGI);
  }

  /// What the build warned of the frames that the group's members come from, such as a profile named for another
  /// section than the one drawn: the job buys the bars by those names.
  std::string iskelet_uyarilari(const Kati& kati) const {
    std::vector<std::string> uyarilar;
    for (const kovexcore::KurHatasi& hata : cikti_.hatalar) {
      const bool grubun = std::ranges::any_of(kati.uyeler, [&](const auto* uye) { return uye->oz == hata.id; });
      if (hata.uyari && grubun && !order::contains(uyarilar, hata.mesaj)) uyarilar.push_back(hata.mesaj);
    }
    return text::join(uyarilar, "; ");
  }

  /// The density of the model's material in kg/mm³.
  double kg_mm3() const { return yan_.agirlik_yogunlugu / kalite::DM3_BASINA_MM3; }

  void kaynakli_grup(const Kati& kati) {
    struct Satir {
      const kovexcore::IskeletUyesi* ilk;
      int adet = 0;
    };
    std::vector<Satir> satirlar;
    for (const kovexcore::IskeletUyesi* uye : kati.uyeler) {
      const auto anahtar = [](const kovexcore::IskeletUyesi& u) {
        return std::tuple(u.profil, u.boy, std::min(u.a1, u.a2), std::max(u.a1, u.a2));
      };
      auto satir = std::ranges::find_if(satirlar, [&](const Satir& s) { return anahtar(*s.ilk) == anahtar(*uye); });
      if (satir == satirlar.end()) satir = satirlar.insert(satirlar.end(), {uye});
      ++satir->adet;
    }
    std::ranges::stable_sort(satirlar, [](const Satir& a, const Satir& b) {
      return a.ilk->profil != b.ilk->profil ? a.ilk->profil < b.ilk->profil : a.ilk->boy > b.ilk->boy;
    });
    Json alt = Json::array();
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
      alt.push_back(kesim_satiri(kati.ad, static_cast<int>(i + 1), *satirlar[i].ilk, satirlar[i].adet,
                                 uye_kg(*satirlar[i].ilk), yan_.agirlik_yogunlugu));
    }
    Json grup = {{"aciklama", "Kaynaklı iskelet"}, {"alt", std::move(alt)}};
    if (!yan_.kaynaklar.empty()) grup["kaynak"] = yan_.kaynaklar;
    if (std::string uyari = iskelet_uyarilari(kati); !uyari.empty()) grup["uyari"] = std::move(uyari);
    yan_.parcalar.set(kati.ad, std::move(grup));
  }

  void step_yaz() {
    os::make_dirs(klasor_);
    yol_ = klasor_ / (kok_ + ".step");
    std::vector<kovexcore::MontajKatisi> yazilacak;
    for (std::size_t i = 0; i < katilar_.size(); ++i) {
      if (!atla_.contains(i)) yazilacak.push_back({katilar_[i].ad, katilar_[i].sekil, katilar_[i].grup});
    }
    kovexcore::step_montaj_yaz(yazilacak, yol_, yan_.kok, grup_adet_);
  }

  /// The path of a part's DXF. Different names can have one safe form, and then the later ones are numbered.
  std::filesystem::path dxf_yolu(const std::string& ad) {
    const std::string temel = os::portable_name(ad);
    std::string dosya = os::fit_name(temel, ".dxf");
    for (int n = 2; dxf_adlari_.contains(text::lower(os::to_text(os::to_path(dosya).stem()))); ++n)
      dosya = os::fit_name(temel + "-" + std::to_string(n), ".dxf");
    return klasor_ / (kok_ + "-acinim") / dosya;
  }

  void dxf_yazildi(const std::filesystem::path& yol) { dxf_adlari_.insert(text::lower(os::to_text(yol.stem()))); }

  /// Sheets that the model bent itself are unfolded from their own flat patterns.
  void saclar() {
    for (const auto& [id, kayit] : cikti_.sacveri) {
      const kovexcore::SacAcinimi* acinim = cikti_.sac.find(id);
      if (!acinim || acinim->sekiller.empty() || kayit.bolgeler.empty()) continue;
      const kovexcore::BolgeKaydi& b = kayit.bolgeler.front();
      std::optional<std::size_t> bulunan;
      for (const double isaret : {1.0, -1.0}) {
        const Vec3 nokta = b.o + b.ex * (b.lu / 2) + b.ey * (b.lv / 2) + b.nz * (isaret * b.t / 2);
        for (std::size_t i = 0; i < katilar_.size() && !bulunan; ++i) {
          Kati& kati = katilar_[i];
          if (!kati.uyeler.empty() || yan_.parcalar.contains(kati.ad) || kati.kutu.IsOut(kovexbase::pnt(nokta))) {
            continue;
          }
          BRepClass3d_SolidClassifier sinif(kati.sekil);
          sinif.Perform(kovexbase::pnt(nokta), BOLGE_TOLERANSI);
          if (sinif.State() == TopAbs_IN) bulunan = i;
        }
        if (bulunan) break;
      }
      if (!bulunan) continue;
      const Kati& kati = katilar_[*bulunan];
      AcinimDosyasi dosya;
      const double t = acinim->kalinlik != 0 ? acinim->kalinlik : b.t;
      try {
        dosya = acinim_dxf(*acinim, kayit.veri.r, dxf_yolu(kati.ad));
      } catch (...) {
        continue;
      }
      // A flat pattern that is not the solid's is left, and the solid is unfolded from its faces as any other.
      if (const std::string neden = kati_tutmuyor(kati.sekil, dosya, t, kayit.veri.k); !neden.empty()) {
        os::remove(dosya.yol);
        yuzlerden(kati.ad, kati.sekil, kayit.veri.k, neden);
        continue;
      }
      dxf_yazildi(dosya.yol);
      const std::string tx = num::general(t);
      yan_.parcalar.set(kati.ad, {{"aciklama", (dosya.bukum != 0 ? "Bükümlü sac " : "Sac ") + tx + " mm"},
                                  {"sac",
                                   {{"kalinlik", t},
                                    {"en", dosya.en},
                                    {"boy", dosya.boy},
                                    {"alan_mm2", num::round(kovexbase::hacim(kati.sekil) / t, 1)},
                                    {"bukum", dosya.bukum},
                                    {"dxf", os::to_text(dosya.yol)}}}});
    }
  }

  /// The sheet facts of the STEP written, by the lower-cased name, and why the faces cannot vouch for some.
  struct SacBilgileri {
    OrderedMap<std::string, std::optional<sheetgeom::SacGeometri>> katilar;
    OrderedMap<std::string, std::string> kefilsiz;
  };

  /// Read once for each K factor, when first asked; without one, by the setting's.
  const SacBilgileri& sac_bilgileri(std::optional<double> k = std::nullopt) {
    const auto [yer, yeni] = sac_bilgileri_.try_emplace(k);
    SacBilgileri& bilgiler = yer->second;
    if (!yeni) return bilgiler;
    try {
      sheetgeom::KatiOkumasi okunan = sheetgeom::katilari_oku(yol_, k);
      for (auto& [ad, bilgi] : okunan.katilar) bilgiler.katilar.try_emplace(text::lower(text::trim(ad)), bilgi);
      for (auto& [ad, neden] : okunan.kefilsiz) bilgiler.kefilsiz.try_emplace(text::lower(text::trim(ad)), neden.neden);
    } catch (...) {
      bilgiler = {};
    }
    return bilgiler;
  }

  /// A sheet of the model whose records' flat pattern is not its solid's blank takes that of its faces at the same K
  /// factor, marked
  /// approximate where they cannot vouch for it. Without one it is left to the steps for every other solid.
  void yuzlerden(const std::string& ad, const TopoDS_Shape& sekil, double k, std::string_view neden) {
    const SacBilgileri& bilgiler = sac_bilgileri(k);
    const std::string anahtar = text::lower(text::trim(ad));
    const std::optional<sheetgeom::SacGeometri>* sg = bilgiler.katilar.find(anahtar);
    if (!sg || !*sg || (*sg)->tur != sheetgeom::KatiTuru::sac) return;
    const double v = kovexbase::hacim(sekil);
    const bool kefilli =
        !(*sg)->yaklasik && !bilgiler.kefilsiz.contains(anahtar) && sheetgeom::sac_degil(**sg, v).empty();
    yuz_acinimi(ad, **sg, v, kefilli ? std::nullopt : std::optional(neden));
  }

  /// A plate cut from its own outline; false when it is none, when the rule of sheet parts refuses it (a block as thick
  /// as a bar is bought, not cut) or when its drawing cannot be written.
  bool levha_olarak(const std::string& ad, const std::optional<DuzLevha>& levha, double hacim,
                    std::string_view aciklama = {}) {
    if (!levha || !levha_sac_degil(*levha, hacim).empty()) return false;
    try {
      const std::filesystem::path yol = levha_dxf(*levha, dxf_yolu(ad));
      dxf_yazildi(yol);
      Json parca = Json::object();
      if (!aciklama.empty()) parca["aciklama"] = aciklama;
      parca["sac"] = levha_bilgisi(*levha, yol);
      yan_.parcalar.set(ad, std::move(parca));
      return true;
    } catch (...) {
      return false;
    }
  }

  void profil_olarak(const std::string& ad, const ProfilKaydi& profil) {
    yan_.parcalar.set(ad, {{"profil", profil}});
    ++profil_sayisi_;
  }

  template <class Islem>
  static auto sessiz(Islem islem) -> decltype(islem()) {
    try {
      return islem();
    } catch (...) {
      return std::nullopt;
    }
  }

  void digerleri() {
    const SacBilgileri& bilgiler = sac_bilgileri();
    for (const auto& [ad, parca] : yan_.parcalar) {
      const Json* sac = json::find(parca, "sac");
      if (sac && sac->is_object() && json::truthy(json::get(*sac, "kalinlik"))) {
        levha_kalinliklari_.insert(json::to_real(json::get(*sac, "kalinlik")));
      }
    }
    std::set<std::string> gorulen;
    for (std::size_t i = 0; i < katilar_.size(); ++i) {
      const std::string& ad = katilar_[i].ad;
      if (!gorulen.insert(ad).second || yan_.parcalar.contains(ad)) continue;
      if (katilar_[i].standart) {
        standart_parca(ad, katilar_[i].sekil);
      } else {
        parcayi_tani(ad, i, bilgiler);
      }
    }
  }

  /// A fastener is bought as it is named, never cut: the side file carries only what one weighs.
  void standart_parca(const std::string& ad, const TopoDS_Shape& sekil) {
    yan_.parcalar.set(ad,
                      {{"aciklama", "Standart parça"},
                       {"standart",
                        {{"kg", num::round(kovexbase::hacim(sekil) * kalite::CELIK_YOGUNLUGU / kalite::DM3_BASINA_MM3,
                                           KG_BASAMAGI)}}}});
  }

  void parcayi_tani(const std::string& ad, std::size_t i, const SacBilgileri& bilgiler) {
    const TopoDS_Shape& sekil = katilar_[i].sekil;
    const std::string anahtar = text::lower(text::trim(ad));
    const std::optional<sheetgeom::SacGeometri>* bulunan = bilgiler.katilar.find(anahtar);
    std::optional<sheetgeom::SacGeometri> sg = bulunan ? *bulunan : std::nullopt;
    const double v = kovexbase::hacim(sekil);
    hacimler_[ad] = v;
    // Facts that the faces cannot vouch for are taken only where the kernel finds no plate or bar.
    const std::string* kefilsiz = bilgiler.kefilsiz.find(anahtar);
    const bool supheli = sg && kefilsiz;
    std::string uyumsuz;
    std::string sac_degil_nedeni;
    if (sg && sg->tur == sheetgeom::KatiTuru::sac) {
      uyumsuz = sheetgeom::hacim_uyusmazligi(*sg, v);
      sac_degil_nedeni = sheetgeom::sac_degil(*sg, v);
    }
    if (sg && uyumsuz.empty() && sg->tur == sheetgeom::KatiTuru::sac && !sg->yaklasik && !supheli) {
      levha_kalinliklari_.insert(sg->kalinlik);
    }
    if (sg && uyumsuz.empty() && sg->tur == sheetgeom::KatiTuru::boru && !supheli) return;
    if (sg && uyumsuz.empty() && sg->bukum != 0) {
      // The sheet solver unrolls a closed box section as a sheet bent three times; the shop buys it as a tube. A
      // section whose every bend has a sharp heel was rolled, and is bought as the profile it is.
      const std::optional<ProfilKaydi> profil = sessiz([&] { return profil_tani(sekil, yan_.agirlik_yogunlugu); });
      const bool haddelenmis = sg->keskin_bukum == sg->bukum;
      if (profil && (profil->tur == KUTU_PROFIL || haddelenmis)) {
        profil_olarak(ad, *profil);
      } else if (supheli) {
        yuz_acinimi(ad, *sg, v, *kefilsiz);
      }
      return;
    }
    if (!sg || !uyumsuz.empty() || sg->yaklasik || supheli) {
      std::optional<DuzLevha> levha = sessiz([&] { return duz_levha(sekil); });
      if (levha_olarak(ad, levha, v)) {
        levha_kalinliklari_.insert(levha->kalinlik);
        return;
      }
    }
    if (!uyumsuz.empty()) {
      yan_.parcalar.set(ad, sac_degil_kaydi(uyumsuz, v));
      sg.reset();
    }
    // A flat bar that is a sheet part is cut from plate; a bar or a block is bought as one.
    const std::optional<ProfilKaydi> profil = sessiz([&] { return profil_tani(sekil, yan_.agirlik_yogunlugu); });
    if (profil && !(profil->tur == "Lama" && sg && sac_degil_nedeni.empty())) {
      profil_olarak(ad, *profil);
      return;
    }
    if (sg && supheli && sac_degil_nedeni.empty()) {
      yuz_acinimi(ad, *sg, v, *kefilsiz);
      return;
    }
    if (!sg) {
      ++sac_disi_;
      adaylar_.push_back({ad, i, true});
    } else if (sg->yaklasik || !sac_degil_nedeni.empty()) {
      adaylar_.push_back({ad, i, false});
    }
    if (sg && !sac_degil_nedeni.empty()) sac_olmayanlar_.set(ad, sac_degil_nedeni);
  }

  /// The faces' flat pattern with the area that the kernel's volume gives; approximate, for `neden`, where it is
  /// not known to be the blank.
  void yuz_acinimi(const std::string& ad, const sheetgeom::SacGeometri& sg, double v,
                   std::optional<std::string_view> neden) {
    if (sg.kalinlik <= 0) return;
    std::filesystem::path yol;
    try {
      yol = sheetgeom::dxf_yaz(sg, dxf_yolu(ad));
    } catch (...) {
      return;
    }
    dxf_yazildi(yol);
    std::string aciklama = (sg.bukum != 0 ? "Bükümlü sac " : "Sac ") + num::general(sg.kalinlik) + " mm";
    if (neden) aciklama += "; alan çekirdeğin hacminden, açınım yaklaşık (" + std::string(*neden) + ")";
    Json sac = {{"kalinlik", sg.kalinlik}, {"en", sg.en},
                {"boy", sg.boy},           {"alan_mm2", num::round(v / sg.kalinlik, 1)},
                {"bukum", sg.bukum},       {"dxf", os::to_text(yol)}};
    if (neden) sac["yaklasik"] = true;
    yan_.parcalar.set(ad, {{"aciklama", aciklama}, {"sac", std::move(sac)}});
  }

  /// A solid that is no sheet part, with the kernel's volume, from which the analysis weighs it.
  static Json sac_degil_kaydi(std::string_view neden, double v) {
    return {{"sac_degil", neden}, {"hacim_mm3", num::round(v, 1)}};
  }

  /// What no step described and the rule for sheet parts refuses is marked, so that no reader of the side file cuts
  /// it from the sheet facts of its faces.
  void sac_olmayanlari_isaretle() {
    for (const auto& [ad, neden] : sac_olmayanlar_) {
      if (yan_.parcalar.contains(ad)) continue;
      yan_.parcalar.set(ad, sac_degil_kaydi(neden, hacimler_.at(ad)));
      ++sac_disi_;
    }
    // What neither the faces nor the kernel recognised is still a part of the job, and weighs its volume.
    for (const Aday& aday : adaylar_) {
      if (!aday.sayildi || yan_.parcalar.contains(aday.ad)) continue;
      yan_.parcalar.set(aday.ad, sac_degil_kaydi(TANINMAYAN, hacimler_.at(aday.ad)));
    }
  }

  /// The analysis numbers a part by its name's first word, which for a part placed from the library is a word of its
  /// name, not its number: where the model gives a number, the part's entry carries it, ahead of what describes it.
  /// A part split into numbered solids is a sub-assembly of its name, which the entry under that name numbers.
  void numaralari_yaz() {
    for (const Kati& kati : katilar_) {
      const std::string& ad = kati.grup.empty() ? kati.ad : kati.grup;
      if (kati.no.empty() || !kati.uyeler.empty() || ad == kati.no) continue;
      Json parca = {{"no", kati.no}};
      if (const Json* tarif = yan_.parcalar.find(ad)) {
        if (json::find(*tarif, "no")) continue;
        for (const auto& [anahtar, deger] : tarif->items()) parca[anahtar] = deger;
      }
      yan_.parcalar.set(ad, std::move(parca));
    }
  }

  /// Thick solids that no other test described, taken as cut from a plate of a thickness already in the model.
  void levhadan_kesimler() {
    for (const Aday& aday : adaylar_) {
      if (yan_.parcalar.contains(aday.ad) || levha_kalinliklari_.empty()) continue;
      std::vector<double> kalinliklar;
      for (const double k : levha_kalinliklari_) {
        if (k >= LEVHA_KALINLIK_ALT) kalinliklar.push_back(k);
      }
      const TopoDS_Shape& sekil = katilar_[aday.kati].sekil;
      const std::optional<DuzLevha> levha = sessiz([&] { return duz_levha(sekil, kalinliklar); });
      if (!levha) continue;
      const std::string aciklama = "Levhadan kesim " + num::general(levha->kalinlik) + " mm";
      if (!levha_olarak(aday.ad, levha, kovexbase::hacim(sekil), aciklama)) continue;
      if (aday.sayildi) --sac_disi_;
    }
  }

  HazirlikSonucu sonuc() const {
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

  const ModelBilgisi& model_;
  const kovexcore::YanSonuclar& cikti_;
  std::filesystem::path klasor_;
  std::vector<Kati> katilar_;
  std::set<std::string> kullanilan_;
  std::set<std::string> bolunenler_;
  std::map<std::string, int> grup_adet_;
  std::set<std::size_t> atla_;
  std::string kok_;
  std::filesystem::path yol_;
  std::set<std::string> dxf_adlari_;
  std::set<double> levha_kalinliklari_;
  std::vector<Aday> adaylar_;
  OrderedMap<std::string, std::string> sac_olmayanlar_;  ///< Why each is no sheet part.
  std::map<std::optional<double>, SacBilgileri> sac_bilgileri_;
  std::map<std::string, double> hacimler_;  ///< The kernel's volume of each part decided by its solid.
  int profil_sayisi_ = 0;
  int sac_disi_ = 0;
  YanBilgi yan_;
};

}  // namespace

ModelBilgisi model_bilgisi(const Json& model) {
  const auto metin = [&](std::string_view anahtar) {
    const Json& deger = json::get(model, anahtar);
    return json::truthy(deger) ? json::to_text(deger) : std::string();
  };
  const Json& yogunluk = json::get(model, "yogunluk");
  return {.no = metin("no"),
          .ad = metin("ad"),
          .kaynak = metin("kaynak"),
          .kok_no = metin("kok_no"),
          .yogunluk = yogunluk.is_number() && json::to_real(yogunluk) > 0 ? std::optional(json::to_real(yogunluk))
                                                                          : std::nullopt};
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
                       const std::filesystem::path& klasor, std::string_view kalite) {
  if (govde.IsNull()) {
    throw KovexHata("Analiz edilecek bir katı yok. Önce bir parça çizin ya da STEP dosyası alın.");
  }
  return Hazirlik(model, cikti, klasor).calistir(govde, kalite);
}

}  // namespace morvel::kovexbridge
