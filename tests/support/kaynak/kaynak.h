// The files that a parts list can be gathered from: native CAD containers and the drawings of a package.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "model/kalem/kalem.h"
#include "support/pdf/pdf_builder.h"

namespace morvel::test {

/// One section of a container. A file is any number of them, one after the other.
std::string cad_bolumu(std::string_view ad, std::string_view icerik);
/// A section of custom properties.
std::string cad_ozellikleri(const text::Pairs& ozellikler, std::string_view bolum = "docProps/custom.xml");
/// The section of a component tree that has these elements.
std::string cad_agaci(std::string_view ogeler);
/// The elements of a model and its file, with `ad` for both ids. `ornekler` are the elements of its instances.
std::string cad_modeli(std::string_view ad, std::string_view tur, std::string_view ornekler = {},
                       std::string_view kutu = {});
/// `adet` instances of a model.
std::string cad_ornekleri(std::string_view ad, int adet = 1, std::string_view nitelikler = {});

/// A drawing of a package, each field as the text of a line.
struct PaketCizimi {
  std::string kimlik;  ///< "FRAME PN100 A"
  std::string tur_ve_kg = "PART 1 kg";
  std::string malzeme_ve_kod = "- -";  ///< "S355 PLT_6MM"
  /// From the header upward: "1 PN200 A PLATE 12.5 kg 2" as one text, or "1|PN200|A|PLATE|12.5 kg|2" with each cell
  /// under its column's title.
  std::vector<std::string> liste = {};
};

/// Draws on the current page of `pdf`.
PdfBuilder paket_cizimi(const PaketCizimi& cizim, PdfBuilder pdf = PdfBuilder());

/// Each item as "level:position:number×quantity".
std::string seviye_listesi(std::span<const Kalem> kalemler);

}  // namespace morvel::test
