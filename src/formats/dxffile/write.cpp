// Writes a document as R2010, with every table, block and object that a CAD program expects to find.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/file_stamp.h"
#include "base/ordered_map.h"
#include "base/os/files.h"
#include "base/os/thread.h"
#include "base/text.h"
#include "formats/dxffile/dxffile.h"
#include "formats/dxffile/output.h"

namespace morvel::dxffile {
namespace {

constexpr int kDefaultLineweight = -3;
// A drawing of more entities than this is written in pieces of this many side by side.
constexpr std::size_t kEntitiesInPiece = 4096;
constexpr Box2 kA3Sheet{{0, 0}, {420, 297}};

/// The metric patterns that CAD programs ship under these names.
std::vector<Linetype> standard_linetypes() {
  return {{"ByBlock"},
          {"ByLayer"},
          {"Continuous", "Solid line"},
          {"DASHED", "__ __ __ __", {12.7, -6.35}},
          {"DASHDOT", "__ . __ . __", {12.7, -6.35, 0, -6.35}},
          {"CENTER", "____ _ ____ _", {31.75, -6.35, 6.35, -6.35}},
          {"HIDDEN", "_ _ _ _ _ _", {6.35, -3.175}},
          {"PHANTOM", "____ _ _ ____", {31.75, -6.35, 6.35, -6.35, 6.35, -6.35}}};
}

/// The table entries that the document defines or uses, by name in upper case.
struct Tables {
  explicit Tables(const Document& document) {
    for (const Linetype& linetype : standard_linetypes()) linetypes.set(text::upper(linetype.name), linetype);
    for (const Linetype& linetype : document.linetypes) linetypes.set(text::upper(linetype.name), linetype);
    layers.set("0", {"0"});
    for (const Layer& layer : document.layers) {
      layers.set(text::upper(layer.name), layer);
      use_linetype(layer.linetype);
    }
    applications.set("ACAD", "ACAD");
    for (const std::string& name : document.applications) applications.set(text::upper(name), name);
    for (const Entity& entity : document.entities) use(entity);
    for (const auto& [key, block] : document.blocks) {
      if (is_layout(key)) continue;
      for (const Entity& entity : block.entities) use(entity);
    }
  }

  static bool is_layout(std::string_view block_key) {
    return text::starts_with_any(block_key, {"*MODEL_SPACE", "*PAPER_SPACE", "$MODEL_SPACE", "$PAPER_SPACE"});
  }

  void use(const Entity& entity) {
    // Entities in a row mostly share their layer and their applications, which are looked up once for the run.
    if (!last_layer_ || *last_layer_ != entity.layer) {
      layers.try_emplace(text::upper(entity.layer), Layer{entity.layer});
      last_layer_ = &entity.layer;
    }
    use_linetype(entity.linetype);
    for (const XData& data : entity.xdata) {
      if (last_application_ && *last_application_ == data.application) continue;
      applications.try_emplace(text::upper(data.application), data.application);
      last_application_ = &data.application;
    }
  }

  /// One that nobody defined is drawn solid.
  void use_linetype(const std::string& name) {
    if (!name.empty()) linetypes.try_emplace(text::upper(name), Linetype{name});
  }

  OrderedMap<std::string, Linetype> linetypes;
  OrderedMap<std::string, Layer> layers;
  OrderedMap<std::string, std::string> applications;

 private:
  const std::string* last_layer_ = nullptr;
  const std::string* last_application_ = nullptr;
};

/// Model space entities that a file already holds as written, which go ahead of the document's own.
struct Ahead {
  std::string_view bytes;
  std::size_t entities = 0;
};

/// The text of a file: its header, and all that follows it in pieces, of which those from `entities_from` to
/// `entities_to` hold the model space; the entities ahead go before them. A long drawing's pieces are written to the
/// file one after the other, never joined.
struct FileText {
  std::string header;
  std::vector<std::string> body;
  std::size_t entities_from = 0;
  std::size_t entities_to = 0;
  unsigned first_entity_handle = 0;

  std::uintmax_t bytes(std::size_t from, std::size_t to) const {
    std::uintmax_t count = 0;
    for (std::size_t i = from; i < to; ++i) count += body[i].size();
    return count;
  }

  /// The file, the entities ahead before the model space.
  std::vector<std::string_view> pieces(std::string_view ahead = {}) const {
    std::vector<std::string_view> all{header};
    for (std::size_t i = 0; i < body.size(); ++i) {
      if (i == entities_from && !ahead.empty()) all.push_back(ahead);
      all.push_back(body[i]);
    }
    return all;
  }
};

class Writer {
 public:
  explicit Writer(const Document& document, Ahead ahead = {}) : document_(document), ahead_(ahead), tables_(document) {
    blocks_.push_back({&model_space_, out_.new_handle(), out_.new_handle()});
    blocks_.push_back({&paper_space_, out_.new_handle(), out_.new_handle()});
    for (const auto& [key, block] : document.blocks) {
      if (!Tables::is_layout(key)) blocks_.push_back({&block, out_.new_handle()});
    }
  }

  /// The header, and all that follows it.
  FileText run() {
    section("CLASSES", &Writer::write_classes);
    section("TABLES", &Writer::write_tables);
    section("BLOCKS", &Writer::write_blocks);
    section("ENTITIES", &Writer::write_model_space);
    section("OBJECTS", &Writer::write_objects);
    out_.text(0, "EOF");
    text_.body.push_back(out_.take());
    // The header names the first free handle, so it is written last.
    section("HEADER", &Writer::write_header);
    text_.header = out_.take();
    return std::move(text_);
  }

  const Tables& tables() const { return tables_; }

 private:
  struct BlockRecord {
    const Block* block;
    Handle handle;
    Handle layout = Handle::none;
  };

  void section(std::string_view name, void (Writer::*write_content)()) {
    out_.text(0, "SECTION").text(2, name);
    (this->*write_content)();
    out_.text(0, "ENDSEC");
  }

  void write_header() {
    out_.text(9, "$ACADVER").text(1, "AC1024").text(9, "$DWGCODEPAGE").text(3, "ANSI_1252");
    out_.text(9, "$HANDSEED").handle(5, out_.new_handle());
    auto variables = document_.header;
    for (const char* own : {"$ACADVER", "$DWGCODEPAGE", "$HANDSEED"}) variables.erase(own);
    variables.insert({{"$INSUNITS", {{70, "4"}}}, {"$MEASUREMENT", {{70, "1"}}}});
    if (document_.view && !variables.contains("$EXTMIN")) {
      out_.text(9, "$EXTMIN").point(10, document_.view->min).text(9, "$EXTMAX").point(10, document_.view->max);
    }
    for (const auto& [name, tags] : variables) {
      out_.text(9, name);
      for (const Tag& tag : tags) out_.text(tag.code, tag.value);
    }
  }

  void write_classes() {
    for (const auto& [name, subclass] : {std::pair{"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
                                         {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
                                         {"LAYOUT", "AcDbLayout"}}) {
      out_.text(0, "CLASS").text(1, name).text(2, subclass).text(3, "ObjectDBX Classes");
      out_.integer(90, 0).integer(91, 0).integer(280, 0).integer(281, 0);
    }
  }

  template <class WriteEntries>
  void table(std::string_view name, std::size_t count, WriteEntries write_entries) {
    table_name_ = name;
    table_ = out_.new_handle();
    out_.text(0, "TABLE").text(2, name).handle(5, table_).handle(330, Handle::none);
    out_.subclass("AcDbSymbolTable").integer(70, static_cast<int>(count));
    write_entries();
    out_.text(0, "ENDTAB");
  }

  Output& entry(std::string_view subclass, std::string_view name, Handle handle = Handle::none) {
    out_.record(table_name_, handle == Handle::none ? out_.new_handle() : handle, table_);
    return out_.subclass("AcDbSymbolTableRecord").subclass(subclass).text(2, name);
  }

  void write_tables() {
    table("VPORT", 1, [&] { write_viewport(); });
    table("LTYPE", tables_.linetypes.size(), [&] {
      for (const auto& [key, linetype] : tables_.linetypes) write_linetype(linetype);
    });
    table("LAYER", tables_.layers.size(), [&] {
      for (const auto& [key, layer] : tables_.layers) write_layer(layer);
    });
    table("STYLE", 1, [&] { write_text_style(); });
    table("VIEW", 0, [] {});
    table("UCS", 0, [] {});
    table("APPID", tables_.applications.size(), [&] {
      for (const auto& [key, name] : tables_.applications) entry("AcDbRegAppTableRecord", name).integer(70, 0);
    });
    table("DIMSTYLE", 1, [&] { write_dimension_style(); });
    table("BLOCK_RECORD", blocks_.size(), [&] {
      for (const BlockRecord& record : blocks_) {
        entry("AcDbBlockTableRecord", record.block->name, record.handle).handle(340, record.layout);
      }
    });
  }

  void write_viewport() {
    // A program fits the view's height into its window, so a wide drawing needs more height than it has.
    constexpr double kWindowAspect = 1.6;
    const Box2 view = document_.view.value_or(kA3Sheet);
    const double height = std::max({view.height(), view.width() / kWindowAspect, 1.0});
    entry("AcDbViewportTableRecord", "*Active").integer(70, 0).point2(10, {0, 0}).point2(11, {1, 1});
    out_.point2(12, view.center()).point2(13, {0, 0}).point2(14, {10, 10}).point2(15, {10, 10});
    out_.point(16, {}, 1).point(17, {}).real(40, height).real(41, kWindowAspect).real(42, 50);
    out_.integer(71, 0).integer(72, 1000);
  }

  void write_linetype(const Linetype& linetype) {
    double period = 0;
    for (const double piece : linetype.pattern) period += std::abs(piece);
    entry("AcDbLinetypeTableRecord", linetype.name).integer(70, 0).text(3, linetype.description).integer(72, 'A');
    out_.integer(73, static_cast<int>(linetype.pattern.size())).real(40, period);
    for (const double piece : linetype.pattern) out_.real(49, piece).integer(74, 0);
  }

  void write_layer(const Layer& layer) {
    entry("AcDbLayerTableRecord", layer.name).integer(70, 0).integer(62, layer.color);
    out_.text(6, layer.linetype.empty() ? "Continuous" : layer.linetype);
    out_.integer(370, layer.lineweight.value_or(kDefaultLineweight)).handle(390, plot_style_);
  }

  /// The font that texts are measured in.
  void write_text_style() {
    entry("AcDbTextStyleTableRecord", "Standard", text_style_).integer(70, 0).real(40, 0).real(41, 1).real(50, 0);
    out_.integer(71, 0).real(42, 2.5).text(3, "DejaVuSans.ttf").text(4, "");
  }

  /// Matches the pictures that dimensions come with, so that they look the same when a program redraws them.
  void write_dimension_style() {
    const DimensionStyle style;
    out_.subclass("AcDbDimStyleTable");
    entry("AcDbDimStyleTableRecord", "Standard").integer(70, 0);
    out_.real(41, style.arrow_size).real(42, 0).real(44, style.extension);
    out_.real(140, style.text_height).real(144, style.length_factor).real(147, style.text_height / 4);
    // Text along and above the line, with at most two decimals after a point.
    out_.integer(73, 0).integer(74, 0).integer(77, 1).integer(78, 8).integer(271, 2).integer(278, '.');
    out_.handle(340, text_style_);
  }

  void write_blocks() {
    for (const BlockRecord& record : blocks_) {
      const Block& block = *record.block;
      const bool anonymous = block.name.starts_with('*') && record.layout == Handle::none;
      const auto begin = [&](std::string_view type) -> Output& {
        out_.record(type, out_.new_handle(), record.handle).subclass("AcDbEntity");
        if (&block == &paper_space_) out_.integer(67, 1);
        return out_.text(8, "0");
      };
      begin("BLOCK").subclass("AcDbBlockBegin").text(2, block.name).integer(70, anonymous);
      out_.point(10, block.base_point).text(3, block.name).text(1, "");
      for (const Entity& entity : block.entities) write_entity(out_, entity, record.handle);
      begin("ENDBLK").subclass("AcDbBlockEnd");
    }
  }

  /// Every entity takes one handle, so a long drawing is written in pieces side by side, each piece's entities from
  /// the handle that follows those before it; the pieces are joined in order, and the file is the same.
  void write_model_space() {
    text_.body.push_back(out_.take());
    text_.entities_from = text_.body.size();
    text_.first_entity_handle = out_.handles_taken() + 1;
    out_.skip_handles(static_cast<unsigned>(ahead_.entities));
    write_entities();
    text_.entities_to = text_.body.size();
  }

  void write_entities() {
    const std::vector<Entity>& entities = document_.entities;
    const Handle owner = blocks_.front().handle;
    const std::size_t pieces = (entities.size() + kEntitiesInPiece - 1) / kEntitiesInPiece;
    if (pieces < 2) {
      for (const Entity& entity : entities) write_entity(out_, entity, owner);
      text_.body.push_back(out_.take());
      return;
    }
    std::vector<std::string> written = os::map_parallel(pieces, os::worker_count(), [&](std::size_t piece) {
      const std::size_t first = piece * kEntitiesInPiece;
      Output part = out_.after(static_cast<unsigned>(first));
      for (std::size_t i = first; i < std::min(first + kEntitiesInPiece, entities.size()); ++i) {
        write_entity(part, entities[i], owner);
      }
      return part.take();
    });
    std::ranges::move(written, std::back_inserter(text_.body));
    out_.skip_handles(static_cast<unsigned>(entities.size()));
  }

  void dictionary(std::string_view type, Handle own, Handle owner,
                  std::initializer_list<std::pair<std::string_view, Handle>> entries) {
    out_.record(type, own, owner).subclass("AcDbDictionary").integer(281, 1);
    for (const auto& [name, handle] : entries) out_.text(3, name).handle(350, handle);
  }

  void write_objects() {
    const Handle root = out_.new_handle();
    const Handle groups = out_.new_handle();
    const Handle layouts = out_.new_handle();
    const Handle plot_styles = out_.new_handle();
    dictionary("DICTIONARY", root, Handle::none,
               {{"ACAD_GROUP", groups}, {"ACAD_LAYOUT", layouts}, {"ACAD_PLOTSTYLENAME", plot_styles}});
    dictionary("DICTIONARY", groups, root, {});
    dictionary("DICTIONARY", layouts, root, {{"Layout1", blocks_[1].layout}, {"Model", blocks_[0].layout}});
    dictionary("ACDBDICTIONARYWDFLT", plot_styles, root, {{"Normal", plot_style_}});
    out_.subclass("AcDbDictionaryWithDefault").handle(340, plot_style_);
    out_.record("ACDBPLACEHOLDER", plot_style_, plot_styles);
    write_layout("Model", 0, layouts);
    write_layout("Layout1", 1, layouts);
  }

  void write_layout(std::string_view name, int tab, Handle owner) {
    constexpr int kModelLayout = 1024;
    out_.record("LAYOUT", blocks_[tab].layout, owner).subclass("AcDbPlotSettings");
    out_.text(1, "").text(2, "none_device").text(4, "").text(6, "");
    out_.real(44, kA3Sheet.width()).real(45, kA3Sheet.height()).real(142, 1).real(143, 1);
    out_.integer(70, tab == 0 ? kModelLayout : 0).integer(72, 1).integer(73, 0).integer(74, 1);
    out_.subclass("AcDbLayout").text(1, name).integer(70, 1).integer(71, tab);
    out_.point2(10, kA3Sheet.min).point2(11, kA3Sheet.max).point(12, {}).point(13, {});
    out_.point(16, {1, 0}).point(17, {0, 1}).handle(330, blocks_[tab].handle);
  }

  const Document& document_;
  const Ahead ahead_;
  const Tables tables_;
  FileText text_;
  const Block model_space_{"*Model_Space"};
  const Block paper_space_{"*Paper_Space"};
  Output out_;
  const Handle plot_style_ = out_.new_handle();
  const Handle text_style_ = out_.new_handle();
  std::vector<BlockRecord> blocks_;  // Model space, paper space, then the document's own.
  std::string_view table_name_;      // The table being written.
  Handle table_ = Handle::none;
};

}  // namespace

std::string serialize(const Document& document) {
  const FileText text = Writer(document).run();
  std::string bytes;
  bytes.reserve(text.header.size() + text.bytes(0, text.body.size()));
  for (const std::string_view piece : text.pieces()) bytes += piece;
  return bytes;
}

void save(const Document& document, const std::filesystem::path& file) {
  // A long drawing is not copied once more to join its pieces.
  os::write_atomic(file, Writer(document).run().pieces());
}

namespace {

/// Where the file holds its model space, once written as `text` with `ahead` in it.
SavedDrawing::Written written(const std::filesystem::path& file, const FileText& text, std::size_t entities,
                              Ahead ahead) {
  const FileStamp stamp = FileStamp::require(file);
  const std::uintmax_t begin = text.header.size() + text.bytes(0, text.entities_from);
  return {.entities = entities + ahead.entities,
          .begin = begin,
          .end = begin + ahead.bytes.size() + text.bytes(text.entities_from, text.entities_to),
          .size = stamp.size,
          .modified_ns = stamp.modified_ns,
          .first_handle = text.first_entity_handle};
}

/// The drawing without its model space, with the tables as `tables` holds them, so that a writer of it and what is
/// drawn into it after finds each entry where the file has it.
Document without_model_space(Document& document, const Tables& tables) {
  Document rest{.header = std::move(document.header),
                .layers = tables.layers.values(),
                .linetypes = tables.linetypes.values(),
                .applications = tables.applications.values(),
                .blocks = std::move(document.blocks),
                .view = document.view};
  document = Document{};
  return rest;
}

}  // namespace

SavedDrawing save_and_let_go(Document& document, const std::filesystem::path& file) {
  Writer writer(document);
  const FileText text = writer.run();
  os::write_atomic(file, text.pieces());
  SavedDrawing saved{.file = file, .written = written(file, text, document.entities.size(), {})};
  saved.document = without_model_space(document, writer.tables());
  return saved;
}

void save_again(SavedDrawing& drawing) {
  const SavedDrawing::Written& was = drawing.written;
  const auto changed = [&] {
    return InvalidValue("DXF dosyası yazıldıktan sonra değişmiş: {}", os::to_text(drawing.file));
  };
  const FileStamp stamp = FileStamp::require(drawing.file);
  if (stamp.size != was.size || stamp.modified_ns != was.modified_ns) throw changed();
  const std::string file = os::read_file(drawing.file);
  if (file.size() != was.size) throw changed();
  const Ahead ahead{std::string_view(file).substr(was.begin, was.end - was.begin), was.entities};
  const FileText text = Writer(drawing.document, ahead).run();
  // The entities in the file name their own handles, which follow those of the tables and blocks before them.
  if (text.first_entity_handle != was.first_handle) {
    throw InvalidValue("DXF dosyasına sonradan çizilen, dosyanın tablolarında olmayan bir kayıt istiyor: {}",
                       os::to_text(drawing.file));
  }
  os::write_atomic(drawing.file, text.pieces(ahead.bytes));
  drawing.written = written(drawing.file, text, drawing.document.entities.size(), ahead);
  drawing.document.entities = {};
}

}  // namespace morvel::dxffile
