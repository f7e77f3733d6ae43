// Builds the entity table. One pass splits the text into statements and closes each up in place, without its line
// breaks and comments, so that a parameter text is a plain view and a file costs little more than its own size.
#include "okuyucu/step/varliklar.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "base/cache.h"
#include "base/encoding.h"
#include "base/file_stamp.h"
#include "base/os/files.h"
#include "okuyucu/step/tarama.h"

namespace morvel::step {
namespace {

using namespace tarama;

/// Where the instances begin: after the first "DATA;" that is a statement of its own, not the end of a header text.
std::size_t govde_basi(std::string_view metin) {
  constexpr std::string_view ISARET = "DATA;";
  for (auto yer = metin.find(ISARET); yer != std::string_view::npos; yer = metin.find(ISARET, yer + 1)) {
    const std::string_view onceki = kirp(metin.substr(0, yer));
    if (onceki.empty() || onceki.ends_with(';') || onceki.ends_with("*/")) return yer + ISARET.size();
  }
  return 0;
}

/// Whether the text goes on with a line break and "#n=".
bool yeni_satirda_varlik_var(std::string_view metin) {
  return al(metin, bosluk).find('\n') != std::string_view::npos && gec(metin, '#') && numara_al(metin) &&
         gec(metin, '=');
}

/// Hands out the statements of a text one by one, overwriting the text as it goes.
class DeyimAyirici {
 public:
  DeyimAyirici(std::string& metin, std::size_t bas) : okunan_(metin.data() + bas), son_(metin.data() + metin.size()) {}

  bool bitti() const { return okunan_ == son_; }

  /// The text up to the next semicolon outside strings and comments.
  std::string_view sonraki() {
    while (!bitti() && bosluk(*okunan_)) ++okunan_;
    char* const bas = okunan_;
    char* yazilan = bas;
    bool dizede = false;
    while (!bitti()) {
      const char c = *okunan_++;
      if (c == '\n' || c == '\r') continue;
      // An apostrophe that its writer forgot to double must cost one instance, not the rest of the file.
      if (c == ';' && (!dizede || yeni_satirda_varlik_var(kalan()))) break;
      if (c == '/' && !dizede && yorumu_atla()) continue;
      dizede ^= c == '\'';
      *yazilan++ = c;
    }
    return {bas, yazilan};
  }

 private:
  std::string_view kalan() const { return {okunan_, son_}; }

  /// Called behind a slash: skips the comment that it opens, if it opens one.
  bool yorumu_atla() {
    if (!kalan().starts_with('*')) return false;
    const std::size_t kapanis = kalan().find("*/", 1);
    okunan_ = kapanis == std::string_view::npos ? son_ : okunan_ + kapanis + 2;
    return true;
  }

  char* okunan_;
  char* son_;
};

/// Reads a statement of the form "#n = TYPE ( ... )".
std::optional<Varlik> varlik_coz(std::string_view deyim) {
  if (!gec(deyim, '#')) return std::nullopt;
  const std::optional<VarlikNo> no = numara_al(deyim);
  if (!no || !gec(deyim, '=')) return std::nullopt;
  deyim = kirp(deyim);
  const std::string_view tip = al(deyim, [](char c) { return buyuk_harf(c) || rakam(c) || c == '_'; });
  if (tip.empty() || !gec(deyim, '(') || !deyim.ends_with(')')) return std::nullopt;
  deyim.remove_suffix(1);
  return Varlik{*no, tip, deyim};
}

}  // namespace

VarlikTablosu::VarlikTablosu(std::string metin) : metin_(std::make_unique<std::string>(std::move(metin))) {
  // Growing the list step by step would for a moment hold it twice.
  constexpr std::size_t EN_KISA_VARLIK = std::string_view("#1=A();").size();
  varliklar_.reserve(std::min<std::size_t>(std::ranges::count(*metin_, '='), metin_->size() / EN_KISA_VARLIK + 1));

  for (DeyimAyirici ayirici(*metin_, govde_basi(*metin_)); !ayirici.bitti();) {
    if (const auto varlik = varlik_coz(ayirici.sonraki())) varliklar_.push_back(*varlik);
  }
  dizinle();
  tekrarlari_birlestir();
}

void VarlikTablosu::dizinle() {
  dizin_.resize(varliklar_.size());
  std::iota(dizin_.begin(), dizin_.end(), 0U);
  if (std::ranges::is_sorted(varliklar_, {}, &Varlik::no)) return;
  std::ranges::stable_sort(dizin_, {}, [this](std::uint32_t yer) { return varliklar_[yer].no; });
}

void VarlikTablosu::tekrarlari_birlestir() {
  // Equal numbers are neighbours in the index, in file order; walking backwards hands the last one to the first.
  for (std::size_t i = dizin_.size(); i-- > 1;) {
    Varlik& onceki = varliklar_[dizin_[i - 1]];
    Varlik& sonraki = varliklar_[dizin_[i]];
    if (onceki.no == sonraki.no) onceki = std::exchange(sonraki, Varlik{});
  }
  if (std::erase_if(varliklar_, [](const Varlik& varlik) { return varlik.tip.empty(); }) > 0) dizinle();
}

const Varlik* VarlikTablosu::bul(VarlikNo no) const {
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
  static Cache<FileStamp, std::shared_ptr<const VarlikTablosu>> son_okunan(1);
  return son_okunan.get_or_compute(FileStamp::require(dosya), [&] {
    std::string metin = os::read_file(dosya);
    if (!text::is_valid_utf8(metin)) metin = text::decode(metin, text::Charset::kUtf8, text::OnError::kReplace);
    return std::make_shared<const VarlikTablosu>(std::move(metin));
  });
}

}  // namespace morvel::step
