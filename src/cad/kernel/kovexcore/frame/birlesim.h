// Where the members of a frame meet, and how each end must be cut for it. Plain arithmetic, without the kernel.
// How far a member reaches is judged by its profile's box, never by the exact outline.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "cad/kernel/kovexcore/model/iskelet_kayitlari.h"

namespace morvel::kovexcore {

/// A stored point names the node or joint within this distance of it.
inline constexpr double DUGUM_TOLERANSI_MM = 0.5;

/// A mitre, or a butt joint in which the earlier or the later member runs through.
enum class BirlesimTuru { gonye, alin1, alin2 };

struct Birlesim {
  BirlesimTuru tur = BirlesimTuru::gonye;
  double bosluk = 0;
};

struct OzelBirlesim {
  Vec2 nokta;
  Birlesim birlesim;
};

struct BirlesimAyari {
  Birlesim varsayilan;
  std::vector<OzelBirlesim> ozel;
  double uzat = 0;    ///< How far a free end may be lengthened to meet another member.
  bool gonye = true;  ///< Whether ends are treated at all.
};

/// A member's axis in sketch coordinates.
struct YolCizgisi {
  Vec2 a;
  Vec2 b;

  double boy() const { return a.distance(b); }
  /// Throws DivisionByZero for a line of no length.
  Vec2 yon() const { return (b - a).normalized(); }
};

/// The member keeps what lies on the side of `normal`.
struct KesmeDuzlemi {
  Vec3 nokta;
  Vec3 normal;
};

/// What its joint does to one end of a member. The default is an untreated end: square, and not free.
struct UcDurumu {
  double uzatma = 0;  ///< How far the solid runs past the end of its line before it is cut.
  std::optional<KesmeDuzlemi> kesme;
  double uc_aci = 0;     ///< Degrees off square.
  double boy_ek = 0;     ///< What this end adds to the cut length; negative when it shortens the member.
  bool serbest = false;  ///< It meets no other member.
};

/// How far a profile's box reaches from the member's axis along a unit direction.
double profil_erimi(const Box2& kesit_kutusu, const UyeCercevesi& cerceve, Vec3 yon);

/// The path of a frame in space, with its nodes.
class IskeletYolu {
 public:
  /// `aci` turns the profile about each member, in radians.
  IskeletYolu(std::vector<YolCizgisi> cizgiler, const Eksenler& duzlem, const Box2& kesit_kutusu, double aci,
              BirlesimAyari ayar);

  const std::vector<YolCizgisi>& cizgiler() const { return cizgiler_; }
  Vec3 nokta(Vec2 eskizde) const { return duzlem_.o + vektor(eskizde); }
  UyeCercevesi cerceve(std::size_t uye) const;

  /// Each node once, in the order of the lines, from its rounded sketch coordinates to space.
  OrderedMap<Vec2, Vec3> dugumler() const;

  /// The start and the end of a member. Where three or more ends meet, none is treated.
  std::array<UcDurumu, 2> uclar(std::size_t uye) const;

 private:
  struct Uc {
    std::size_t uye = 0;
    bool son = false;  ///< At `b` of its line.

    bool operator==(const Uc&) const = default;
  };

  /// Where a free end meets the axis of another member, `aradan` beyond itself.
  struct Temas {
    std::size_t uye = 0;
    Vec2 nokta;
    double aradan = 0;
  };

  Vec3 vektor(Vec2 eskizde) const { return duzlem_.x * eskizde.x + duzlem_.y * eskizde.y; }
  Vec2 yeri(Uc uc) const { return uc.son ? cizgiler_[uc.uye].b : cizgiler_[uc.uye].a; }
  Vec2 iceri(Uc uc) const { return cizgiler_[uc.uye].yon() * (uc.son ? -1 : 1); }
  double erim(std::size_t uye, Vec3 yon) const { return profil_erimi(kesit_kutusu_, cerceve(uye), yon); }

  Birlesim ozel_tur(Vec2 yer) const;
  UcDurumu uc_durumu(Uc uc) const;
  UcDurumu t_birlesimi(Uc uc, double bosluk) const;
  std::optional<Temas> temas(Uc uc, std::size_t oteki) const;
  std::optional<UcDurumu> kes_t(Uc uc, const Temas& temas, double bosluk) const;
  UcDurumu alin(Uc uc, std::size_t oteki, const Birlesim& birlesim) const;
  UcDurumu gonye(Uc uc, Uc oteki, double bosluk) const;

  std::vector<YolCizgisi> cizgiler_;
  Eksenler duzlem_;
  Box2 kesit_kutusu_;
  double aci_;
  BirlesimAyari ayar_;
  OrderedMap<Vec2, std::vector<Uc>> dugum_uclari_;
};

}  // namespace morvel::kovexcore
