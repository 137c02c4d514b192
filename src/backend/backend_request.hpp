#pragma once

#include "platform/net/http_client.hpp"
#include "platform/tasks/task.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvane {
class Engine;
struct Settings;
} // namespace zelvane

// The game's side of the backend: where its two endpoint families are, how a request is
// addressed and sent, and how its answer reads. Every online screen goes through here.
namespace zelvane::backend {

// Every request gives up after this much real time with a network error, so that no task
// waits forever on a backend that accepted the connection and never answers.
inline constexpr double k_request_timeout_seconds = 15.0;

// `value` with every byte but A-Z, a-z, 0-9 and "-._~" written as %XX.
std::string percent_encode(std::string_view value);

// The query of an address, each value percent-encoded: "?call=login&params=a%7C%7Cb".
class Query {
public:
  Query() = default;
  Query(std::initializer_list<std::pair<std::string_view, std::string_view>> values);
  Query& add(std::string_view name, std::string_view value);
  // "" without values, else "?" and the pairs joined by "&".
  const std::string& text() const { return m_text; }

private:
  std::string m_text;
};

// The address of a web script ("androidstock_v0.php") or cloud function ("center2gen") under
// the base addresses of the settings (`--server`, settings.json or the embedded backend).
std::string web_address(const Settings& settings, std::string_view script, const Query& query = {});
std::string cloud_address(const Settings& settings, std::string_view function,
                          const Query& query = {});

// A JSON object of text members in the order given, each value escaped; bytes that are not
// UTF-8 become U+FFFD rather than failing the request.
std::string
json_object(std::initializer_list<std::pair<std::string_view, std::string_view>> members);

// What a request ended in. The backend refuses with a 4xx status and a word in the body
// ("USERNAME_ERROR"), so a refusal keeps its body readable; a network error, a timeout or any
// other status is a failure.
struct Answer {
  enum class Outcome { success, refused, failed };

  Outcome outcome = Outcome::failed;
  int status = 0;
  std::string body;
  // Why it is not a success ("HTTP 409", "HTTP 503", a network error), as the log may show
  // it; empty for a success. Never the address.
  std::string error;

  static Answer from(HttpResponse response);

  bool succeeded() const { return outcome == Outcome::success; }
  bool refused() const { return outcome == Outcome::refused; }
  // Not a success: a refusal, an error status or no answer at all.
  bool failed() const { return outcome != Outcome::success; }
};

// GETs `address` and waits for the answer or the timeout. The task belongs to the controller
// that awaits it; cancelling it drops the answer.
Task<Answer> get(Engine& engine, std::string address);
// POSTs `body` as application/json to `address`, with the same waiting.
Task<Answer> post_json(Engine& engine, std::string address, std::string body);

} // namespace zelvane::backend
