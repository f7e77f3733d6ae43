// Walks an assembly depth first, through the models of its own tree and into the files of its sub-assemblies.
#include "okuyucu/nativecad/nativecad.h"

#include <map>
#include <set>

#include "base/number.h"
#include "base/order.h"
#include "base/ordered_map.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "geometry/sheetgeom/sheetgeom.h"
#include "model/kalem/uyari_turleri.h"
#include "okuyucu/nativecad/agac.h"
#include "okuyucu/nativecad/klasor.h"
#include "okuyucu/nativecad/ozellik.h"

namespace morvel::nativecad {
namespace {

// A few models that each place the next one twice over make a list without end.
constexpr int EN_COK_SEVIYE = 1'000;
constexpr std::size_t EN_COK_SATIR = 1'000'000;

constexpr std::size_t ANILAN_EKSIK = 10;
constexpr double METRE_MM = 1000;

/// A loaded file.
struct Kap {
  fs::path yol;
  fs::path gercek_yol;  ///< With links resolved: what tells one file from another.
  Bolumler bolumler;
  Ozellik ozellik;
  std::size_t boy = 0;
  std::optional<std::string> kesik_bolum = {};  ///< The section that a file cut short ends in.
  std::optional<Dosya> cozulmus_agac = {};

  std::map<std::string, Ozellik> konfig_ozellikleri = {};

  std::string ad() const { return os::to_text(yol.filename()); }

  /// Its properties in the configuration numbered `no`: a part placed in one is described by it.
  const Ozellik& ozellik_in(const std::string& no) {
    if (no.empty() || !bolumler.contains(konfig_bolumu(no))) return ozellik;
    const auto [yer, yeni] = konfig_ozellikleri.try_emplace(no);
    if (yeni) yer->second = ozellik_oku(bolumler, no);
    return yer->second;
  }

  const Dosya& agac() {
    if (!cozulmus_agac) cozulmus_agac = agac_coz(bolumler, yol, boy);
    return *cozulmus_agac;
  }
};

/// A model whose components are to be listed, with the file whose tree holds it.
struct Montaj {
  Kap* kap;
  const Model* model;
};

/// One row's component as the tree of its parent describes it.
struct Satir {
  const Model* model;  ///< Null when the tree lacks it.
  std::string ad;
  std::string kayitli_ad;  ///< Of its file, when the assembly was saved.
  bool montaj_turunde;
};

Satir satir_tanimi(const Dosya& agac, const Bilesen& bilesen) {
  const Model* model = agac.modeller.find(bilesen.model_id);
  const Belge belge = agac.dosyalar.value_or(model ? model->dosya_ref : "", {});
  const std::string ornek_adi = bilesen.ad.empty() ? "?" : bilesen.ad;
  return {model, model ? model->ad : ornek_adi, yol_adi(belge.yol), belge.tur == MONTAJ_TURU};
}

/// The sides of its bounding box in mm, to a tenth, longest first.
std::optional<std::array<double, 3>> kenarlar(const Model* model) {
  if (!model || !model->kutu) return std::nullopt;
  std::array<double, 3> kenarlar{model->kutu->x, model->kutu->y, model->kutu->z};
  for (double& kenar : kenarlar) kenar = num::round(kenar * METRE_MM, 1);
  order::sort_descending(kenarlar);
  return kenarlar;
}

std::string olcu_metni(const std::array<double, 3>& kenarlar) {
  return fmt::format("{:g}×{:g}×{:g} mm", kenarlar[0], kenarlar[1], kenarlar[2]);
}

std::string ebat_notu(const Model* model, bool parca) {
  const auto olculer = kenarlar(model);
  if (!olculer) return {};
  const auto [boy, en, kalinlik] = *olculer;
  std::string not_ = "Nativecad sınırlayıcı kutu ≈ " + olcu_metni(*olculer);
  if (parca && !sheetgeom::cubuk_kalinliginda(kalinlik, en)) {
    not_ += fmt::format("; sac kalınlığı adayı ≈ {:g} mm (YAKLAŞIK, kesin değil)", kalinlik);
  }
  return not_;
}

std::string ozellik_notu(const Kap* kap, const std::string* okunamama, const Ozellik& ozellik) {
  if (okunamama) return "özellikler okunamadı: dosyası bozuk ya da okunamıyor (" + *okunamama + ")";
  if (!kap) return "özellikler okunamadı: eş adlı dosya klasörde yok";
  if (kap->kesik_bolum) return "dosya bozuk (kesik): özellikleri eksik okunmuş olabilir";
  return ozellik.bos() ? "dosyada ağırlık/malzeme/tanım özelliği tanımlı değil" : "";
}

/// What tells a row's part from others of its name: the configuration it is placed in, or else its size.
std::string varyant(const Satir& satir, const Bilesen& bilesen) {
  if (!bilesen.konfig.gorunen().empty()) return bilesen.konfig.gorunen();
  const auto olculer = kenarlar(satir.model);
  return olculer ? olcu_metni(*olculer) : "";
}

/// A configuration's name that gives a size, "M8x50" or "ISO 7089-16": a standard part's file may hold that size
/// alone, and then nothing else in the file names it.
std::string boyut(const Bilesen& bilesen) {
  const std::string& ad = bilesen.konfig.ad;
  return std::ranges::any_of(ad, [](char c) { return c >= '0' && c <= '9'; }) ? ad : "";
}

/// One piece, on level 0 until it is placed.
Kalem kalem_yap(const std::string& ad, const Ozellik& ozellik) {
  return {.objekt_id = ad,
          .rev = ozellik.rev,
          .ad = ozellik.tanim.empty() ? ad : ozellik.tanim,
          .birim = "PC",
          .cizim_no = ad,
          .net_kg = ozellik.kg,
          .norm = ozellik.malzeme};
}

Kalem kok_kalemi(const Model& model, const Ozellik& ozellik) {
  static const Regex MONTAJ_EKI(R"([_\- ]?ASM$)", Regex::kIgnoreCase);
  const std::string eksiz = MONTAJ_EKI.replace(model.ad, "");
  Kalem kok = kalem_yap(model.ad, ozellik);
  kok.notlar = "Nativecad montajı";
  if (!eksiz.empty() && eksiz != model.ad) {
    kok.objekt_id = kok.cizim_no = eksiz;
    kok.notlar += fmt::format(" ({})", model.ad);
  }
  return kok;
}

/// The state of one reading. Components are only looked for beside their assembly, so all files are in one folder.
class Okuyucu {
 public:
  explicit Okuyucu(const fs::path& ana) : klasor_(ana.parent_path()), ana_(yukle(ana)) {}

  OkumaSonucu oku() && {
    if (tek_parca_mi()) {
      tek_parca();
    } else {
      montaj();
      adlari_ayir();
    }
    if (!eksik_.empty()) notlar_.insert(notlar_.begin(), eksik_notu());
    notlar_.insert(notlar_.begin(), ozet_notu());
    return {std::move(kalemler_), std::move(notlar_), std::move(uyarilar_)};
  }

 private:
  /// Each file is read once. One that fails is not kept, and fails again.
  Kap& yukle(const fs::path& yol) {
    if (const auto yuklu = kaplar_.find(yol); yuklu != kaplar_.end()) return yuklu->second;
    std::optional<std::string> kesik;
    Bolumler icerik = bolumleri_oku(yol, &kesik);
    Ozellik ozellik = ozellik_oku(icerik);
    // Just read whole, so its size is known; a file that changed since is bounded by its new size.
    std::error_code hata;
    const std::uintmax_t boy = fs::file_size(yol, hata);
    Kap& kap = kaplar_[yol] = {yol,
                               os::resolve(yol),
                               std::move(icerik),
                               std::move(ozellik),
                               hata ? std::size_t{0} : static_cast<std::size_t>(boy),
                               std::move(kesik)};
    if (kap.kesik_bolum) hasar_bildir(kap);
    return kap;
  }

  /// A file cut short has lost what it held after the cut, and nothing tells what that was: the run has not done its
  /// job, as with a damaged STEP file.
  void hasar_bildir(const Kap& kap) {
    uyarilar_.push_back({.tur = std::string(BOZUK_DOSYA),
                         .objekt_id = os::to_text(kap.yol.stem()),
                         .ad = kap.ad(),
                         .aciklama = fmt::format("Nativecad dosyası bozuk ({}): '{}' bölümünün ortasında bitiyor, "
                                                 "dosya kesik; ağırlığı, malzemesi, tanımı ve bileşenleri eksik "
                                                 "okunmuş olabilir",
                                                 kap.ad(), *kap.kesik_bolum)});
  }

  /// Throws for a file that is neither a part nor an assembly with components.
  bool tek_parca_mi() {
    if (!ana_.bolumler.contains(AGAC_BOLUMU)) {
      if (!uzantisi(ana_.yol, MONTAJ_UZANTISI)) return true;
      throw NativecadHatasi("{} içinde bileşen ağacı (COMPINSTANCETREE) bölümü yok; montaj ağacı okunamadı.",
                            ana_.ad());
    }
    if (ana_.agac().dolu()) return false;
    if (ana_.agac().parca() || uzantisi(ana_.yol, PARCA_UZANTISI)) return true;
    throw NativecadHatasi("{} montajında bileşen (swReference) bulunamadı; boş montaj ya da desteklenmeyen düzen.",
                          ana_.ad());
  }

  void tek_parca() {
    const std::string ad = os::to_text(ana_.yol.stem());
    kalemler_.emplace_back(kalem_yap(ad, {})).notlar = "Nativecad tek parça dosyası (kök kap)";
    Kalem& parca = kalemler_.emplace_back(kalem_yap(ad, ana_.ozellik));
    parca.seviye = 1;
    parca.pos = "0100";
    parca.kategori = parca_kategorisi(ad);
    parca.notlar = "Nativecad tek parça; sınırlayıcı kutu yalnız montaj dosyasında bulunur, burada yok";
    notlar_.push_back(ana_.ad() + ": tek parça dosyası; tek parça satırı üretildi");
    if (ana_.ozellik.bos()) notlar_.back() += " (özel özellik bulunamadı: ağırlık, malzeme, tanım boş)";
  }

  void montaj() {
    const Model& kok = *ana_.agac().kok();
    kalemler_.push_back(kok_kalemi(kok, ana_.ozellik));
    alt({&ana_, &kok});
    kok_notu(kok);
    if (atlananlar_.bastirilmis > 0) {
      notlar_.push_back(fmt::format("{} bastırılmış (suppressed) bileşen örneği BOM'a alınmadı ({} içinde)",
                                    atlananlar_.bastirilmis, kok.ad));
    }
    if (atlananlar_.haric > 0) {
      notlar_.push_back(
          fmt::format("{} 'BOM'dan hariç tut' işaretli bileşen örneği BOM'a alınmadı", atlananlar_.haric));
    }
  }

  /// Lists the components of `kok`, each followed by its own. The walk keeps its own stack beside `yigin_`: a file may
  /// nest as deep as EN_COK_SEVIYE, which would take more of the call stack than a thread can be sure to have.
  void alt(const Montaj& kok) {
    struct Acik {
      std::string pos;
      OrderedMap<std::string, Bilesen>::const_iterator sonraki;
      int sira = 0;
    };
    std::vector<Acik> aciklar;
    const auto ac = [&](const Montaj& montaj, std::string pos) {
      yigin_.push_back(montaj);
      atlananlar_.bastirilmis += montaj.model->atlananlar.bastirilmis;
      atlananlar_.haric += montaj.model->atlananlar.haric;
      aciklar.push_back({std::move(pos), montaj.model->bilesenler.begin()});
    };
    ac(kok, "");
    while (!aciklar.empty()) {
      Acik& ust = aciklar.back();
      if (ust.sonraki == yigin_.back().model->bilesenler.end()) {
        aciklar.pop_back();
        yigin_.pop_back();
        continue;
      }
      const Bilesen& bilesen = (ust.sonraki++)->second;
      ++ust.sira;
      std::string pos = ust.pos.empty() ? fmt::format("{:02}00", ust.sira) : fmt::format("{}{:02}", ust.pos, ust.sira);
      if (const auto alt_montaj = satir_ekle(bilesen, pos)) ac(*alt_montaj, std::move(pos));
    }
  }

  /// Adds a row below the innermost open assembly, and gives what is to be listed below that row.
  std::optional<Montaj> satir_ekle(const Bilesen& bilesen, const std::string& pos) {
    const int seviye = static_cast<int>(yigin_.size());
    if (seviye > EN_COK_SEVIYE || kalemler_.size() > EN_COK_SATIR) {
      throw NativecadHatasi("{} montajı çok büyük: en çok {} seviye ve {} satır okunur.", ana_.ad(), EN_COK_SEVIYE,
                            EN_COK_SATIR);
    }
    const Satir satir = satir_tanimi(yigin_.back().kap->agac(), bilesen);
    Kap* kap = bilesen_kabi(satir);
    const bool gomulu = satir.model && satir.model->ornekli();
    const std::optional<Montaj> alt_montaj = gomulu ? gomulu_montaj(satir) : dosyadaki_montaj(satir, kap);
    // An embedded model that was stopped at a cycle has its components; only the cycle note speaks of it.
    const bool bilesensiz = !gomulu && !alt_montaj;
    const bool parca = bilesensiz && !satir.montaj_turunde;
    const std::string* okunamama = kap ? nullptr : okunamayanlar_.find(satir.ad);
    if (!kap && !okunamama) eksik_.insert(satir.ad);

    const Ozellik ozellik = kap ? kap->ozellik_in(bilesen.konfig.no) : Ozellik{};
    Kalem& kalem = kalemler_.emplace_back(kalem_yap(satir.ad, ozellik));
    kalem.seviye = seviye;
    kalem.pos = pos;
    kalem.miktar = static_cast<double>(bilesen.adet);
    if (parca) kalem.kategori = parca_kategorisi(satir.ad);
    const std::string_view montaj_notu =
        bilesensiz && !parca ? "alt montaj: bileşenleri okunamadı (dosya klasörde yok)" : "";
    kalem.notlar =
        text::join_non_empty({ebat_notu(satir.model, parca), ozellik_notu(kap, okunamama, ozellik), montaj_notu}, "; ");
    ayirtlar_.resize(kalemler_.size());
    ayirtlar_.back() = {varyant(satir, bilesen), boyut(bilesen)};
    return alt_montaj;
  }

  /// Rows that read alike but are different parts, such as the sizes of a standard part, take what tells them apart
  /// into their names; nothing after the reader could tell them from one part used in several places. A size that
  /// only the configuration names goes into the name in any case, or the part would be bought without it.
  void adlari_ayir() {
    std::map<ParcaAnahtari, std::set<std::string>> varyantlari;
    for (std::size_t i = 1; i < kalemler_.size(); ++i) {
      if (!ayirtlar_[i].varyant.empty()) varyantlari[parca_anahtari(kalemler_[i])].insert(ayirtlar_[i].varyant);
    }
    for (std::size_t i = 1; i < kalemler_.size(); ++i) {
      const auto& [varyant, boyut] = ayirtlar_[i];
      if (varyant.empty()) continue;
      const auto ayni_adlilar = varyantlari.find(parca_anahtari(kalemler_[i]));
      if (ayni_adlilar != varyantlari.end() && ayni_adlilar->second.size() > 1) {
        kalemler_[i].ad += fmt::format(" ({})", varyant);
      } else if (!boyut.empty() && !text::contains(kalemler_[i].ad, boyut)) {
        kalemler_[i].ad += fmt::format(" ({})", boyut);
      }
    }
  }

  /// A drawing of the part beside it is the reader's sign that the shop makes it, whatever its properties say.
  std::string parca_kategorisi(std::string_view ad) const { return klasor_.cizim_var(ad) ? "Make" : ""; }

  std::optional<fs::path> montaj_dosyasi(const Satir& satir) const {
    return klasor_.bul({satir.ad, satir.kayitli_ad}, {MONTAJ_UZANTISI});
  }

  /// The component's own file; null when it is missing or cannot be read.
  Kap* bilesen_kabi(const Satir& satir) {
    // A welded assembly often has a part of the same name beside it.
    std::optional<fs::path> yol = satir.montaj_turunde ? montaj_dosyasi(satir) : std::nullopt;
    if (!yol) yol = klasor_.bul({satir.ad, satir.kayitli_ad}, {PARCA_UZANTISI, MONTAJ_UZANTISI});
    try {
      return yol ? &yukle(*yol) : nullptr;
    } catch (const NativecadHatasi& hata) {
      notlar_.push_back(fmt::format("{} özellikleri okunamadı: {}", os::to_text(yol->filename()), hata.what()));
      okunamadi(satir.ad, *yol, hata.what());
      return nullptr;
    }
  }

  /// A component's file that is there but cannot be read, emptied or overwritten, has lost its weight, material,
  /// name and components as a file cut short has: it is damage, never a file that is not there.
  void okunamadi(const std::string& ad, const fs::path& yol, std::string_view neden) {
    if (!okunamayanlar_.try_emplace(ad, std::string(neden)).second) return;
    uyarilar_.push_back({.tur = std::string(BOZUK_DOSYA),
                         .objekt_id = os::to_text(yol.stem()),
                         .ad = os::to_text(yol.filename()),
                         .aciklama = fmt::format("Nativecad dosyası bozuk ya da okunamıyor ({}): {}; ağırlığı, "
                                                 "malzemesi, tanımı ve bileşenleri okunamadı",
                                                 os::to_text(yol.filename()), neden)});
  }

  std::optional<Montaj> gomulu_montaj(const Satir& satir) {
    const Model& model = *satir.model;
    if (std::ranges::count(yigin_, &model, &Montaj::model) > 0) {
      dongu_notu(model.ad);
      return std::nullopt;
    }
    if (std::optional<Montaj> dosyadaki = degisen_dosya(satir)) return dosyadaki;
    return Montaj{yigin_.back().kap, &model};
  }

  /// The tree keeps a copy of each sub-assembly as it was when the assembly was saved; the sub-assembly's own file may
  /// have changed since, or been replaced. Where their components differ, the file's are read, and the difference is
  /// named. A file that cannot be opened, or that would open inside itself, leaves the copy.
  std::optional<Montaj> degisen_dosya(const Satir& satir) {
    const std::optional<fs::path> yol = montaj_dosyasi(satir);
    if (!yol) return std::nullopt;
    Kap* dosya = nullptr;
    try {
      dosya = &yukle(*yol);
      if (!dosya->agac().dolu()) return std::nullopt;
    } catch (const NativecadHatasi&) {
      return std::nullopt;
    }
    if (std::ranges::any_of(yigin_, [&](const Montaj& acik) { return acik.kap->gercek_yol == dosya->gercek_yol; })) {
      return std::nullopt;
    }
    Kap& ust = *yigin_.back().kap;
    const std::vector<std::string> kayitli = bilesen_listesi(ust.agac(), *satir.model);
    const std::vector<std::string> dosyadaki = bilesen_listesi(dosya->agac(), *dosya->agac().kok());
    if (order::sorted(kayitli) == order::sorted(dosyadaki)) return std::nullopt;
    notlar_.push_back(
        fmt::format("Alt montaj {}: {} içinde kayıtlı bileşenleri kendi dosyasındakilerden farklı; "
                    "dosyasındakiler okundu (kayıtlı: {}; dosyada: {})",
                    dosya->ad(), ust.ad(), text::join(kayitli, ", "), text::join(dosyadaki, ", ")));
    return Montaj{dosya, dosya->agac().kok()};
  }

  /// What a model places, each as "Guide plate ×2" in the tree's order.
  static std::vector<std::string> bilesen_listesi(const Dosya& agac, const Model& model) {
    std::vector<std::string> liste;
    for (const auto& [anahtar, bilesen] : model.bilesenler) {
      const Satir satir = satir_tanimi(agac, bilesen);
      const std::string& konfig = bilesen.konfig.gorunen();
      liste.push_back(fmt::format("{}{} ×{}", satir.ad, konfig.empty() ? "" : " (" + konfig + ")", bilesen.adet));
    }
    return liste;
  }

  /// The sub-assembly in the component's own file `kap`, if it is one and can be opened.
  std::optional<Montaj> dosyadaki_montaj(const Satir& satir, const Kap* kap) {
    if (!satir.montaj_turunde && !(kap && uzantisi(kap->yol, MONTAJ_UZANTISI))) return std::nullopt;
    const std::optional<fs::path> yol = kap ? kap->yol : montaj_dosyasi(satir);
    if (!yol) return std::nullopt;
    try {
      Kap& dosya = yukle(*yol);
      if (std::ranges::any_of(yigin_, [&](const Montaj& acik) { return acik.kap->gercek_yol == dosya.gercek_yol; })) {
        dongu_notu(dosya.ad());
      } else if (dosya.agac().dolu()) {
        return Montaj{&dosya, dosya.agac().kok()};
      }
    } catch (const NativecadHatasi& hata) {
      notlar_.push_back(fmt::format("Alt montaj {} açılamadı: {}", os::to_text(yol->filename()), hata.what()));
      okunamadi(satir.ad, *yol, hata.what());
    }
    return std::nullopt;
  }

  /// A file saved in several configurations may hold a root for each, with other components and counts. The one read
  /// is that of the configuration the file marks as active; where it marks none, or several, the last. Each is named
  /// by its configuration, or else by what it places, since the roots often share the file's name.
  void kok_notu(const Model& kok) {
    const Dosya& agac = ana_.agac();
    if (agac.kok_adaylari.size() < 2) return;
    const auto adi = [&](const Model& model) {
      return model.konfig.empty() ? fmt::format("'{}' ({})", model.ad, text::join(bilesen_listesi(agac, model), ", "))
                                  : fmt::format("'{}'", model.konfig);
    };
    std::vector<std::string> digerleri;
    for (const std::string& id : agac.kok_adaylari) {
      const Model* model = agac.modeller.find(id);
      if (model && model != &kok) digerleri.push_back(adi(*model));
    }
    const std::string_view neden = agac.etkin_kok
                                       ? "dosyanın etkin (en son kaydedilen, güncel) olarak işaretlediği konfigürasyon"
                                       : "dosya etkin konfigürasyonu işaretlemediği için sonuncusu";
    notlar_.push_back(fmt::format(
        "{} içinde {} kök montaj var; {} okundu ({}), diğerleri okunmadı: {}.{}", ana_.ad(), agac.kok_adaylari.size(),
        adi(kok), neden, text::join(digerleri, ", "),
        agac.etkin_kok ? ""
                       : " Dosya birkaç konfigürasyonla kaydedildiyse etkin konfigürasyonun okunan olduğunu "
                         "çizimdeki parça listesiyle karşılaştırın."));
  }

  void dongu_notu(std::string_view ad) {
    notlar_.push_back(fmt::format("Alt montaj {} kendi içinde döngü oluşturuyor; tekrar açılmadı", ad));
  }

  std::string ozet_notu() const {
    return fmt::format(
        "Nativecad dosyasından BOM ({}): {} satır. Gerçek geometri okunmaz; adet, ağaç ve özel özellikler dosyadan, "
        "ölçü yalnız sınırlayıcı kutudandır. Sac kalınlığı en küçük kutu kenarından YAKLAŞIK tahmindir, kesin "
        "değildir. Ağırlık, dosyadaki 'Weight' özel özelliğidir; Nativecad'te son kez güncellenmemiş olabilir, "
        "çizimdeki parça listesiyle karşılaştırın.",
        ana_.ad(), kalemler_.size() - 1);
  }

  std::string eksik_notu() const {
    std::vector<std::string_view> anilanlar(eksik_.begin(), eksik_.end());
    anilanlar.resize(std::min(anilanlar.size(), ANILAN_EKSIK));
    return fmt::format(
        "{} bileşenin özellikleri (ağırlık, malzeme, tanım) boş bırakıldı: eş adlı .sldprt/.sldasm klasörde yok ({}{})",
        eksik_.size(), text::join(anilanlar, ", "), eksik_.size() > ANILAN_EKSIK ? "…" : "");
  }

  Klasor klasor_;
  std::map<fs::path, Kap> kaplar_;
  std::vector<Uyari> uyarilar_;  ///< Made while the main file loads, so before `ana_`.
  Kap& ana_;
  std::vector<Montaj> yigin_;  ///< The open assemblies, from the main one inward.
  Atlananlar atlananlar_;
  std::set<std::string> eksik_;                         ///< The components without a file.
  OrderedMap<std::string, std::string> okunamayanlar_;  ///< The components whose file is there but unread, and why.
  std::vector<Kalem> kalemler_;
  /// Of each item, what `varyant` and `boyut` give.
  struct Ayirt {
    std::string varyant;
    std::string boyut;
  };
  std::vector<Ayirt> ayirtlar_;
  std::vector<std::string> notlar_;
};

}  // namespace

OkumaSonucu nativecad_oku(const fs::path& dosya) {
  if (!os::exists(dosya)) throw NativecadHatasi("Nativecad dosyası bulunamadı: {}", os::to_text(dosya));
  return Okuyucu(dosya).oku();
}

}  // namespace morvel::nativecad
