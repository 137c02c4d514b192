#pragma once

#include <functional>
#include <vector>

namespace zelvane::art {

struct Vec2 {
  float x = 0;
  float y = 0;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }

// Picture coordinates: x to the right, y down, in pixels.
struct Rect {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  float width() const { return right - left; }
  float height() const { return bottom - top; }
  Vec2 centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  Rect inset(float by) const { return {left + by, top + by, right - by, bottom - by}; }
};

// A region as a signed distance (negative inside, in pixels) with a box around it. The
// distance gives each fill its anti-aliased edge and each stroke its width.
struct Shape {
  std::function<float(Vec2)> distance;
  Rect bounds;
};

Shape circle(Vec2 centre, float radius);
Shape ellipse(Vec2 centre, float radius_x, float radius_y);
Shape box(Rect rect);
Shape rounded_box(Rect rect, float radius);
// A rectangle whose corners are cut off at 45 degrees by `cut` pixels.
Shape chamfered_box(Rect rect, float cut);
// A rectangle with teeth of `tooth` pixels rising `depth` above its top and below its bottom,
// like the crimped seals of a foil pack.
Shape crimped_box(Rect rect, float tooth, float depth);
// A rectangle whose top is a half circle over its whole width.
Shape arched_box(Rect rect);
// Any simple polygon, clockwise or not.
Shape polygon(std::vector<Vec2> points);
// A thick line with round ends.
Shape segment(Vec2 from, Vec2 to, float width);
// A star of `points` tips between `inner` and `outer` radius, the first tip at `turn` (0 to 1,
// 0 pointing up).
Shape star(Vec2 centre, int points, float outer, float inner, float turn);
// A regular polygon of `sides` corners on a circle of `radius`.
Shape regular_polygon(Vec2 centre, int sides, float radius, float turn);

// The region under a curve y = top(x), down to the bottom of `bounds`: hills, water, dunes.
Shape below_curve(std::function<float(float)> top, Rect bounds);
// A ribbon of `thickness` pixels along a curve y = centre(x).
Shape along_curve(std::function<float(float)> centre, float thickness, Rect bounds);
// A closed blob whose radius depends on the direction (angle in radians): rings, wobbly discs.
Shape polar_blob(Vec2 centre, std::function<float(float)> radius, float max_radius);
// A leaf or petal with tips at `from` and `to`, `bulge` pixels wide on each side.
Shape lens(Vec2 from, Vec2 to, float bulge);

// The band of `width` pixels centred on the outline of `shape`.
Shape outline(Shape shape, float width);
Shape unite(Shape a, Shape b);
Shape subtract(Shape from, Shape cut);
Shape intersect(Shape a, Shape b);

// The point at `turn` (0 up, clockwise) on a circle.
Vec2 on_circle(Vec2 centre, float radius, float turn);

} // namespace zelvane::art
