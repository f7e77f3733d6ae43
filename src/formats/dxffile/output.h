// Internal: the groups of a DXF file as they are written, and the handles that name its records.
#pragma once

#include <string>
#include <string_view>

#include "formats/dxffile/entity.h"

namespace morvel::dxffile {

enum class Handle : unsigned { none = 0 };

/// Calls chain: `out.text(2, name).integer(70, 0)`.
class Output {
 public:
  /// Control characters become blanks, so that no text can end its line and forge groups.
  Output& text(int code, std::string_view value);
  Output& integer(int code, int value);
  /// Throws `InvalidValue` unless the value is finite.
  Output& real(int code, double value);
  Output& handle(int code, Handle value);
  Output& point2(int code, Vec2 value) { return real(code, value.x).real(code + 10, value.y); }
  Output& point(int code, Vec2 value, double z = 0) { return point2(code, value).real(code + 20, z); }
  Output& subclass(std::string_view name) { return text(100, name); }
  /// Starts a record.
  Output& record(std::string_view type, Handle own, Handle owner);

  Handle new_handle() { return Handle{++last_handle_}; }
  /// What was written so far; the output goes on empty.
  std::string take() {
    std::string taken;
    taken.swap(bytes_);
    return taken;
  }

  /// Another output whose records take handles from the `skipped`-th free one of this on, so that the records of a
  /// long section can be written in pieces side by side and then follow each other in order (`skip_handles`).
  Output after(unsigned skipped) const {
    Output rest;
    rest.last_handle_ = last_handle_ + skipped;
    return rest;
  }
  void skip_handles(unsigned count) { last_handle_ += count; }
  /// How many handles the records so far have taken.
  unsigned handles_taken() const { return last_handle_; }

 private:
  void begin(int code);

  std::string bytes_;
  unsigned last_handle_ = 0;
};

/// Writes an entity of the block record `owner`, with a new handle.
void write_entity(Output& out, const Entity& entity, Handle owner);

}  // namespace morvel::dxffile
