// Reading and writing GLB files, sound and damaged.
#include "formats/glb/glb.h"

#include "base/text.h"
#include "support/common/expect.h"

namespace morvel::glb {
namespace {

using test::IsNear;
using testing::ElementsAre;

const Mesh kTriangle{{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}, {0, 1, 2}};

// Copies the numbers as they lie in memory, so T sets the width of each: a plain 2 takes four
// bytes, a std::uint16_t two.
template <class T>
std::string bytes_of(std::initializer_list<T> numbers) {
  return {reinterpret_cast<const char*>(numbers.begin()), numbers.size() * sizeof(T)};
}

/// kTriangle with 16-bit indices, under a scaled and turned child of a moved group, after one edit of the JSON.
std::string nested_model(std::string_view from = "", std::string_view to = "") {
  const std::string json = text::replace(R"({"scenes":[{"nodes":[0]}],
    "nodes":[{"name":"group","children":[1],"matrix":[1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1]},
             {"mesh":0,"scale":[3,1,1],"rotation":[0,0,0.7071067811865476,0.7071067811865476],"translation":[0,0,5]}],
    "meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
    "accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3},
                 {"bufferView":0,"byteOffset":36,"componentType":5123,"count":3}],
    "bufferViews":[{"byteLength":44}]})",
                                         from, to);
  // Nine floats take 36 bytes, where the index accessor starts. The fourth index, 3, only fills
  // the chunk up to 44 bytes, as the accessor counts three.
  const std::string binary = bytes_of<float>({0, 0, 0, 1, 0, 0, 0, 2, 0}) + bytes_of<std::uint16_t>({2, 1, 0, 3});
  const auto length = [](const std::string& chunk) { return bytes_of({static_cast<std::uint32_t>(chunk.size())}); };
  return "glTF" + bytes_of({2, 0}) + length(json) + "JSON" + json + length(binary) + "BIN." + binary;
}

TEST(Glb, WrittenNodesReadBackInPlace) {
  const std::string file = write(std::vector<Node>{{"Çatı", kTriangle, {}}, {"B", kTriangle, {5, 0, 0}}});
  EXPECT_EQ(file.size() % 4, 0U);
  EXPECT_THAT(mesh_node_names(file), ElementsAre("Çatı", "B"));
  const Mesh mesh = merged_mesh(file);
  // The second triangle is moved by 5, so its corner at x = 1 ends at 6; its indices follow the
  // first one's three vertices.
  EXPECT_EQ(mesh.bounds(), (Box3{{0, 0, 0}, {6, 2, 0}}));
  EXPECT_THAT(mesh.indices, ElementsAre(0, 1, 2, 3, 4, 5));
}

TEST(Glb, NodeTransformsCompose) {
  EXPECT_THAT(mesh_node_names(nested_model()), ElementsAre(""));
  const Mesh mesh = merged_mesh(nested_model());
  // Scale comes first, then the quarter turn about z, the child's move and the group's: (1, 0, 0)
  // becomes (3, 0, 0), (0, 3, 0), (0, 3, 5) and at last (10, 3, 5).
  EXPECT_THAT(mesh.positions,
              ElementsAre(IsNear(Vec3{10, 0, 5}, 1e-9), IsNear(Vec3{10, 3, 5}, 1e-9), IsNear(Vec3{8, 0, 5}, 1e-9)));
  EXPECT_THAT(mesh.indices, ElementsAre(2, 1, 0));
}

TEST(Glb, DamageIsAnError) {
  // In order: a group that is its own child, a negative mesh number, a view one byte longer than
  // its data, indices read as 1, 0, 3 where only vertices 0 to 2 exist, a count far beyond the
  // data, and a scale of two numbers.
  const std::pair<std::string_view, std::string_view> edits[] = {
      {R"("children":[1])", R"("children":[0])"},
      {R"("mesh":0)", R"("mesh":-1)"},
      {R"("byteLength":44)", R"("byteLength":45)"},
      {R"("byteOffset":36)", R"("byteOffset":38)"},
      {R"("VEC3","count":3)", R"("VEC3","count":2000000000)"},
      {"[3,1,1]", "[3,1]"},
  };
  for (const auto& [from, to] : edits) EXPECT_THROW(merged_mesh(nested_model(from, to)), InvalidValue) << to;

  EXPECT_THAT(mesh_node_names("not a model"), ElementsAre());
  // The cuts fall in the first chunk's length, in its type and in its JSON, which starts at byte
  // 20.
  for (const std::size_t size : {14, 18, 40})
    EXPECT_THROW(mesh_node_names(nested_model().substr(0, size)), InvalidValue);
}

}  // namespace
}  // namespace morvel::glb
