// Binary glTF 2.0 models, as far as named triangle meshes go. Materials, normals and animation are not touched.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/affine.h"

namespace morvel::glb {

struct Mesh {
  Points3 positions;
  std::vector<std::uint32_t> indices;  ///< Three for each triangle.

  bool empty() const { return indices.empty(); }
  Box3 bounds() const { return Box3::of(positions); }
  void transform(const Affine3& map);
};

struct Node {
  std::string name;
  Mesh mesh;  ///< Not empty.
  Vec3 translation;
};

/// The names of the nodes that carry a mesh, in the order of the file; none when the bytes are not a GLB file at all.
/// Throws InvalidValue for a damaged one.
std::vector<std::string> mesh_node_names(std::string_view bytes);

/// All triangles of the model's scene as one mesh, each where its nodes place it. Throws InvalidValue for a damaged
/// file and for one whose data lies outside it.
Mesh merged_mesh(std::string_view bytes);

/// The bytes of a model of one or more nodes.
std::string write(std::span<const Node> nodes);

}  // namespace morvel::glb
