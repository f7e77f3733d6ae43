// Walks the product structure from its top products down and lists it as items.
#include "intake/step/step.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "base/error.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "intake/step/urun_yapisi.h"

namespace morvel::step {
namespace {

constexpr int AZAMI_SEVIYE = 1000;
/// A shared sub-assembly is listed under each of its parents, so a few relations can stand for any number of items.
constexpr std::size_t AZAMI_KALEM = 500'000;

/// Level 1 counts 0100, 0200, ...; each deeper level appends two digits.
std::string alt_pozisyon(std::string_view pos, int sira) {
  return pos.empty() ? fmt::format("{:02}00", sira) : fmt::format("{}{:02}", pos, sira);
}

Kalem kok_kalemi(ParcaNo parca, std::string ad) {
  return {.objekt_id = std::move(parca.no), .rev = std::move(parca.rev), .ad = std::move(ad), .birim = "PC"};
}

void numarala(Kalem& kalem, const ParcaNo& parca) {
  kalem.objekt_id = kalem.cizim_no = parca.no;
  kalem.rev = kalem.cizim_rev = parca.rev;
}

/// Whether a name begins with a standard's designation, as a fastener named by it alone does ("ISO 7089 16",
/// "DIN 127 B10", "ISO4017 M8x30"): the standard's name or number is no part number, and every part made to that
/// standard would share it.
bool standartla_adlanir(std::string_view ad) {
  static const Regex STANDART(R"(^\s*(?:EN\s?)?(?:ISO|DIN)\s?\d+)", Regex::kIgnoreCase);
  return static_cast<bool>(STANDART.match(ad));
}

Kalem urun_kalemi(const std::string& urun_adi, const std::string& urun_ismi, bool uretilir, int seviye,
                  std::string pos) {
  Kalem kalem{.seviye = seviye, .pos = std::move(pos), .ad = urun_ismi.empty() ? urun_adi : urun_ismi, .birim = "PC"};
  if (uretilir) kalem.kategori = "Make";
  numarala(kalem, urun_numarasi(urun_adi, urun_ismi));
  return kalem;
}

/// Lists the subtrees of definitions, depth first.
class Gezgin {
 public:
  Gezgin(const UrunYapisi& yapi, std::vector<Kalem>& kalemler) : yapi_(yapi), kalemler_(kalemler) {
    urun_adlari_.resize(kalemler_.size());
    tanimlar_.resize(kalemler_.size());
  }

  void gez(VarlikNo tanim_id, int seviye, const std::string& pos, double miktar) {
    if (seviye > AZAMI_SEVIYE) throw InvalidValue("STEP montaj yapısı çok derin ({} seviyeden fazla)", AZAMI_SEVIYE);
    if (kalemler_.size() >= AZAMI_KALEM) {
      throw InvalidValue("STEP montaj yapısı çok büyük ({} kalemden fazla)", AZAMI_KALEM);
    }
    const Tanim& tanim = yapi_.tanimlar.at(tanim_id);
    ekle(tanim, seviye, pos, miktar);
    tanimlar_.back() = tanim_id;

    if (!yol_.insert(tanim_id).second) return;  // A cycle: the item is listed, but not what it holds.
    int sira = 0;
    for (const auto& [cocuk, adet] : birlesik_cocuklar(tanim)) gez(cocuk, seviye + 1, alt_pozisyon(pos, ++sira), adet);
    yol_.erase(tanim_id);
  }

  /// The product name behind each item; empty for an item that stands for no product.
  const std::vector<std::string>& urun_adlari() const { return urun_adlari_; }
  /// The product definition behind each item; none for an item that stands for no product.
  std::vector<std::optional<VarlikNo>> tanimlar() && { return std::move(tanimlar_); }

 private:
  void ekle(const Tanim& tanim, int seviye, const std::string& pos, double miktar) {
    Kalem kalem = urun_kalemi(tanim.urun_adi, tanim.urun_ismi, tanim.katili && tanim.cocuklar.empty(), seviye, pos);
    kalem.miktar = miktar;
    if (!tanim.ornek_adi.empty()) kalem.ad = tanim.ornek_adi;
    kalemler_.push_back(std::move(kalem));
    urun_adlari_.push_back(tanim.urun_adi);
    tanimlar_.emplace_back();
  }

  /// Some programs write one definition per instance, so leaves of one name are one part, known by the first.
  OrderedMap<VarlikNo, int> birlesik_cocuklar(const Tanim& tanim) const {
    OrderedMap<VarlikNo, int> birlesik;
    // A product of no id is another than one whose id is its name.
    std::map<std::pair<bool, std::string_view>, VarlikNo> temsilciler;
    for (const auto& [no, adet] : tanim.cocuklar) {
      const Tanim& cocuk = yapi_.tanimlar.at(no);
      const bool adli_yaprak = cocuk.cocuklar.empty() && !cocuk.kimlik().empty();
      const std::pair anahtar{cocuk.urun_adi.empty(), std::string_view(cocuk.kimlik())};
      birlesik[adli_yaprak ? temsilciler.try_emplace(anahtar, no).first->second : no] += adet;
    }
    return birlesik;
  }

  const UrunYapisi& yapi_;
  std::vector<Kalem>& kalemler_;
  std::unordered_set<VarlikNo> yol_;
  std::vector<std::string> urun_adlari_;
  std::vector<std::optional<VarlikNo>> tanimlar_;
};

/// A name without a revision gives its first word as the part number, which parts of different sizes often share
/// ("Tube 34x26", "Tube 26x2"), and a revision split off a name may leave the number of another part ("Plate_02" and
/// "Plate 5"). Parts of different names that would share a number are numbered by their whole names, so that no
/// later step takes them for one; a name that no other shares keeps the number it gives.
void paylasilan_numaralari_ayir(std::vector<Kalem>& kalemler, std::span<const std::string> urun_adlari) {
  const auto urunlu = [&](std::size_t i) { return !urun_adlari[i].empty(); };
  std::unordered_map<std::string, std::set<std::string>> adlar;
  for (std::size_t i = 0; i < kalemler.size(); ++i) {
    if (urunlu(i)) adlar[kalemler[i].objekt_id].insert(ad_temizle(urun_adlari[i]));
  }
  for (std::size_t i = 0; i < kalemler.size(); ++i) {
    if (urunlu(i) && adlar.at(kalemler[i].objekt_id).size() > 1) {
      numarala(kalemler[i], {ad_temizle(urun_adlari[i]), ""});
    }
  }
}

/// Whether a file of another part in the folder gives the same part number by its name. Files of the same stem are
/// the part's own drawings.
bool klasorde_paylasilan(const fs::path& dosya, std::string_view no) {
  const std::string kok = os::to_text(dosya.stem());
  const std::string aranan = text::lower(no);
  const fs::path klasor = dosya.has_parent_path() ? dosya.parent_path() : fs::path(".");
  return std::ranges::any_of(os::list_dir(klasor), [&](const fs::path& komsu) {
    const std::string komsu_koku = os::to_text(komsu.stem());
    return komsu_koku != kok && text::lower(parca_no(komsu_koku).no) == aranan;
  });
}

/// A file without relations: its one part under a root of the same name. A name without a revision gives its first
/// word, which is often the prefix of a whole project ("PRJ-V1 1000.04 Plate"): where another part's file in the
/// folder shares it, the whole name numbers the part, as it does parts of an assembly that share their first word.
StepYapisi tek_parca(const UrunYapisi& yapi, const fs::path& dosya) {
  const std::string dosya_koku = os::to_text(dosya.stem());
  const std::string id = yapi.urunler.empty() ? dosya_koku : yapi.urunler.begin()->second;
  const bool katili = std::ranges::any_of(yapi.tanimlar, [](const auto& tanim) { return tanim.second.katili; });
  std::optional<VarlikNo> tanim;
  std::string isim;
  if (!yapi.tanimlar.empty()) {
    tanim = yapi.tanimlar.begin()->first;
    if (yapi.tanimlar.begin()->second.urun_adi == id) isim = yapi.tanimlar.begin()->second.urun_ismi;
  }
  Kalem parca = urun_kalemi(id, isim, katili, 1, "0100");
  if (isim.empty() && parca.rev.empty() && klasorde_paylasilan(dosya, parca.objekt_id)) {
    numarala(parca, {ad_temizle(id), ""});
  }
  Kalem kok = kok_kalemi(dosya_adindan(dosya_koku, {parca.objekt_id, parca.rev}), parca.ad);
  return {.okuma = {.kalemler = {std::move(kok), std::move(parca)}}, .tanimlar = {std::nullopt, tanim}};
}

/// The one top product is the root. The file's name holds over the product's where they differ.
StepYapisi tek_koklu(const UrunYapisi& yapi, const std::string& dosya_koku) {
  std::vector<Kalem> kalemler;
  Gezgin gezgin(yapi, kalemler);
  gezgin.gez(yapi.kokler.front(), 0, "", 1);
  paylasilan_numaralari_ayir(kalemler, gezgin.urun_adlari());
  Kalem& kok = kalemler.front();
  const ParcaNo dosyadaki = dosya_adindan(dosya_koku, {kok.objekt_id, kok.rev});
  if (text::lower(dosyadaki.no) != text::lower(kok.objekt_id)) {
    kok.notlar = "STEP ürün adı: " + kok.ad;
    numarala(kok, dosyadaki);
  }
  return {.okuma = {.kalemler = std::move(kalemler)}, .tanimlar = std::move(gezgin).tanimlar()};
}

/// Several top products, or none, under a root that stands for the file.
StepYapisi cok_koklu(const UrunYapisi& yapi, const std::string& dosya_koku) {
  std::vector kalemler{kok_kalemi({dosya_koku, ""}, fmt::format("{} ({} üst ürün)", dosya_koku, yapi.kokler.size()))};
  kalemler.front().ad_turetilmis = true;
  Gezgin gezgin(yapi, kalemler);
  int sira = 0;
  for (const VarlikNo kok : yapi.kokler) gezgin.gez(kok, 1, alt_pozisyon("", ++sira), 1);
  paylasilan_numaralari_ayir(kalemler, gezgin.urun_adlari());
  return {.okuma = {.kalemler = std::move(kalemler)}, .tanimlar = std::move(gezgin).tanimlar()};
}

/// Several products and no relation between them, as an exporter writes copies of a part or the parts of a job side
/// by side: each is a part of its own under a root for the file, as the kernel reads a solid for each. Parts of one
/// name are one part, counted.
StepYapisi yan_yana(const UrunYapisi& yapi, const std::string& dosya_koku) {
  UrunYapisi ortak = yapi;
  VarlikNo kok = std::numeric_limits<VarlikNo>::max();
  while (ortak.tanimlar.contains(kok)) --kok;
  Tanim dosya{.urun_adi = dosya_koku};
  for (const auto& [no, tanim] : yapi.tanimlar) dosya.cocuklar[no] = 1;
  ortak.tanimlar[kok] = std::move(dosya);
  ortak.kokler = {kok};
  StepYapisi sonuc = tek_koklu(ortak, dosya_koku);
  sonuc.tanimlar.front() = std::nullopt;
  return sonuc;
}

}  // namespace

namespace {

/// The file that a name gives where the name is an absolute path to it, as "P:\\Parts\\500SSP.stp" or
/// "/home/x/500SSP.step": its stem. Any other name as it is.
std::string yoldan_ad(std::string_view ad) {
  static const Regex YOL(R"(^\s*(?:[A-Za-z]:[\\/]|\\\\|/)(?:[^\\/]*[\\/])*([^\\/]+?)(?:\.[A-Za-z0-9_]{1,6})?\s*$)");
  const Match yol = YOL.match(ad);
  if (!yol || std::string_view(yol[1]).empty()) return std::string(ad);
  return std::string(yol[1]);
}

}  // namespace

ParcaNo urun_numarasi(std::string_view urun_adi, std::string_view urun_ismi) {
  // A writer that names a product after the file it came from may give the whole path.
  const std::string adi = yoldan_ad(urun_adi);
  const std::string ismi = yoldan_ad(urun_ismi);
  urun_adi = adi;
  urun_ismi = ismi;
  if (urun_adi.empty()) return {ad_temizle(urun_ismi), ""};
  if (!urun_ismi.empty() || standartla_adlanir(urun_adi)) return {ad_temizle(urun_adi), ""};
  return parca_no(urun_adi);
}

ParcaNo dosya_adindan(std::string_view dosya_koku, ParcaNo urun) {
  const std::vector<std::string> parcalar = text::split(dosya_koku, "_");
  if (!parcalar[0].empty()) urun.no = parcalar[0];
  if (parcalar.size() > 1 && text::length(parcalar[1]) == 2 && text::all_digits(parcalar[1])) urun.rev = parcalar[1];
  return urun;
}

StepYapisi step_yapisi(const std::filesystem::path& dosya) {
  const UrunYapisi yapi = urun_yapisi(*varliklar_oku(dosya));
  const std::string dosya_koku = os::to_text(dosya.stem());
  const std::string ozet = fmt::format(
      "STEP ürün yapısından BOM ({} ürün, {} ilişki). Ağırlık, malzeme ve norm bilgisi STEP'te yoktur; "
      "sınıflandırma ad ile yapılır.",
      yapi.urunler.size(), yapi.iliski_sayisi);
  StepYapisi sonuc;
  if (yapi.iliski_sayisi == 0 && yapi.tanimlar.size() > 1) {
    sonuc = yan_yana(yapi, dosya_koku);
    sonuc.okuma.notlar = {
        ozet, fmt::format("STEP montaj yapısı yok: {} üst ürün ayrı parçalar olarak listelendi", yapi.tanimlar.size())};
  } else if (yapi.iliski_sayisi == 0) {
    sonuc = tek_parca(yapi, dosya);
    sonuc.okuma.notlar = {ozet, "STEP tek parça: montaj yapısı yok; parça seviye-1 olarak listelendi"};
  } else {
    sonuc = yapi.kokler.size() == 1 ? tek_koklu(yapi, dosya_koku) : cok_koklu(yapi, dosya_koku);
    sonuc.okuma.notlar = {ozet};
  }
  return sonuc;
}

OkumaSonucu step_oku(const std::filesystem::path& dosya) { return std::move(step_yapisi(dosya).okuma); }

}  // namespace morvel::step
