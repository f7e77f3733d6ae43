// Hostile workbook documents: the input holds a sheet, its shared strings, its styles and the workbook's own
// document, separated by NUL bytes, and is packed as a workbook, since damage to the zip itself stops at its checksums.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/os/files.h"
#include "base/text.h"
#include "formats/xlsx/xlsx.h"
#include "formats/zip/zip.h"

namespace {

using namespace morvel;

// Turns one fuzz input into a complete xlsx package, which the entry point writes to disk and
// reads in both formula modes, building the table of each sheet. The relationships are fixed here,
// so the reader can find the input's documents by their usual links.
std::string package(std::string_view bytes) {
  // At most three cuts, so later NUL bytes stay in the fourth piece. The length is explicit
  // because a plain literal would end at the NUL.
  std::vector<std::string> parts = text::split(bytes, std::string_view("\0", 1), 3);
  // A short input is padded with empty documents: one NUL gives two pieces and two empty ones, so
  // the indexes below stay valid.
  parts.resize(4);
  // The kind doubles as the Id, which is how the default workbook's r:id='worksheet' leads to
  // s.xml.
  const auto link = [](std::string_view kind, std::string_view target) {
    return "<Relationship Id='" + std::string(kind) +
           "' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + std::string(kind) +
           "' Target='" + std::string(target) + "'/>";
  };
  return zip::pack(std::vector<zip::Entry>{
      {"_rels/.rels", "<Relationships>" + link("officeDocument", "xl/workbook.xml") + "</Relationships>"},
      {"xl/workbook.xml", parts[3].empty() ? "<workbook><sheets><sheet name='A' r:id='worksheet' "
                                             "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/"
                                             "relationships'/></sheets></workbook>"
                                           : parts[3]},
      {"xl/_rels/workbook.xml.rels", "<Relationships>" + link("worksheet", "s.xml") + link("sharedStrings", "t.xml") +
                                         link("styles", "y.xml") + "</Relationships>"},
      {"xl/s.xml", parts[0]},
      {"xl/t.xml", parts[1]},
      {"xl/y.xml", parts[2]},
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so that one folder serves all inputs of the process and each input overwrites the last
  // file.
  static const os::TempDir dir;
  const fs::path file = dir / "a.xlsx";
  os::write_file(file, package(std::string_view(reinterpret_cast<const char*>(data), size)));
  // The try is inside the loop, so an error in one mode does not keep the other from running.
  for (const auto formulas : {xlsx::Formulas::kStoredResults, xlsx::Formulas::kAsText}) {
    try {
      for (const xlsx::Sheet& sheet : xlsx::read(file, {.formulas = formulas})) (void)sheet.table();
    } catch (const Error&) {
    }
  }
  return 0;
}
