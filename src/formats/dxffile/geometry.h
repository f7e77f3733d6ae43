// What DXF entities look like: ends, flattened paths, boxes, exploded parts and text sizes.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/vec.h"
#include "formats/dxffile/entity.h"

namespace morvel::dxffile {

struct Document;

/// The first and the last point of the entity's path; none when it has no path.
std::optional<std::array<Vec2, 2>> ends(const Entity& entity);

/// Makes the ends that meet one point, so that ends that a reader joins are one point in the file for every program
/// that reads it next. Ends meet within `tolerance` of each other, and so do all that meet one end: a piece shorter
/// than the tolerance between two joins makes them one, and shrinks to that point. The ends of arcs, ellipses and
/// splines stay where their curves put them, and the ends of lines and open polylines move to the nearest of them;
/// where the point has none, to its end that comes first in the order of the entities.
void join_ends(std::span<Entity* const> entities, double tolerance);

/// The entity's path as points whose chords stray at most `tolerance` from it; empty when it has no
/// path (only lines, arcs, circles, ellipses, polylines and well-formed splines have one).
/// The points start and end exactly on its ends, so a closed path repeats its first point. Straight
/// pieces gain no points, and a full turn takes between 24 and 4096 chords. Every point where x or y turns round is
/// one of them, so the path has the curve's box.
Points2 flatten(const Entity& entity, double tolerance);

/// The cubic B-spline that is exactly the chain of Bézier segments, each given by its start, its two control points and
/// its end, one knot span each: every inner knot stands three times. The segments meet end to start.
Spline bezier_chain(std::span<const std::array<Vec2, 4>> segments);

/// The entities less those whose path only runs along the paths of others, within `tolerance` mm: a circle drawn
/// twice, or a polyline's sides drawn again as lines, before it or after it. Of paths that run along each other the
/// longest stays, and of equals the first. Entities without a path all stay. Order is kept.
std::vector<const Entity*> drawn_once(std::span<const Entity* const> entities, double tolerance = 0.05);

/// The entities with each run of lines that make one straight edge, on one layer, made one line: lines that meet end
/// to end within `tolerance`, two at a point, and lines that overlap. Every point of a run lies within
/// `straightness` of the line it becomes, or the run stays as it is. The line takes the place and the attributes of
/// the run's first piece; all else stays, in order. Takes time about linear in the entities.
std::vector<Entity> merged_collinear(std::vector<Entity> entities, double tolerance, double straightness);
/// The same, leaving the drawing's own entities as they are: only those that stay are copied.
std::vector<Entity> merged_collinear_of(std::span<const Entity> entities, double tolerance, double straightness);

/// The box of what the entities draw: exact for arcs, ellipses, bulges and splines. Infinite lines
/// do not count. None when nothing does.
/// Throws `InvalidValue` when block references multiply beyond any real drawing.
std::optional<Box2> bounding_box(const Document& document, std::span<const Entity> entities);
std::optional<Box2> bounding_box(const Document& document, std::span<const Entity* const> entities);
/// The box of the whole model space.
std::optional<Box2> bounding_box(const Document& document);

/// The entity under a map. Where the map is uneven, circles and arcs become ellipses, and bulges
/// become short chords.
Entity transformed(Entity entity, const Transform& transform);

/// One level down: a polyline's lines and arcs, or the placed contents of a block reference or a
/// dimension. Empty for anything else. Throws `InvalidValue` for a block that is missing or repeated
/// beyond any real drawing.
std::vector<Entity> explode(const Document& document, const Entity& entity);

/// Model space as a drawing shows it: every block reference replaced by what it places, nested ones too, a member on
/// layer "0" taking the layer of its reference. Other entities stay as they are, dimensions too. Throws
/// `InvalidValue` as `explode` does, and for references nested or multiplied beyond any real drawing.
std::vector<Entity> placed_model_space(const Document& document);
/// Whether `placed_model_space` gives the model space's own entities as they stand: it places no block.
bool placed_as_drawn(const Document& document);

/// The size of a line of text in DejaVu Sans.
struct TextSize {
  double width = 0;
  double cap_height = 0;  ///< Above the baseline.
  double descender = 0;   ///< Below the baseline, positive.
};

/// Measures text as drawn, so "%%c" counts as one sign. Throws when the font is not installed.
TextSize measure_text(std::string_view content, double height, double width_factor = 1);

}  // namespace morvel::dxffile
