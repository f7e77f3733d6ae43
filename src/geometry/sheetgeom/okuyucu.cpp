// The entity accessor: references, points and placements of single entities.
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "base/error.h"
#include "base/text.h"
#include "geometry/sheetgeom/brep.h"
#include "geometry/sheetgeom/vektor.h"
#include "intake/step/okuma.h"
#include "intake/step/parametre.h"

namespace morvel::sheetgeom {
namespace {

/// Enough to tell the user where to look; a file damaged all over says so by the count.
constexpr std::size_t EN_COK_NEDEN = 6;

/// Beyond a thousand kilometres a double no longer holds a point to a millionth of a millimetre, and the volume that
/// faces placed there enclose is noise. No part is drawn so far from its origin, so such a number is damage.
constexpr double EN_BUYUK_KOORDINAT_MM = 1e9;

/// The references read here are kept in pieces of this many, or of a record's own where it has more.
constexpr std::size_t REF_PARCASI = 4096;

/// Where the list of a record without references points, so that it is told from one not yet read.
constexpr VarlikNo REFSIZ = 0;

}  // namespace

Okuyucu::Okuyucu(const step::VarlikTablosu& v) : v_(v), tolerans_mm_(step::birimler(v).tolerans_mm()) {}

void Kusurlar::ekle(std::string neden, bool hasar_mi) {
  hasar |= hasar_mi;
  if (std::ranges::find(nedenler, neden) != nedenler.end()) return;
  if (nedenler.size() < EN_COK_NEDEN) {
    nedenler.push_back(std::move(neden));
  } else {
    ++fazla;
  }
}

void Kusurlar::ekle(const Kusurlar& diger) {
  for (const std::string& neden : diger.nedenler) ekle(neden, false);
  hasar |= diger.hasar;
  fazla += diger.fazla;
}

std::string kusur_metni(const Kusurlar& kusurlar) {
  std::string metin = fmt::format("{}", fmt::join(kusurlar.nedenler, "; "));
  if (kusurlar.fazla > 0) metin += fmt::format("; ve {} kusur daha", kusurlar.fazla);
  return metin;
}

const step::Varlik* Okuyucu::varlik(VarlikNo no) const { return bakis(no, v_.bul(no)); }

const step::Varlik* Okuyucu::bakis(VarlikNo no, const step::Varlik* bulunan) const {
  // Most records are reached many times, and one that noted nothing when it was first looked at never will.
  if (bulunan) {
    const auto sira = static_cast<std::size_t>(bulunan - &*v_.begin());
    if (sira < saglamlar_.size() && saglamlar_[sira]) return bulunan;
  }
  return ilk_bakis(no, bulunan);
}

const step::Varlik* Okuyucu::ilk_bakis(VarlikNo no, const step::Varlik* bulunan) const {
  const std::size_t onceki_not = not_sayisi_;
  if (const step::Hasar* kayit_hasari = v_.hasar(no)) {
    hasar(fmt::format("#{}: {}", no, kayit_hasari->neden));
  } else if (!bulunan) {
    hasar(fmt::format("#{} kaydı dosyada yok", no));
  } else if (bulunan->tip != "CARTESIAN_POINT" && bulunan->tip != "DIRECTION") {  // Points: where they are read.
    bicimi_denetle(*bulunan);
  }
  if (bulunan && not_sayisi_ == onceki_not) {
    if (saglamlar_.empty()) saglamlar_.resize(v_.size());
    saglamlar_[static_cast<std::size_t>(bulunan - &*v_.begin())] = true;
  }
  return bulunan;
}

void Okuyucu::bicimi_denetle(const step::Varlik& varlik) const {
  // A damaged record is looked at again by every solid that reaches it, so that each of them notes it.
  if (!v_.bicime_uyuyor(varlik))
    hasar(fmt::format("#{} {} kaydının nitelikleri türüne uymuyor", varlik.no, varlik.tip));
}

std::string_view Okuyucu::tip(VarlikNo no) const {
  const step::Varlik* bulunan = varlik(no);
  return bulunan ? bulunan->tip : std::string_view{};
}

std::string_view Okuyucu::param(VarlikNo no) const {
  const step::Varlik* bulunan = varlik(no);
  return bulunan ? bulunan->param : std::string_view{};
}

// The references of most records are found by the thread beside the reader before it reaches them. Those that it
// has not reached yet are read here once, as most records are asked for theirs by several readers of a solid.

std::span<const VarlikNo> Okuyucu::kayit_refleri(const step::Varlik& varlik) const {
  const auto sira = static_cast<std::size_t>(&varlik - &*v_.begin());
  if (sira < okunan_refler_.size() && okunan_refler_[sira].data()) return okunan_refler_[sira];
  if (const auto hazir = v_.bulunan_refler(varlik)) return *hazir;
  if (okunan_refler_.empty()) okunan_refler_.resize(v_.size());
  std::span<const VarlikNo>& okunan = okunan_refler_[sira];
  const std::size_t adet = step::refleri_al(varlik.param, ref_yeri_);
  if (adet > ref_yeri_.size()) {
    // No fewer than the record's own, which are bounded by the length of its text.
    const std::size_t boy = std::max(REF_PARCASI, adet);
    ref_parcalari_.push_back(std::make_unique_for_overwrite<VarlikNo[]>(boy));
    ref_yeri_ = {ref_parcalari_.back().get(), boy};
    step::refleri_al(varlik.param, ref_yeri_);
  }
  okunan = adet == 0 ? std::span<const VarlikNo>(&REFSIZ, 0) : std::span<const VarlikNo>(ref_yeri_.data(), adet);
  ref_yeri_ = ref_yeri_.subspan(adet);
  return okunan;
}

std::span<const VarlikNo> Okuyucu::refs(VarlikNo no) const {
  const step::Varlik* bulunan = varlik(no);
  if (!bulunan) return {};
  return kayit_refleri(*bulunan);
}

std::size_t Okuyucu::ilk_refler(VarlikNo no, std::span<VarlikNo> hedef) const {
  const std::span<const VarlikNo> refler = refs(no);
  std::copy_n(refler.begin(), std::min(refler.size(), hedef.size()), hedef.begin());
  return refler.size();
}

std::vector<VarlikNo> Okuyucu::refs(VarlikNo no, std::string_view istenen_tip) const {
  const std::span<const VarlikNo> hepsi = refs(no);
  std::vector<VarlikNo> sonuc(hepsi.begin(), hepsi.end());
  std::erase_if(sonuc, [&](VarlikNo ref) { return tip(ref) != istenen_tip; });
  return sonuc;
}

VarlikNo Okuyucu::dolu(VarlikNo no, std::optional<VarlikNo> ref) const {
  if (!ref) throw InvalidValue("STEP dosyası bozuk: #{} {} kaydında başvuru yok", no, tip(no));
  return *ref;
}

std::optional<VarlikNo> Okuyucu::uctaki_ref(VarlikNo no, bool son) const {
  const std::span<const VarlikNo> refler = refs(no);
  if (refler.empty()) return std::nullopt;
  return son ? refler.back() : refler.front();
}

VarlikNo Okuyucu::ilk_ref(VarlikNo no) const { return dolu(no, uctaki_ref(no, false)); }

VarlikNo Okuyucu::son_ref(VarlikNo no) const { return dolu(no, uctaki_ref(no, true)); }

bool Okuyucu::ters(VarlikNo no) const {
  // Most senses are asked for by several readers of a solid; one that was read without a note reads the same again.
  const step::Varlik* kayit = v_.bul(no);
  const std::size_t sira = kayit ? static_cast<std::size_t>(kayit - &*v_.begin()) : 0;
  if (kayit && sira < yonler_.size() && yonler_[sira] != YON_OKUNMADI) return yonler_[sira] == YON_TERS;
  const std::size_t onceki_not = not_sayisi_;
  const bool sonuc = yonu_oku(no);
  if (kayit && not_sayisi_ == onceki_not) {
    if (yonler_.empty()) yonler_.resize(v_.size(), YON_OKUNMADI);
    yonler_[sira] = sonuc ? YON_TERS : YON_DUZ;
  }
  return sonuc;
}

bool Okuyucu::yonu_oku(VarlikNo no) const {
  // The sense is the last attribute wherever it is asked for, and holds no comma.
  const std::string_view metin = param(no);
  const std::size_t virgul = metin.rfind(',');
  std::string_view son = virgul == std::string_view::npos ? metin : metin.substr(virgul + 1);
  // Nearly always set off by plain spaces alone, so that no other kind of space need be looked for.
  son.remove_prefix(std::min(son.find_first_not_of(' '), son.size()));
  son.remove_suffix(son.size() - (son.find_last_not_of(' ') + 1));
  const std::string_view yon = son == ".T." || son == ".F." ? son : text::trim_view(son);
  if (yon != ".T." && yon != ".F.") hasar(fmt::format("#{} kaydının yönü okunamadı: {}", no, yon));
  return yon == ".F.";
}

double Okuyucu::son_sayi(VarlikNo no, double varsayilan) const {
  std::array<double, 1> ilk{};
  return step::sayilari_al(step::son_nitelik(param(no)), ilk) == 0 ? varsayilan : ilk[0];
}

Vec3 Okuyucu::nokta(VarlikNo no) const {
  // By the record's place in the table, as most records are points.
  const step::Varlik* kayit = v_.bul(no);
  const std::size_t sira = kayit ? static_cast<std::size_t>(kayit - &*v_.begin()) : 0;
  if (kayit && sira < noktalar_.size() && noktalar_[sira]) return *noktalar_[sira];
  const step::Varlik* okunan = bakis(no, kayit);
  if (!okunan) return {};
  if (okunan->tip != "CARTESIAN_POINT" && okunan->tip != "DIRECTION")
    hasar(fmt::format("#{} nokta değil, {}", no, okunan->tip));
  // Points are most of a file, so their attributes and numbers are read without lists of their own, and nearly all
  // of them, written plainly, in one walk.
  std::array<double, 3> koordinatlar{};
  if (const std::optional<std::array<double, 3>> sade = v_.sade_nokta_degerleri(*okunan)) {
    koordinatlar = *sade;
  } else if (const std::optional<step::SadeNokta> sade = step::sade_nokta(okunan->param)) {
    for (std::size_t i = 0; i < sade->adet; ++i) koordinatlar[i] = step::sayi_degeri(sade->sayilar[i]);
  } else {
    std::array<std::string_view, 2> nitelikler;
    const std::size_t nitelik_sayisi = step::nitelikleri_al(okunan->param, nitelikler);
    const bool listeli = nitelik_sayisi > 1 && nitelikler[1].starts_with('(');
    if (nitelik_sayisi != 2 || !listeli)
      hasar(fmt::format("#{} {} kaydının nitelikleri türüne uymuyor", no, okunan->tip));
    const std::size_t koordinat_sayisi = listeli ? step::sayilari_al(nitelikler[1], koordinatlar) : 0;
    // No point has more than three: one that has took another record's numbers.
    if (koordinat_sayisi > 3) hasar(fmt::format("#{} noktasında {} koordinat var", no, koordinat_sayisi));
  }
  if (std::ranges::any_of(koordinatlar, [](double x) { return std::abs(x) > EN_BUYUK_KOORDINAT_MM; }))
    hasar(fmt::format("#{} noktası hesaplanamayacak kadar uzakta", no));
  const Vec3 p{koordinatlar[0], koordinatlar[1], koordinatlar[2]};
  // A damaged point is read again by every solid that uses it, so that each of them notes it.
  if (!v_.hasar(no)) {
    if (noktalar_.empty()) noktalar_.resize(v_.size());
    noktalar_[sira] = p;
  }
  return p;
}

Cerceve Okuyucu::eksen(VarlikNo no) const {
  if (const auto bilinen = eksenler_.find(no); bilinen != eksenler_.end()) return bilinen->second;
  // The name, the point and the two directions.
  std::array<std::string_view, 4> nitelikler;
  const std::size_t nitelik_sayisi = step::nitelikleri_al(param(no), nitelikler);
  const auto vektor = [&](std::size_t sira) -> std::optional<Vec3> {
    if (sira >= std::min(nitelik_sayisi, nitelikler.size())) return std::nullopt;
    const std::optional<VarlikNo> ref = step::ilk_ref(nitelikler[sira]);
    return ref ? std::optional(nokta(*ref)) : std::nullopt;
  };
  const std::optional<Vec3> konum = vektor(1);
  if (!konum) hasar(fmt::format("#{} yerleşiminin noktası yok", no));
  const Vec3 yazilan_z = vektor(2).value_or(Vec3{0, 0, 1});
  const Vec3 z = birim(yazilan_z);
  const Vec3 x = birim(dik_bilesen(vektor(3).value_or(dik(yazilan_z)), z));
  constexpr double EN_KISA_YON = 1e-9;
  return eksenler_[no] = Cerceve{.konum = konum.value_or(Vec3{}), .z = z, .x = x.length() < EN_KISA_YON ? dik(z) : x};
}

Vec3 Okuyucu::tepe(VarlikNo no) const {
  const std::optional<VarlikNo> ref = uctaki_ref(no, false);
  if (!ref) {
    if (v_.bul(no)) hasar(fmt::format("#{} köşesinin noktası yok", no));
    return {};
  }
  return nokta(*ref);
}

std::span<const VarlikNo> Okuyucu::sinirlar(VarlikNo yuz) const {
  // Every reader of a face asks for them; a reading that noted nothing would note nothing again.
  if (const auto bilinen = sinirlar_.find(yuz); bilinen != sinirlar_.end()) return bilinen->second;
  const std::size_t onceki_not = not_sayisi_;
  const std::span<const VarlikNo> refler = refs(yuz);
  std::vector<VarlikNo> sonuc(refler.begin(), refler.end());
  if (!sonuc.empty()) sonuc.pop_back();  // The surface.
  std::erase_if(sonuc, [&](VarlikNo ref) {
    const std::string_view ref_tipi = tip(ref);
    if (ref_tipi == "FACE_OUTER_BOUND" || ref_tipi == "FACE_BOUND") return false;
    if (!ref_tipi.empty()) kusur(fmt::format("#{} yüzünde sınır yerine {} var", yuz, tip_adi(ref_tipi)));
    return true;
  });
  if (not_sayisi_ == onceki_not) return sinirlar_.emplace(yuz, std::move(sonuc)).first->second;
  return notlu_sinirlar_.emplace_back(std::move(sonuc));
}

std::span<const VarlikNo> sinirlar(const Okuyucu& ok, VarlikNo yuz) { return ok.sinirlar(yuz); }

std::vector<VarlikNo> kati_yuzleri(const Okuyucu& ok, VarlikNo kati) {
  const std::span<const VarlikNo> refler = ok.refs(ok.ilk_ref(kati));
  std::vector<VarlikNo> sonuc(refler.begin(), refler.end());
  std::erase_if(sonuc, [&](VarlikNo ref) {
    const std::string_view tip = ok.tip(ref);
    if (tip == "ADVANCED_FACE") return false;
    if (!tip.empty()) ok.kusur(fmt::format("#{} kabuğunda okunmayan yüz: {}", kati, tip_adi(tip)));
    return true;
  });
  return sonuc;
}

std::string tip_adi(std::string_view tip) {
  if (tip.find('(') == std::string_view::npos) return std::string(tip);
  return fmt::format("({})", fmt::join(step::kisim_adlari(tip), " "));
}

}  // namespace morvel::sheetgeom
