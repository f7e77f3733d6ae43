// Builds the entity table. One pass splits the text into statements and closes each up in place, without its line
// breaks and comments, so that a parameter text is a plain view and a file costs little more than its own size.
#include "intake/step/varliklar.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/cache.h"
#include "base/encoding.h"
#include "base/file_stamp.h"
#include "intake/step/hatirlanan.h"
#include "intake/step/parametre.h"
#include "intake/step/tarama.h"

namespace morvel::step {
namespace {

using namespace tarama;

/// The position behind the comment or the string that opens at `yer`, read as the exchange structure writes them; the
/// end of the text where it stays open.
std::size_t yorum_ya_da_dize_sonu(std::string_view metin, std::size_t yer) {
  if (metin[yer] == '/') {
    const std::size_t kapanis = metin.find("*/", yer + 2);
    return kapanis == std::string_view::npos ? metin.size() : kapanis + 2;
  }
  for (std::size_t i = yer + 1; (i = metin.find('\'', i)) != std::string_view::npos; i += 2) {
    if (i + 1 == metin.size() || metin[i + 1] != '\'') return i + 1;
  }
  return metin.size();
}

/// Where the instances begin: behind the statement "DATA", with or without the parameters that a section of its own
/// names ("DATA('main',('AUTOMOTIVE_DESIGN'));"), read by the grammar, so that comments and strings of the header,
/// which may hold "DATA;" as well, are passed over. A text without one is taken whole.
std::size_t govde_basi(std::string_view metin) {
  constexpr std::string_view ANAHTAR = "DATA";
  bool deyim_basi = true;  // Whether the next token begins a statement.
  bool veri_deyimi = false;
  for (std::size_t i = 0; i < metin.size(); ++i) {
    const char c = metin[i];
    if (c == '\'' || (c == '/' && i + 1 < metin.size() && metin[i + 1] == '*')) {
      i = yorum_ya_da_dize_sonu(metin, i) - 1;
      deyim_basi = deyim_basi && c == '/';
    } else if (c == ';') {
      if (veri_deyimi) return i + 1;
      deyim_basi = true;
    } else if (!bosluk(c) && deyim_basi) {
      deyim_basi = false;
      const std::size_t son = i + ANAHTAR.size();
      veri_deyimi = metin.substr(i).starts_with(ANAHTAR) &&
                    (son == metin.size() ||
                     !(buyuk_harf(metin[son]) || rakam(metin[son]) || metin[son] == '_' || metin[son] == '-'));
    }
  }
  return 0;
}

/// Whether the text goes on with a line break and "#n=".
bool yeni_satirda_varlik_var(std::string_view metin) {
  return al(metin, bosluk).find('\n') != std::string_view::npos && gec(metin, '#') && numara_al(metin) &&
         gec(metin, '=');
}

/// One statement: its text, where it began in the file's text, and whether its text holds a byte that kuskulu finds.
struct Deyim {
  std::string_view metin;
  std::size_t konum = 0;
  bool kuskulu = false;
};

/// A byte that may have no place in a STEP file (yersiz_bayt), wherever it stands.
constexpr bool kuskulu(char c) { return yersiz_bayt(c, /*dizede=*/false); }

/// How many "=" a text holds, which is about how many instances it holds. Where the processor tests sixteen bytes at
/// once, they are counted in blocks of four such tests.
std::size_t esittir_sayisi(std::string_view metin) {
  std::size_t adet = 0;
  const char* c = metin.data();
  const char* const son = c + metin.size();
#if defined(__SSE2__)
  constexpr std::ptrdiff_t TEST = 16;
  constexpr std::ptrdiff_t BLOK = 4 * TEST;
  constexpr int TUR = 255 / 4;  // A byte of the count holds 255, and a block adds up to four to it.
  const __m128i esittir = _mm_set1_epi8('=');
  const auto say = [&](__m128i sayac, const char* yer) {
    const __m128i blok = _mm_loadu_si128(reinterpret_cast<const __m128i*>(yer));
    return _mm_sub_epi8(sayac, _mm_cmpeq_epi8(blok, esittir));
  };
  while (son - c >= BLOK) {
    __m128i sayac = _mm_setzero_si128();
    for (int tur = 0; tur < TUR && son - c >= BLOK; ++tur, c += BLOK)
      sayac = say(say(say(say(sayac, c), c + TEST), c + 2 * TEST), c + 3 * TEST);
    const __m128i toplam = _mm_sad_epu8(sayac, _mm_setzero_si128());
    adet +=
        static_cast<std::size_t>(_mm_cvtsi128_si32(toplam)) + static_cast<std::size_t>(_mm_extract_epi16(toplam, 4));
  }
#endif
  return adet + static_cast<std::size_t>(std::count(c, son, '='));
}

/// Hands out the statements of a text one by one, overwriting the text as it goes.
class DeyimAyirici {
 public:
  DeyimAyirici(std::string& metin, std::size_t bas)
      : bas_(metin.data()), okunan_(metin.data() + bas), son_(metin.data() + metin.size()) {}

  bool bitti() const { return okunan_ == son_; }

  /// The text up to the next semicolon outside strings and comments.
  Deyim sonraki() {
    while (!bitti() && bosluk(*okunan_)) ++okunan_;
    char* const bas = okunan_;
    char* yazilan = bas;
    bool dizede = false;
    bool kuskulu_bayt = false;
    while (!bitti()) {
      yazilan = duz_kismi_al(yazilan);
      if (bitti()) break;
      const char c = *okunan_++;
      if (c == '\n' || c == '\r') continue;
      // An apostrophe that its writer forgot to double must cost one instance, not the rest of the file.
      if (c == ';' && (!dizede || yeni_satirda_varlik_var(kalan()))) break;
      if (c == '/' && !dizede && yorumu_atla()) continue;
      dizede ^= c == '\'';
      kuskulu_bayt |= kuskulu(c);
      *yazilan++ = c;
    }
    return {{bas, yazilan}, static_cast<std::size_t>(bas - bas_), kuskulu_bayt};
  }

 private:
  std::string_view kalan() const { return {okunan_, son_}; }

  /// Moves the bytes up to the next one that the loop must look at down to `yazilan`, and returns the end of what was
  /// moved. Most of a record is such a run, and it moves only behind a line break or a comment that was left out.
  char* duz_kismi_al(char* yazilan) {
    const char* const bas = okunan_;
    okunan_ = ozel_bayta(okunan_);
    const auto boy = static_cast<std::size_t>(okunan_ - bas);
    if (yazilan != bas) std::memmove(yazilan, bas, boy);
    return yazilan + boy;
  }

  /// The first byte from `bas` on that OZELLER holds, or the end. Where the processor tests sixteen bytes at once, a
  /// run is passed over in blocks of them, and the place of the byte read from the block's mask; a block stops at a
  /// tab as well. A record stops a few times in one block (at the apostrophes of its name, at its end and the next
  /// one's start), so the last block's mask is kept and asked first: the text from the reading place on is never
  /// written, so it still holds.
  char* ozel_bayta(char* bas) {
#if defined(__SSE2__)
    if (const auto yer = static_cast<std::size_t>(bas - blok_); yer < BLOK) {
      if (const unsigned kalan = maske_ >> yer; kalan != 0) return bas + std::countr_zero(kalan);
      bas = blok_ + BLOK;
    }
    static_assert(('\'' | 0x08) == '/');
    const __m128i noktali_virgul = _mm_set1_epi8(';');
    const __m128i egik = _mm_set1_epi8('/');
    const __m128i kesmeden_egige = _mm_set1_epi8(0x08);
    const __m128i bir = _mm_set1_epi8(1);
    const __m128i boslugun_ustu = _mm_set1_epi8(' ' + 1);
    for (; son_ - bas >= BLOK; bas += BLOK) {
      const __m128i blok = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bas));
      // One up and compared as signed bytes, the control characters and line ends stand below a space with 0x7F and
      // those beyond ASCII. A tab stops the run too, and the loop copies it.
      const __m128i alti = _mm_cmplt_epi8(_mm_add_epi8(blok, bir), boslugun_ustu);
      // With the bit of 8 set, an apostrophe and a slash both read as a slash, and no other byte does.
      const __m128i isaret = _mm_cmpeq_epi8(_mm_or_si128(blok, kesmeden_egige), egik);
      const __m128i ozel = _mm_or_si128(_mm_or_si128(alti, isaret), _mm_cmpeq_epi8(blok, noktali_virgul));
      if (const auto maske = static_cast<unsigned>(_mm_movemask_epi8(ozel)); maske != 0) {
        blok_ = bas;
        maske_ = maske;
        return bas + std::countr_zero(maske);
      }
    }
#endif
    while (bas != son_ && !OZELLER[static_cast<unsigned char>(*bas)]) ++bas;
    return bas;
  }

  /// A line end, the end of a statement, what may open a comment, the apostrophe of a string, and a byte that may
  /// have no place in the file, looked up by byte.
  static constexpr std::array<bool, 256> OZELLER = [] {
    std::array<bool, 256> ozeller{};
    for (const char c : {'\n', '\r', ';', '/', '\''}) ozeller[static_cast<unsigned char>(c)] = true;
    for (int c = 0; c < 256; ++c) ozeller[c] = ozeller[c] || kuskulu(static_cast<char>(c));
    return ozeller;
  }();

  /// Called behind a slash: skips the comment that it opens, if it opens one.
  bool yorumu_atla() {
    if (!kalan().starts_with('*')) return false;
    const std::size_t kapanis = kalan().find("*/", 1);
    if (kapanis == std::string_view::npos && !acik_yorum_) acik_yorum_ = static_cast<std::size_t>(okunan_ - 1 - bas_);
    okunan_ = kapanis == std::string_view::npos ? son_ : okunan_ + kapanis + 2;
    return true;
  }

 public:
  /// Where a comment opens that no "*/" closes: it takes the rest of the text, which is then lost.
  std::optional<std::size_t> acik_yorum() const { return acik_yorum_; }

 private:
  std::optional<std::size_t> acik_yorum_;

  static constexpr std::ptrdiff_t BLOK = 16;

  const char* bas_;
  char* okunan_;
  char* son_;
  // The last block that ozel_bayta tested, and where in it the bytes of OZELLER are. Before the first, the end
  // stands for one, which is where a search that begins there stops.
  char* blok_ = son_;
  unsigned maske_ = 1;
};

/// The letters of a type name, looked up by byte.
constexpr std::array<bool, 256> TIP_HARFI = [] {
  std::array<bool, 256> harfler{};
  for (int c = 0; c < 256; ++c)
    harfler[c] = buyuk_harf(static_cast<char>(c)) || rakam(static_cast<char>(c)) || c == '_';
  return harfler;
}();

/// Passes over the letters of a type name from `c` on, up to `son` at the latest. Where the processor tests sixteen
/// bytes at once, in blocks of them: most names are longer than a few letters.
const char* tip_harflerinden_sonra(const char* c, const char* son) {
#if defined(__SSE2__)
  constexpr std::ptrdiff_t BLOK = 16;
  // Moved so that the letters, and then the digits, are the least of the signed bytes, and one comparison tells each.
  const __m128i harf_kaydir = _mm_set1_epi8(static_cast<char>(0x80 - 'A'));
  const __m128i harften_sonra = _mm_set1_epi8(static_cast<char>(-128 + 26));
  const __m128i rakam_kaydir = _mm_set1_epi8(static_cast<char>(0x80 - '0'));
  const __m128i rakamdan_sonra = _mm_set1_epi8(static_cast<char>(-128 + 10));
  const __m128i alt_cizgi = _mm_set1_epi8('_');
  for (; son - c >= BLOK; c += BLOK) {
    const __m128i blok = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
    const __m128i harf = _mm_cmplt_epi8(_mm_add_epi8(blok, harf_kaydir), harften_sonra);
    const __m128i rakam_ = _mm_cmplt_epi8(_mm_add_epi8(blok, rakam_kaydir), rakamdan_sonra);
    const __m128i tipte = _mm_or_si128(_mm_or_si128(harf, rakam_), _mm_cmpeq_epi8(blok, alt_cizgi));
    if (const auto maske = static_cast<unsigned>(_mm_movemask_epi8(tipte)); maske != 0xFFFFU)
      return c + std::countr_one(maske);
  }
#endif
  while (c != son && TIP_HARFI[static_cast<unsigned char>(*c)]) ++c;
  return c;
}

/// Reads a statement of the form "#n = TYPE ( ... )", or "#n = ( A(...) B(...) )" for a complex instance.
std::optional<Varlik> varlik_coz(std::string_view deyim) {
  if (!gec(deyim, '#')) return std::nullopt;
  const std::optional<VarlikNo> no = numara_al(deyim);
  if (!no || !gec(deyim, '=')) return std::nullopt;
  deyim = kirp(deyim);
  if (deyim.starts_with('(')) {
    if (!deyim.ends_with(')')) return std::nullopt;
    const std::string_view liste = kirp(deyim.substr(1, deyim.size() - 2));
    if (liste.empty() || !buyuk_harf(liste.front())) return std::nullopt;
    return Varlik{*no, liste, liste};
  }
  const std::string_view tip(
      deyim.data(),
      static_cast<std::size_t>(tip_harflerinden_sonra(deyim.data(), deyim.data() + deyim.size()) - deyim.data()));
  deyim.remove_prefix(tip.size());
  if (tip.empty() || !gec(deyim, '(') || !deyim.ends_with(')')) return std::nullopt;
  deyim.remove_suffix(1);
  return Varlik{*no, tip, deyim};
}

/// The number of a record that does not parse, where it begins as one behind whatever damage stands before it.
std::optional<VarlikNo> numarasi(std::string_view deyim) {
  deyim.remove_prefix(std::min(deyim.find('#'), deyim.size()));
  if (!gec(deyim, '#')) return std::nullopt;
  const std::optional<VarlikNo> no = numara_al(deyim);
  return no && gec(deyim, '=') ? no : std::nullopt;
}

/// The keywords that close the data section or open another one.
bool bolum_siniri(std::string_view deyim) {
  return deyim == "ENDSEC" || deyim == "DATA" || (deyim.starts_with("DATA") && kirp(deyim.substr(4)).starts_with('('));
}

/// Writers number their instances from 1 with few gaps, so that an index by number is about as long as the table. A
/// file whose numbers are sparse keeps the search, so that no number in it chooses the size of an index.
constexpr bool yogun(VarlikNo en_buyuk, std::size_t adet) {
  constexpr std::size_t BOSLUK_PAYI = 1024;
  return en_buyuk < 2 * adet + BOSLUK_PAYI;
}

constexpr std::string_view DOSYA_SONU = "END-ISO-10303-21";
constexpr std::string_view OKUNAMAYAN = "okunamayan kayıt";
constexpr std::string_view KAPANMAYAN_YORUM = "kapanmayan bir yorum, dosyanın geri kalanını içine alıyor";

}  // namespace

VarlikTablosu::VarlikTablosu(std::string metin) : metin_(std::make_unique<std::string>(std::move(metin))) {
  // Growing the list step by step would for a moment hold it twice.
  const std::size_t bas = veri_basi_ = govde_basi(*metin_);
  // The kernel ends a line of the header at a NUL as well, and reads on as if nothing were lost.
  const std::string_view baslik = std::string_view(*metin_).substr(0, bas);
  if (const auto yer = std::ranges::find_if(baslik, denetim_karakteri); yer != baslik.end())
    hasarlar_.push_back({.konum = static_cast<std::size_t>(yer - baslik.begin()), .neden = YERSIZ_BAYT});
  constexpr std::size_t EN_KISA_VARLIK = std::string_view("#1=A();").size();
  varliklar_.reserve(std::min<std::size_t>(esittir_sayisi(std::string_view(*metin_).substr(bas)),
                                           metin_->size() / EN_KISA_VARLIK + 1));

  DeyimAyirici ayirici(*metin_, bas);
  while (!ayirici.bitti()) {
    const Deyim deyim = ayirici.sonraki();
    // Nearly every statement is a record, and one that begins with its number is no keyword. A comment before a
    // keyword leaves the white space that followed it.
    if (!deyim.metin.starts_with('#')) {
      const std::string_view govde = kirp(deyim.metin);
      if (govde.empty() || bolum_siniri(govde)) continue;
      if (govde == DOSYA_SONU) {
        sonu_var_ = true;
        break;
      }
    }
    const std::optional<Varlik> varlik = varlik_coz(deyim.metin);
    if (varlik) varliklar_.push_back(*varlik);
    const bool yersiz = deyim.kuskulu && ilk_yersiz_bayt(deyim.metin) != nullptr;
    if (!varlik || yersiz) {
      hasarlar_.push_back({.konum = deyim.konum,
                           .no = varlik ? std::optional(varlik->no) : numarasi(deyim.metin),
                           .neden = yersiz ? YERSIZ_BAYT : OKUNAMAYAN});
    }
  }
  if (const std::optional<std::size_t> yorum = ayirici.acik_yorum())
    hasarlar_.push_back({.konum = *yorum, .neden = KAPANMAYAN_YORUM});
  dizinle();
  tekrarlari_birlestir();
  hasarlari_dizinle();
  dogrudan_dizinle();
  hatirlanan_ = std::make_unique<Hatirlanan>(varliklar_.size());
}

void VarlikTablosu::dogrudan_dizinle() {
  if (dizin_.empty()) return;
  const VarlikNo en_buyuk = varliklar_[dizin_.back()].no;
  if (!yogun(en_buyuk, varliklar_.size())) return;
  dogrudan_.assign(static_cast<std::size_t>(en_buyuk) + 1, YOK);
  for (std::uint32_t i = 0; i < varliklar_.size(); ++i) dogrudan_[varliklar_[i].no] = i;
}

void VarlikTablosu::dizinle() {
  dizin_.resize(varliklar_.size());
  std::iota(dizin_.begin(), dizin_.end(), 0U);
  if (std::ranges::is_sorted(varliklar_, {}, &Varlik::no)) return;
  const VarlikNo en_buyuk = std::ranges::max(varliklar_, {}, &Varlik::no).no;
  if (!yogun(en_buyuk, varliklar_.size())) {
    std::ranges::stable_sort(dizin_, {}, [this](std::uint32_t yer) { return varliklar_[yer].no; });
    return;
  }
  // Dense numbers are sorted by counting: the records of each number go to its place in file order, as a stable
  // sort puts them.
  std::vector<std::uint32_t> yerler(static_cast<std::size_t>(en_buyuk) + 2, 0);
  for (const Varlik& varlik : varliklar_) ++yerler[varlik.no + 1];
  std::partial_sum(yerler.begin(), yerler.end(), yerler.begin());
  for (std::uint32_t i = 0; i < varliklar_.size(); ++i) dizin_[yerler[varliklar_[i].no]++] = i;
}

void VarlikTablosu::tekrarlari_birlestir() {
  // Equal numbers are neighbours in the index, in file order; walking backwards hands the last one to the first.
  for (std::size_t i = dizin_.size(); i-- > 1;) {
    Varlik& onceki = varliklar_[dizin_[i - 1]];
    Varlik& sonraki = varliklar_[dizin_[i]];
    if (onceki.no != sonraki.no) continue;
    // Offsets into the text tell where each record began.
    hasarlar_.push_back({.konum = static_cast<std::size_t>(onceki.tip.data() - metin_->data()),
                         .no = onceki.no,
                         .neden = IKINCI_KEZ_VERILMIS});
    onceki = std::exchange(sonraki, Varlik{});
  }
  if (std::erase_if(varliklar_, [](const Varlik& varlik) { return varlik.tip.empty(); }) > 0) dizinle();
}

void VarlikTablosu::hasarlari_dizinle() {
  std::ranges::stable_sort(hasarlar_, {}, &Hasar::konum);
  for (std::uint32_t i = 0; i < hasarlar_.size(); ++i) {
    if (hasarlar_[i].no) hasar_dizini_.push_back(i);
  }
  std::ranges::stable_sort(hasar_dizini_, {}, [this](std::uint32_t i) { return *hasarlar_[i].no; });
}

const Hasar* VarlikTablosu::hasar(VarlikNo no) const {
  if (hasar_dizini_.empty()) return nullptr;
  const auto yer =
      std::ranges::lower_bound(hasar_dizini_, no, {}, [this](std::uint32_t i) { return *hasarlar_[i].no; });
  return yer != hasar_dizini_.end() && hasarlar_[*yer].no == no ? &hasarlar_[*yer] : nullptr;
}

const Varlik* VarlikTablosu::ara(VarlikNo no) const {
  const auto yer = std::ranges::lower_bound(dizin_, no, {}, [this](std::uint32_t i) { return varliklar_[i].no; });
  return yer != dizin_.end() && varliklar_[*yer].no == no ? &varliklar_[*yer] : nullptr;
}

std::string_view VarlikTablosu::tip(VarlikNo no) const {
  const Varlik* varlik = bul(no);
  return varlik ? varlik->tip : std::string_view{};
}

std::string_view VarlikTablosu::param(VarlikNo no) const {
  const Varlik* varlik = bul(no);
  return varlik ? varlik->param : std::string_view{};
}

VarlikTablosu varliklar(std::string metin) { return VarlikTablosu(std::move(metin)); }

std::shared_ptr<const VarlikTablosu> varliklar_oku(const std::filesystem::path& dosya) {
  static Cache<std::string, std::shared_ptr<const VarlikTablosu>> son_okunan(1);
  ContentRead okunan = read_content(dosya);
  return son_okunan.get_or_compute(okunan.digest, [&] {
    std::string& metin = okunan.bytes;
    if (!text::is_valid_utf8(metin)) metin = text::decode(metin, text::Charset::kUtf8, text::OnError::kReplace);
    return std::make_shared<const VarlikTablosu>(std::move(metin));
  });
}

}  // namespace morvel::step
