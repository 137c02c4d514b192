/*
 * Builds regions as signed distances: each factory captures its geometry by value in a closure
 * that is negative inside, and pairs it with a box. Some shapes compute their own distance, while
 * others pass corners to polygon or combine simpler shapes with min and max. The box is worked out
 * separately from the distance, so a change to one usually needs a matching change to the other.
 * Functions that take shapes by value read their bounds and then move the distance functions into
 * the new closure.
 */
#include "server/art/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace zelvane::art {
namespace {

float length(Vec2 v) { return std::hypot(v.x, v.y); }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Needs at least one point, since the box grows from front(), which is undefined on an empty
// vector.
Rect around(const std::vector<Vec2>& points) {
  Rect bounds{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const Vec2 point : points) {
    bounds.left = std::min(bounds.left, point.x);
    bounds.top = std::min(bounds.top, point.y);
    bounds.right = std::max(bounds.right, point.x);
    bounds.bottom = std::max(bounds.bottom, point.y);
  }
  return bounds;
}

Rect cover(Rect a, Rect b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Boxes that don't meet give a reversed result: x ranges 0 to 2 and 5 to 8 yield left 5 and right
// 2, so width() is negative.
Rect overlap(Rect a, Rect b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

} // namespace

Vec2 on_circle(Vec2 centre, float radius, float turn) {
  const float angle = turn * 2 * std::numbers::pi_v<float>;
  // Sine goes to x and negated cosine to y because y grows downwards: turn 0 is straight above the
  // centre and 0.25 is to its right.
  return {centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)};
}

Shape circle(Vec2 centre, float radius) {
  return {[=](Vec2 p) { return length(p - centre) - radius; },
          {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}};
}

Shape ellipse(Vec2 centre, float radius_x, float radius_y) {
  // The usual first-order estimate: exact on the axes, close enough elsewhere for an edge.
  return {[=](Vec2 p) {
            const Vec2 q = p - centre;
            const float k0 = length({q.x / radius_x, q.y / radius_y});
            const float k1 = length({q.x / (radius_x * radius_x), q.y / (radius_y * radius_y)});
            // At the centre the formula below would be 0 / 0; the nearest edge there lies one
            // shorter radius away.
            if (k1 == 0) {
              return -std::min(radius_x, radius_y);
            }
            // With radii 4 and 2, a point 6 to the right of the centre has k0 = 1.5 and k1 =
            // 0.375, so the result is 1.5 * 0.5 / 0.375 = 2, the true gap.
            return k0 * (k0 - 1) / k1;
          },
          {centre.x - radius_x, centre.y - radius_y, centre.x + radius_x, centre.y + radius_y}};
}

Shape box(Rect rect) { return rounded_box(rect, 0); }

Shape rounded_box(Rect rect, float radius) {
  const Vec2 centre = rect.centre();
  const Vec2 half{rect.width() / 2, rect.height() / 2};
  return {[=](Vec2 p) {
            // Taking absolute offsets folds all four corners onto one; q is then measured from the
            // centre of that corner's arc.
            const Vec2 q{std::abs(p.x - centre.x) - half.x + radius,
                         std::abs(p.y - centre.y) - half.y + radius};
            // At most one of the first two terms is non-zero: the first counts outside the inner
            // box, the second inside it. For a 10 by 10 box with radius 2, the centre has q = (-3,
            // -3) and gives 0 - 3 - 2 = -5.
            return length({std::max(q.x, 0.0F), std::max(q.y, 0.0F)}) +
                   std::min(std::max(q.x, q.y), 0.0F) - radius;
          },
          rect};
}

Shape chamfered_box(Rect rect, float cut) {
  return polygon({{rect.left + cut, rect.top},
                  {rect.right - cut, rect.top},
                  {rect.right, rect.top + cut},
                  {rect.right, rect.bottom - cut},
                  {rect.right - cut, rect.bottom},
                  {rect.left + cut, rect.bottom},
                  {rect.left, rect.bottom - cut},
                  {rect.left, rect.top + cut}});
}

Shape crimped_box(Rect rect, float tooth, float depth) {
  // Over a tooth's slope the vertical gap is longer than the distance by this factor.
  const float slope = 2 * depth / tooth;
  const float stretch = std::sqrt(1 + slope * slope);
  return {[=](Vec2 p) {
            const float phase = std::fmod(std::abs(p.x - rect.left), tooth) / tooth;
            // phase runs from 0 to 1 across a tooth, so the rise is 0 at both ends, half the depth
            // at 0.25 and the full depth at 0.5. The same rise moves the top edge up and the
            // bottom edge down.
            const float rise = depth * (1 - std::abs(phase * 2 - 1));
            const float to_top = (rect.top - rise - p.y) / stretch;
            const float to_bottom = (p.y - rect.bottom - rise) / stretch;
            return std::max({rect.left - p.x, p.x - rect.right, to_top, to_bottom});
          },
          rect.inset(-depth)};
}

Shape arched_box(Rect rect) {
  // The circle touches the top and both sides, and its lower end reaches rect.top plus the width.
  // It stays within the rectangle only if that is at least as high as it is wide.
  const float radius = rect.width() / 2;
  const Rect body{rect.left, rect.top + radius, rect.right, rect.bottom};
  return unite(box(body), circle({rect.centre().x, rect.top + radius}, radius));
}

Shape polygon(std::vector<Vec2> points) {
  // Must come before the closure below, which moves the points away.
  const Rect bounds = around(points);
  return {[points = std::move(points)](Vec2 p) {
            float nearest = dot(p - points[0], p - points[0]);
            float sign = 1;
            // j trails i by one and starts at the last point, so the edge that closes the polygon
            // is covered too.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
              const Vec2 edge = points[j] - points[i];
              const Vec2 to_p = p - points[i];
              // Position of the closest point on the edge, 0 at points[i] and 1 at points[j]; the
              // clamp keeps it from running past either end.
              const float along = std::clamp(dot(to_p, edge) / dot(edge, edge), 0.0F, 1.0F);
              const Vec2 off = to_p - edge * along;
              nearest = std::min(nearest, dot(off, off));
              // Crossing count of a ray to the right tells inside from outside.
              const bool above = p.y >= points[i].y;
              // One comparison includes equality and the other doesn't, so a ray passing exactly
              // through a shared corner isn't counted for both edges. Each crossing flips the
              // sign, and an odd number leaves it negative.
              const bool below = p.y < points[j].y;
              const bool left = edge.x * to_p.y > edge.y * to_p.x;
              if ((above && below && left) || (!above && !below && !left)) {
                sign = -sign;
              }
            }
            // The loop compares squared distances, so one root at the end is enough.
            return sign * std::sqrt(nearest);
          },
          bounds};
}

Shape segment(Vec2 from, Vec2 to, float width) {
  const float half = width / 2;
  const Rect bounds{std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
                    std::max(from.x, to.x) + half, std::max(from.y, to.y) + half};
  return {[=](Vec2 p) {
            const Vec2 edge = to - from;
            const float squared = dot(edge, edge);
            // When both ends coincide there is no direction to project on; 0 avoids the division
            // and leaves a disc of radius width / 2.
            const float along =
                squared == 0 ? 0 : std::clamp(dot(p - from, edge) / squared, 0.0F, 1.0F);
            return length(p - from - edge * along) - half;
          },
          bounds};
}

Shape star(Vec2 centre, int points, float outer, float inner, float turn) {
  std::vector<Vec2> corners;
  // Each tip is followed by an inner corner, hence the doubling: 5 tips make 10 corners, 0.1 of a
  // turn apart. Even corners are tips, so the first one lies at `turn`.
  const int count = std::max(points, 2) * 2;
  corners.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float radius = i % 2 == 0 ? outer : inner;
    corners.push_back(
        on_circle(centre, radius, turn + static_cast<float>(i) / static_cast<float>(count)));
  }
  return polygon(std::move(corners));
}

Shape regular_polygon(Vec2 centre, int sides, float radius, float turn) {
  std::vector<Vec2> corners;
  // Fewer than three corners would enclose no area.
  const int count = std::max(sides, 3);
  corners.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    corners.push_back(
        on_circle(centre, radius, turn + static_cast<float>(i) / static_cast<float>(count)));
  }
  return polygon(std::move(corners));
}

Shape below_curve(std::function<float(float)> top, Rect bounds) {
  return {[top = std::move(top), bottom = bounds.bottom](Vec2 p) {
            // The vertical gap over the slope's length estimates the distance to the curve.
            const float slope = (top(p.x + 0.5F) - top(p.x - 0.5F));
            const float to_curve = (top(p.x) - p.y) / std::sqrt(1 + slope * slope);
            // Only the curve and the bottom limit the distance; the left and right sides exist in
            // the box alone.
            return std::max(to_curve, p.y - bottom);
          },
          bounds};
}

Shape along_curve(std::function<float(float)> centre, float thickness, Rect bounds) {
  return {[centre = std::move(centre), half = thickness / 2](Vec2 p) {
            const float slope = (centre(p.x + 0.5F) - centre(p.x - 0.5F));
            // Dividing by the slope's length turns the vertical gap into a perpendicular one, so
            // the ribbon keeps its thickness on steep parts: at slope 0.75 a vertical gap of 5
            // counts as 4.
            return std::abs(p.y - centre(p.x)) / std::sqrt(1 + slope * slope) - half;
          },
          bounds};
}

Shape polar_blob(Vec2 centre, std::function<float(float)> radius, float max_radius) {
  return {
      [centre, radius = std::move(radius)](Vec2 p) {
        const Vec2 offset = p - centre;
        // The angle is 0 to the right, grows clockwise on the picture and jumps from pi to -pi on
        // the left, so radius must agree at those two values for the outline to close. max_radius
        // has to cover its largest result, as the box relies on it.
        return length(offset) - radius(std::atan2(offset.y, offset.x));
      },
      {centre.x - max_radius, centre.y - max_radius, centre.x + max_radius, centre.y + max_radius}};
}

Shape lens(Vec2 from, Vec2 to, float bulge) {
  const Vec2 axis = to - from;
  const float half = length(axis) / 2;
  const Vec2 middle = from + axis * 0.5F;
  // Either case would lead to a division by zero below, so the leaf shrinks to a circle of radius
  // 0.
  if (half == 0 || bulge <= 0) {
    return circle(middle, 0);
  }
  const Vec2 normal{-axis.y / (2 * half), axis.x / (2 * half)};
  // Two circles through both tips whose overlap is `bulge` wide on each side of the axis.
  const float radius = (half * half + bulge * bulge) / (2 * bulge);
  const float offset = radius - bulge;
  Shape leaf =
      intersect(circle(middle + normal * offset, radius), circle(middle - normal * offset, radius));
  // Replaces the overlap of the two circles' boxes with one built from the tips and the bulge.
  leaf.bounds = Rect{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                     std::max(from.y, to.y)}
                    .inset(-bulge);
  return leaf;
}

Shape outline(Shape shape, float width) {
  // The band reaches half the width to either side of the old edge, so the box grows by half as
  // well.
  const float half = width / 2;
  const Rect bounds = shape.bounds.inset(-half);
  return {
      [distance = std::move(shape.distance), half](Vec2 p) { return std::abs(distance(p)) - half; },
      bounds};
}

Shape unite(Shape a, Shape b) {
  const Rect bounds = cover(a.bounds, b.bounds);
  return {[da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) {
            return std::min(da(p), db(p));
          },
          bounds};
}

Shape subtract(Shape from, Shape cut) {
  const Rect bounds = from.bounds;
  return {[da = std::move(from.distance), db = std::move(cut.distance)](Vec2 p) {
            // Negating the second distance swaps its inside and outside. Cutting never enlarges a
            // shape, so the box of `from` still holds.
            return std::max(da(p), -db(p));
          },
          bounds};
}

Shape intersect(Shape a, Shape b) {
  const Rect bounds = overlap(a.bounds, b.bounds);
  return {[da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) {
            // The larger distance is negative only where both are, which is the common region.
            return std::max(da(p), db(p));
          },
          bounds};
}

} // namespace zelvane::art
