// Whether the closed shells of a file's solids close. In a closed shell every edge bounds two faces, once in each
// direction, and each loop goes on from the vertex at which its last edge ended. The kernel builds whatever a shell's
// records say and weighs it as a solid, so a file whose records still parse but no longer fit together, as when two
// oriented edges traded numbers, would give another volume at no word.
//
// A use's direction is its oriented edge's orientation taken with its face bound's (and an oriented face's): the
// topology alone, for a face's same_sense only relates its surface's normal to what its bounds say; real files keep
// to this, and not to a direction turned by same_sense.
//
// A seam is used twice by one face, once each way, which the count allows. At a sphere's pole or a cone's apex the
// face's loop even runs up its seam and straight back down, and no other face meets there. Two halves of a hole's edge
// that traded their numbers look alike: each face now runs out along one half and back along it. But other faces meet
// at those vertices, in a fan of their own that the turn does not join: so a loop that turns back on its own edge at a
// vertex where other faces meet is damage. Other vertices with faces in two fans are not: a kernel writes a hole that
// touches its outline at one point so, and the faces of a solid may touch at a corner.
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "intake/step/okuma.h"
#include "intake/step/parametre.h"
#include "intake/step/tarama.h"

namespace morvel::step {
namespace {

/// A closed shell uses each edge this many times, once in each direction.
constexpr int KAPALI_KABUKTA_KULLANIM = 2;

/// An edge of the shell: its vertices, how often it is used and how many of those uses run along it.
struct Kenar {
  VarlikNo no = 0;
  VarlikNo bas = 0;
  VarlikNo son = 0;
  int kez = 0;
  int ileri = 0;
};

/// One end of an edge at one of its vertices: the edge's place in the shell's list, twice, and 1 for its end.
using Uc = std::uint32_t;

/// At most this many attributes are read of a record by their place: an oriented face's orientation is its fourth.
constexpr std::size_t OKUNAN_NITELIK = 4;

/// The attribute at `sira` (from 0), as nitelikler() gives it; no value where there are fewer.
std::optional<std::string_view> nitelik(std::string_view param, std::size_t sira) {
  std::array<std::string_view, OKUNAN_NITELIK> hedef;
  return sira < hedef.size() && nitelikleri_al(param, hedef) > sira ? std::optional(hedef[sira]) : std::nullopt;
}

/// The record that an attribute names alone, as "#12"; no value for anything else.
std::optional<VarlikNo> tek_ref(std::optional<std::string_view> nitelik) {
  if (!nitelik || !nitelik->starts_with('#')) return std::nullopt;
  std::string_view kalan = nitelik->substr(1);
  const std::optional<VarlikNo> no = tarama::numara_al(kalan);
  return kalan.empty() ? no : std::nullopt;
}

/// The last `N` attributes, trimmed, of a record whose tail holds only references and enumerations (an edge, its use,
/// a bound), read from its end so that its name is not walked; no value where fewer stand there. What is read is then
/// held to a reference or an enumeration, which a string or a list cut at a comma never is. These records are the most
/// of a solid, and the check runs on every reading.
template <std::size_t N>
std::optional<std::array<std::string_view, N>> son_nitelikler(std::string_view param) {
  std::array<std::string_view, N> sonuc;
  for (std::size_t i = N; i-- > 0;) {
    const std::size_t virgul = param.rfind(',');
    if (virgul == std::string_view::npos) return std::nullopt;
    sonuc[i] = tarama::kirp(param.substr(virgul + 1));
    param.remove_suffix(param.size() - virgul);
  }
  return sonuc;
}

/// Calls `gorev` with each reference of a list of references, until it returns false; whether it never did.
template <typename Gorev>
bool her_ref(std::string_view liste, Gorev gorev) {
  for (std::size_t yer = liste.find('#'); yer != std::string_view::npos; yer = liste.find('#')) {
    liste.remove_prefix(yer + 1);
    const std::optional<VarlikNo> no = tarama::numara_al(liste);
    if (!no || !gorev(*no)) return false;
  }
  return true;
}

std::optional<bool> mantiksal(std::optional<std::string_view> nitelik) {
  if (nitelik == ".T.") return true;
  if (nitelik == ".F.") return false;
  return std::nullopt;
}

/// The closed shells of the file's solids: the outer shell of each, and the voids of one with voids.
std::vector<VarlikNo> katilarin_kabuklari(const VarlikTablosu& tablo) {
  std::vector<VarlikNo> kabuklar;
  std::unordered_set<VarlikNo> gorulen;
  const auto ekle = [&](std::optional<VarlikNo> no) {
    // A void is an oriented closed shell; its orientation turns every use of the shell alike.
    if (no && tablo.tip(*no) == "ORIENTED_CLOSED_SHELL") no = tek_ref(nitelik(tablo.param(*no), 2));
    if (no && tablo.tip(*no) == "CLOSED_SHELL" && gorulen.insert(*no).second) kabuklar.push_back(*no);
  };
  for (const Varlik& varlik : tablo) {
    if (varlik.tip == "MANIFOLD_SOLID_BREP" || varlik.tip == "BREP_WITH_VOIDS") ekle(tek_ref(nitelik(varlik.param, 1)));
    if (varlik.tip == "BREP_WITH_VOIDS") {
      if (const auto bosluklar = nitelik(varlik.param, 2)) {
        for (const VarlikNo bosluk : refler(*bosluklar)) ekle(bosluk);
      }
    }
  }
  return kabuklar;
}

/// The places of a shell's edges in its list, by record number: in one array for the numbers up to a few times the
/// count of the file's records, which is how writers number them, and in a map beyond, so that no number chooses the
/// size of the array. One serves every shell of a file, each leaving it empty.
class KenarDizini {
 public:
  static constexpr std::uint32_t YOK = std::numeric_limits<std::uint32_t>::max();

  explicit KenarDizini(const VarlikTablosu& tablo) : dizi_(2 * tablo.size() + 1024, YOK) {}

  std::uint32_t bul(VarlikNo no) const {
    if (no < dizi_.size()) return dizi_[no];
    const auto bulunan = harita_.find(no);
    return bulunan == harita_.end() ? YOK : bulunan->second;
  }
  void ekle(VarlikNo no, std::uint32_t yer) {
    if (no < dizi_.size()) {
      dizi_[no] = yer;
    } else {
      harita_.emplace(no, yer);
    }
  }
  void sil(VarlikNo no) {
    if (no < dizi_.size()) {
      dizi_[no] = YOK;
    } else {
      harita_.erase(no);
    }
  }

 private:
  std::vector<std::uint32_t> dizi_;
  std::unordered_map<VarlikNo, std::uint32_t> harita_;
};

/// Reads one closed shell's loops and tells where they do not close.
class Kabuk {
 public:
  Kabuk(const VarlikTablosu& tablo, VarlikNo no, KenarDizini& yerler) : tablo_(tablo), no_(no), yerler_(yerler) {}
  Kabuk(const Kabuk&) = delete;
  Kabuk& operator=(const Kabuk&) = delete;
  ~Kabuk() {
    for (const Kenar& kenar : kenarlar_) yerler_.sil(kenar.no);
  }

  /// False where a record of the shell is missing or of a kind that the rules do not read, such as a polygon loop:
  /// the shell is then not judged, and a missing record is damage of its own.
  bool oku() {
    const std::optional<std::string_view> yuzler = nitelik(tablo_.param(no_), 1);
    if (!yuzler) return false;
    return her_ref(*yuzler, [&](VarlikNo yuz) { return yuz_oku(yuz); });
  }

  void denetle(std::vector<DosyaHasari>& sonuc) const {
    const std::size_t once = sonuc.size();
    std::ranges::copy(zincir_hatalari_, std::back_inserter(sonuc));
    for (const Kenar& kenar : kenarlar_) {
      if (kenar.kez != KAPALI_KABUKTA_KULLANIM) {
        ekle(sonuc, kenar.no,
             fmt::format("#{} kenarı #{} kapalı kabuğunda {} kez kullanılmış, {} kez olmalı", kenar.no, no_, kenar.kez,
                         KAPALI_KABUKTA_KULLANIM));
      } else if (kenar.ileri != 1) {
        ekle(sonuc, kenar.no,
             fmt::format("#{} kenarı #{} kapalı kabuğunda iki kez aynı yönde kullanılmış", kenar.no, no_));
      }
    }
    // A turn is only told from a seam where every edge joins two faces.
    if (sonuc.size() == once) yelpazeleri_denetle(sonuc);
  }

 private:
  static void ekle(std::vector<DosyaHasari>& sonuc, VarlikNo no, std::string metin) {
    sonuc.push_back({HasarTuru::kapanmayan_kabuk, no, std::move(metin)});
  }

  bool yuz_oku(VarlikNo no) {
    bool yon = true;
    if (tablo_.tip(no) == "ORIENTED_FACE") {
      const std::string_view param = tablo_.param(no);
      const std::optional<bool> yonu = mantiksal(nitelik(param, 3));
      const std::optional<VarlikNo> oge = tek_ref(nitelik(param, 2));
      if (!yonu || !oge) return false;
      yon = *yonu;
      no = *oge;
    }
    if (!text::is_one_of(tablo_.tip(no), {"ADVANCED_FACE", "FACE_SURFACE", "FACE"})) return false;
    const std::optional<std::string_view> sinirlar = nitelik(tablo_.param(no), 1);
    if (!sinirlar) return false;
    return her_ref(*sinirlar, [&](VarlikNo sinir) { return sinir_oku(sinir, yon); });
  }

  bool sinir_oku(VarlikNo no, bool yuz_yonu) {
    if (tablo_.tip(no) != "FACE_BOUND" && tablo_.tip(no) != "FACE_OUTER_BOUND") return false;
    const auto kuyruk = son_nitelikler<2>(tablo_.param(no));
    const std::optional<VarlikNo> dongu = kuyruk ? tek_ref((*kuyruk)[0]) : std::nullopt;
    const std::optional<bool> yon = kuyruk ? mantiksal((*kuyruk)[1]) : std::nullopt;
    if (!dongu || !yon) return false;
    if (tablo_.tip(*dongu) == "VERTEX_LOOP") return true;  // A pole or an apex: no edge.
    if (tablo_.tip(*dongu) != "EDGE_LOOP") return false;
    const std::optional<std::string_view> liste = nitelik(tablo_.param(*dongu), 1);
    return liste && dongu_oku(*dongu, *liste, *yon == yuz_yonu);
  }

  /// One loop's uses, and the corners between them: at each, the end at which one use arrives and the one from which
  /// the next leaves are joined in the fan of their vertex.
  bool dongu_oku(VarlikNo dongu, std::string_view kenarlar, bool yon) {
    adimlar_.clear();
    const bool okundu = her_ref(kenarlar, [&](VarlikNo yonlu) {
      if (tablo_.tip(yonlu) != "ORIENTED_EDGE") return false;
      const auto kuyruk = son_nitelikler<2>(tablo_.param(yonlu));
      const std::optional<VarlikNo> kenar_no = kuyruk ? tek_ref((*kuyruk)[0]) : std::nullopt;
      const std::optional<bool> yonu = kuyruk ? mantiksal((*kuyruk)[1]) : std::nullopt;
      const std::optional<std::uint32_t> yer = kenar_no ? kenar_yeri(*kenar_no) : std::nullopt;
      if (!yer || !yonu) return false;
      Kenar& kenar = kenarlar_[*yer];
      ++kenar.kez;
      kenar.ileri += *yonu == yon ? 1 : 0;
      const Uc bas = 2 * *yer;
      adimlar_.push_back({yonlu, *yonu ? bas : bas + 1, *yonu ? bas + 1 : bas});
      return true;
    });
    if (!okundu) return false;
    const std::vector<Adim>& adimlar = adimlar_;
    for (std::size_t i = 0; i < adimlar.size(); ++i) {
      const Adim& onceki = adimlar[i];
      const Adim& sonraki = adimlar[(i + 1) % adimlar.size()];
      if (kose(onceki.cikis) != kose(sonraki.giris)) {
        zincir_hatalari_.push_back(
            {HasarTuru::kapanmayan_kabuk, sonraki.no,
             fmt::format("#{} halkasında #{} kenarı, önceki kenarın bittiği köşeden başlamıyor", dongu, sonraki.no)});
      }
      if (onceki.cikis == sonraki.giris) donusler_.push_back(onceki.cikis);
      birlestir(onceki.cikis, sonraki.giris);
    }
    return true;
  }

  /// The place of an edge curve in the list, read at its first use; none for a record that is no edge curve.
  std::optional<std::uint32_t> kenar_yeri(VarlikNo no) {
    if (const std::uint32_t bulunan = yerler_.bul(no); bulunan != KenarDizini::YOK) return bulunan;
    if (tablo_.tip(no) != "EDGE_CURVE") return std::nullopt;
    const auto kuyruk = son_nitelikler<4>(tablo_.param(no));
    const std::optional<VarlikNo> bas = kuyruk ? tek_ref((*kuyruk)[0]) : std::nullopt;
    const std::optional<VarlikNo> son = kuyruk ? tek_ref((*kuyruk)[1]) : std::nullopt;
    if (!bas || !son) return std::nullopt;
    const auto yer = static_cast<std::uint32_t>(kenarlar_.size());
    kenarlar_.push_back({.no = no, .bas = *bas, .son = *son});
    yerler_.ekle(no, yer);
    ustler_.push_back(2 * yer);
    ustler_.push_back(2 * yer + 1);
    return yer;
  }

  VarlikNo kose(Uc uc) const {
    const Kenar& kenar = kenarlar_[uc / 2];
    return uc % 2 == 0 ? kenar.bas : kenar.son;
  }

  Uc kok(Uc uc) const {
    while (ustler_[uc] != uc) uc = ustler_[uc] = ustler_[ustler_[uc]];
    return uc;
  }

  void birlestir(Uc a, Uc b) { ustler_[kok(a)] = kok(b); }

  /// A loop that turns back on its edge does so alone, where no other face meets.
  void yelpazeleri_denetle(std::vector<DosyaHasari>& sonuc) const {
    if (donusler_.empty()) return;
    std::unordered_map<VarlikNo, Uc> donus_koseleri;  // Vertex → the end at which a loop first turns back there.
    for (const Uc donus : donusler_) donus_koseleri.try_emplace(kose(donus), donus);
    std::unordered_set<VarlikNo> bildirilen;
    for (Uc uc = 0; uc < ustler_.size(); ++uc) {
      const VarlikNo kosesi = kose(uc);
      const auto donus = donus_koseleri.find(kosesi);
      if (donus == donus_koseleri.end() || kok(donus->second) == kok(uc) || !bildirilen.insert(kosesi).second) continue;
      const VarlikNo kenar = kenarlar_[donus->second / 2].no;
      ekle(sonuc, kenar,
           fmt::format("#{} kenarı, #{} kapalı kabuğunda başka yüzlerin de buluştuğu #{} köşesinde aynı halkada geri "
                       "dönüyor",
                       kenar, no_, kosesi));
    }
  }

  const VarlikTablosu& tablo_;
  VarlikNo no_;
  std::vector<Kenar> kenarlar_;
  KenarDizini& yerler_;
  mutable std::vector<Uc> ustler_;  // The union of ends into fans; finding a root shortens its path.
  std::vector<DosyaHasari> zincir_hatalari_;
  std::vector<Uc> donusler_;  // The ends at which a loop leaves a vertex by the edge on which it arrived.
  /// A use of an edge in the loop being read: its oriented edge, the end from which it sets out and the one at which
  /// it arrives.
  struct Adim {
    VarlikNo no;
    Uc giris, cikis;
  };
  std::vector<Adim> adimlar_;
};

}  // namespace

std::vector<DosyaHasari> kapanmayan_kabuklar(const VarlikTablosu& tablo) {
  std::vector<DosyaHasari> sonuc;
  const std::vector<VarlikNo> kabuklar = katilarin_kabuklari(tablo);
  if (kabuklar.empty()) return sonuc;
  KenarDizini yerler(tablo);
  for (const VarlikNo no : kabuklar) {
    Kabuk kabuk(tablo, no, yerler);
    if (kabuk.oku()) kabuk.denetle(sonuc);
  }
  return sonuc;
}

}  // namespace morvel::step
