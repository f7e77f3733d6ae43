// Merging on qpdf, which copies pages but leaves the bookmarks to us.
#define POINTERHOLDER_TRANSITION 4  // Leaves out qpdf's deprecated smart pointer and its warning.

#include "formats/pdf/merge.h"

#include <list>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>
#include <vector>

#include "base/error.h"
#include "base/os/files.h"

namespace morvel::pdf {
namespace {

using Object = QPDFObjectHandle;

/// qpdf reads a source's streams only while it writes the output, so these live until then.
struct OpenSource {
  std::string bytes;
  QPDF document;
};

/// Appends the pages of `file` and gives the first of them as it stands in `output`.
Object append_pages(const fs::path& file, OpenSource& source, QPDF& output) {
  const std::string name = os::to_text(file.filename());
  source.bytes = os::read_file(file);
  source.document.setSuppressWarnings(true);
  source.document.processMemoryFile(name.c_str(), source.bytes.data(), source.bytes.size());
  const auto pages = QPDFPageDocumentHelper(source.document).getAllPages();
  if (pages.empty()) throw InvalidValue("{}: sayfa yok", name);

  const std::size_t first = output.getAllPages().size();
  for (const auto& page : pages) QPDFPageDocumentHelper(output).addPage(page, /*first=*/false);
  return output.getAllPages().at(first);
}

Object make_bookmark(QPDF& output, const std::string& title, const Object& page) {
  const Object destination = Object::newArray({page, Object::newName("/Fit")});
  return output.makeIndirectObject(
      Object::newDictionary({{"/Title", Object::newUnicodeString(title)}, {"/Dest", destination}}));
}

void set_outline(QPDF& output, std::vector<Object>& bookmarks) {
  const Object outline = output.makeIndirectObject(Object::newDictionary({
      {"/Type", Object::newName("/Outlines")},
      {"/First", bookmarks.front()},
      {"/Last", bookmarks.back()},
      {"/Count", Object::newInteger(std::ssize(bookmarks))},
  }));
  for (std::size_t i = 0; i < bookmarks.size(); ++i) {
    bookmarks[i].replaceKey("/Parent", outline);
    if (i > 0) bookmarks[i].replaceKey("/Prev", bookmarks[i - 1]);
    if (i + 1 < bookmarks.size()) bookmarks[i].replaceKey("/Next", bookmarks[i + 1]);
  }
  output.getRoot().replaceKey("/Outlines", outline);
}

std::shared_ptr<Buffer> merge_in_memory(std::span<const MergeSource> sources) {
  std::list<OpenSource> open_sources;
  QPDF output;
  output.setSuppressWarnings(true);
  output.emptyPDF();
  std::vector<Object> bookmarks;
  for (const MergeSource& source : sources) {
    const Object first_page = append_pages(source.file, open_sources.emplace_back(), output);
    bookmarks.push_back(make_bookmark(output, source.bookmark, first_page));
  }
  set_outline(output, bookmarks);

  QPDFWriter writer(output);
  writer.setOutputMemory();
  // Compressed streams are copied as they are, so that none can unpack to a size of its own choosing.
  writer.setDecodeLevel(qpdf_dl_none);
  for (const OpenSource& source : open_sources) writer.setMinimumPDFVersion(source.document.getPDFVersion());
  writer.write();
  return writer.getBufferSharedPointer();
}

}  // namespace

void merge(std::span<const MergeSource> sources, const fs::path& target) {
  if (sources.empty()) throw InvalidValue("Birleştirilecek PDF yok");
  std::shared_ptr<Buffer> merged;
  try {
    merged = merge_in_memory(sources);
  } catch (const Error&) {
    throw;
  } catch (const std::exception& error) {
    throw InvalidValue(error.what());
  }
  os::write_atomic(target, {reinterpret_cast<const char*>(merged->getBuffer()), merged->getSize()});
}

}  // namespace morvel::pdf
