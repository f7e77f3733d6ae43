// DXF drawings: text files from R12 on are read, R2010 is written.
// entity.h has the records, geometry.h their paths, boxes and text sizes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/vec.h"
#include "formats/dxffile/entity.h"
#include "formats/dxffile/geometry.h"

namespace morvel::dxffile {

struct Layer {
  std::string name;
  int color = 7;
  std::string linetype = "Continuous";
  std::optional<int> lineweight;  ///< In 1/100 mm.
};

struct Linetype {
  std::string name;
  std::string description;
  std::vector<double> pattern;  ///< Dashes are positive, gaps negative, dots zero.
};

struct Block {
  std::string name;
  Vec2 base_point;
  std::vector<Entity> entities;
};

/// A drawing. A default one is empty and ready to be drawn in; its file is in millimetres and
/// defines the layer "0" and the linetypes DASHED, DASHDOT, CENTER, HIDDEN and PHANTOM.
struct Document {
  /// Header variables ("$INSUNITS") with their groups. Saving writes them over its defaults.
  std::map<std::string, std::vector<Tag>, std::less<>> header;
  std::vector<Layer> layers;  ///< Saving adds those that only an entity names.
  std::vector<Linetype> linetypes;
  std::vector<std::string> applications;             ///< Saving adds those whose extended data an entity carries.
  std::map<std::string, Block, std::less<>> blocks;  ///< By name in upper case.
  std::vector<Entity> entities;                      ///< Model space. Erase from it to delete.
  std::optional<Box2> view;                          ///< What the drawing shows when opened.

  /// The first value of a header variable, if that is a whole number.
  std::optional<int> header_integer(std::string_view name) const;
  /// Null when there is none. Letter case does not matter.
  const Block* find_block(std::string_view name) const;

  /// Draws a shape; a dimension gets its picture at once. Like every reference into `entities`,
  /// the result is valid until the next entity is added.
  Entity& add(Shape shape, std::string layer = "0");
  /// Draws straight segments through the points.
  Entity& add_polyline(std::span<const Vec2> points, bool closed, std::string layer = "0");
  /// Draws a moved copy of an entity of `source`, without its extended data and with its linetype
  /// defined here. Null for what cannot stand alone: references, dimensions, meshes, other types.
  Entity* add_copy(const Document& source, const Entity& entity, const Transform& transform);

  /// Centres the opening view on everything drawn, enlarged by `factor`. No effect when empty.
  void zoom_to_extents(double factor = 1.05);
  /// Centres the opening view on `box`, enlarged by `factor`, as zoom_to_extents does on the box of everything drawn.
  void zoom_to(const Box2& box, double factor = 1.05);
};

/// A length unit that the header variable $INSUNITS names.
struct DrawingUnit {
  int code = 0;
  std::string_view symbol;  ///< "in", "mm"; empty for a drawing that names no unit.
  double millimetres = 1;   ///< In one drawing unit.
};

/// The unit of the drawing's coordinates. A header without $INSUNITS, or with 0 (no unit), gives millimetres, as
/// drawings for sheet metal are drawn. Throws InvalidValue, naming the value, for one that is no unit.
DrawingUnit drawing_unit(const Document& document);

enum class Damage {
  refuse,    ///< A broken group, a cut-off file or an unreadable entity is an error.
  tolerate,  ///< Keeps what can be read; fails only when the file is no DXF at all.
};

/// Reads a file's bytes. Throws `InvalidValue` when they are no text DXF.
Document parse(std::string_view bytes, Damage damage = Damage::refuse);
/// Reads a file's bytes as `parse` does, but hands the model space to `take` as it is read, in runs of at most
/// `entities` entities in file order, and keeps none of it: a long drawing whose entities are looked at once each is
/// never held whole. Gives the rest of the drawing. What `take` throws ends the reading.
Document parse_in_runs(std::string_view bytes, std::size_t entities,
                       const std::function<void(std::vector<Entity>& run)>& take, Damage damage = Damage::refuse);
/// Reads a file. Throws as `parse` does, or `SystemError` when the file cannot be read.
Document read(const std::filesystem::path& file, Damage damage = Damage::refuse);
/// Reads a file once for all its users, and again when it has changed. Null when `read` fails.
std::shared_ptr<const Document> read_shared(const std::filesystem::path& file);

/// The text of an R2010 file. Throws `InvalidValue` for a number that is not finite and for an entity
/// that cannot be written. Control characters in texts become blanks.
std::string serialize(const Document& document);
/// Replaces the file atomically. Throws as `serialize` does, or `SystemError`.
void save(const Document& document, const std::filesystem::path& file);

/// A drawing whose model space, as far as it was drawn when it was saved, is held by its file alone: what is drawn
/// into `document` after that follows it when the file is written again. A long drawing that is drawn into again after
/// its file has been read by others need not be held whole meanwhile.
struct SavedDrawing {
  std::filesystem::path file;
  /// All of the drawing but the model space in the file, with the tables as the file has them. Entities added to it
  /// follow those in the file.
  Document document;

  /// Where the file holds its model space, and how many entities it holds.
  struct Written {
    std::size_t entities = 0;
    std::uintmax_t begin = 0;  ///< Offset in bytes.
    std::uintmax_t end = 0;
    std::uintmax_t size = 0;  ///< Of the whole file, and its time: the file as it was written.
    std::int64_t modified_ns = 0;
    unsigned first_handle = 0;  ///< Of its first entity; those after it follow in order.
  } written;
};

/// Saves as `save` does, then lets go of the model space that the file now holds; on failure the document is as it
/// was.
SavedDrawing save_and_let_go(Document& document, const std::filesystem::path& file);
/// Writes the file again with what has been drawn into the document since, byte for byte as `save` would write the
/// whole drawing, and lets go of that too. Throws `InvalidValue` where the file is no longer the one written, or where
/// what was drawn since needs a layer, linetype or application that the file has no entry for; `SystemError` as `save`.
void save_again(SavedDrawing& drawing);

}  // namespace morvel::dxffile
