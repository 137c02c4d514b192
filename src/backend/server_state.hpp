#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>
#include <string_view>

namespace zelvane {
struct Colour;
}

namespace zelvane::backend {

struct Answer;

// The probe: the name check of the web family for a fixed name. Only the backend's two answers
// for a name ("true", "false") count as an answer; an error page counts as none.
std::string probe_address(std::string_view web_base);
bool is_probe_answer(const Answer& answer);

// The one-line state of the web backend in the text `serverstate`: a probe request, and a
// timer that moves the line through "limited" and "not available" while no answer came.
class serverstate final : public Controller {
public:
  void start() override;

  Task<> BackTesting();
  Task<> TestServer();

  bool func = false;
  int level = 0;

private:
  void show(std::string_view text, Colour colour) const;
};

} // namespace zelvane::backend
