// Laying out mesh packages, and reading them back without trusting their headers.
#include "cad/kernel/kovexcore/mesh/paket.h"

#include <bit>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "cad/kernel/kovexcore/temel.h"

namespace morvel::kovexcore {
namespace {

// Writes a mesh package into a byte vector and reads one back from a byte span. For writing,
// ag_tampon checks the counts, ag_yerlesim settles the header text, and a second walk through
// bolumleri_gez binds typed views to the offsets that the header names. For reading, ag_coz takes
// names, types and offsets from the header alone and checks each range and alignment before
// viewing it. The views on both sides point into the caller's bytes, which must stay in place
// while the views are used.
static_assert(std::endian::native == std::endian::little, "sections are viewed in place");

constexpr std::string_view IMZA = "KVAG";
constexpr int SURUM = 1;
// 4 + 4 = 8, itself a multiple of HIZA. As the header is padded to HIZA too, the first section
// starts aligned.
constexpr std::size_t BASLIK_BASI = IMZA.size() + sizeof(std::uint32_t);
constexpr std::size_t HIZA = 8;

/// An element type's name in the header.
template <class Oge>
constexpr std::string_view TUR_ADI = {};
template <>
constexpr std::string_view TUR_ADI<float> = "f32";
template <>
constexpr std::string_view TUR_ADI<double> = "f64";
template <>
constexpr std::string_view TUR_ADI<std::uint32_t> = "u32";
template <>
constexpr std::string_view TUR_ADI<std::int32_t> = "i32";

// Rounds up to a multiple of HIZA: 13 gives 20 / 8 * 8 = 16, while 0 and 16 stay as they are.
std::size_t hizala(std::size_t boy) { return (boy + HIZA - 1) / HIZA * HIZA; }

/// Calls `isle` with the name, view, element count and offset of each section in turn, the first one being at `bas`.
/// Gives the offset after the last.
template <class Islem>
std::size_t bolumleri_gez(AgBolumleri& bolumler, const AgSayilari& sayilar, std::size_t bas, Islem isle) {
  // Deduces the element type from the view. The visitor gets the offset before it moves on by the
  // padded size: five vertices take 3 * 5 * 4 = 60 bytes, so the next section starts 64 further.
  const auto bolum = [&]<class Oge>(std::string_view ad, std::span<Oge>& gorunum, std::size_t say) {
    isle(ad, gorunum, say, bas);
    bas += hizala(say * sizeof(Oge));
  };
  bolum("konum", bolumler.konum, 3 * sayilar.kose);
  bolum("indeks", bolumler.indeks, 3 * sayilar.ucgen);
  // The extra element holds the closing total, so even a mesh without faces has a last element for
  // ag_tampon to fill.
  bolum("yuzBas", bolumler.yuz_bas, sayilar.yuz + 1);
  bolum("yuzKose", bolumler.yuz_kose, sayilar.yuz + 1);
  bolum("yuzG", bolumler.yuz_g, sayilar.yuz);
  bolum("yuzDuzlem", bolumler.yuz_duzlem, 9 * sayilar.yuz);
  bolum("kenar", bolumler.kenar, 6 * sayilar.parca);
  bolum("kenarBas", bolumler.kenar_bas, sayilar.kenar + 1);
  bolum("kenarG", bolumler.kenar_g, sayilar.kenar);
  bolum("kenarOrta", bolumler.kenar_orta, 3 * sayilar.kenar);
  return bas;
}

struct Yerlesim {
  std::string baslik;  ///< Padded.
  std::size_t toplam = 0;
};

/// The header holds offsets that depend on its own length. It can only grow with them, so repeating settles it.
Yerlesim ag_yerlesim(const AgSayilari& sayilar) {
  // The first pass assumes an empty header, so its offsets are too low. Each further pass uses the
  // size just measured, until the text comes out as long as was assumed.
  for (std::size_t baslik_boyu = 0;;) {
    AgBolumleri bos;
    Json bolumler = Json::array();
    // The view is passed only for its element type; `bos` has no data behind it.
    const auto tanimla = [&]<class Oge>(std::string_view ad, std::span<Oge>, std::size_t say, std::size_t bas) {
      bolumler.push_back({{"ad", ad}, {"tur", TUR_ADI<Oge>}, {"bas", bas}, {"say", say}});
    };
    const std::size_t toplam = bolumleri_gez(bos, sayilar, BASLIK_BASI + baslik_boyu, tanimla);
    std::string baslik = json::write({{"surum", SURUM}, {"bolumler", bolumler}}, json::Layout::kCompact);
    baslik.resize(hizala(baslik.size()), ' ');
    if (baslik.size() == baslik_boyu) return {std::move(baslik), toplam};
    baslik_boyu = baslik.size();
  }
}

// Throws instead of cutting off high bits, since the package stores its counts and positions in 32
// bits.
std::uint32_t u32(std::size_t sayi) {
  if (sayi > std::numeric_limits<std::uint32_t>::max()) throw InvalidValue("Ağ bir pakete sığmayacak kadar büyük");
  return static_cast<std::uint32_t>(sayi);
}

Json baslik_oku(std::string_view paket) {
  std::uint32_t boy = 0;
  if (paket.size() >= BASLIK_BASI) std::memcpy(&boy, paket.data() + IMZA.size(), sizeof boy);
  // A package shorter than the fixed start leaves `boy` at 0, which ends the test before the
  // subtraction could wrap around.
  if (boy == 0 || boy > paket.size() - BASLIK_BASI) throw InvalidValue("Ağ paketinin başlığı eksik");
  return json::parse(paket.substr(BASLIK_BASI, boy));
}

template <class Oge>
std::span<const Oge> gorunum(std::span<const std::byte> veri, const Json& bolum) {
  // A negative number turns into one too large for any package.
  const auto bas = static_cast<std::uint64_t>(json::to_int64(json::at(bolum, "bas")));
  const auto say = static_cast<std::uint64_t>(json::to_int64(json::at(bolum, "say")));
  // The offset is tested first so that the subtraction cannot wrap, and the room is divided
  // because `say * sizeof(Oge)` could overflow. With 100 bytes, an offset of 40 and doubles, 60 /
  // 8 = 7 elements fit and 8 throw.
  if (bas > veri.size() || say > (veri.size() - bas) / sizeof(Oge)) {
    throw InvalidValue("Ağ paketinin bir bölümü paketin dışına taşıyor");
  }
  const std::byte* ilk = veri.data() + bas;
  // This tests the address, not the offset, so the buffer itself must also start on a suitable
  // boundary.
  if (std::bit_cast<std::uintptr_t>(ilk) % alignof(Oge) != 0)
    throw InvalidValue("Ağ paketinin bir bölümü hizalı değil");
  return {reinterpret_cast<const Oge*>(ilk), static_cast<std::size_t>(say)};
}

// The type name picks the alternative of the variant, by the same TUR_ADI that ag_yerlesim writes.
AgDizisi bolum_oku(std::span<const std::byte> veri, const Json& bolum) {
  const std::string tur = json::text(bolum, "tur");
  if (tur == TUR_ADI<float>) return gorunum<float>(veri, bolum);
  if (tur == TUR_ADI<double>) return gorunum<double>(veri, bolum);
  if (tur == TUR_ADI<std::uint32_t>) return gorunum<std::uint32_t>(veri, bolum);
  if (tur == TUR_ADI<std::int32_t>) return gorunum<std::int32_t>(veri, bolum);
  throw InvalidValue("Ağ paketinde bilinmeyen tür: {}", tur);
}

}  // namespace

AgBolumleri ag_tampon(const AgSayilari& sayilar, std::vector<std::byte>& baytlar) {
  // These checks come before the vector is touched, so a mesh that is too large leaves it
  // unchanged. PaketYazici relies on them when it narrows its running positions to 32 bits.
  const std::uint32_t indeks_sayisi = u32(3 * sayilar.ucgen);
  const std::uint32_t kose_sayisi = u32(sayilar.kose);
  const std::uint32_t parca_sayisi = u32(sayilar.parca);

  const Yerlesim yerlesim = ag_yerlesim(sayilar);
  const std::uint32_t baslik_boyu = u32(yerlesim.baslik.size());
  // This may move the vector's storage, so the views are bound only afterwards. It also zeroes the
  // gaps between sections.
  baytlar.assign(yerlesim.toplam, std::byte{0});
  std::memcpy(baytlar.data(), IMZA.data(), IMZA.size());
  std::memcpy(baytlar.data() + IMZA.size(), &baslik_boyu, sizeof baslik_boyu);
  std::memcpy(baytlar.data() + BASLIK_BASI, yerlesim.baslik.data(), baslik_boyu);

  AgBolumleri bolumler;
  const auto bagla = [&]<class Oge>(std::string_view, std::span<Oge>& ogeler, std::size_t say, std::size_t bas) {
    ogeler = {reinterpret_cast<Oge*>(baytlar.data() + bas), say};
  };
  // Starts at the offset on which ag_yerlesim settled, so the views match the header.
  bolumleri_gez(bolumler, sayilar, BASLIK_BASI + baslik_boyu, bagla);
  // PaketYazici writes one entry per face or edge and never reaches these last elements.
  bolumler.yuz_bas.back() = indeks_sayisi;
  bolumler.yuz_kose.back() = kose_sayisi;
  bolumler.kenar_bas.back() = parca_sayisi;
  return bolumler;
}

CozulmusAg ag_coz(std::span<const std::byte> veri) {
  const std::string_view paket(reinterpret_cast<const char*>(veri.data()), veri.size());
  if (!paket.starts_with(IMZA)) throw KovexHata("Ağ paketi tanınmadı");

  const Json baslik = baslik_oku(paket);
  CozulmusAg cozulmus;
  for (const Json& bolum : json::list(baslik, "bolumler")) {
    cozulmus.bolumler.set(json::text(bolum, "ad"), bolum_oku(veri, bolum));
  }
  return cozulmus;
}

}  // namespace morvel::kovexcore
