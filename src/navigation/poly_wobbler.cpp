/*
 * Draws a closed outline as a ring of thin bars and shifts its corners at random. start() reads
 * the flat coordinates into points and makes the bars; frame() moves the points, writes them back
 * to `outline` and has the bars laid again. Bars and points are matched by index: bar i runs from
 * point i to the next one.
 */
#include "navigation/poly_wobbler.hpp"

#include "platform/core/random_source.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"

#include <cmath>
#include <numbers>

namespace zelvane {

void PolyWobbler::describe(ControllerTable<PolyWobbler>& table) {
  table.field("outline", &PolyWobbler::outline)
      .field("Wobbles", &PolyWobbler::Wobbles)
      .field("lineWidth", &PolyWobbler::lineWidth);
}

Vec2 random_in_unit_circle(RandomSource& random) {
  // Rejection keeps the points uniform over the disc; a source that keeps drawing corners (a
  // scripted one) still ends, on the circle.
  constexpr int k_attempts = 32;
  Vec2 point;
  for (int attempt = 0; attempt < k_attempts; ++attempt) {
    point = {2.0F * random.value() - 1.0F, 2.0F * random.value() - 1.0F};
    if (point.x * point.x + point.y * point.y <= 1.0F) {
      return point;
    }
  }
  // Reached only when all 32 draws fell outside the circle, so the length cannot be zero. The
  // corner (1, 1) becomes about (0.71, 0.71).
  const float length = std::hypot(point.x, point.y);
  return {point.x / length, point.y / length};
}

void PolyWobbler::start() {
  m_points.clear();
  // Testing i + 1 drops an odd last value: five numbers give two points.
  for (std::size_t i = 0; i + 1 < outline.size(); i += 2) {
    m_points.push_back({outline[i], outline[i + 1]});
  }
  // A single point has no side to draw, so it gets no bar.
  const std::size_t sides = m_points.size() < 2 ? 0 : m_points.size();
  for (std::size_t i = 0; i < sides; ++i) {
    auto& side = element().add_child("PolyLine");
    side.set_picture("white");
    side.set_colour(element().colour());
    m_sides.push_back(&side);
  }
  draw_line();
}

void PolyWobbler::frame(float delta) {
  // The trembling is all it does: under reduced motion the outline stays as it is.
  if (engine().motion() == Motion::reduced) {
    return;
  }
  auto& random = engine().random();
  for (auto& point : m_points) {
    const auto step = random_in_unit_circle(random);
    point.x += step.x * delta * Wobbles;
    point.y += step.y * delta * Wobbles;
  }
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    outline[2 * i] = m_points[i].x;
    outline[2 * i + 1] = m_points[i].y;
  }
  draw_line();
}

void PolyWobbler::draw_line() const {
  for (std::size_t i = 0; i < m_sides.size(); ++i) {
    const auto from = m_points[i];
    // The remainder closes the outline: with four points, side 3 runs from point 3 back to point
    // 0.
    const auto to = m_points[(i + 1) % m_points.size()];
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    auto& side = *m_sides[i];
    side.set_position({(from.x + to.x) / 2.0F, (from.y + to.y) / 2.0F, 0.0F});
    side.set_size({std::hypot(dx, dy), lineWidth});
    // A bar lies along the x axis until it is turned, hence the angle in degrees: from (0, 0) to
    // (10, 10) it is about 14.1 long and turned by 45.
    side.set_rotation({0.0F, 0.0F, std::atan2(dy, dx) * 180.0F / std::numbers::pi_v<float>});
  }
}

} // namespace zelvane
