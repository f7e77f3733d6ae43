// Geometry on the re-entrant C interface of GEOS, with one library context for each thread.
#include "base/geos.h"

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include <string>

#include "base/error.h"

namespace morvel::geos {
namespace {

// Wraps GEOS calls in a value type: points go in as coordinate sequences, new shapes come back
// under shared ownership, and most failures surface as InvalidValue. Calls use the calling
// thread's context, whose handler keeps the latest error message for checked() to quote. Pointers,
// statuses and conditions go through checked(), while yes-or-no predicates go through answer().
// Shapes on their way into a GEOS constructor sit in Owned until the call that takes them over.
static_assert(sizeof(Vec2) == 2 * sizeof(double), "Points are exchanged with GEOS as plain x, y buffers.");

// A shape refers to nothing in the context that made it, so it may outlive its thread.
struct Context {
  // The lambda captures nothing because GEOS takes a plain function pointer; the object arrives
  // through `self`. Its address is registered, so a Context must stay where it was built. The
  // members are initialised before this body runs, so the handle already exists here.
  Context() {
    const auto remember = [](const char* message, void* self) { static_cast<Context*>(self)->last_error = message; };
    GEOSContext_setErrorMessageHandler_r(handle, remember, this);
  }
  ~Context() { GEOS_finish_r(handle); }

  GEOSContextHandle_t handle = GEOS_init_r();
  // Only the latest message is kept and success does not clear it, so it is to be read right after
  // a failed call.
  std::string last_error;
};

// Built on a thread's first GEOS call and finished when that thread ends.
Context& thread_context() {
  thread_local Context context;
  return context;
}

GEOSContextHandle_t context() { return thread_context().handle; }

struct Destroy {
  // A shape in a static cache goes after the threads' contexts have, so destruction has a context that stays.
  void operator()(const GEOSGeometry* shape) const {
    static const GEOSContextHandle_t lasting = GEOS_init_r();
    GEOSGeom_destroy_r(lasting, const_cast<GEOSGeometry*>(shape));
  }
};
using Owned = std::unique_ptr<GEOSGeometry, Destroy>;

// GEOS reports a failure by a null pointer or a zero status.
template <class Result>
Result checked(Result result) {
  // Anything that tests false throws, so callers can also pass a plain condition, as interiors()
  // does with its count.
  if (!result) throw InvalidValue("Geometri işlemi başarısız: {}", thread_context().last_error);
  return result;
}

// A predicate gives 0 for false, 1 for true and 2 for failure. The char cannot go to checked()
// itself, since an ordinary false would then throw; the comparison with 2 goes instead.
bool answer(char predicate) {
  constexpr char kFailed = 2;
  checked(predicate != kFailed);
  return predicate != 0;
}

// The sequence comes back as a raw pointer, so pass it straight to a GEOS constructor, which takes
// it over.
GEOSCoordSequence* to_sequence(std::span<const Vec2> points) {
  for (const Vec2 point : points) {
    if (!point.finite()) throw InvalidValue("Geometri işlemi başarısız: sonlu olmayan koordinat");
  }
  // The two zeros say that the buffer has neither Z nor M, so GEOS steps through it two doubles at
  // a time.
  return checked(GEOSCoordSeq_copyFromBuffer_r(context(), reinterpret_cast<const double*>(points.data()),
                                               static_cast<unsigned>(points.size()), 0, 0));
}

Points2 points_of(const GEOSGeometry* shape) {
  // The inner check turns a null shape, such as the exterior ring of something that is no polygon,
  // into the usual error. The sequence still belongs to the shape and must not be destroyed here.
  const GEOSCoordSequence* sequence = checked(GEOSGeom_getCoordSeq_r(context(), checked(shape)));
  unsigned size = 0;
  checked(GEOSCoordSeq_getSize_r(context(), sequence, &size));
  Points2 points(size);
  if (size > 0)
    checked(GEOSCoordSeq_copyToBuffer_r(context(), sequence, reinterpret_cast<double*>(points.data()), 0, 0));
  return points;
}

Owned make_ring(std::span<const Vec2> vertices) {
  constexpr std::size_t kFewestRingPoints = 4;
  Points2 closed(vertices.begin(), vertices.end());
  // The second condition pads a ring that is closed but has only three points: a, b, a becomes a,
  // b, a, a. An open a, b, c becomes a, b, c, a. Two points a, b only reach a, b, a and are
  // refused below, while an empty ring passes through as empty.
  if (!closed.empty() && (closed.front() != closed.back() || closed.size() == kFewestRingPoints - 1)) {
    closed.push_back(closed.front());
  }
  if (!closed.empty() && closed.size() < kFewestRingPoints) {
    throw InvalidValue("Geometri işlemi başarısız: halka en az üç nokta ister");
  }
  return Owned(checked(GEOSGeom_createLinearRing_r(context(), to_sequence(closed))));
}

// For the constructors that take their members over.
std::vector<GEOSGeometry*> release_all(std::vector<Owned>& shapes) {
  std::vector<GEOSGeometry*> released;
  // Reserving first keeps push_back from allocating in the loop; if it threw after release(), that
  // shape would have no owner left to free it.
  released.reserve(shapes.size());
  for (Owned& shape : shapes) released.push_back(shape.release());
  return released;
}

}  // namespace

Geometry::Geometry(GEOSGeom_t* owned) : shape_(checked(owned), Destroy{}) {}

// Even a default Geometry holds a real shape, so the methods pass shape_.get() on without a null
// test.
Geometry::Geometry() : Geometry(GEOSGeom_createEmptyCollection_r(context(), GEOS_GEOMETRYCOLLECTION)) {}

Geometry Geometry::point(Vec2 position) {
  return Geometry(GEOSGeom_createPoint_r(context(), to_sequence({&position, 1})));
}

Geometry Geometry::line(std::span<const Vec2> points) {
  return Geometry(GEOSGeom_createLineString_r(context(), to_sequence(points)));
}

Geometry Geometry::segment(Vec2 from, Vec2 to) {
  const Vec2 ends[] = {from, to};
  return line(ends);
}

Geometry Geometry::polygon(std::span<const Vec2> shell, std::span<const Points2> holes) {
  // Each ring stays in an Owned until all are built, so a hole that is refused frees the shell and
  // the earlier holes. From release() on, GEOS owns the rings, but not the array that lists them.
  Owned outer = make_ring(shell);
  std::vector<Owned> inner;
  for (const Points2& hole : holes) inner.push_back(make_ring(hole));
  std::vector<GEOSGeometry*> rings = release_all(inner);
  return Geometry(
      GEOSGeom_createPolygon_r(context(), outer.release(), rings.data(), static_cast<unsigned>(rings.size())));
}

Geometry Geometry::collection(std::span<const Geometry> members) {
  std::vector<Owned> copies;
  // The collection takes over its members, while these shapes may be shared with other Geometry
  // values, so it is given clones.
  for (const Geometry& member : members) copies.emplace_back(checked(GEOSGeom_clone_r(context(), member.shape_.get())));
  std::vector<GEOSGeometry*> shapes = release_all(copies);
  return Geometry(GEOSGeom_createCollection_r(context(), GEOS_GEOMETRYCOLLECTION, shapes.data(),
                                              static_cast<unsigned>(shapes.size())));
}

Kind Geometry::kind() const {
  switch (GEOSGeomTypeId_r(context(), shape_.get())) {
    case GEOS_POINT:
      return Kind::kPoint;
    case GEOS_LINESTRING:
    case GEOS_LINEARRING:
      return Kind::kLine;
    case GEOS_POLYGON:
      return Kind::kPolygon;
    case GEOS_MULTIPOINT:
      return Kind::kMultiPoint;
    case GEOS_MULTILINESTRING:
      return Kind::kMultiLine;
    case GEOS_MULTIPOLYGON:
      return Kind::kMultiPolygon;
    // Whatever is not listed above comes out as a collection.
    default:
      return Kind::kCollection;
  }
}

bool Geometry::empty() const { return answer(GEOSisEmpty_r(context(), shape_.get())); }
// Unlike empty(), this does not throw when the check itself fails: the result 2 counts as not
// valid.
bool Geometry::valid() const { return GEOSisValid_r(context(), shape_.get()) == 1; }

double Geometry::area() const {
  double area = 0;
  checked(GEOSArea_r(context(), shape_.get(), &area));
  return area;
}

double Geometry::length() const {
  double length = 0;
  checked(GEOSLength_r(context(), shape_.get(), &length));
  return length;
}

Box2 Geometry::bounds() const {
  Box2 box;
  // An empty shape has no extent to ask for, so its box stays as Box2 constructs it.
  if (!empty()) checked(GEOSGeom_getExtent_r(context(), shape_.get(), &box.min.x, &box.min.y, &box.max.x, &box.max.y));
  return box;
}

std::vector<Geometry> Geometry::parts() const {
  std::vector<Geometry> parts;
  if (empty()) return parts;
  const int count = GEOSGetNumGeometries_r(context(), shape_.get());
  for (int i = 0; i < count; ++i) {
    // A part is not copied: it keeps the whole alive.
    const GEOSGeometry* part = checked(GEOSGetGeometryN_r(context(), shape_.get(), i));
    // This shared_ptr shares the count of shape_ but points at the part. Destroy therefore runs
    // once, on the whole, after the last part and the last copy are gone.
    parts.push_back(Geometry(std::shared_ptr<const GEOSGeometry>(shape_, part)));
  }
  return parts;
}

Points2 Geometry::points() const { return points_of(shape_.get()); }
Points2 Geometry::exterior() const { return points_of(GEOSGetExteriorRing_r(context(), shape_.get())); }

std::vector<Points2> Geometry::interiors() const {
  const int count = GEOSGetNumInteriorRings_r(context(), shape_.get());
  // Zero holes is a good answer and a negative count a failure, so the comparison is checked, not
  // the count.
  checked(count >= 0);
  std::vector<Points2> rings;
  for (int i = 0; i < count; ++i) rings.push_back(points_of(GEOSGetInteriorRingN_r(context(), shape_.get(), i)));
  return rings;
}

Vec2 Geometry::point_on_surface() const {
  const Points2 point = Geometry(GEOSPointOnSurface_r(context(), shape_.get())).points();
  // An empty shape yields an empty point, which has no coordinates to return.
  if (point.empty()) throw InvalidValue("Geometri işlemi başarısız: boş şeklin noktası yok");
  return point.front();
}

Geometry Geometry::buffer(double distance, int segments_per_quarter) const {
  return Geometry(GEOSBuffer_r(context(), shape_.get(), distance, segments_per_quarter));
}

Geometry Geometry::with_precision(double grid) const {
  // The flag asks for valid output, for which details that collapse on the grid are dropped; the
  // result can have fewer parts or be empty.
  return Geometry(GEOSGeom_setPrecision_r(context(), shape_.get(), grid, GEOS_PREC_VALID_OUTPUT));
}

Geometry Geometry::intersection(const Geometry& other) const {
  return Geometry(GEOSIntersection_r(context(), shape_.get(), other.shape_.get()));
}

Geometry Geometry::difference(const Geometry& other) const {
  return Geometry(GEOSDifference_r(context(), shape_.get(), other.shape_.get()));
}

Geometry Geometry::unary_union() const { return Geometry(GEOSUnaryUnion_r(context(), shape_.get())); }

std::vector<Geometry> Geometry::polygonize() const {
  const GEOSGeometry* const lines[] = {shape_.get()};
  // The collection that GEOS returns is a temporary, but the parts share its ownership and so
  // outlive this statement.
  return Geometry(GEOSPolygonize_r(context(), lines, 1)).parts();
}

double Geometry::distance(const Geometry& other) const {
  double distance = 0;
  checked(GEOSDistance_r(context(), shape_.get(), other.shape_.get(), &distance));
  return distance;
}

bool Geometry::intersects(const Geometry& other) const {
  return answer(GEOSIntersects_r(context(), shape_.get(), other.shape_.get()));
}

bool Geometry::contains(const Geometry& other) const {
  return answer(GEOSContains_r(context(), shape_.get(), other.shape_.get()));
}

// Clones every shape into one collection and unites them in a single call rather than pair by
// pair. No shapes give an empty result.
Geometry unary_union(std::span<const Geometry> shapes) { return Geometry::collection(shapes).unary_union(); }

}  // namespace morvel::geos
