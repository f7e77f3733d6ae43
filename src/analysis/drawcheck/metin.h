// The text of a drawing PDF, and the technical notes in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace morvel::drawcheck {

struct PdfMetni {
  std::string metin;  ///< Of the first page.
  /// 1 when the text came in the page's layout, the document's count when it came from the characters of a page
  /// without layout text, 0 when neither could be read.
  int sayfa_sayisi = 0;
  /// Why the drawing could not be read (encrypted, damaged, beyond a limit), naming it; empty where it was read.
  std::string hata;
};

/// In the page's own layout. Never fails: a drawing that cannot be read gives its reason.
PdfMetni pdf_metin(const std::filesystem::path& dosya);

/// Each is empty when the drawing does not say.
struct TeknikNotlar {
  std::string genel_tolerans;   ///< "ISO 2768-mK"
  std::string kaynak_tolerans;  ///< "ISO 13920-BF"
  std::string yuzey;            ///< Up to four roughness values: "Ra 3.2, Rz 25".
  std::string kaynak_notu;      ///< Weld notes, at most 120 characters.
};

TeknikNotlar teknik_notlar(std::string_view metin);

}  // namespace morvel::drawcheck
