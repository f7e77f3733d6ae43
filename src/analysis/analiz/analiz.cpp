// The analysis itself: each raw-material line becomes a sheet part with its size and bends, a bar cut, or neither.
#include "analysis/analiz/analiz.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "analysis/analiz/ayarlar.h"
#include "analysis/analiz/birim.h"
#include "analysis/analiz/kontur_secimi.h"
#include "analysis/analiz/sifir_miktar.h"
#include "analysis/analiz/taniklar.h"
#include "base/error.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "base/os/thread.h"
#include "base/regex.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "geometry/bukum/bukum.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "intake/cizim/cizim.h"
#include "intake/profil/profil.h"
#include "model/bukumkayit/kontur_cizimi.h"
#include "model/kalem/uyari_turleri.h"
#include "model/nestkayit/stok.h"
#include "services/depo/depo.h"
#include "services/ilerleme/ilerleme.h"

namespace morvel::analiz {
namespace {

/// How far a contour's sides may stray from those of its part's own solid before it is taken for another part's.
constexpr double kKonturPayiMm = 1;
/// Closer than this, the list's thickness and that of the part's model are one.
constexpr double kKalinlikToleransiMm = 0.11;
/// A stock sheet serves a part of its thickness to this, as the nesting takes it.
constexpr double kStokKalinlikPayiMm = 1e-6;
/// The drawing kinds whose file is the part's outline.
constexpr std::string_view kKonturTurleri[] = {"CON", "DXF"};

/// The other drawing kinds that a sheet part is read from: its drawing for bends, its model for the flat.
constexpr std::string_view kOkunanTurler[] = {"DRW", "STP"};

/// The entries that a sheet part is read from, and the rival drawings of those kinds, named. Where rivals leave the
/// outline's first kind without a file, no later kind stands in for it: it would be one of them or a third drawing.
std::pair<cizim::CizimDosyaListesi, std::string> okunacaklar(const cizim::CizimSecimleri& secimler) {
  cizim::CizimDosyaListesi liste = cizim::girdileri(secimler);
  std::vector<std::string> metinler;
  const auto bildir = [&](std::string_view tur) {
    const cizim::CizimSecimi* secim = secimler.find(tur);
    if (!secim || secim->adaylar.empty()) return false;
    metinler.push_back(cizim::adaylar_metni(tur, *secim));
    return true;
  };
  for (std::size_t i = 0; i < std::size(kKonturTurleri); ++i) {
    if (bildir(kKonturTurleri[i])) {
      for (std::size_t j = i + 1; j < std::size(kKonturTurleri); ++j) liste.set(std::string(kKonturTurleri[j]), "");
      break;
    }
    if (!liste.value_or(kKonturTurleri[i], "").empty()) break;
  }
  for (const std::string_view tur : kOkunanTurler) bildir(tur);
  return {std::move(liste), text::join(metinler, "; ")};
}

constexpr std::string_view kBukumAdimi = "Sac parçalar / büküm tespiti";

bool sac_satiri_mi(const Kalem& hammadde, const malzeme::Malzeme& malzeme) {
  return hammadde.birim == "M2" && order::contains(SAC_TURLERI, malzeme.tur);
}

bool boy_satiri_mi(const Kalem& hammadde, const malzeme::Malzeme& malzeme) {
  return hammadde.birim == "M" && (malzeme.taninan || order::contains(UZUNLUK_TURLERI, malzeme.tur));
}

/// The size that the intake took from the part's description or flat pattern.
std::optional<dxf::Ebat> kalemin_ebadi(const Kalem& parca) {
  if (!parca.ebat_mm) return std::nullopt;
  const auto [en, boy] = std::minmax(parca.ebat_mm->first, parca.ebat_mm->second);
  return dxf::Ebat{en, boy, parca.dxf_yolu.empty() ? "açıklamadan" : "STEP açınımı"};
}

/// The count in a note such as "3 büküm", which the reader of a STEP model leaves on a part.
std::optional<int> nottaki_bukum_sayisi(const Kalem& parca) {
  static const Regex kBukumNotu(R"((\d+) büküm)");
  const Match eslesme = kBukumNotu.search(parca.notlar);
  return eslesme ? num::parse_int(eslesme[1]) : std::nullopt;
}

/// Whether a contour's box is too far from the flat pattern of the part's own solid to be its drawing. Programs
/// unfold a bend with allowances that differ by up to about a thickness, so each bend widens the margin by one.
bool baska_parcanin_mi(const dxf::Ebat& kontur, const dxf::Ebat& kati, double pay_mm) {
  return std::abs(kontur.en_mm - kati.en_mm) > pay_mm || std::abs(kontur.boy_mm - kati.boy_mm) > pay_mm;
}

/// For a part without a contour in the drawing folder: the flat pattern that its reader made stands in for one.
void acinimi_kullan(SacParca& sac) {
  const fs::path& acinim = sac.parca->dxf_yolu;
  if (acinim.empty() || !os::exists(acinim)) return;
  sac.dxf_yolu = acinim;
  if (!sac.ebat) sac.ebat = dxf::dxf_ebat(acinim);
  sac.bukum = bukum::bukum_tespit(acinim, std::nullopt);
  if (sac.bukumlu()) return;
  if (const auto sayi = nottaki_bukum_sayisi(*sac.parca)) {
    sac.bukum = BukumBilgisi{};
    sac.bukum->var = true;
    sac.bukum->kaynaklar = {bukumkayit::kStepGeometri};
    sac.bukum->tahmini_sayi = *sayi;
  }
}

/// What a list part's own STEP model says of it: the flat pattern of its one sheet body, written out as a contour.
struct ModelAcinimi {
  dxf::Ebat ebat;
  fs::path dxf;
  double kalinlik = 0;
  double alan_mm2 = 0;          ///< The steel of the solid.
  double acinim_alani_mm2 = 0;  ///< What the flat pattern cuts, which is the steel unless that could not be unfolded.
  int bukum = 0;
  bool yaklasik = false;  ///< The flat pattern is not known to be the blank's outline, as a lone file of it says.
};

/// What a list part's own STEP model says of it where the faces could not settle it: what the kernel read, as a
/// lone STEP file of it says.
struct ModelOkumasi {
  std::optional<ModelAcinimi> acinim;
  std::optional<std::string> hasar;       ///< Where the model is damaged, or the witness lost its part.
  bool saglam = false;                    ///< The model's records hold together: `hasar` is no damage.
  std::optional<std::string> cekirdekle;  ///< What the kernel read for the faces.
};

/// The flat pattern of a model's sheet body, written beside the other readings of the file where its faces drew it.
fs::path acinimi_yaz(const sheetgeom::SacGeometri& govde, const fs::path& model) {
  return sheetgeom::dxf_onbellege_yaz(govde, depo::veri_dizini() / "onbellek" / "model",
                                      os::to_path(os::fit_name(os::to_text(model.stem()), ".dxf")));
}

/// The one sheet body of a part's model, as sheetgeom::model_katilari gives it with the kernel as its witness, with
/// its flat pattern; no value for a model of several bodies or of none. A damaged model gives none either, and says
/// where it is damaged, and so does one that cannot be read, with why.
ModelOkumasi model_acinimi(const fs::path& model, std::optional<double> k, const sheetgeom::ModelTanigi& tanik) try {
  sheetgeom::ModelKatilari katilar = sheetgeom::model_katilari(model, k, tanik);
  ModelOkumasi sonuc{
      .hasar = std::move(katilar.hasar), .saglam = katilar.saglam, .cekirdekle = std::move(katilar.cekirdekle)};
  const std::pair<const std::string, std::optional<sheetgeom::SacGeometri>>* govde = nullptr;
  for (const auto& aday : katilar.katilar) {
    if (!aday.second || aday.second->tur != sheetgeom::KatiTuru::sac || aday.second->alan_mm2 <= 0) continue;
    if (govde) return sonuc;
    govde = &aday;
  }
  if (!govde) return sonuc;
  const sheetgeom::SacGeometri& g = *govde->second;
  // The witness held its sheet to the rule of sheet parts already, by the kernel's volume.
  const fs::path* cizilen = katilar.acinimlar.find(govde->first);
  if (!cizilen && !sheetgeom::sac_degil(g, g.hacim_mm3).empty()) return sonuc;
  sonuc.acinim = ModelAcinimi{.ebat = {g.en, g.boy, "STEP modeli"},
                              .dxf = cizilen ? *cizilen : acinimi_yaz(g, model),
                              .kalinlik = g.kalinlik,
                              .alan_mm2 = g.alan_mm2,
                              .acinim_alani_mm2 = g.acinim_alani_mm2.value_or(g.alan_mm2),
                              .bukum = g.bukum,
                              .yaklasik = g.yaklasik};
  return sonuc;
} catch (const Error& hata) {
  return {.hasar = hata.what()};
}

/// A grade of no family weighs as the shop's steel, which an aluminium or a titanium may weigh a third or half of:
/// the line is named, so that no weight, plate or price rests on it unseen.
void kaliteyi_denetle(Bom& bom, const Kalem& hammadde, const std::string& kalite, const Json& ayar) {
  if (text::trim_view(kalite).empty()) return;
  const kalite::KaliteBilgisi bilgi = kalite::kalite_bilgisi(kalite, std::nullopt, ayar);
  if (bilgi.tanindi) return;
  bom.uyar(
      "MALZEME", hammadde,
      fmt::format("'{}' kalitesi tanınmadı; çelik yoğunluğuyla ({:g} kg/dm³) tartıldı", kalite, bilgi.yogunluk_kg_dm3));
}

/// A sheet that the shop has in stock, by its thickness.
struct StokEbadi {
  double kalinlik;
  double en, boy;
};

/// The shop's stock sheets as its stock file lists them. A row that is faulty, or a file that cannot be read, gives
/// none: the stock's own check reports it.
std::vector<StokEbadi> stok_ebatlari() {
  std::vector<StokLevhaKaydi> kayitlar;
  try {
    kayitlar = nestkayit::stok_oku(json::get(depo::stok_yukle(), "levhalar"));
  } catch (const Error&) {
    return {};
  }
  std::vector<StokEbadi> sonuc;
  for (const StokLevhaKaydi& kayit : kayitlar) {
    const auto kalinlik = kayit.kalinlik.try_real(), en = kayit.en.try_real(), boy = kayit.boy.try_real();
    if (!kalinlik || !en || !boy || !(*en > 0) || !(*boy > 0)) continue;
    try {
      if (kayit.levha_sayisi() > 0) sonuc.push_back({*kalinlik, *en, *boy});
    } catch (const Error&) {
      // A count that is no whole number is the stock check's to name.
    }
  }
  return sonuc;
}

/// Makes the sheet parts of one run, and warns about what does not add up in them.
class SacOkuyucu {
 public:
  SacOkuyucu(Bom& bom, const profil::Profil& profil, const std::optional<fs::path>& cizim_klasoru, const Json& ayar,
             sheetgeom::ModelTanigi tanik)
      : bom_(bom),
        profil_(profil),
        ayar_(ayar),
        yogunluk_(yogunluk(ayar)),
        yogunluk_metni_(json::if_present(ayar, "yogunluk_kg_dm3").text_or(num::shortest(yogunluk_))),
        sapma_esigi_(agirlik_sapma_esigi(ayar)),
        bukum_k_(bukum_k(ayar)),
        tanik_(std::move(tanik)) {
    if (cizim_klasoru) klasor_.emplace(cizim_klasoru);
    for (const Json& ebat : levha_ebatlari_mm(ayar)) {
      const std::span<const Json> kenarlar = json::as_list(ebat);
      if (kenarlar.size() == 2 && kenarlar[0].is_number() && kenarlar[1].is_number())
        levha_ebatlari_.emplace_back(kenarlar[0].get<double>(), kenarlar[1].get<double>());
    }
  }

  /// The name of the part's contour in the folder, or the empty text: a plate drawn for the laser.
  std::string kontur(const Kalem& parca) const {
    if (!klasor_) return "";
    try {
      const cizim::CizimDosyaListesi dosyalar = cizim::cizim_dosyalari(parca, *klasor_, profil_);
      for (const std::string_view tur : {"CON", "DXF"}) {
        if (const std::string girdi = dosyalar.value_or(std::string(tur), ""); !girdi.empty())
          return cizim::dosya_adi(girdi);
      }
    } catch (const Error&) {
      // The steps that need the files report a faulty template.
    }
    return "";
  }

  /// Says of each made part without weight and without a raw-material line what its own model weighs, so that it is
  /// not left out of the weights in silence.
  void agirliksizlari_uyar(const std::vector<Kalem*>& parcalar) {
    if (!klasor_) return;
    const auto modeller = os::map_parallel(parcalar.size(), os::worker_count(), [&](std::size_t i) {
      try {
        const auto model = dosya(cizim::cizim_dosyalari(*parcalar[i], *klasor_, profil_), "STP");
        return model ? model_acinimi(*model, bukum_k_, tanik_).acinim : std::nullopt;
      } catch (const Error&) {
        return std::optional<ModelAcinimi>{};  // The steps that need the files report a faulty template.
      }
    });
    for (std::size_t i = 0; i < parcalar.size(); ++i) {
      if (!modeller[i]) continue;
      const ModelAcinimi& model = *modeller[i];
      bom_.uyar("KG", *parcalar[i],
                fmt::format("listede ağırlığı ve hammadde satırı yok; STEP modeline göre {:g} mm sac, {:.3f} m², "
                            "{:.3f} kg",
                            model.kalinlik, model.alan_mm2 / 1e6, model.alan_mm2 * model.kalinlik * yogunluk_ / 1e6));
    }
  }

  /// The files of a part, or why they cannot be found.
  struct Dosyalar {
    cizim::CizimDosyaListesi liste;
    std::string secilmeyen;  ///< The rival drawings that left a kind that the part is read from without a file.
    std::exception_ptr hata;
    ModelOkumasi model;  ///< Of a part that its reader did not read from a solid.
    fs::path model_yolu;
  };

  /// Finds the files of these parts side by side, and with them their bends, since each search waits on outside
  /// programs: `oku` then finds the bends in the caches. A search that fails here fails again in `oku`, in its turn.
  std::vector<Dosyalar> dosyalari_bul(std::span<Kalem* const> parcalar) const {
    std::vector<Dosyalar> bulunan(parcalar.size());
    if (!klasor_) return bulunan;
    std::atomic<std::int64_t> biten = 0;
    os::for_each_parallel(parcalar.size(), os::worker_count(), [&](std::size_t i) {
      const Kalem& parca = *parcalar[i];
      try {
        std::tie(bulunan[i].liste, bulunan[i].secilmeyen) =
            okunacaklar(cizim::cizim_secimleri(parca, *klasor_, profil_));
        bukumleri_onceden_ara(parca, bulunan[i].liste);
        konturlari_onceden_olc(bulunan[i].liste);
        const auto model = dosya(bulunan[i].liste, "STP");
        if (model && parca.dxf_yolu.empty()) {
          bulunan[i].model = model_acinimi(*model, bukum_k_, tanik_);
          bulunan[i].model_yolu = *model;
        }
      } catch (...) {
        bulunan[i].hata = std::current_exception();
      }
      ilerleme::bildir(kBukumAdimi, ++biten, std::ssize(parcalar));
    });
    return bulunan;
  }

  SacParca oku(Kalem& parca, Kalem& hammadde, const malzeme::Malzeme& malzeme, const Dosyalar& bulunan) {
    SacParca sac{.parca = &parca, .hammadde = &hammadde, .malzeme = malzeme, .ebat = kalemin_ebadi(parca)};
    if (klasor_) {
      if (bulunan.hata) std::rethrow_exception(bulunan.hata);
      modelin_notlari(parca, bulunan);
      sac.cizim_secilmedi = bulunan.secilmeyen;
      const std::optional<ModelAcinimi>& model = bulunan.model.acinim;
      if (model) modeli_denetle(sac, *model);
      const auto [dosyalar, model_tanik] = baskalarinin_disinda(sac, bulunan.liste, model);
      if (model && model_tanik) alani_modelle_denetle(sac, *model);
      if (model && !kontur_var(dosyalar)) modeli_kullan(sac, parca, *model);
      // A model that the contour and the list outvoted, or that neither agrees with, gives no area either.
      if (const auto model = dosya(dosyalar, "STP"); model && model_tanik && hammadde.miktar <= 0) {
        sifir_miktar_tamamla(bom_, geri_alinacak_, parca, hammadde, malzeme, *model, yogunluk(ayar_, malzeme.kalite),
                             bukum_k_, tanik_);
      }
      konturu_olc(sac, dosyalar);
      birimi_denetle(sac, dosyalar, model);
      bukumleri_bul(sac, dosyalar);
      modelle_yerles(sac, model);
      if (hammadde.miktar <= 0 && sac.dxf_yolu) {
        sifir_miktar_konturdan(bom_, geri_alinacak_, parca, hammadde, malzeme, *sac.dxf_yolu,
                               yogunluk(ayar_, malzeme.kalite));
      }
    }
    if (!sac.dxf_yolu) acinimi_kullan(sac);

    sac.net_m2 = hammadde.miktar;
    sac.teorik_kg_m2 = malzeme.kalinlik.value_or(0) * yogunluk(ayar_, malzeme.kalite);
    agirligi_tamamla(hammadde, sac.teorik_kg_m2);
    sac.kg_m2 = hammadde.net_kg;
    alani_denetle(sac);
    agirligi_denetle(sac);
    return sac;
  }

  /// Takes back the reader's warnings about the zeros that `oku` filled.
  void sifirlari_geri_al() { geri_alinacak_.geri_al(bom_); }

 private:
  /// Fills the caches that `bukumleri_bul` reads. A contour's own size only counts where there is a contour, and then
  /// no rectangle is needed.
  void bukumleri_onceden_ara(const Kalem& parca, const cizim::CizimDosyaListesi& dosyalar) const noexcept try {
    const BukumKaynagi kaynak = bukum_kaynagi(dosyalar, kalemin_ebadi(parca));
    const BukumBilgisi bukum = bukum::bukum_tespit(kaynak.dxf, kaynak.pdf, kaynak.dikdortgen);
    // As `bukumleri_bul` asks the model, so that its unfolding is in the cache too.
    const auto model = dosya(dosyalar, "STP");
    if (kaynak.dxf && model && !bukum.notlar.empty() && bukum.cizgiler.empty()) {
      static_cast<void>(bukum::step_bukum_aktar(*kaynak.dxf, *model, bukum, bukum::AKTARIM_PAYI_MM, bukum_k_, tanik_));
    }
  } catch (...) {
    // `oku` meets the failure again, in its turn.
  }

  /// Fills the caches of the size and the area of each contour that `oku` may hold against the part.
  void konturlari_onceden_olc(const cizim::CizimDosyaListesi& dosyalar) const noexcept try {
    for (const std::string_view tur : kKonturTurleri) {
      if (const auto yol = dosya(dosyalar, tur)) {
        dxf::dxf_ebat(*yol);
        kontur_alani(*yol);
      }
    }
  } catch (...) {
    // `oku` meets the failure again, in its turn.
  }

  std::optional<fs::path> dosya(const cizim::CizimDosyaListesi& dosyalar, std::string_view tur) const {
    return klasor_->dosya_yolu(dosyalar.value_or(tur, ""));
  }

  bool kontur_var(const cizim::CizimDosyaListesi& dosyalar) const {
    return std::ranges::any_of(kKonturTurleri, [&](std::string_view tur) { return dosya(dosyalar, tur).has_value(); });
  }

  /// Damage fails the run, as it fails a lone STEP file of the model; the kernel's reading is said, as it is there.
  void modelin_notlari(const Kalem& parca, const Dosyalar& bulunan) {
    const std::string dosya = os::to_text(bulunan.model_yolu.filename());
    if (const auto& hasar = bulunan.model.hasar) {
      bom_.uyar(std::string(BOZUK_DOSYA), parca, model_bozuk_notu(bulunan.model_yolu, *hasar, bulunan.model.saglam));
    }
    if (const auto& cekirdekle = bulunan.model.cekirdekle) {
      bom_.uyar(std::string(CEKIRDEKLE), parca, fmt::format("STEP modeli ({}): {}", dosya, *cekirdekle));
    }
  }

  /// The list and the part's own model should tell of one sheet.
  void modeli_denetle(const SacParca& sac, const ModelAcinimi& model) {
    const double kalinlik = sac.malzeme.kalinlik.value_or(0);
    if (kalinlik > 0 && std::abs(kalinlik - model.kalinlik) >= kKalinlikToleransiMm) {
      bom_.uyar("MALZEME", *sac.parca,
                fmt::format("listede {:g} mm, STEP modelinde {:g} mm kalınlık; liste kalınlığı kullanıldı", kalinlik,
                            model.kalinlik));
    }
  }

  /// Without a contour of its own in the folder, a part is cut from its model's flat pattern, as a lone STEP file is,
  /// and the cutting check stops an outline that is only roughly the blank's there too.
  void modeli_kullan(SacParca& sac, Kalem& parca, const ModelAcinimi& model) {
    parca.dxf_yolu = model.dxf;
    parca.acinim_yaklasik = parca.acinim_yaklasik || model.yaklasik;
    sac.ebat = model.ebat;
    if (model.bukum > 0 && !nottaki_bukum_sayisi(parca)) {
      parca.notlar = text::join_non_empty({parca.notlar, fmt::format("{} büküm", model.bukum)}, "; ");
    }
  }

  /// The contour files that a part is cut from, and whether its solid still stands as a witness of its outline.
  struct Ayiklanan {
    cizim::CizimDosyaListesi dosyalar;
    bool kati_tanik = true;
  };

  /// The files without the contours that show another part than the solid that the part was read from, or that its
  /// own model shows: a name pattern can match the drawings of a whole folder, and the solid then gives the outline.
  /// Where the list's own figures side with the contour against the solid, the contour stays and the solid is named.
  Ayiklanan baskalarinin_disinda(SacParca& sac, cizim::CizimDosyaListesi dosyalar,
                                 const std::optional<ModelAcinimi>& model) {
    const Kalem& parca = *sac.parca;
    const std::optional<dxf::Ebat> kati = model                    ? std::optional(model->ebat)
                                          : parca.dxf_yolu.empty() ? std::nullopt
                                                                   : sac.ebat;
    if (!kati) return {std::move(dosyalar)};
    const int bukum = model ? model->bukum : nottaki_bukum_sayisi(parca).value_or(0);
    const double pay = kKonturPayiMm + bukum * sac.malzeme.kalinlik.value_or(model ? model->kalinlik : 0);
    bool kati_tanik = true;
    std::optional<fs::path> reddedilen;
    std::optional<fs::path> tutulan;
    for (const std::string_view tur : kKonturTurleri) {
      const auto yol = dosya(dosyalar, tur);
      if (!yol || yol == tutulan) continue;
      if (yol != reddedilen) {
        const auto ebat = dxf::dxf_ebat(*yol);
        if (!ebat || !baska_parcanin_mi(*ebat, *kati, pay)) continue;
        const Tanik kontur{*ebat, kontur_alani(*yol)};
        const Tanik govde{*kati, model ? std::optional(model->acinim_alani_mm2) : kontur_alani(parca.dxf_yolu)};
        const ListeRakamlari liste = liste_rakamlari(sac);
        const Hukum hukum = tart(liste, kontur, govde);
        bom_.uyar("DXF", parca, hukum_metni(hukum, tur, kontur, govde, liste));
        if (hukum == Hukum::hicbiri) sac.taniklar_celisiyor = celiski_metni(tur, kontur, govde, liste);
        kati_tanik = kati_tanik && hukum == Hukum::kati;
        if (hukum == Hukum::kontur) {
          tutulan = yol;
          continue;
        }
        reddedilen = yol;
      }
      dosyalar.set(std::string(tur), "");
    }
    return {std::move(dosyalar), kati_tanik};
  }

  /// What the list says of one piece of the part, for the witnesses to be held against.
  ListeRakamlari liste_rakamlari(const SacParca& sac) const {
    return {.alan_m2 = sac.hammadde->miktar,
            .kg = sac.parca->net_kg.value_or(0),
            .kg_m2 = sac.malzeme.kalinlik.value_or(0) * yogunluk(ayar_, sac.malzeme.kalite),
            .agirlik_esigi = sapma_esigi_};
  }

  /// A list's area is held against its own model's as its thickness is.
  void alani_modelle_denetle(const SacParca& sac, const ModelAcinimi& model) {
    const double liste_m2 = sac.hammadde->miktar;
    if (liste_m2 <= 0 || alan_tutar(liste_m2, model.alan_mm2)) return;
    bom_.uyar("MALZEME", *sac.parca,
              fmt::format("listede {:g} m², STEP modelinde {:.0f} mm² alan; liste alanı kullanıldı", liste_m2,
                          model.alan_mm2));
  }

  /// A contour that is there but cannot be read is damaged, not missing: it is named with what is wrong with it. One
  /// that reads but draws nothing to cut is named by the cutting check.
  void hasari_soyle(const SacParca& sac, const fs::path& kontur) {
    std::string neden(os::not_a_file_reason(kontur));
    if (neden.empty() && bukumkayit::kontur_cizimi(kontur)) return;
    if (neden.empty()) {
      try {
        dxffile::placed_model_space(dxffile::read(kontur));
        neden = "çizimi kesime hazırlanamadı";
      } catch (const Error& hata) {
        neden = hata.what();
      }
    }
    bom_.uyar("DXF", *sac.parca, okunamadi_metni(os::to_text(kontur.filename()), neden));
  }

  static std::string okunamadi_metni(std::string_view dosya, std::string_view neden) {
    return fmt::format("{} okunamadı ({}); ebatı bilinmiyor, levha tahmini BOM m² × fire varsayımıyla yapıldı", dosya,
                       neden);
  }

  /// A contour file overrides the item's own size, even when it cannot be read, and so does a link in its place that
  /// is not followed.
  void konturu_olc(SacParca& sac, const cizim::CizimDosyaListesi& dosyalar) {
    const std::string girdi = dosyalar.value_or("CON", "");
    if (const auto kontur = klasor_->dosya_yolu(girdi)) {
      sac.ebat = dxf::dxf_ebat(*kontur);
      if (!sac.ebat) hasari_soyle(sac, *kontur);
      if (cizim::baska_rev_mi(girdi)) bom_.uyar("DXF", *sac.parca, "CON.dxf farklı revizyonla kullanıldı: " + girdi);
    } else if (const auto okunmayan = cizim::okunmayan_dosya(*sac.parca, *klasor_, profil_, "CON")) {
      sac.ebat.reset();
      bom_.uyar("DXF", *sac.parca, okunamadi_metni(okunmayan->ad, okunmayan->metin()));
    } else if (!sac.ebat) {
      bom_.uyar("DXF", *sac.parca, "CON.dxf bulunamadı; levha tahmini BOM m² × fire varsayımıyla yapıldı");
    }
  }

  /// A contour is read in its header's unit, or in millimetres where the header gives none. Where that reading
  /// disagrees with the list or the model by a unit's factor, or would fit no sheet that the shop buys while another
  /// unit's fits, the drawing is not cut until it says its unit (birim_celiskisi).
  void birimi_denetle(SacParca& sac, const cizim::CizimDosyaListesi& dosyalar,
                      const std::optional<ModelAcinimi>& model) const try {
    const auto kontur = klasor_->dosya_yolu(dosyalar.value_or("CON", ""));
    const auto cizim = kontur ? dxffile::read_shared(*kontur) : nullptr;
    if (!cizim || !sac.ebat) return;
    const auto alan = kontur_alani(*kontur);
    if (!alan) return;
    const ListeRakamlari liste = liste_rakamlari(sac);
    const auto tutar = [&](double alan_mm2) {
      return liste.tutar(alan_mm2) || (model && std::abs(model->alan_mm2 - alan_mm2) <= kAlanToleransi * alan_mm2);
    };
    const std::string taniklar = fmt::format("{}{}", liste.var() ? ", listede " + liste.metin() : "",
                                             model ? fmt::format(", modelde {:.0f} mm²", model->alan_mm2) : "");
    std::string celiski = birim_celiskisi({dxffile::drawing_unit(*cizim), *alan, *sac.ebat}, tutar,
                                          liste.var() || model.has_value(), taniklar, levhalari(sac));
    if (!celiski.empty()) sac.taniklar_celisiyor = std::move(celiski);
  } catch (const InvalidValue&) {
    // A unit that is none is refused where the contour is read.
  }

  /// The sheets that a part may be cut from: the standard sizes, and the stock sheets of its thickness.
  std::vector<std::pair<double, double>> levhalari(const SacParca& sac) const {
    std::vector<std::pair<double, double>> levhalar = levha_ebatlari_;
    for (const StokEbadi& stok : stok_ebatlari_) {
      if (sac.malzeme.kalinlik && std::abs(stok.kalinlik - *sac.malzeme.kalinlik) <= kStokKalinlikPayiMm) {
        levhalar.emplace_back(stok.en, stok.boy);
      }
    }
    return levhalar;
  }

  /// The contour, the drawing and, without a contour, the rectangle that the bends are sought from.
  struct BukumKaynagi {
    std::optional<fs::path> dxf;
    std::optional<fs::path> pdf;
    std::optional<Vec2> dikdortgen;
  };

  BukumKaynagi bukum_kaynagi(const cizim::CizimDosyaListesi& dosyalar, const std::optional<dxf::Ebat>& ebat) const {
    BukumKaynagi kaynak{.dxf = dosya(dosyalar, "CON"), .pdf = dosya(dosyalar, "DRW")};
    if (!kaynak.dxf) kaynak.dxf = dosya(dosyalar, "DXF");
    if (ebat && !kaynak.dxf) kaynak.dikdortgen = Vec2{ebat->en_mm, ebat->boy_mm};
    return kaynak;
  }

  void bukumleri_bul(SacParca& sac, const cizim::CizimDosyaListesi& dosyalar) const {
    const BukumKaynagi kaynak = bukum_kaynagi(dosyalar, sac.ebat);
    sac.dxf_yolu = kaynak.dxf;
    sac.bukum = bukum::bukum_tespit(kaynak.dxf, kaynak.pdf, kaynak.dikdortgen);

    // Unfolding the model is slow, so it is only asked where the drawing speaks of bends that nothing has located.
    if (!sac.dxf_yolu || sac.bukum->notlar.empty() || !sac.bukum->cizgiler.empty()) return;
    if (const auto model = dosya(dosyalar, "STP")) {
      sac.bukum = bukum::step_bukum_aktar(*sac.dxf_yolu, *model, *sac.bukum, bukum::AKTARIM_PAYI_MM, bukum_k_, tanik_);
    }
  }

  /// Where the contour's paths branch, the part's own model settles which outline is cut: the list part's model, or
  /// the solid that the part was read from.
  static void modelle_yerles(SacParca& sac, const std::optional<ModelAcinimi>& model) {
    const fs::path& acinim = model ? model->dxf : sac.parca->dxf_yolu;
    if (!sac.dxf_yolu || acinim.empty() || *sac.dxf_yolu == acinim) return;
    auto secilen = modelle_sec(*sac.dxf_yolu, acinim);
    if (!secilen) return;
    sac.dxf_yolu = std::move(secilen->dxf);
    sac.ebat = dxf::dxf_ebat(*sac.dxf_yolu);
    sac.model_secti = std::move(secilen->not_);
  }

  /// A sheet line without its weight per m² weighs what its thickness and grade weigh, so that the material is
  /// weighed and priced like any other. Lists leave the weight out as often as they write 0.
  static void agirligi_tamamla(Kalem& hammadde, double teorik_kg_m2) {
    if (hammadde.net_kg.value_or(0) == 0 && teorik_kg_m2 > 0) hammadde.net_kg = teorik_kg_m2;
  }

  /// The list's area may be rounded to a few decimals, so the blank is only doubted beyond what that allows.
  void alani_denetle(const SacParca& sac) {
    const double brut = sac.brut_m2().value_or(0);
    const double en_az_net = sac.net_m2 - num::rounding_margin(sac.net_m2);
    if (brut > 0 && en_az_net > 0 && 1 - en_az_net / brut < -kAlanToleransi) {
      bom_.uyar("DXF", *sac.parca,
                fmt::format("DXF brüt alanı ({:.3f} m²) BOM net alanından ({:g} m²) küçük; DXF kontrol edilmeli",
                            sac.ebat->alan_m2(), sac.net_m2));
    }
  }

  void agirligi_denetle(const SacParca& sac) {
    const double kalinlik = sac.malzeme.kalinlik.value_or(0);
    const double kg_m2 = sac.kg_m2.value_or(0);
    if (kalinlik == 0 || kg_m2 == 0) return;
    if (std::abs(num::divide(kg_m2, sac.teorik_kg_m2) - 1) > sapma_esigi_) {
      const double kalite_yogunlugu = yogunluk(ayar_, sac.malzeme.kalite);
      bom_.uyar("AGIRLIK", *sac.hammadde,
                fmt::format("kg/m² {:g}, teorik {:.1f} (kalınlık {:g} mm × {})", kg_m2, sac.teorik_kg_m2, kalinlik,
                            kalite_yogunlugu == yogunluk_ ? yogunluk_metni_ : num::shortest(kalite_yogunlugu)));
    }
  }

  Bom& bom_;
  const profil::Profil& profil_;
  std::optional<cizim::Klasor> klasor_;
  Json ayar_;
  std::vector<std::pair<double, double>>
      levha_ebatlari_;  ///< The standard sheets, the largest that a part is cut from.
  std::vector<StokEbadi> stok_ebatlari_ = stok_ebatlari();
  double yogunluk_;
  std::string yogunluk_metni_;  ///< As the settings hold it: "8" or "8.0".
  double sapma_esigi_;
  std::optional<double> bukum_k_;  ///< By which a part's own model is unfolded.
  sheetgeom::ModelTanigi tanik_;
  SifirUyarilari geri_alinacak_;
};

}  // namespace

std::optional<double> bukum_k(const Json& ayar) { return sheetgeom::ayar_k(ayar); }

HammaddeAnalizi analiz_et(Bom& bom, const profil::Profil& profil, const std::optional<fs::path>& cizim_klasoru,
                          const Json& ayar, const sheetgeom::ModelTanigi& tanik) {
  HammaddeAnalizi sonuc(profil.hammadde_ayari(ayar));
  SacOkuyucu saclar(bom, profil, cizim_klasoru, sonuc.ayar(), tanik);

  std::vector<Kalem*> hammaddeler = bom.kalemler();
  std::erase_if(hammaddeler, [](const Kalem* kalem) { return kalem->sinif != HAMMADDE; });
  std::vector<Kalem*> agirliksizlar = bom.kalemler();
  std::erase_if(agirliksizlar, [](const Kalem* kalem) {
    return kalem->sinif != URETIM || !kalem->cocuklar.empty() || kalem->net_kg.value_or(0) != 0;
  });
  saclar.agirliksizlari_uyar(agirliksizlar);

  // The materials come first, so that the files of all sheet parts can be found at once.
  std::vector<malzeme::Malzeme> ayristirilan;
  std::vector<Kalem*> sac_parcalari;
  for (const Kalem* hammadde : hammaddeler) {
    const auto& malzeme = ayristirilan.emplace_back(malzeme::malzeme_ayristir(hammadde->ad, profil));
    if (hammadde->ebeveyn && sac_satiri_mi(*hammadde, malzeme)) sac_parcalari.push_back(hammadde->ebeveyn);
  }
  const std::vector<SacOkuyucu::Dosyalar> dosyalar = saclar.dosyalari_bul(sac_parcalari);
  auto sac_dosyalari = dosyalar.begin();

  try {
    for (std::size_t sira = 0; sira < hammaddeler.size(); ++sira) {
      Kalem* hammadde = hammaddeler[sira];
      ilerleme::bildir(kBukumAdimi, static_cast<std::int64_t>(sira) + 1, std::ssize(hammaddeler));
      const auto& malzeme = sonuc.malzemeler.set(hammadde, std::move(ayristirilan[sira]));
      if (!malzeme.taninan) {
        bom.uyar("MALZEME", *hammadde,
                 fmt::format("Malzeme açıklaması '{}' tanınmadı; okunan bir biçim: '{}'; tür 'Diğer' olarak "
                             "listelendi",
                             hammadde->ad, malzeme::OKUNAN_ORNEK));
      }
      kaliteyi_denetle(bom, *hammadde, malzeme.kalite, sonuc.ayar());

      Kalem* parca = hammadde->ebeveyn;
      if (!parca) continue;
      if (!malzeme.taninan) {
        if (std::string kontur = saclar.kontur(*parca); !kontur.empty())
          sonuc.okunmayan_levhalar.push_back({parca, hammadde, std::move(kontur)});
      }
      if (sac_satiri_mi(*hammadde, malzeme)) {
        sonuc.sac_parcalar.push_back(saclar.oku(*parca, *hammadde, malzeme, *sac_dosyalari++));
      } else if (boy_satiri_mi(*hammadde, malzeme)) {
        sonuc.kesimler.push_back({parca, hammadde, malzeme, hammadde->miktar * 1000});
      }
    }
  } catch (...) {
    // The lines filled so far keep their notes and lose their warnings, whatever part failed.
    saclar.sifirlari_geri_al();
    throw;
  }
  saclar.sifirlari_geri_al();
  return sonuc;
}

}  // namespace morvel::analiz
