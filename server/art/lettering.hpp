#pragma once

#include "server/art/canvas.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace zelvane::art {

struct TextStyle {
  int size = 20;
  Colour colour;
  // A dark rim keeps light lettering readable over busy art.
  std::optional<Colour> outline;
  int outline_width = 2;
  // The text shrinks until it is at most this wide; 0 lets it run.
  float max_width = 0;

  static TextStyle plain(int size, Colour colour, float max_width = 0) {
    return {size, colour, std::nullopt, 0, max_width};
  }
  static TextStyle rimmed(int size, Colour colour, Colour rim, int rim_width, float max_width = 0) {
    return {size, colour, rim, rim_width, max_width};
  }
};

// Letters the pictures with one TrueType font. Safe to share between threads: the font engine
// is used by one thread at a time. Without a usable font it draws nothing and says so once in
// the log, so that a machine without fonts still serves its pictures.
class Lettering {
public:
  explicit Lettering(std::optional<std::filesystem::path> font);
  Lettering(const Lettering&) = delete;
  Lettering& operator=(const Lettering&) = delete;
  Lettering(Lettering&&) = delete;
  Lettering& operator=(Lettering&&) = delete;
  ~Lettering();

  bool has_font() const;

  // Draws `text` centred on `centre`.
  void draw(Canvas& canvas, std::string_view text, Vec2 centre, const TextStyle& style);

private:
  struct Fonts;
  std::unique_ptr<Fonts> m_fonts;
};

// The lettering of every served picture, with the system font found on first use.
Lettering& picture_lettering();

} // namespace zelvane::art
