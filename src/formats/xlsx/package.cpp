// The documents of a workbook file and the relationships between them.
#include "formats/xlsx/package.h"

#include <algorithm>

#include "base/encoding.h"
#include "base/error.h"
#include "base/text.h"

namespace morvel::xlsx {
namespace {

/// The archive's name for `target`, which is absolute or relative to `folder`.
std::string resolve(const std::string& folder, std::string_view target) {
  // `folder` is empty or ends in a slash. From "xl/worksheets/", the target "../drawings/a.xml"
  // gives "xl/drawings/a.xml". A ".." at the root is ignored, so the name cannot climb above the
  // archive.
  std::vector<std::string> steps;
  for (std::string& step : text::split((target.starts_with('/') ? "" : folder) + text::percent_decode(target), "/")) {
    if (step == "..") {
      if (!steps.empty()) steps.pop_back();
    } else if (!step.empty() && step != ".") {
      steps.push_back(std::move(step));
    }
  }
  return text::join(steps, "/");
}

}  // namespace

Package::Package(std::string bytes, std::size_t max_bytes)
    : archive_(std::move(bytes), max_bytes), budget_(max_bytes) {}

void Package::stream(const std::string& entry, xml::Handler& handler) {
  xml::Parser parser(handler);
  archive_.stream(entry, [&](std::string_view piece) { parser.feed(piece); });
  parser.finish();
}

void Package::stream(const std::string& entry, const std::function<void(std::string_view)>& consume) {
  archive_.stream(entry, consume);
}

void Package::rewind(const Mark& mark) {
  archive_.set_unpacked_bytes_left(mark.unpacked_bytes_left);
  budget_.reset(mark.content_bytes_left);
}

std::vector<Relationship> Package::relationships(const std::string& entry) {
  // Without a slash, `rfind` gives npos, and adding 1 wraps to 0: the folder is empty.
  // "xl/workbook.xml" leads to "xl/_rels/workbook.xml.rels", and the empty name to "_rels/.rels".
  const std::string folder = entry.substr(0, entry.rfind('/') + 1);
  const std::string list = folder + "_rels/" + entry.substr(folder.size()) + ".rels";
  std::vector<Relationship> found;
  // A document without a list simply has no relationships; this is not an error.
  if (!archive_.contains(list)) return found;
  for_each_tag(*this, list, [&](const xml::Tag& tag) {
    if (tag.name() != "Relationship" || tag.attribute("TargetMode") == "External") return;
    const std::string_view type = tag.attribute("Type").value_or("");
    Relationship link{std::string(tag.attribute("Id").value_or("")), std::string(type.substr(type.rfind('/') + 1)),
                      resolve(folder, tag.attribute("Target").value_or(""))};
    charge(sizeof(link) + link.id.size() + link.kind.size() + link.entry.size());
    found.push_back(std::move(link));
  });
  return found;
}

Budget::~Budget() {
  if (pool_ != nullptr) *pool_ += bytes_left_;
}

// `bytes` is only the shortfall that `charge` found, not the whole amount.
void Budget::draw(std::size_t bytes) {
  // A pool is drawn on in blocks, so that the budgets sharing it seldom meet.
  constexpr std::size_t kBlockBytes = 1 << 20;
  // A budget without a pool has nothing to draw on. As `charge` asks for more than 0 bytes, it
  // throws before `pool_` is dereferenced.
  std::size_t available = pool_ == nullptr ? 0 : pool_->load();
  // When another thread got in first, the exchange fails and reloads `available`, so the check is
  // repeated on the new amount. A shortfall of 100 bytes takes a whole block, or all that is left
  // if the pool holds less than a block.
  do {
    if (available < bytes) throw InvalidValue("içeriği çok büyük");
  } while (!pool_->compare_exchange_weak(available, available - std::min(available, std::max(bytes, kBlockBytes))));
  bytes_left_ += std::min(available, std::max(bytes, kBlockBytes));
}

}  // namespace morvel::xlsx
