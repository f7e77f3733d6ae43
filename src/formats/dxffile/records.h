// Internal: a DXF file as records. A record is a group of code 0, its type, with the groups that follow it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/encoding.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::dxffile {

// Group 70 of a POLYLINE.
inline constexpr int kPolylineSpatial = 8;
inline constexpr int kPolylineMesh = 16 | 64;

/// A group whose value still points into the file.
struct Group {
  int code = 0;
  std::string_view value;

  /// Both throw `InvalidValue` unless the value is a finite number.
  double real() const;
  int integer() const;
};

struct Record {
  std::string_view type;
  std::vector<Group> groups;  ///< Without the extended data and the "{...}" groups of applications.
  std::vector<Group> xdata;
  text::Charset charset = text::Charset::kUtf8;

  /// The first group of that code, or null.
  const Group* find(int code) const;
  double real(int code, double fallback = 0) const;
  std::optional<int> integer(int code) const;
  /// From the groups `code` and `code + 10`.
  Vec2 point(int code) const { return {real(code), real(code + 10)}; }
  Vec3 point3(int code) const { return {real(code), real(code + 10), real(code + 20)}; }
  /// Every point, and every number, of that code.
  Points2 points(int code) const;
  std::vector<double> reals(int code) const;
  std::string text(int code) const;
  /// The group in UTF-8, with its "\U+XXXX" escapes resolved.
  Tag decode(const Group& group) const;
};

class RecordReader {
 public:
  RecordReader(std::string_view bytes, Damage damage);

  /// Moves on to the next record; false at the end of the bytes.
  bool advance();
  const Record& current() const { return record_; }
  void set_charset(text::Charset charset) { record_.charset = charset; }

 private:
  std::string_view next_line();
  std::optional<Group> next_group();

  std::string_view rest_;
  Damage damage_;
  std::size_t line_number_ = 0;
  std::optional<Group> next_type_;
  Record record_;
};

/// The entity that a record describes, without the records that it owns.
Entity read_entity(const Record& record);
/// Takes a VERTEX or an ATTRIB into its owner.
void read_owned(const Record& record, Entity& owner);
/// From a planar entity's object coordinates, at that elevation, to the world seen from above; none when they agree.
std::optional<Transform> object_to_world(const Record& record, double elevation);
/// Points that span what an entity without a shape of its own draws; empty for types that are not known.
Points2 read_extent(const Record& record);

}  // namespace morvel::dxffile
