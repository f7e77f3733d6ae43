// Part names for the solids of a model: copies of a part share one, a library part keeps its record's name, parts of
// one name that differ become a numbered sub-assembly, and the other hand of a part is a part of its own.
#include <fmt/format.h>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <unordered_map>

#include "cad/exchange/kovexbridge/hazirlayici.h"
#include "intake/step/step.h"

namespace morvel::kovexbridge {
namespace {

std::string iki_hane(std::string_view on, char harf, int sayi) { return fmt::format("{}-{}{:02d}", on, harf, sayi); }

/// Whether the analysis, which reads a part of the STEP written by its name alone, numbers it `no`: a name that is
/// its number may still lose a word or a revision ("Support tube", "DP-21").
bool adindan_okunur(const std::string& ad, const std::string& no) {
  return ad == no && step::parca_no(ad) == step::ParcaNo{.no = no, .rev = ""};
}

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

}  // namespace

void Hazirlik::kayit_adlari() {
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
    kati.yogunluk = kayit->second->yogunluk;
    const std::string ad = temiz_ad(kayit->second->ic.empty() ? kayit->second->ad : kayit->second->ic);
    if (!ad.empty()) {
      kati.kayit_adi = ad;
      kullanilan_.insert(ad);
    }
    // A gusset or an end cap goes by its whole name, as the model's own STEP numbers it: by its first word, which the
    // analysis would take, two gussets of other sizes would share a number.
    if (kati.no.empty() && kayit->second->sac_levha) kati.no = ad;
  }
  tek_iskelet();
  model_kendisi();
}

/// A frame of round tube whose post meets the rail in a T-joint is left by the kernel in two solids, which touch along
/// a line; it is still one welded frame, as the model's own STEP holds it in one product. The solids whose members all
/// come from one frame feature, and that one record names or none does, are one solid of that frame. A frame placed in
/// an assembly is named by the record of its placement, and each placement's members have ids of their own, so that
/// each copy stays a frame of its own.
void Hazirlik::tek_iskelet() {
  std::vector<std::size_t> ilk_katilar;  // each frame feature's first solid
  std::vector<bool> katildi(katilar_.size(), false);
  for (std::size_t i = 0; i < katilar_.size(); ++i) {
    const Kati& kati = katilar_[i];
    if (kati.uyeler.empty()) continue;
    const kovexbase::Kimlik& oz = kati.uyeler.front()->oz;
    if (!std::ranges::all_of(kati.uyeler, [&](const auto* uye) { return uye->oz == oz; })) continue;
    const auto ilk = std::ranges::find_if(ilk_katilar, [&](std::size_t j) {
      return katilar_[j].uyeler.front()->oz == oz && katilar_[j].kayit_adi == kati.kayit_adi;
    });
    if (ilk == ilk_katilar.end()) {
      ilk_katilar.push_back(i);
      continue;
    }
    Kati& iskelet = katilar_[*ilk];
    TopoDS_Compound birlesik;
    BRep_Builder yapici;
    yapici.MakeCompound(birlesik);
    yapici.Add(birlesik, iskelet.sekil);
    yapici.Add(birlesik, kati.sekil);
    iskelet.sekil = birlesik;
    iskelet.kutu.Add(kati.kutu);
    iskelet.uyeler.insert(iskelet.uyeler.end(), kati.uyeler.begin(), kati.uyeler.end());
    // The members in the order of the frame's record, as they are cut.
    std::ranges::sort(iskelet.uyeler);
    iskelet.sinif.reset();
    iskelet.imza.reset();
    katildi[i] = true;
  }
  std::size_t i = 0;
  std::erase_if(katilar_, [&](const Kati&) { return katildi[i++]; });
}

/// The one solid of a model that names it, and that no record names, is the model itself: its part has the model's
/// number and name, as the model's own STEP has it, never a number made up for it ("PL-01-P01", "1004-K01" for a frame
/// beside its gussets and end caps). A model of no number is numbered by its whole name ("Support tube"), never its
/// first word.
void Hazirlik::model_kendisi() {
  const auto adsiz = [](const Kati& kati) { return !kati.kayit_adi; };
  if (std::ranges::count_if(katilar_, adsiz) != 1) return;
  const std::string ad = temiz_ad(model_.ad);
  if (ad.empty()) return;
  Kati& kati = *std::ranges::find_if(katilar_, adsiz);
  kati.kayit_adi = ad;
  kati.no = temiz_ad(model_.no);
  if (kati.no.empty()) kati.no = ad;
  kullanilan_.insert(ad);
}

/// Library parts of one name and different numbers ("Delikli plaka" as delikli1 and as delikli2) are different
/// parts: each takes its number beside its name, so that neither the sub-assemblies below nor the analysis, which
/// knows parts by their names, takes them for one. A part that its name numbers, with no number or with its name as
/// its number, is another than one of another number under that name, and keeps its name.
void Hazirlik::ayni_adli_parcalari_ayir() {
  const auto adindan = [](const Kati& kati) { return kati.no.empty() || kati.no == *kati.kayit_adi; };
  std::map<std::string, std::set<std::string>> numaralar;
  for (const Kati& kati : katilar_) {
    if (kati.kayit_adi) numaralar[*kati.kayit_adi].insert(adindan(kati) ? "" : kati.no);
  }
  std::map<std::string, std::string> yeni_adlar;
  for (Kati& kati : katilar_) {
    if (!kati.kayit_adi || adindan(kati) || numaralar[*kati.kayit_adi].size() < 2) continue;
    const std::string anahtar = *kati.kayit_adi + '\n' + kati.no;
    auto [yer, yeni] = yeni_adlar.try_emplace(anahtar);
    if (yeni) yer->second = uret(fmt::format("{} ({})", *kati.kayit_adi, kati.no), /*listele=*/false);
    kati.kayit_adi = yer->second;
  }
}

/// Solids under one record name that are not all one part become a numbered sub-assembly of that name.
void Hazirlik::ayni_adli_gruplar() {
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
      const std::size_t sira = imzalar.sira(katilar_[i].imzasi(imza_bellegi_));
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
void Hazirlik::diger_el(const std::string& ad, const std::string& parca_no,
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
void Hazirlik::ornekleri_ayikla(const std::string& ad, const std::vector<std::vector<std::size_t>>& gruplar) {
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
std::string Hazirlik::uret(std::string ad, bool listele) {
  while (kullanilan_.contains(ad)) ad += "x";
  kullanilan_.insert(ad);
  if (listele) yan_.uretilen.push_back(ad);
  return ad;
}

void Hazirlik::parca_adlari() {
  int kaynakli = 0;
  int numarasiz = 0;
  ImzaListesi imzalar;
  std::vector<std::string> imza_adlari;
  for (Kati& kati : katilar_) {
    if (!kati.uyeler.empty()) {
      // A frame placed from the library, or the model itself, is known by its own number and name on every road.
      kati.ad = kati.kayit_adi ? *kati.kayit_adi : uret(iki_hane(yan_.kok, 'K', ++kaynakli), false);
      kaynakli_grup(kati);
    } else if (kati.ad.empty() && kati.kayit_adi) {
      kati.ad = *kati.kayit_adi;
    } else if (kati.ad.empty()) {
      const std::size_t sira = imzalar.sira(kati.imzasi(imza_bellegi_));
      if (sira == imza_adlari.size()) {
        const std::optional<std::size_t> es = imzalar.ayna_esi(sira);
        imza_adlari.push_back(es ? uret(imza_adlari[*es] + std::string(AYNA_NO_EKI))
                                 : uret(iki_hane(yan_.kok, 'P', ++numarasiz)));
      }
      kati.ad = imza_adlari[sira];
    }
  }
}

/// The analysis numbers a part by its name's first word, which for a part placed from the library is a word of its
/// name, not its number: where the model gives a number, the part's entry carries it, ahead of what describes it,
/// unless the name reads back as that number. A part split into numbered solids is a sub-assembly of its name, which
/// the entry under that name numbers.
void Hazirlik::numaralari_yaz() {
  for (const Kati& kati : katilar_) {
    const std::string& ad = kati.grup.empty() ? kati.ad : kati.grup;
    if (kati.no.empty() || adindan_okunur(ad, kati.no)) continue;
    Json parca = {{"no", kati.no}};
    if (const Json* tarif = yan_.parcalar.find(ad)) {
      if (json::find(*tarif, "no")) continue;
      for (const auto& [anahtar, deger] : tarif->items()) parca[anahtar] = deger;
    }
    yan_.parcalar.set(ad, std::move(parca));
  }
}

/// A part placed from a model of another material carries that model's density: the file's weights are at the file's,
/// and the analysis weighs the part again at its own.
void Hazirlik::yogunluklari_yaz() {
  for (const Kati& kati : katilar_) {
    if (!kati.yogunluk || kati.yogunluk == model_.yogunluk) continue;
    Json parca = yan_.parcalar.contains(kati.ad) ? *yan_.parcalar.find(kati.ad) : Json::object();
    parca["yogunluk"] = *kati.yogunluk;
    yan_.parcalar.set(kati.ad, std::move(parca));
  }
}

}  // namespace morvel::kovexbridge
