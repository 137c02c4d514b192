#pragma once

#include <string>
#include <string_view>

namespace zelvane {
class Screen;
}

// Small steps the account screens take on their elements, found by name. A missing element is
// a layout fault: it is logged and the step skipped, so the form stays usable.
namespace zelvane::backend {

std::string text_of(const Screen& screen, std::string_view name);
void set_text(const Screen& screen, std::string_view name, std::string text);
// Shown at scale (1, 1, 1), hidden at (0, 1, 1).
void set_shown(const Screen& screen, std::string_view name, bool shown);
// Masks or unmasks an input field.
void set_masked(const Screen& screen, std::string_view name, bool masked);
void play_on(const Screen& screen, std::string_view name, std::string_view state);

} // namespace zelvane::backend
