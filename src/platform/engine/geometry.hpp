#pragma once

namespace zelvane {

// Positions and sizes are in canvas units (1080 x 1920, origin bottom-left, y up).
struct Vec2 {
  float x = 0.0F;
  float y = 0.0F;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0.0F;
  float y = 0.0F;
  float z = 0.0F;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// Components from 0 to 1.
struct Colour {
  float r = 1.0F;
  float g = 1.0F;
  float b = 1.0F;
  float a = 1.0F;
  friend bool operator==(const Colour&, const Colour&) = default;
};

} // namespace zelvane
