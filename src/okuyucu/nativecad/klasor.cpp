// Names from an assembly are only ever looked up in the listing, so they cannot lead out of the folder.
#include "okuyucu/nativecad/klasor.h"

#include "base/os/files.h"
#include "base/regex.h"
#include "base/text.h"

namespace morvel::nativecad {

// Answers name lookups from two indexes that the constructor fills: paths of regular files, and a
// sorted set of drawing names. Keys and queries go through the same lowering, so both must change
// together. Files that appear after construction are not seen.
bool uzantisi(const fs::path& dosya, std::string_view uzanti) { return os::lower_extension(dosya) == uzanti; }

std::string yol_adi(std::string_view kayitli_yol) {
  static const Regex UZANTI(R"(\.sld(prt|asm|drw)$)", Regex::kIgnoreCase);
  // Either separator counts on any platform: "C:\is\Plaka.SLDPRT" gives "Plaka".
  const std::size_t ayirici = kayitli_yol.find_last_of("\\/");
  return UZANTI.replace(kayitli_yol.substr(ayirici == kayitli_yol.npos ? 0 : ayirici + 1), "");
}

Klasor::Klasor(const fs::path& yol) {
  // A bare file name has an empty parent path, which stands for the current directory.
  for (const fs::path& girdi : os::list_dir(yol.empty() ? "." : yol)) {
    const std::string ad = text::lower(os::to_text(girdi.filename()));
    if (uzantisi(girdi, ".dxf") || uzantisi(girdi, CIZIM_UZANTISI)) cizimler_.insert(ad);
    // Where names differ only in case, the one listed last wins.
    if (os::is_file(girdi)) dosyalar_[ad] = girdi;
  }
}

std::optional<fs::path> Klasor::bul(std::initializer_list<std::string_view> adaylar,
                                    std::initializer_list<std::string_view> uzantilar) const {
  for (const std::string_view aday : adaylar) {
    // An empty candidate would otherwise match a file named just ".sldprt".
    if (aday.empty()) continue;
    for (const std::string_view uzanti : uzantilar) {
      const auto dosya = dosyalar_.find(text::lower(std::string(aday).append(uzanti)));
      if (dosya != dosyalar_.end()) return dosya->second;
    }
  }
  return std::nullopt;
}

bool Klasor::cizim_var(std::string_view ad) const {
  const std::string kucuk = text::lower(ad);
  const std::string on_ek = kucuk + "_";
  // Names sharing a prefix sort together, so checking the first one not below "plaka_" suffices:
  // it finds "plaka_2mm.dxf", never "plaka2.dxf".
  const auto ekli = cizimler_.lower_bound(on_ek);
  return cizimler_.contains(kucuk + ".dxf") || cizimler_.contains(kucuk + std::string(CIZIM_UZANTISI)) ||
         (ekli != cizimler_.end() && ekli->starts_with(on_ek));
}

}  // namespace morvel::nativecad
