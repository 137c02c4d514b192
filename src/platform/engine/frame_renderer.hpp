#pragma once

#include <filesystem>

namespace zelvane {

class Screen;

// Draws the current frame of a screen into a PNG file, for the automation's `shot`.
class FrameRenderer {
public:
  FrameRenderer() = default;
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;
  FrameRenderer(FrameRenderer&&) = delete;
  FrameRenderer& operator=(FrameRenderer&&) = delete;
  virtual ~FrameRenderer() = default;

  // Throws std::runtime_error when the picture cannot be made or written.
  virtual void write_png(const Screen& screen, const std::filesystem::path& file) = 0;
};

} // namespace zelvane
