#pragma once

#include <algorithm>
#include <cstdint>

namespace zelvane::art {

// A colour with components from 0 to 1.
struct Colour {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
};

// From 0xRRGGBB, opaque.
constexpr Colour hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16U) & 0xFFU) / 255.0F,
          static_cast<float>((rgb >> 8U) & 0xFFU) / 255.0F,
          static_cast<float>(rgb & 0xFFU) / 255.0F, 1.0F};
}

constexpr Colour with_alpha(Colour colour, float alpha) {
  colour.a = alpha;
  return colour;
}

constexpr Colour mix(Colour from, Colour to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

// Towards white (amount > 0) or black (amount < 0), keeping the alpha.
constexpr Colour lighten(Colour colour, float amount) {
  const Colour target = amount >= 0 ? Colour{1, 1, 1, colour.a} : Colour{0, 0, 0, colour.a};
  return mix(colour, target, std::clamp(amount < 0 ? -amount : amount, 0.0F, 1.0F));
}

// A fully saturated hue (0 to 1 around the colour wheel) mixed with white by `paleness`.
Colour hue(float turn, float paleness);

} // namespace zelvane::art
