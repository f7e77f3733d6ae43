// Saves a finished workbook through the one writer, sheet by sheet, into a file that replaces the old one at once.
#include <memory>

#include "base/error.h"
#include "base/os/files.h"
#include "formats/xlsx/sheet_content.h"
#include "formats/xlsx/workbook.h"
#include "formats/xlsx/writer.h"

namespace morvel::xlsx {

// Each way to save goes through one routine, which hands the sheets' contents to the workbook
// writer and streams its bytes into a staged file. The const form leaves the workbook whole, while
// the two rvalue forms use it up, dropping a sheet's content as soon as the writer reports it
// taken.
void Workbook::save(const fs::path& file) const& { write(file, {}, {}); }

void Workbook::save(const fs::path& file) && {
  write(file, {}, [this](std::size_t sheet) { sheets_[sheet]->content_.reset(); });
}

void Workbook::save(const fs::path& file, const std::function<void(std::size_t, Worksheet&)>& fill) && {
  write(
      file, [&](std::size_t sheet) { fill(sheet, *sheets_[sheet]); },
      [this](std::size_t sheet) { sheets_[sheet]->content_.reset(); });
}

void Workbook::write(const fs::path& file, const std::function<void(std::size_t)>& ready,
                     const std::function<void(std::size_t)>& taken) const {
  if (sheets_.empty()) throw InvalidValue("Excel dosyasında en az bir sayfa olmalı");
  os::make_dirs(file.parent_path());
  os::StagedFile staged(file);
  std::vector<const SheetContent*> contents;
  // These pointers are gathered before `ready` runs, so a fill must change a sheet's content in
  // place.
  for (const auto& sheet : sheets_) contents.push_back(sheet->content_.get());
  os::OutputFile out(staged.path());
  write_workbook(contents, ready, taken, [&out](std::string_view bytes) { out.write(bytes); });
  // Closed before the commit, so that the old file is replaced only by a fully written one.
  out.close();
  staged.commit();
}

}  // namespace morvel::xlsx
