// Turns what the workbook and PDF readers give into rows and lines.
#include "intake/tablo/tablo.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <memory>

#include "base/error.h"
#include "base/file_stamp.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/thread.h"
#include "base/regex.h"
#include "base/text.h"
#include "formats/xlsx/reader.h"

namespace morvel::tablo {
namespace {

/// How far in points a word's top may lie below that of its line's highest word.
constexpr double SATIR_YUKSEKLIGI = 2.5;

/// Beyond 2^53 a real no longer tells which integer was meant.
constexpr double EN_BUYUK_TAM_SAYI = 0x1p53;

/// The cells that merged ranges may cover under their first rows, within the sheet's filled rows and columns. A list
/// of this many cells merged away is no list, but a trap for the memory that their index takes.
constexpr std::size_t EN_COK_KAPSANAN_HUCRE = 1'000'000;

/// Some programs store 3 as "3.0", which would be neither a level nor the part number 3. The cells of hidden columns
/// are emptied, and those columns that held a value are noted.
Satirlar satirlari(const xlsx::Sheet& sayfa, std::vector<int>* gizli_sutunlar) {
  Satirlar satirlar = sayfa.table();
  for (Row& satir : satirlar) {
    for (std::size_t sutun = 0; sutun < satir.size(); ++sutun) {
      Cell& hucre = satir[sutun];
      const int numara = static_cast<int>(sutun) + 1;
      if (!hucre.is_none() && sayfa.column_hidden(numara)) {
        hucre = {};
        if (gizli_sutunlar && !order::contains(*gizli_sutunlar, numara)) gizli_sutunlar->push_back(numara);
      }
      if (!hucre.is_real()) continue;
      const double sayi = *hucre.number();
      if (num::is_whole(sayi) && std::abs(sayi) <= EN_BUYUK_TAM_SAYI) hucre = num::trunc_int64(sayi);
    }
  }
  if (gizli_sutunlar) std::ranges::sort(*gizli_sutunlar);
  return satirlar;
}

/// Each cell under the first row of a merged range, by its row and column from 0, with its range. A range may reach
/// far beyond the cells that the sheet fills; only those within them are a list's.
void kapsananlari_ekle(const xlsx::Sheet& sayfa, SayfaGorunumu& gorunum) {
  // The last column is found by walking every cell, which a sheet without merged cells need not do.
  if (sayfa.merged.empty()) return;
  const int son_satir = sayfa.last_row();
  const int son_sutun = sayfa.last_column();
  for (const xlsx::Range& alan : sayfa.merged) {
    if (alan.first.row == alan.last.row) continue;
    const std::size_t sira = gorunum.birlesikler.size();
    gorunum.birlesikler.push_back({xlsx::to_string(alan), xlsx::to_cell(sayfa.value(alan.first)).text_or_empty()});
    for (int satir = alan.first.row + 1; satir <= std::min(alan.last.row, son_satir); ++satir) {
      for (int sutun = alan.first.column; sutun <= std::min(alan.last.column, son_sutun); ++sutun) {
        if (gorunum.kapsananlar.size() == EN_COK_KAPSANAN_HUCRE)
          throw InvalidValue("Excel sayfasında çok fazla birleştirilmiş hücre var: {}", sayfa.name);
        gorunum.kapsananlar.emplace(std::pair(std::size_t(satir - 1), std::size_t(sutun - 1)), sira);
      }
    }
  }
}

SayfaGorunumu gorunumu(const xlsx::Sheet& sayfa) {
  SayfaGorunumu gorunum{.gizli_satirlar = sayfa.hidden_rows};
  kapsananlari_ekle(sayfa, gorunum);
  for (const auto& [yer, formul] : sayfa.uncomputed) {
    const auto* metin = std::get_if<xlsx::Formula>(&formul);
    gorunum.hesaplanmamislar.emplace(std::pair(std::size_t(yer.row - 1), std::size_t(yer.column - 1)),
                                     metin ? metin->text : "");
  }
  return gorunum;
}

/// The sheets that the user sees.
std::vector<xlsx::Sheet> gorunen_sayfalar(const std::filesystem::path& yol, Gorunum* gorunum) {
  std::vector<xlsx::Sheet> sayfalar = xlsx::read(yol);
  std::erase_if(sayfalar, [&](const xlsx::Sheet& sayfa) {
    if (sayfa.hidden && gorunum) gorunum->gizli_sayfalar.push_back(sayfa.name);
    return sayfa.hidden;
  });
  return sayfalar;
}

}  // namespace

std::optional<std::string> SayfaGorunumu::degersiz(std::size_t satir, std::size_t sutun) const {
  if (const auto kapsanan = kapsananlar.find({satir, sutun}); kapsanan != kapsananlar.end()) {
    const BirlesikAlan& alan = birlesikler[kapsanan->second];
    return fmt::format("birleştirilmiş {} hücresinin değeri ('{}') yalnız ilk satırına ait", alan.ad, alan.deger);
  }
  if (const auto formul = hesaplanmamislar.find({satir, sutun}); formul != hesaplanmamislar.end()) {
    return fmt::format("formülün ('{}') kayıtlı değeri yok: dosya hesaplanmadan kaydedilmiş", formul->second);
  }
  return std::nullopt;
}

Sayfalar sayfalari_oku(const std::filesystem::path& yol, Gorunum* gorunum) {
  Sayfalar sayfalar;
  for (const xlsx::Sheet& sayfa : gorunen_sayfalar(yol, gorunum)) {
    if (!gorunum) {
      sayfalar.set(sayfa.name, satirlari(sayfa, nullptr));
      continue;
    }
    SayfaGorunumu sayfa_gorunumu = gorunumu(sayfa);
    sayfalar.set(sayfa.name, satirlari(sayfa, &sayfa_gorunumu.gizli_sutunlar));
    gorunum->sayfalar.set(sayfa.name, std::move(sayfa_gorunumu));
  }
  return sayfalar;
}

const Gorunum& Kitap::gorunumu() const {
  if (gorunum_hatasi) std::rethrow_exception(gorunum_hatasi);
  return gorunum;
}

namespace {

/// The visible sheets of a workbook, with what the user sees of them.
std::unique_ptr<Kitap> kitap_yap(const std::filesystem::path& yol) {
  auto kitap = std::make_unique<Kitap>();
  for (const xlsx::Sheet& sayfa : gorunen_sayfalar(yol, &kitap->gorunum)) {
    std::optional<SayfaGorunumu> sayfa_gorunumu;
    if (!kitap->gorunum_hatasi) {
      try {
        sayfa_gorunumu = gorunumu(sayfa);
      } catch (const InvalidValue&) {
        kitap->gorunum_hatasi = std::current_exception();
      }
    }
    std::vector<int> gizli_sutunlar;
    kitap->sayfalar.set(sayfa.name, satirlari(sayfa, &gizli_sutunlar));
    if (!sayfa_gorunumu) continue;
    sayfa_gorunumu->gizli_sutunlar = std::move(gizli_sutunlar);
    kitap->gorunum.sayfalar.set(sayfa.name, std::move(*sayfa_gorunumu));
  }
  return kitap;
}

}  // namespace

const Kitap& Kitaplar::oku(const std::filesystem::path& yol) {
  if (!okunanlar_.empty()) {
    std::string anahtar = content_digest(yol);
    if (const auto okunan = okunanlar_.find(anahtar); okunan != okunanlar_.end()) return *okunan->second;
    return *okunanlar_.emplace(std::move(anahtar), kitap_yap(yol)).first->second;
  }
  // Nothing can be found before anything is read, so the first workbook is read while its bytes are digested. The
  // digest's error comes first, as it did when it was asked first.
  auto anahtar = os::in_parallel([&yol] { return content_digest(yol); });
  std::unique_ptr<Kitap> kitap;
  std::exception_ptr hata;
  try {
    kitap = kitap_yap(yol);
  } catch (...) {
    hata = std::current_exception();
  }
  std::string bulunan = anahtar.get();
  if (hata) std::rethrow_exception(hata);
  return *okunanlar_.emplace(std::move(bulunan), std::move(kitap)).first->second;
}

Satirlar satirlari_oku(const std::filesystem::path& yol) {
  const std::vector<xlsx::Sheet> sayfalar = gorunen_sayfalar(yol, nullptr);
  return sayfalar.empty() ? Satirlar() : satirlari(sayfalar.front(), nullptr);
}

bool ayirici_mi(const MetinSatiri& metinler) {
  static const Regex HARF_YA_DA_RAKAM(R"([\p{L}\p{N}])");
  bool dolu = false;
  for (const std::string& metin : metinler) {
    if (text::is_blank(metin)) continue;
    if (HARF_YA_DA_RAKAM.contains(metin)) return false;
    dolu = true;
  }
  return dolu;
}

MetinSatiri metin_satiri(const Row& satir) {
  MetinSatiri metinler;
  for (const Cell& hucre : satir) metinler.push_back(hucre.text_or_empty());
  return metinler;
}

std::vector<MetinSatiri> metin_satirlari(const Satirlar& satirlar, std::size_t adet) {
  std::vector<MetinSatiri> metinler;
  for (std::size_t i = 0; i < std::min(adet, satirlar.size()); ++i) metinler.push_back(metin_satiri(satirlar[i]));
  return metinler;
}

std::vector<PdfSatiri> satirlara_bol(std::vector<pdf::Word> kelimeler) {
  order::sort(kelimeler, &pdf::Word::top);
  std::vector<PdfSatiri> satirlar;
  for (pdf::Word& kelime : kelimeler) {
    if (satirlar.empty() || kelime.top - satirlar.back().front().top > SATIR_YUKSEKLIGI) satirlar.emplace_back();
    satirlar.back().push_back(std::move(kelime));
  }
  for (PdfSatiri& satir : satirlar) order::sort(satir, &pdf::Word::x0);
  return satirlar;
}

}  // namespace morvel::tablo
