#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/engine/geometry.hpp"

#include <vector>

namespace zelvane {

class Element;
class RandomSource;

// Makes a closed outline tremble: every frame each point moves by a random point of the unit
// circle × frame duration × `Wobbles`, and the line through the points is drawn again. The
// outline is `outline`, x and y of each point in turn, in units from the element's centre; the
// line is drawn as one thin bar per side, children of the element, in its colour.
class PolyWobbler final : public Controller {
public:
  static void describe(ControllerTable<PolyWobbler>& table);

  void start() override;
  void frame(float delta) override;

  std::vector<float> outline;
  float Wobbles = 1.0F;
  float lineWidth = 6.0F;

private:
  void draw_line() const;

  std::vector<Vec2> m_points;
  std::vector<Element*> m_sides;
};

// A uniformly drawn point of the unit disc.
Vec2 random_in_unit_circle(RandomSource& random);

} // namespace zelvane
