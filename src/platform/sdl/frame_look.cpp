/*
 * Hashes elements in the same walk the painter uses, so order, place and visibility count here
 * just as they do on screen. Addresses and std::hash values go in, so a fingerprint has meaning
 * only within one run. A property the painter starts to read must be added here too, or a change
 * to it alone would leave the old frame showing.
 */
#include "platform/sdl/frame_look.hpp"

#include "platform/engine/screen.hpp"
#include "platform/engine/text_entry.hpp"
#include "platform/sdl/element_placement.hpp"

#include <bit>
#include <functional>
#include <string>

namespace zelvane::sdl {

namespace {

// FNV-1a over the values, one 64-bit word at a time.
class Fingerprint {
public:
  void add(std::uint64_t word) {
    // Mixing before multiplying makes the order of the words count, not just their values.
    m_value ^= word;
    m_value *= k_prime;
  }
  // Hashes the bits, so 0.0 and -0.0 differ; that costs at most one needless redraw.
  void add(float value) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  void add(const std::string& text) {
    add(static_cast<std::uint64_t>(std::hash<std::string>{}(text)));
  }
  std::uint64_t value() const { return m_value; }

private:
  static constexpr std::uint64_t k_prime = 0x100000001b3ULL;
  std::uint64_t m_value = 0xcbf29ce484222325ULL;
};

} // namespace

std::uint64_t frame_look(const Screen* screen) {
  Fingerprint look;
  if (screen == nullptr) {
    // The bare starting value, so two black frames in a row compare equal.
    return look.value();
  }
  for_each_drawn(screen->root(), [&look](const Element& element, const Placement& placement) {
    look.add(static_cast<std::uint64_t>(std::bit_cast<std::uintptr_t>(&element)));
    for (const float value :
         {placement.centre.x, placement.centre.y, placement.scale.x, placement.scale.y,
          element.size().x, element.size().y, element.rotation().z, element.colour().r,
          element.colour().g, element.colour().b, element.colour().a, element.fill_amount(),
          element.material("_Glow"), element.text_size()}) {
      look.add(value);
    }
    look.add(static_cast<std::uint64_t>(element.text_align()));
    look.add(element.picture());
    look.add(shown_text(element));
  });
  return look.value();
}

} // namespace zelvane::sdl
