// Reads the sections of a DXF file into a document.
#include <algorithm>
#include <functional>

#include "base/cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/os/files.h"
#include "base/text.h"
#include "formats/dxffile/curves.h"
#include "formats/dxffile/dxffile.h"
#include "formats/dxffile/records.h"

namespace morvel::dxffile {
namespace {

constexpr std::string_view kFirstUtf8Version = "AC1021";
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;
constexpr std::size_t kSharedDocuments = 64;

/// Where the model space goes as it is read: a run of at most `entities` at a time to `take`, or, for none, into the
/// document.
struct Runs {
  std::size_t entities = 0;
  const std::function<void(std::vector<Entity>&)>* take = nullptr;
};

class Parser {
 public:
  Parser(std::string_view bytes, Damage damage, Runs runs = {})
      : records_(bytes, damage), damage_(damage), runs_(runs) {
    records_.set_charset(text::Charset::kWindows1252);
  }

  Document run() {
    bool complete = false;
    while (!complete && records_.advance()) {
      complete = records_.current().type == "EOF";
      try {
        take(records_.current());
      } catch (const InvalidValue&) {
        if (damage_ == Damage::refuse) throw;
      }
      if (runs_.take && document_.entities.size() > runs_.entities) hand_over(false);
    }
    finish_owner();
    if (!any_section_) throw InvalidValue("Dosya bir DXF çizimi değil");
    if (damage_ == Damage::refuse && (!complete || !section_.empty())) throw InvalidValue("DXF bozuk: dosya yarım");
    if (runs_.take) hand_over(true);
    return std::move(document_);
  }

 private:
  /// Hands over the model space read so far; the last entity may yet take vertices, so it stays unless `all`.
  void hand_over(bool all) {
    std::vector<Entity>& entities = document_.entities;
    const bool owned = !entities.empty() && owner_ == &entities.back();
    std::vector<Entity> run;
    run.swap(entities);
    if (!all && !run.empty()) {
      entities.reserve(runs_.entities + 1);
      entities.push_back(std::move(run.back()));
      run.pop_back();
      if (owned) owner_ = &entities.back();
    }
    if (!run.empty()) (*runs_.take)(run);
  }

  void take(const Record& record) {
    if (record.type == "VERTEX" || record.type == "ATTRIB") {
      if (owner_) take_owned(record);
      return;
    }
    finish_owner();
    if (record.type == "SECTION") {
      begin_section(record);
    } else if (record.type == "ENDSEC") {
      section_.clear();
      target_ = nullptr;
    } else if (section_ == "TABLES") {
      take_table_entry(record);
    } else if (section_ == "BLOCKS" && record.type == "BLOCK") {
      begin_block(record);
    } else if (section_ == "BLOCKS" && record.type == "ENDBLK") {
      target_ = nullptr;
    } else if (target_ && record.type != "SEQEND" && record.type != "EOF") {
      take_entity(record);
    }
  }

  void begin_section(const Record& record) {
    any_section_ = true;
    section_ = text::trim(record.text(2));
    target_ = section_ == "ENTITIES" ? &document_.entities : nullptr;
    if (section_ == "HEADER") take_header(record);
  }

  void take_header(const Record& record) {
    const auto value_of = [&](std::string_view name) {
      const auto found = std::ranges::find(record.groups, name, &Group::value);
      return record.groups.end() - found > 1 ? text::trim_view(found[1].value) : std::string_view();
    };
    if (value_of("$ACADVER") >= kFirstUtf8Version) {
      records_.set_charset(text::Charset::kUtf8);
    } else if (value_of("$DWGCODEPAGE").ends_with("1254")) {
      records_.set_charset(text::Charset::kWindows1254);
    }

    std::vector<Tag>* values = nullptr;
    for (const Group& group : record.groups) {
      if (group.code == 9) {
        values = &document_.header[text::trim(group.value)];
      } else if (values) {
        values->push_back(record.decode(group));
      }
    }
  }

  void take_table_entry(const Record& record) {
    if (record.type == "LAYER") {
      document_.layers.push_back({record.text(2), record.integer(62).value_or(7), record.text(6), record.integer(370)});
    } else if (record.type == "LTYPE") {
      document_.linetypes.push_back({record.text(2), record.text(3), record.reals(49)});
    }
  }

  void begin_block(const Record& record) {
    target_ = nullptr;
    Block block{record.text(2), record.point(10)};
    Block& stored = document_.blocks[text::upper(block.name)];
    stored = std::move(block);
    target_ = &stored.entities;
  }

  void take_entity(const Record& record) {
    const bool in_paper_space = record.integer(67) == 1;
    if (in_paper_space && target_ == &document_.entities) return;
    const bool is_flat_polyline = record.type == "POLYLINE" && !(record.integer(70).value_or(0) & kWorldVertices);
    const auto plane = is_flat_polyline ? object_to_world(record, record.real(30)) : std::nullopt;
    owner_ = &target_->emplace_back(read_entity(record));
    owner_plane_ = plane;
  }

  /// Notes the height of each vertex of a 3D polyline, which its path in the plan leaves out.
  void take_owned(const Record& record) {
    auto* polyline = std::get_if<Polyline>(&owner_->shape);
    const std::size_t vertices = polyline ? polyline->vertices.size() : 0;
    read_owned(record, *owner_);
    if (!polyline || polyline->kind != Polyline::Kind::spatial || polyline->vertices.size() == vertices) return;
    const double z = record.real(30);
    if (!owner_z_) owner_z_ = z;
    owner_level_ = owner_level_ && std::abs(z - *owner_z_) <= kLevelMm;
  }

  /// A POLYLINE can leave its plane only once it has all its vertices, and a 3D polyline is level only then.
  void finish_owner() {
    if (owner_ && owner_plane_) owner_->shape = mapped(std::move(owner_->shape), *owner_plane_);
    auto* polyline = owner_ ? std::get_if<Polyline>(&owner_->shape) : nullptr;
    if (polyline && polyline->kind == Polyline::Kind::spatial) polyline->level = owner_z_ && owner_level_;
    owner_ = nullptr;
    owner_z_.reset();
    owner_level_ = true;
  }

  static constexpr int kWorldVertices = kPolylineSpatial | kPolylineMesh;
  /// Vertices whose heights differ by less than this are at one height: files write heights to a few decimals.
  static constexpr double kLevelMm = 1e-9;

  RecordReader records_;
  Damage damage_;
  Runs runs_;
  Document document_;
  std::string section_;
  bool any_section_ = false;
  std::vector<Entity>* target_ = nullptr;  // Where entities go: model space, a block, or nowhere.
  Entity* owner_ = nullptr;                // The entity that vertices and attributes belong to.
  std::optional<Transform> owner_plane_;
  std::optional<double> owner_z_;  // The height of the first vertex of a 3D polyline.
  bool owner_level_ = true;        // Its vertices so far all stand at that height.
};

}  // namespace

Document parse(std::string_view bytes, Damage damage) {
  if (bytes.starts_with("AutoCAD Binary DXF")) throw InvalidValue("İkili DXF okunamıyor; metin DXF olarak kaydedin");
  return Parser(bytes, damage).run();
}

Document parse_in_runs(std::string_view bytes, std::size_t entities,
                       const std::function<void(std::vector<Entity>& run)>& take, Damage damage) {
  if (bytes.starts_with("AutoCAD Binary DXF")) throw InvalidValue("İkili DXF okunamıyor; metin DXF olarak kaydedin");
  return Parser(bytes, damage, {std::max<std::size_t>(entities, 1), &take}).run();
}

Document read(const std::filesystem::path& file, Damage damage) {
  if (FileStamp::require(file).size > kMaxFileBytes) throw InvalidValue("DXF dosyası çok büyük");
  return parse(os::read_file(file, kMaxFileBytes), damage);
}

std::shared_ptr<const Document> read_shared(const std::filesystem::path& file) {
  static Cache<ContentKey, std::shared_ptr<const Document>> documents(kSharedDocuments);
  // Too large a file is refused before its bytes are read for their digest.
  const auto stamp = FileStamp::of(file);
  if (!stamp || stamp->size > kMaxFileBytes) return nullptr;
  const auto key = ContentKey::of(file);
  if (!key) return nullptr;
  return documents.get_or_compute(*key, [&]() -> std::shared_ptr<const Document> {
    try {
      return std::make_shared<const Document>(read(file));
    } catch (const Error&) {
      return nullptr;
    }
  });
}

}  // namespace morvel::dxffile
