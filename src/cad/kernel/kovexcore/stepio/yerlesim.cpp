// The placements of a file's assemblies from its records, worked out as the kernel works them out: the usage's shape
// relation says which representation is the product's, and its transformation moves the first axis placement onto
// the second, each in the length unit of the file.
#include "cad/kernel/kovexcore/stepio/yerlesim.h"

#include <fmt/core.h>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <unordered_set>

#include "intake/step/okuma.h"
#include "intake/step/parametre.h"
#include "intake/step/sekil_baglari.h"

namespace morvel::kovexcore {
namespace {

using step::tek_ref;
using step::Varlik;
using step::VarlikNo;
using step::VarlikTablosu;

constexpr std::string_view ETIKET_ONEKI = "yerlesim #";

/// The attributes of a simple record of the kind `tip`, when it has `adet` of them.
std::optional<std::vector<std::string_view>> nitelikleri(const VarlikTablosu& tablo, VarlikNo no, std::string_view tip,
                                                         std::size_t adet) {
  const Varlik* varlik = tablo.bul(no);
  if (!varlik || varlik->tip != tip) return std::nullopt;
  std::vector<std::string_view> sonuc = step::nitelikler(varlik->param);
  if (sonuc.size() != adet) return std::nullopt;
  return sonuc;
}

std::optional<gp_XYZ> uclu(const VarlikTablosu& tablo, VarlikNo no, std::string_view tip) {
  const auto n = nitelikleri(tablo, no, tip, 2);
  if (!n) return std::nullopt;
  const std::vector<double> s = step::sayilar((*n)[1]);
  if (s.size() != 3) return std::nullopt;
  return gp_XYZ(s[0], s[1], s[2]);
}

/// A direction that an attribute refers to, or `yoksa` where it is "$".
std::optional<gp_XYZ> yon(const VarlikTablosu& tablo, std::string_view nitelik, std::optional<gp_XYZ> yoksa) {
  if (nitelik == "$") return yoksa;
  const auto no = tek_ref(nitelik);
  return no ? uclu(tablo, *no, "DIRECTION") : std::nullopt;
}

/// An axis placement, its point in mm, as the kernel builds it: where the reference direction is missing or runs
/// along the axis, the kernel picks one.
std::optional<gp_Ax3> eksen(const VarlikTablosu& tablo, VarlikNo no, double mm) {
  const auto n = nitelikleri(tablo, no, "AXIS2_PLACEMENT_3D", 4);
  if (!n) return std::nullopt;
  const auto nokta_no = tek_ref((*n)[1]);
  const auto nokta = nokta_no ? uclu(tablo, *nokta_no, "CARTESIAN_POINT") : std::nullopt;
  const auto z = yon(tablo, (*n)[2], gp_XYZ(0, 0, 1));
  const auto x = yon(tablo, (*n)[3], std::nullopt);
  if (!nokta || !z || (!x && (*n)[3] != "$")) return std::nullopt;
  try {
    const gp_Pnt p(nokta->X() * mm, nokta->Y() * mm, nokta->Z() * mm);
    const gp_Dir dz(*z);
    if (x && !dz.IsParallel(gp_Dir(*x), Precision::Angular())) return gp_Ax3(gp_Ax2(p, dz, gp_Dir(*x)));
    return gp_Ax3(gp_Ax2(p, dz));
  } catch (const Standard_Failure&) {
    return std::nullopt;  // A direction of no length, which the kernel reads its own way.
  }
}

/// The items of a representation.
std::unordered_set<VarlikNo> ogeleri(const VarlikTablosu& tablo, VarlikNo gosterim) {
  const Varlik* varlik = tablo.bul(gosterim);
  if (!varlik || varlik->karma()) return {};
  const std::vector<std::string_view> n = step::nitelikler(varlik->param);
  if (n.size() < 2) return {};
  const std::vector<VarlikNo> refler = step::refler(n[1]);
  return {refler.begin(), refler.end()};
}

/// One placement of a file and what the kernel would drop with it.
struct Kullanim {
  Yerlesim yerlesim;
  VarlikNo ust = 0;
  std::vector<VarlikNo> kayitlar;         ///< Its shape definition, the relation in context and the shape relation.
  std::array<VarlikNo, 2> gosterimler{};  ///< The two representations that the shape relation relates.
  std::array<VarlikNo, 2> eksenler{};     ///< The axis placements of its transformation.
  VarlikNo iliski = 0;                    ///< The shape relation.
  bool ters = false;                      ///< Whether its first representation is the assembly's.
};

class Okuyucu {
 public:
  Okuyucu(const VarlikTablosu& tablo, const step::SekilBaglari& baglar, double mm) : t_(tablo), b_(baglar), mm_(mm) {}

  /// A record that the standard would write otherwise the kernel may read its own way: the plan leaves it.
  std::optional<Kullanim> oku(const step::UrunKullanimi& kullanim) {
    const auto& [kayit, ust, alt] = kullanim;
    const auto sekiller = b_.sekilleri.find(kayit->no);
    if (!ust || !alt || !b_.tam(kayit->no) || sekiller == b_.sekilleri.end() || sekiller->second.size() != 1 ||
        !b_.tam(sekiller->second.front()))
      return std::nullopt;
    const auto baglamlar = b_.baglamlari.find(sekiller->second.front());
    if (baglamlar == b_.baglamlari.end() || baglamlar->second.size() != 1 || !b_.tam(baglamlar->second.front()))
      return std::nullopt;
    const auto baglam = nitelikleri(t_, baglamlar->second.front(), "CONTEXT_DEPENDENT_SHAPE_REPRESENTATION", 2);
    const auto iliski = baglam ? tek_ref((*baglam)[0]) : std::nullopt;
    const Varlik* ilisk = iliski ? t_.bul(*iliski) : nullptr;
    if (!ilisk || !ilisk->karma()) return std::nullopt;
    const auto temel = step::kisim(ilisk->param, "REPRESENTATION_RELATIONSHIP");
    const auto donusumlu = step::kisim(ilisk->param, "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION");
    if (!temel || !donusumlu || !step::kisim(ilisk->param, "SHAPE_REPRESENTATION_RELATIONSHIP")) return std::nullopt;
    const std::vector<std::string_view> r = step::nitelikler(*temel);
    const auto g1 = r.size() == 4 ? tek_ref(r[2]) : std::nullopt;
    const auto g2 = r.size() == 4 ? tek_ref(r[3]) : std::nullopt;
    const auto donusum = tek_ref(*donusumlu);
    if (!g1 || !g2 || !donusum) return std::nullopt;

    // The kernel takes the relation the other way round where its first representation is the assembly's.
    const auto t1 = b_.temsilin_sahibi(*g1, true), t2 = b_.temsilin_sahibi(*g2, true);
    const bool ters = !(t1 == alt && t2 == ust) && t1 == ust && t2 == alt;
    if ((ters ? t2 : t1) != alt) return std::nullopt;
    Kullanim sonuc{.yerlesim = {.kullanim = kayit->no, .alt = *alt},
                   .ust = *ust,
                   .kayitlar = {sekiller->second.front(), baglamlar->second.front(), *iliski},
                   .gosterimler = {*g1, *g2},
                   .iliski = *iliski,
                   .ters = ters};
    const std::optional<gp_Trsf> yer = tasima(*donusum, *g1, *g2, sonuc.eksenler);
    if (!yer) return std::nullopt;
    sonuc.yerlesim.yer = ters ? yer->Inverted() : *yer;
    return sonuc;
  }

 private:
  /// The transformation from the first axis placement onto the second, each looked for among the items of its own
  /// representation: where both stand in the other's, the kernel swaps them.
  std::optional<gp_Trsf> tasima(VarlikNo donusum, VarlikNo g1, VarlikNo g2, std::array<VarlikNo, 2>& eksenler) {
    const auto n = nitelikleri(t_, donusum, "ITEM_DEFINED_TRANSFORMATION", 4);
    auto a = n ? tek_ref((*n)[2]) : std::nullopt;
    auto b = n ? tek_ref((*n)[3]) : std::nullopt;
    if (!a || !b) return std::nullopt;
    const auto& o1 = ogeler(g1);
    const auto& o2 = ogeler(g2);
    if (!o1.contains(*a) && !o2.contains(*b) && o1.contains(*b) && o2.contains(*a)) std::swap(a, b);
    const std::optional<gp_Ax3> kaynak = eksen(t_, *a, mm_), hedef = eksen(t_, *b, mm_);
    if (!kaynak || !hedef) return std::nullopt;
    eksenler = {*a, *b};
    gp_Trsf yer;
    yer.SetTransformation(*hedef, *kaynak);
    return yer;
  }

  const std::unordered_set<VarlikNo>& ogeler(VarlikNo gosterim) {
    auto bulunan = ogeler_.find(gosterim);
    if (bulunan == ogeler_.end()) bulunan = ogeler_.emplace(gosterim, ogeleri(t_, gosterim)).first;
    return bulunan->second;
  }

  const VarlikTablosu& t_;
  const step::SekilBaglari& b_;
  double mm_;
  std::unordered_map<VarlikNo, std::unordered_set<VarlikNo>> ogeler_;
};

/// What the kernel's file leaves out: the records of the later placements of a product in an assembly, whatever
/// refers to one of them, and what only these referred to, down to the points of their axis placements, which are
/// also taken out of the items of the assembly's representation. A record that nothing referred to stays, so that
/// the kernel finds the same roots.
class Ayiklama {
 public:
  Ayiklama(const VarlikTablosu& tablo, const std::vector<Kullanim>& kullanimlar,
           const std::unordered_set<VarlikNo>& kalanlar)
      : t_(tablo) {
    std::unordered_set<VarlikNo> kalan_eksenler;
    for (const Kullanim& kullanim : kullanimlar) {
      if (kalanlar.contains(kullanim.yerlesim.kullanim)) {
        kalan_eksenler.insert(kullanim.eksenler.begin(), kullanim.eksenler.end());
        continue;
      }
      cikan_.insert(kullanim.yerlesim.kullanim);
      cikan_.insert(kullanim.kayitlar.begin(), kullanim.kayitlar.end());
      gosterimler_.insert(kullanim.gosterimler.begin(), kullanim.gosterimler.end());
      eksenler_.insert(kullanim.eksenler.begin(), kullanim.eksenler.end());
    }
    for (const VarlikNo eksen : kalan_eksenler) eksenler_.erase(eksen);
    bagli_olanlari_cikar();
    sahipsizleri_cikar();
  }

  bool cikti(VarlikNo no) const { return cikan_.contains(no); }

  /// The record as the kernel's file has it.
  std::string yaz(const Varlik& varlik) const {
    if (varlik.karma()) return fmt::format("({})", varlik.param);
    std::vector<std::string_view> n = step::nitelikler(varlik.param);
    if (!gosterimler_.contains(varlik.no) || n.size() != 3) return fmt::format("{}({})", varlik.tip, varlik.param);
    std::string ogeler;
    for (const VarlikNo oge : step::refler(n[1])) {
      if (!cikti(oge)) ogeler += fmt::format("{}#{}", ogeler.empty() ? "" : ",", oge);
    }
    return fmt::format("{}({},({}),{})", varlik.tip, n[0], ogeler, n[2]);
  }

 private:
  /// The references that the record keeps in the kernel's file, but for the items that may yet be taken out.
  std::vector<VarlikNo> refleri(const Varlik& varlik) const {
    std::vector<VarlikNo> refler = step::refler(varlik.param);
    if (gosterimler_.contains(varlik.no) && !varlik.karma()) {
      std::erase_if(refler, [&](VarlikNo no) { return eksenler_.contains(no); });
    }
    return refler;
  }

  void bagli_olanlari_cikar() {
    for (bool degisti = true; degisti;) {
      degisti = false;
      for (const Varlik& varlik : t_) {
        if (cikan_.contains(varlik.no)) continue;
        const std::vector<VarlikNo> refler = step::refler(varlik.param);
        if (std::ranges::any_of(refler, [&](VarlikNo no) { return cikan_.contains(no); })) {
          cikan_.insert(varlik.no);
          degisti = true;
        }
      }
    }
  }

  void sahipsizleri_cikar() {
    std::unordered_set<VarlikNo> anilan;          // Referred to by some record of the file.
    std::unordered_map<VarlikNo, int> sahipleri;  // By the records left in.
    for (const Varlik& varlik : t_) {
      const std::vector<VarlikNo> hepsi = step::refler(varlik.param);
      anilan.insert(hepsi.begin(), hepsi.end());
      if (cikan_.contains(varlik.no)) continue;
      for (const VarlikNo no : refleri(varlik)) ++sahipleri[no];
    }
    std::vector<VarlikNo> sahipsiz;
    const auto bak = [&](VarlikNo no) {
      if (anilan.contains(no) && !cikan_.contains(no) && sahipleri[no] == 0) sahipsiz.push_back(no);
    };
    for (const VarlikNo no : anilan) bak(no);
    while (!sahipsiz.empty()) {
      const VarlikNo no = sahipsiz.back();
      sahipsiz.pop_back();
      const Varlik* varlik = t_.bul(no);
      if (!varlik || !cikan_.insert(no).second) continue;
      for (const VarlikNo ref : refleri(*varlik)) {
        --sahipleri[ref];
        bak(ref);
      }
    }
  }

  const VarlikTablosu& t_;
  std::unordered_set<VarlikNo> cikan_;
  std::unordered_set<VarlikNo> gosterimler_;  ///< The representations whose items may lose axis placements.
  std::unordered_set<VarlikNo> eksenler_;     ///< The axis placements of the later placements alone.
};

/// The kernel looks, for each placement, through every relation that uses the assembly's representation: one that
/// holds many placements is given to each of them as a copy of its own, with only the axis placements of its
/// transformation among its items, which is all that the kernel reads of it there.
class Kopyalar {
 public:
  explicit Kopyalar(const VarlikTablosu& tablo) : t_(tablo) {
    for (const Varlik& varlik : tablo) son_no_ = std::max(son_no_, varlik.no);
  }

  void ekle(const std::vector<Kullanim>& kullanimlar, const std::unordered_set<VarlikNo>& kalanlar) {
    std::unordered_map<VarlikNo, int> kullanan;
    for (const Kullanim& k : kullanimlar) {
      if (kalanlar.contains(k.yerlesim.kullanim) && !k.ters) ++kullanan[k.gosterimler[1]];
    }
    for (const Kullanim& k : kullanimlar) {
      if (!kalanlar.contains(k.yerlesim.kullanim) || k.ters || kullanan[k.gosterimler[1]] < 2) continue;
      const Montaj* montaj = montaj_gosterimi(k.gosterimler[1]);
      if (!montaj || son_no_ >= EN_BUYUK_NUMARA) continue;
      std::vector<VarlikNo> ogeler;
      for (const VarlikNo eksen : k.eksenler) {
        if (montaj->ogeler.contains(eksen) && std::ranges::find(ogeler, eksen) == ogeler.end()) ogeler.push_back(eksen);
      }
      if (!ogeler.empty()) kopyalar_.emplace(k.iliski, Kopya{++son_no_, montaj, std::move(ogeler)});
    }
  }

  bool bos() const { return kopyalar_.empty(); }

  /// The shape relation as the kernel's file has it, with its copy in place of the assembly's representation.
  std::optional<std::string> iliski(const Varlik& varlik) const {
    const auto kopya = kopyalar_.find(varlik.no);
    if (kopya == kopyalar_.end()) return std::nullopt;
    std::string sonuc = "(";
    for (const std::string_view ad : step::kisim_adlari(varlik.param)) {
      const std::string_view param = *step::kisim(varlik.param, ad);
      const std::vector<std::string_view> n = step::nitelikler(param);
      if (ad == "REPRESENTATION_RELATIONSHIP" && n.size() == 4) {
        sonuc += fmt::format("{}({},{},{},#{}) ", ad, n[0], n[1], n[2], kopya->second.no);
      } else {
        sonuc += fmt::format("{}({}) ", ad, param);
      }
    }
    sonuc.back() = ')';
    return sonuc;
  }

  /// The copies, as records of the kernel's file.
  std::string kayitlar() const {
    std::string sonuc;
    for (const auto& [iliski, kopya] : kopyalar_) {
      std::string ogeler;
      for (const VarlikNo oge : kopya.ogeler) ogeler += fmt::format("{}#{}", ogeler.empty() ? "" : ",", oge);
      const Montaj& m = *kopya.montaj;
      sonuc += fmt::format("#{}={}({},({}),{});\n", kopya.no, m.tip, m.ad, ogeler, m.baglam);
    }
    return sonuc;
  }

 private:
  /// The kernel holds a record's number in 32 bits.
  static constexpr VarlikNo EN_BUYUK_NUMARA = 2'147'483'647;

  /// An assembly's representation, read once: it lists an axis placement for each of its placements.
  struct Montaj {
    std::string_view tip, ad, baglam;
    std::unordered_set<VarlikNo> ogeler;
  };

  struct Kopya {
    VarlikNo no = 0;
    const Montaj* montaj = nullptr;
    std::vector<VarlikNo> ogeler;
  };

  /// Null for a representation that is not a simple record of a name, items and a context.
  const Montaj* montaj_gosterimi(VarlikNo no) {
    auto bulunan = montajlar_.find(no);
    if (bulunan != montajlar_.end()) return bulunan->second ? &*bulunan->second : nullptr;
    std::optional<Montaj> montaj;
    const Varlik* varlik = t_.bul(no);
    if (varlik && !varlik->karma()) {
      const std::vector<std::string_view> n = step::nitelikler(varlik->param);
      if (n.size() == 3) {
        const std::vector<VarlikNo> ogeler = step::refler(n[1]);
        montaj = Montaj{varlik->tip, n[0], n[2], {ogeler.begin(), ogeler.end()}};
      }
    }
    bulunan = montajlar_.emplace(no, std::move(montaj)).first;
    return bulunan->second ? &*bulunan->second : nullptr;
  }

  const VarlikTablosu& t_;
  VarlikNo son_no_ = 0;
  std::unordered_map<VarlikNo, std::optional<Montaj>> montajlar_;
  std::map<VarlikNo, Kopya> kopyalar_;  // By the shape relation.
};

/// A usage with its description replaced by the label of its placement.
std::string etiketli(const Varlik& kullanim) {
  std::vector<std::string_view> n = step::nitelikler(kullanim.param);
  std::string sonuc(kullanim.tip);
  sonuc += '(';
  for (std::size_t i = 0; i < n.size(); ++i) {
    if (i > 0) sonuc += ',';
    sonuc += i == 2 ? fmt::format("'{}'", kullanim_etiketi(kullanim.no)) : std::string(n[i]);
  }
  return sonuc + ')';
}

std::string cekirdek_metni(std::string_view metin, const VarlikTablosu& tablo, const Ayiklama& ayiklama,
                           const Kopyalar& kopyalar, const std::unordered_set<VarlikNo>& kalanlar) {
  std::string cikti(metin.substr(0, tablo.veri_basi()));
  cikti += '\n';
  for (const Varlik& varlik : tablo) {
    if (ayiklama.cikti(varlik.no)) continue;
    std::string kayit;
    if (kalanlar.contains(varlik.no)) {
      kayit = etiketli(varlik);
    } else if (std::optional<std::string> iliski = kopyalar.iliski(varlik)) {
      kayit = std::move(*iliski);
    } else {
      kayit = ayiklama.yaz(varlik);
    }
    cikti += fmt::format("#{}={};\n", varlik.no, kayit);
  }
  cikti += kopyalar.kayitlar();
  cikti += "ENDSEC;\nEND-ISO-10303-21;\n";
  return cikti;
}

}  // namespace

std::string kullanim_etiketi(VarlikNo kullanim) { return fmt::format("{}{}", ETIKET_ONEKI, kullanim); }

std::optional<VarlikNo> etiketli_kullanim(std::string_view ad) {
  if (!ad.starts_with(ETIKET_ONEKI)) return std::nullopt;
  ad.remove_prefix(ETIKET_ONEKI.size());
  VarlikNo no = 0;
  const auto [son, hata] = std::from_chars(ad.data(), ad.data() + ad.size(), no);
  if (hata != std::errc{} || son != ad.data() + ad.size()) return std::nullopt;
  return no;
}

std::optional<YerlesimPlani> yerlesim_plani(std::string_view metin) {
  const VarlikTablosu tablo{std::string(metin)};
  const std::optional<double> mm = step::birimler(tablo).uzunluk_mm;
  if (!mm || !tablo.hasarlar().empty()) return std::nullopt;
  const step::SekilBaglari baglar = step::sekil_baglari(tablo);
  Okuyucu okuyucu(tablo, baglar, *mm);
  std::vector<Kullanim> kullanimlar;
  std::map<std::pair<VarlikNo, VarlikNo>, VarlikNo> ilkler;  // The first usage of each product in each assembly.
  for (const step::UrunKullanimi& varlik : baglar.kullanimlar) {
    std::optional<Kullanim> kullanim = okuyucu.oku(varlik);
    if (!kullanim) return std::nullopt;
    ilkler.try_emplace({kullanim->ust, kullanim->yerlesim.alt}, varlik.kayit->no);
    kullanimlar.push_back(std::move(*kullanim));
  }
  for (const Varlik& varlik : tablo) {
    if (varlik.karma() && step::kisim(varlik.param, "NEXT_ASSEMBLY_USAGE_OCCURRENCE")) return std::nullopt;
  }

  std::unordered_set<VarlikNo> kalanlar;
  for (const auto& [cift, kullanim] : ilkler) kalanlar.insert(kullanim);
  YerlesimPlani plan;
  for (Kullanim& kullanim : kullanimlar) {
    plan.ust.emplace(kullanim.yerlesim.kullanim, kullanim.ust);
    plan.montajlar[kullanim.ust].push_back(kullanim.yerlesim);
  }
  const Ayiklama ayiklama(tablo, kullanimlar, kalanlar);
  for (const VarlikNo kullanim : kalanlar) {
    if (ayiklama.cikti(kullanim)) return std::nullopt;  // Something else of the file hangs on the placements.
  }
  Kopyalar kopyalar(tablo);
  kopyalar.ekle(kullanimlar, kalanlar);
  if (ilkler.size() == kullanimlar.size() && kopyalar.bos()) return std::nullopt;
  plan.metin = cekirdek_metni(metin, tablo, ayiklama, kopyalar, kalanlar);
  return plan;
}

}  // namespace morvel::kovexcore
