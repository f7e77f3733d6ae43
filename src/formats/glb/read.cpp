// Reads a GLB file. Every length, offset and index comes from the file and is checked before it is used.
#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "base/json.h"
#include "formats/glb/glb.h"
#include "formats/glb/layout.h"

namespace morvel::glb {
namespace {

// Turns the JSON and binary chunks of a GLB file into one triangle mesh. Model parses the JSON and
// keeps a view of the binary data; merged() walks the node tree from the scene's roots, carrying
// each node's placement down to its children, and append() adds the primitives in scene
// coordinates. Reads of raw bytes go through slice(), and sizes and indices from the JSON through
// natural(), so bad values end in an exception. mesh_node_names() needs only the JSON chunk.
constexpr int kTriangles = 4;
/// Nodes share meshes, so a small file can stand for any number of vertices.
constexpr std::size_t kMaxElements = 100'000'000;

void require(bool holds) {
  if (!holds) throw InvalidValue("GLB dosyası bozuk");
}

std::string_view slice(std::string_view bytes, std::size_t offset, std::size_t size) {
  // Subtracting after the first test avoids the sum offset + size, which could wrap around. Of 20
  // bytes, offset 12 allows a size of 8 but not 9.
  require(offset <= bytes.size() && size <= bytes.size() - offset);
  return bytes.substr(offset, size);
}

// Copied with memcpy because the offset need not be aligned for T.
template <class T>
T number_at(std::string_view bytes, std::size_t offset) {
  T number;
  std::memcpy(&number, slice(bytes, offset, sizeof number).data(), sizeof number);
  return number;
}

/// The data of the chunk that starts at `offset`.
std::string_view chunk_at(std::string_view bytes, std::size_t offset) {
  // The length in the first four bytes counts the data alone, which starts after the 8-byte chunk
  // header.
  return slice(bytes, offset + kChunkHeaderSize, number_at<std::uint32_t>(bytes, offset));
}

/// A count, offset or index; 0 when it is absent.
std::size_t natural(const Json& value) {
  const int number = value.is_null() ? 0 : json::to_int(value);
  // Checked while still signed: as a std::size_t, -1 would become a huge number.
  require(number >= 0);
  return number;
}

// The fallback doubles as the result buffer: a given array replaces it whole and must have exactly
// N numbers.
template <std::size_t N>
std::array<double, N> numbers(const Json& node, std::string_view key, std::array<double, N> fallback) {
  if (const Json* given = json::find(node, key)) {
    const std::vector<double> values = json::to_reals(*given);
    require(values.size() == N);
    std::ranges::copy(values, fallback.begin());
  }
  return fallback;
}

/// From a node's coordinates into its parent's.
Affine3 local_transform(const Json& node) {
  if (json::has(node, "matrix")) {
    const auto m = numbers<16>(node, "matrix", {});
    // The matrix is stored column by column: the images of the three axes, then the shift.
    // Elements 3, 7, 11 and 15 are the fourth row, which an affine map does not need.
    return {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}, {m[12], m[13], m[14]}};
  }
  const auto scale = numbers<3>(node, "scale", {1, 1, 1});
  const auto shift = numbers<3>(node, "translation", {});
  const auto quaternion = numbers<4>(node, "rotation", {0, 0, 0, 1});
  // Rotates by a unit quaternion without building a matrix. A quarter turn about z has axis (0, 0,
  // s) and w = s with s * s = 0.5; for v = (1, 0, 0) the inner sum is (s, s, 0), the outer product
  // (-0.5, 0.5, 0), and the result (0, 1, 0).
  const auto rotated = [axis = Vec3{quaternion[0], quaternion[1], quaternion[2]}, w = quaternion[3]](Vec3 v) {
    return v + 2 * axis.cross(axis.cross(v) + w * v);
  };
  // Scale applies first, then rotation, then the shift, so the axes are scaled before they are
  // rotated.
  return {
      rotated({scale[0], 0, 0}), rotated({0, scale[1], 0}), rotated({0, 0, scale[2]}), {shift[0], shift[1], shift[2]}};
}

class Model {
 public:
  explicit Model(std::string_view bytes) {
    require(bytes.starts_with(kMagic));
    const std::string_view text = chunk_at(bytes, kHeaderSize);
    document_ = json::parse(text);
    const std::size_t second_chunk = kHeaderSize + kChunkHeaderSize + text.size();
    // The binary chunk is optional. Without one binary_ stays empty, and reading any element from
    // it fails in slice().
    if (second_chunk < bytes.size()) binary_ = chunk_at(bytes, second_chunk);
  }

  Mesh merged() const {
    Mesh mesh;
    if (!json::flag(document_, "scenes")) return mesh;
    // A work list that grows while it is walked. The pointers lead into document_, which does not
    // change meanwhile; the loop goes by index because adding entries may move the vector's
    // storage.
    std::vector<std::pair<const Json*, Affine3>> pending;
    const auto enqueue = [&](const Json& owner, std::string_view key, const Affine3& placement) {
      for (const Json& index : json::if_present(owner, key).list())
        pending.emplace_back(&item("nodes", index), placement);
    };
    // A missing "scene" counts as index 0.
    enqueue(item("scenes", json::get(document_, "scene")), "nodes", {});
    for (std::size_t i = 0; i < pending.size(); ++i) {
      // Ends the walk on a cycle. Two nodes that are each other's child bring the list to three
      // entries, more than the two nodes there are.
      require(pending.size() <= json::list(document_, "nodes").size());  // Nodes form trees, so each comes once.
      const Json& node = *pending[i].first;
      // The node's own transform applies first, then that of its parent, which already includes
      // all ancestors.
      const Affine3 placement = local_transform(node).then(pending[i].second);
      // Comes before the mesh test, since a node without a mesh still places its children.
      enqueue(node, "children", placement);
      if (!json::has(node, "mesh")) continue;
      for (const Json& primitive : json::list(item("meshes", json::at(node, "mesh")), "primitives")) {
        if (json::if_present(primitive, "mode").integer_or(kTriangles) == kTriangles)
          append(primitive, placement, mesh);
      }
    }
    return mesh;
  }

 private:
  const Json& item(std::string_view list, const Json& index) const {
    return json::item(json::at(document_, list), static_cast<std::ptrdiff_t>(natural(index)));
  }

  template <class Element>
  std::vector<Element> elements(const Json& accessor) const {
    const Json& view = item("bufferViews", json::at(accessor, "bufferView"));
    require(natural(json::get(view, "buffer")) == 0);
    const std::string_view bytes =
        slice(binary_, natural(json::get(view, "byteOffset")), natural(json::get(view, "byteLength")));
    // A stride that is absent or 0 means tightly packed elements, 12 bytes for three floats.
    // Taking the larger value also keeps elements from overlapping.
    const std::size_t stride = std::max(natural(json::get(view, "byteStride")), sizeof(Element));
    const std::size_t start = natural(json::get(accessor, "byteOffset"));
    std::vector<Element> result;
    // No space is reserved for the stated count: the vector grows only as far as the view has
    // data, and the first element beyond it throws.
    for (std::size_t i = 0, count = natural(json::get(accessor, "count")); i < count; ++i) {
      result.push_back(number_at<Element>(bytes, start + i * stride));
    }
    return result;
  }

  std::vector<std::uint32_t> indices(const Json& accessor) const {
    const auto widened = [](const auto& narrow) { return std::vector<std::uint32_t>(narrow.begin(), narrow.end()); };
    const int type = json::integer(accessor, "componentType");
    if (type == kUnsignedByte) return widened(elements<std::uint8_t>(accessor));
    if (type == kUnsignedShort) return widened(elements<std::uint16_t>(accessor));
    require(type == kUnsignedInt);
    return elements<std::uint32_t>(accessor);
  }

  void append(const Json& primitive, const Affine3& placement, Mesh& mesh) const {
    const Json& positions = item("accessors", json::at(json::at(primitive, "attributes"), "POSITION"));
    require(json::integer(positions, "componentType") == kFloat && json::text(positions, "type") == "VEC3");
    // Indices in the file count from the primitive's own first vertex, so they are shifted by the
    // vertices already merged: after 8 of them, index 2 becomes 10.
    const std::size_t first = mesh.positions.size();
    for (const auto& [x, y, z] : elements<std::array<float, 3>>(positions))
      mesh.positions.push_back(placement({x, y, z}));

    if (const Json* accessor = json::find(primitive, "indices")) {
      for (const std::uint32_t index : indices(item("accessors", *accessor))) {
        require(first + index < mesh.positions.size());
        mesh.indices.push_back(first + index);
      }
    } else {
      // Without indices the vertices form triangles in the order they are stored.
      for (std::size_t index = first; index < mesh.positions.size(); ++index) mesh.indices.push_back(index);
    }
    // The total was a multiple of three before this primitive, so testing the total tests the
    // primitive. The limit also keeps every index within 32 bits.
    require(mesh.indices.size() % 3 == 0 && std::max(mesh.indices.size(), mesh.positions.size()) <= kMaxElements);
  }

  Json document_;
  // A view into the caller's bytes, which must outlive the model.
  std::string_view binary_;
};

}  // namespace

void Mesh::transform(const Affine3& map) { std::ranges::transform(positions, positions.begin(), map); }

std::vector<std::string> mesh_node_names(std::string_view bytes) {
  if (!bytes.starts_with(kMagic)) return {};
  const Json document = json::parse(chunk_at(bytes, kHeaderSize));
  std::vector<std::string> names;
  for (const Json& node : json::if_present(document, "nodes").list()) {
    // A node without a name gives an empty string, so the list keeps one entry for each node with
    // a mesh.
    if (json::has(node, "mesh")) names.push_back(json::if_present(node, "name").text_or(""));
  }
  return names;
}

Mesh merged_mesh(std::string_view bytes) { return Model(bytes).merged(); }

}  // namespace morvel::glb
