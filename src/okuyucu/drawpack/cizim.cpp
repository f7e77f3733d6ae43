// Reads a drawing once, however often the package refers to it.
#include "okuyucu/drawpack/cizim.h"

#include <set>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/os/thread.h"
#include "base/regex.h"
#include "base/text.h"

namespace morvel::drawpack {
namespace {

constexpr std::size_t SAKLANAN_CIZIM = 1024;
constexpr std::size_t AYNI_ANDA_OKUNAN = 6;
constexpr int KURTARILAN_SAYFA = 50;     // Of a damaged file, each page takes a process of its own.
constexpr double HARF_ARALIGI_PT = 1.5;  // Narrow, since the cells of a table lie close together.

bool acilabilir(const fs::path& dosya) try {
  os::read_file(dosya, 1);
  return true;
} catch (const SystemError&) {
  return false;
}

/// The pages before the first damaged one.
std::vector<pdf::Page> saglam_sayfalar(const fs::path& dosya) {
  std::vector<pdf::Page> sayfalar;
  try {
    for (int no = 0; no < KURTARILAN_SAYFA; ++no) sayfalar.push_back(pdf::read_page(dosya, no, pdf::Content::kText));
  } catch (const InvalidValue&) {
    // This is the damaged page, or the end.
  }
  return sayfalar;
}

std::vector<pdf::Page> sayfalar(const fs::path& dosya) {
  if (!acilabilir(dosya)) return {};
  try {
    return pdf::read(dosya, {.content = pdf::Content::kText}).pages;
  } catch (const InvalidValue&) {
    return saglam_sayfalar(dosya);
  }
}

/// A table may be repeated on every sheet, so an item that an earlier page listed is not taken again.
void satirlari_ekle(CizimBilgisi& cizim, std::vector<ListeSatiri> satirlar) {
  std::set<int> gorulen;
  for (const ListeSatiri& satir : cizim.satirlar) gorulen.insert(satir.item);
  for (ListeSatiri& satir : satirlar) {
    if (!gorulen.contains(satir.item)) cizim.satirlar.push_back(std::move(satir));
  }
}

void dosya_adindan_al(CizimBilgisi& cizim, const std::string& ad) {
  const auto parcalar = text::split_last(ad, "_");
  const bool revizyonlu = parcalar && !parcalar->first.empty() && revizyon_mu(parcalar->second);
  cizim.id = revizyonlu ? parcalar->first : ad;
  cizim.rev = revizyonlu ? parcalar->second : "";
}

/// The title block's number is read as its last word, and one with a space in it ("SPR-V1 1000.03") loses its first
/// words to the name; the file name, which holds it whole, gives them back.
void numarayi_tamamla(CizimBilgisi& cizim, const std::string& dosya_adi) {
  CizimBilgisi adindan;
  dosya_adindan_al(adindan, dosya_adi);
  const std::string okunan = text::join_non_empty({cizim.ad, cizim.id}, " ");
  if (adindan.id == cizim.id || !text::contains(adindan.id, " ")) return;
  if (okunan != adindan.id && !okunan.ends_with(" " + adindan.id)) return;
  cizim.id = adindan.id;
  cizim.ad = text::trim(okunan.substr(0, okunan.size() - adindan.id.size()));
}

CizimBilgisi oku(const fs::path& dosya) {
  CizimBilgisi cizim;
  bool ilk_sayfa = true;
  for (const pdf::Page& sayfa : sayfalar(dosya)) {
    const std::vector<pdf::Word> kelimeler = sayfa.words(HARF_ARALIGI_PT);
    if (std::exchange(ilk_sayfa, false)) cizim = {antet(sayfa, kelimeler)};
    satirlari_ekle(cizim, parca_listesi(kelimeler));
  }
  if (cizim.id.empty()) {
    dosya_adindan_al(cizim, os::to_text(dosya.stem()));
  } else {
    numarayi_tamamla(cizim, os::to_text(dosya.stem()));
  }
  order::sort(cizim.satirlar, &ListeSatiri::item);
  return cizim;
}

}  // namespace

bool revizyon_mu(std::string_view kelime) {
  static const Regex REVIZYON("[A-Z0-9]{1,2}", Regex::kBytes);
  return static_cast<bool>(REVIZYON.full_match(kelime));
}

std::shared_ptr<const CizimBilgisi> cizim_oku(const fs::path& dosya) {
  static Cache<ContentKey, std::shared_ptr<const CizimBilgisi>> cizimler(SAKLANAN_CIZIM);
  const ContentKey damga = ContentKey::of(dosya).value_or(ContentKey{dosya});
  return cizimler.get_or_compute(damga, [&] { return std::make_shared<const CizimBilgisi>(oku(dosya)); });
}

std::vector<std::shared_ptr<const CizimBilgisi>> cizimleri_oku(std::span<const fs::path> dosyalar) {
  return os::map_parallel(dosyalar.size(), AYNI_ANDA_OKUNAN, [&](std::size_t i) { return cizim_oku(dosyalar[i]); });
}

}  // namespace morvel::drawpack
