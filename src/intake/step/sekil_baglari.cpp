// Reads the ties between product definitions, assembly usages and shapes in one walk of the file.
#include "intake/step/sekil_baglari.h"

#include <array>
#include <string_view>

#include "intake/step/parametre.h"

namespace morvel::step {
namespace {

/// The attributes of a product definition shape (name, description, definition), a shape definition representation
/// (definition, used representation), a context dependent shape representation (representation relation, represented
/// product relation) and an assembly usage (id, name, description, relating and related definition, reference
/// designator).
constexpr std::size_t SEKIL_NITELIK = 3;
constexpr std::size_t TEMSIL_NITELIK = 2;
constexpr std::size_t BAGLAM_NITELIK = 2;
constexpr std::size_t KULLANIM_NITELIK = 6;

/// One record's attributes, the first `Adet` of them, and the ties that it makes through some of them.
template <std::size_t Adet>
class Okunan {
 public:
  explicit Okunan(const Varlik& varlik) : varlik_(varlik), adet_(nitelikleri_al(varlik.param, nitelik_)) {}

  /// The first reference of the attribute `sira`; none where the record has no such attribute or it holds none.
  /// Anything but one reference there, or another count of attributes, tells that the record is written otherwise
  /// than the standard writes it.
  std::optional<VarlikNo> bag(std::size_t sira) {
    if (sira >= std::min(adet_, Adet)) return farkli(std::nullopt);
    const std::optional<VarlikNo> ilk = ilk_ref(nitelik_[sira]);
    return tek_ref(nitelik_[sira]) ? ilk : farkli(ilk);
  }

  /// Puts the record among those written otherwise, where it is.
  void say(std::unordered_set<VarlikNo>& yazimi_farkli) const {
    if (farkli_ || adet_ != Adet) yazimi_farkli.insert(varlik_.no);
  }

 private:
  std::optional<VarlikNo> farkli(std::optional<VarlikNo> no) {
    farkli_ = true;
    return no;
  }

  const Varlik& varlik_;
  std::array<std::string_view, Adet> nitelik_;
  std::size_t adet_;
  bool farkli_ = false;
};

}  // namespace

std::optional<VarlikNo> SekilBaglari::temsilin_sahibi(VarlikNo temsil, bool tam_olan) const {
  const auto verilisler = temsilin_verilisleri.find(temsil);
  if (verilisler == temsilin_verilisleri.end()) return std::nullopt;
  const auto& [kayit, sekil, verilen] = temsiller[verilisler->second.back()];
  const auto sahip = sahibi.find(sekil);
  if (sahip == sahibi.end() || (tam_olan && (!tam(kayit) || !tam(sekil)))) return std::nullopt;
  return sahip->second;
}

SekilBaglari sekil_baglari(const VarlikTablosu& tablo) {
  SekilBaglari b;
  for (const Varlik& varlik : tablo) {
    if (varlik.tip == "PRODUCT_DEFINITION_SHAPE") {
      Okunan<SEKIL_NITELIK> okunan(varlik);
      if (const auto sahip = okunan.bag(2)) {
        b.sahibi.emplace(varlik.no, *sahip);
        b.sekilleri[*sahip].push_back(varlik.no);
      }
      okunan.say(b.yazimi_farkli);
    } else if (varlik.tip == "SHAPE_DEFINITION_REPRESENTATION") {
      Okunan<TEMSIL_NITELIK> okunan(varlik);
      const auto sekil = okunan.bag(0);
      const auto temsil = okunan.bag(1);
      if (sekil && temsil) {
        b.temsilin_verilisleri[*temsil].push_back(b.temsiller.size());
        b.temsiller.push_back({.kayit = varlik.no, .sekil = *sekil, .temsil = *temsil});
      }
      okunan.say(b.yazimi_farkli);
    } else if (varlik.tip == "CONTEXT_DEPENDENT_SHAPE_REPRESENTATION") {
      Okunan<BAGLAM_NITELIK> okunan(varlik);
      if (const auto sekil = okunan.bag(1)) b.baglamlari[*sekil].push_back(varlik.no);
      okunan.say(b.yazimi_farkli);
    } else if (varlik.tip == "NEXT_ASSEMBLY_USAGE_OCCURRENCE") {
      Okunan<KULLANIM_NITELIK> okunan(varlik);
      const auto ust = okunan.bag(3);
      const auto alt = okunan.bag(4);
      b.kullanimlar.push_back({.kayit = &varlik, .ust = ust, .alt = alt});
      okunan.say(b.yazimi_farkli);
    }
  }
  return b;
}

}  // namespace morvel::step
