// Writes a GLB file: one scene, and for each node one mesh of positions and 32-bit indices.
#include <limits>
#include <nlohmann/json.hpp>

#include "base/json.h"
#include "formats/glb/glb.h"
#include "formats/glb/layout.h"

namespace morvel::glb {
namespace {

// Builds the JSON description and the binary buffer side by side, then joins them into one GLB
// file. For each node, Writer::add() appends positions and then indices to binary_, describes both
// by a buffer view and an accessor, and adds a mesh and a root node that refer to them by index.
// bytes() comes after the last add(), since it states the final lengths.
constexpr std::uint32_t kVersion = 2;
constexpr int kVertexTarget = 34962;
constexpr int kIndexTarget = 34963;

// Writes the number's own memory, so the width of T decides the file format. Callers must cast
// first: a double would take eight bytes where readers expect four.
template <class T>
void append(std::string& bytes, T number) {
  bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void append_length(std::string& bytes, std::size_t length) {
  // GLB stores lengths in 32 bits; a larger one would silently wrap in the cast.
  if (length > std::numeric_limits<std::uint32_t>::max()) throw InvalidValue("Model GLB biçimi için çok büyük");
  append(bytes, static_cast<std::uint32_t>(length));
}

// The type must be exactly four characters, and the length covers only the data, not this header.
void append_chunk(std::string& bytes, std::string_view type, std::string_view data) {
  append_length(bytes, data.size());
  bytes.append(type).append(data);
}

Json triple(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

/// As the file holds it. Readers insist that the stated bounds are those of the stored numbers.
Json stored_triple(Vec3 v) {
  return Json::array({static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)});
}

class Writer {
 public:
  void add(const Node& node) {
    const std::size_t positions = add_positions(node.mesh);
    const std::size_t indices = add_indices(node.mesh);
    const Json primitive = {{"attributes", {{"POSITION", positions}}}, {"indices", indices}};
    // Sizes are taken before the matching push_back, so each is the index of the element about to
    // be added. The node refers to its mesh in this way before the mesh is in the list.
    roots_.push_back(nodes_.size());
    nodes_.push_back({{"name", node.name}, {"mesh", meshes_.size()}, {"translation", triple(node.translation)}});
    meshes_.push_back({{"name", node.name}, {"primitives", Json::array({primitive})}});
  }

  std::string bytes() const {
    const Json document = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", Json::array({{{"nodes", roots_}}})},
        {"nodes", nodes_},
        {"meshes", meshes_},
        {"accessors", accessors_},
        {"bufferViews", views_},
        {"buffers", Json::array({{{"byteLength", binary_.size()}}})},
    };
    // Chunks end on multiples of four bytes, as the binary one does by itself.
    std::string text = json::write(document, json::Layout::kCompact);
    // Rounds the length up, 61 to 64, while 64 stays. Spaces are harmless after JSON text.
    text.resize((text.size() + 3) / 4 * 4, ' ');

    std::string file(kMagic);
    append(file, kVersion);
    // The total includes the header and both chunk headers: with 64 bytes of JSON and 48 of data
    // it is 12 + 16 + 64 + 48 = 140.
    append_length(file, kHeaderSize + 2 * kChunkHeaderSize + text.size() + binary_.size());
    append_chunk(file, "JSON", text);
    // The length is given because the type ends in a zero byte, at which a plain literal would
    // stop after three characters.
    append_chunk(file, {"BIN\0", 4}, binary_);
    return file;
  }

 private:
  // Each vertex takes 12 bytes without padding, which is why no stride has to be stated.
  std::size_t add_positions(const Mesh& mesh) {
    const std::size_t start = binary_.size();
    for (const Vec3 position : mesh.positions) {
      for (const double coordinate : {position.x, position.y, position.z})
        append(binary_, static_cast<float>(coordinate));
    }
    // Rounding to float keeps order, so the rounded bounds equal the bounds of the rounded
    // positions.
    const Box3 bounds = mesh.bounds();
    return add_accessor(start, kVertexTarget,
                        {{"componentType", kFloat},
                         {"type", "VEC3"},
                         {"count", mesh.positions.size()},
                         {"min", stored_triple(bounds.min)},
                         {"max", stored_triple(bounds.max)}});
  }

  std::size_t add_indices(const Mesh& mesh) {
    const std::size_t start = binary_.size();
    for (const std::uint32_t index : mesh.indices) append(binary_, index);
    return add_accessor(start, kIndexTarget,
                        {{"componentType", kUnsignedInt}, {"type", "SCALAR"}, {"count", mesh.indices.size()}});
  }

  /// Describes the binary data from `start` on, and gives the accessor's index.
  std::size_t add_accessor(std::size_t start, int target, Json accessor) {
    // The view's index is taken before the view is added. Its length reaches to the end of
    // binary_, so the caller must have appended this accessor's data and nothing after it.
    accessor["bufferView"] = views_.size();
    views_.push_back(
        {{"buffer", 0}, {"byteOffset", start}, {"byteLength", binary_.size() - start}, {"target", target}});
    accessors_.push_back(std::move(accessor));
    return accessors_.size() - 1;
  }

  // Explicit arrays, since a default JSON value is null and would be written as null if nothing
  // were added.
  Json roots_ = Json::array();
  Json nodes_ = Json::array();
  Json meshes_ = Json::array();
  Json accessors_ = Json::array();
  Json views_ = Json::array();
  std::string binary_;
};

}  // namespace

// Nodes keep their order, so the index of a node in the file is its index in the span.
std::string write(std::span<const Node> nodes) {
  Writer writer;
  for (const Node& node : nodes) writer.add(node);
  return writer.bytes();
}

}  // namespace morvel::glb
