// The placements of a file that are not a rotation and a translation. A placement may be written as a cartesian
// transformation operator, which can also scale what it places, stretch it along its axes or, with axes that are not
// perpendicular, shear it. Every road into the file weighs a placed solid at the volume of the solid it places: so a
// placement that changes that volume is refused by name on every road alike, rather than read as if it moved the
// solid alone.
#include <fmt/core.h>

#include <array>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"
#include "intake/step/okuma.h"
#include "intake/step/parametre.h"

namespace morvel::step {
namespace {

/// How far from 1 a scale, and from 0 the cosine between two axes, may be written: placements are written to six
/// decimals and more, and a turn of 45° written with seven is a turn.
constexpr double RIJIT_PAYI = 1e-6;

/// The attributes of a simple operator: name, description, axis1, axis2, local_origin, scale, and in three
/// dimensions axis3; a non-uniform one adds scale2 and scale3.
constexpr std::size_t DUZLEM_NITELIK = 6;
constexpr std::size_t UZAY_NITELIK = 7;
constexpr std::size_t ESNEK_NITELIK = 9;

struct Okunan {
  std::array<std::string_view, 3> eksenler;  ///< axis1, axis2, axis3; "$" where not given.
  std::string_view olcek = "$";
  std::array<std::string_view, 2> ek_olcekler = {"$", "$"};
};

/// A simple operator's attributes by their kind; no value where their count does not fit it.
std::optional<Okunan> basit_oku(std::string_view tip, std::string_view param) {
  const std::vector<std::string_view> n = nitelikler(param);
  const std::size_t beklenen = tip == "CARTESIAN_TRANSFORMATION_OPERATOR"                  ? DUZLEM_NITELIK
                               : tip == "CARTESIAN_TRANSFORMATION_OPERATOR_NON_UNIFORM_3D" ? ESNEK_NITELIK
                                                                                           : UZAY_NITELIK;
  if (n.size() != beklenen) return std::nullopt;
  Okunan o{.eksenler = {n[2], n[3], n.size() > DUZLEM_NITELIK ? n[6] : "$"}, .olcek = n[5]};
  if (n.size() == ESNEK_NITELIK) o.ek_olcekler = {n[7], n[8]};
  return o;
}

/// A complex operator's attributes from its partial instances; no value where its parts do not fit them.
std::optional<Okunan> karma_oku(std::string_view param) {
  const std::optional<std::string_view> temel = kisim(param, "CARTESIAN_TRANSFORMATION_OPERATOR");
  if (!temel) return std::nullopt;
  const std::vector<std::string_view> n = nitelikler(*temel);
  if (n.size() != 4) return std::nullopt;
  Okunan o{.eksenler = {n[0], n[1], "$"}, .olcek = n[3]};
  if (const auto uzay = kisim(param, "CARTESIAN_TRANSFORMATION_OPERATOR_3D")) {
    const std::vector<std::string_view> u = nitelikler(*uzay);
    if (u.size() != 1) return std::nullopt;
    o.eksenler[2] = u[0];
  }
  if (const auto esnek = kisim(param, "CARTESIAN_TRANSFORMATION_OPERATOR_NON_UNIFORM_3D")) {
    const std::vector<std::string_view> e = nitelikler(*esnek);
    if (e.size() != 2) return std::nullopt;
    o.ek_olcekler = {e[0], e[1]};
  }
  return o;
}

bool operator_mu(const Varlik& varlik) {
  return varlik.karma() ? kisim(varlik.param, "CARTESIAN_TRANSFORMATION_OPERATOR").has_value()
                        : varlik.tip.starts_with("CARTESIAN_TRANSFORMATION_OPERATOR");
}

/// A scale as written; 1 where it is not given, no value where it is no number.
std::optional<double> olcek(std::string_view yazilan) {
  if (yazilan == "$") return 1.0;
  return num::parse_real(yazilan);
}

/// A direction that an attribute names, as written; none for "$", and the zero vector for one that cannot be read.
std::optional<std::array<double, 3>> yon(const VarlikTablosu& tablo, std::string_view nitelik) {
  if (nitelik == "$") return std::nullopt;
  const std::optional<VarlikNo> no = ilk_ref(nitelik);
  std::array<double, 3> v{};
  if (!no || tablo.tip(*no) != "DIRECTION") return v;
  const std::vector<std::string_view> n = nitelikler(tablo.param(*no));
  try {
    if (n.size() == 2) sayilari_al(n[1], v);
  } catch (const Error&) {  // The damage reading names a number that overflows.
  }
  return v;
}

double uzunluk(const std::array<double, 3>& v) { return std::hypot(v[0], v[1], v[2]); }

/// Why the operator does more than turn and move what it places; empty where it does not.
std::string katisizlik(const VarlikTablosu& tablo, const Varlik& varlik) {
  const std::optional<Okunan> o = varlik.karma() ? karma_oku(varlik.param) : basit_oku(varlik.tip, varlik.param);
  if (!o) return fmt::format("#{} yerleşimi okunamıyor: nitelikleri türüne uymuyor", varlik.no);
  const std::optional<double> s = olcek(o->olcek);
  if (!s || !std::isfinite(*s) || *s <= 0)
    return fmt::format("#{} yerleşiminin ölçeği okunamıyor ({})", varlik.no, o->olcek);
  for (const std::string_view ek : o->ek_olcekler) {
    const std::optional<double> e = ek == "$" ? s : olcek(ek);
    if (!e || std::abs(*e / *s - 1) > RIJIT_PAYI)
      return fmt::format("#{} yerleşimi parçayı bir yönde uzatıyor (ölçekleri {}, {})", varlik.no, o->olcek, ek);
  }
  if (std::abs(*s - 1) > RIJIT_PAYI)
    return fmt::format("#{} yerleşimi parçayı {} kat ölçekliyor; yerleşim yalnızca döndürür ve kaydırır", varlik.no,
                       num::general(*s));
  std::array<std::optional<std::array<double, 3>>, 3> eksenler;
  for (std::size_t i = 0; i < 3; ++i) {
    eksenler[i] = yon(tablo, o->eksenler[i]);
    if (eksenler[i] && !(uzunluk(*eksenler[i]) > 0))
      return fmt::format("#{} yerleşiminin {}. ekseni okunamıyor", varlik.no, i + 1);
  }
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = i + 1; j < 3; ++j) {
      if (!eksenler[i] || !eksenler[j]) continue;
      const auto& a = *eksenler[i];
      const auto& b = *eksenler[j];
      const double kosinus = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (uzunluk(a) * uzunluk(b));
      if (std::abs(kosinus) > RIJIT_PAYI)
        return fmt::format("#{} yerleşiminin eksenleri birbirine dik değil: parçayı eğiyor", varlik.no);
    }
  }
  return "";
}

/// The operators that place shapes: the targets of the mapped items of shape representations, and the
/// transformations of the relations between representations.
std::vector<VarlikNo> yerlestirenler(const VarlikTablosu& tablo) {
  std::vector<VarlikNo> sonuc;
  std::unordered_set<VarlikNo> gorulen;
  const auto ekle = [&](std::optional<VarlikNo> no) {
    const Varlik* varlik = no ? tablo.bul(*no) : nullptr;
    if (varlik && operator_mu(*varlik) && gorulen.insert(*no).second) sonuc.push_back(*no);
  };
  for (const Varlik& varlik : tablo) {
    if (varlik.karma()) {
      if (const auto iliski = kisim(varlik.param, "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION"))
        ekle(ilk_ref(*iliski));
    } else if (varlik.tip == "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION") {
      ekle(son_ref(varlik.param));
    } else if (varlik.tip.ends_with("SHAPE_REPRESENTATION")) {
      const std::vector<std::string_view> n = nitelikler(varlik.param);
      if (n.size() < 2) continue;
      for (const VarlikNo oge : refler(n[1])) {
        if (tablo.tip(oge) != "MAPPED_ITEM") continue;
        ekle(son_ref(tablo.param(oge)));
      }
    }
  }
  return sonuc;
}

}  // namespace

std::vector<DosyaHasari> katisiz_yerlesimler(const VarlikTablosu& tablo) {
  std::vector<DosyaHasari> sonuc;
  for (const VarlikNo no : yerlestirenler(tablo)) {
    if (std::string neden = katisizlik(tablo, *tablo.bul(no)); !neden.empty())
      sonuc.push_back({HasarTuru::katisiz_yerlesim, no, std::move(neden)});
  }
  return sonuc;
}

}  // namespace morvel::step
