/*
 * Builds addresses and bodies for the backend, sends requests and sorts what comes back into
 * success, refusal or failure. Each request races a timer: both complete the same Completion, and
 * the first to do so decides the response. Answer::from then turns that response into an Answer,
 * so a timeout reads like any other network error.
 */
#include "backend/backend_request.hpp"

#include "platform/engine/engine.hpp"
#include "platform/tasks/awaitables.hpp"
#include "platform/tasks/completion.hpp"
#include "platform/tasks/task_scope.hpp"
#include "state/settings.hpp"

#include <nlohmann/json.hpp>

#include <array>

namespace zelvane::backend {

namespace {

bool is_unreserved(char character) {
  return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
         (character >= '0' && character <= '9') || character == '-' || character == '.' ||
         character == '_' || character == '~';
}

// The cast turns 15.0 into 15 for the text; a timeout of 2.5 would read as 2 s.
std::string timeout_message() {
  return "no answer within " + std::to_string(static_cast<int>(k_request_timeout_seconds)) + " s";
}

// Ends the wait on `answer` with a network error once the timeout has passed; an answer that
// came first makes this a no-op, and so does one that comes after.
Task<> expire(Completion<HttpResponse> answer) {
  co_await wait_real_seconds(k_request_timeout_seconds);
  answer.complete(HttpResponse::failure(timeout_message()));
}

// The timer lives in a local scope, so it ends with this coroutine, whether the answer came or the
// waiting task was cancelled. It holds a copy of the Completion that shares its state with the one
// awaited here.
Task<Answer> await_answer(Engine& engine, Completion<HttpResponse> answer) {
  TaskScope deadline;
  deadline.bind(engine.scheduler(), "request timeout");
  deadline.start(expire(answer));
  auto response = co_await answer;
  co_return Answer::from(std::move(response));
}

} // namespace

std::string percent_encode(std::string_view value) {
  static constexpr std::array<char, 16> k_hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string encoded;
  encoded.reserve(value.size());
  for (const char character : value) {
    if (is_unreserved(character)) {
      encoded += character;
      continue;
    }
    // A signed char has to become unsigned before the shift. The bar character is 0x7C: the high
    // half gives 7 and the low half 12, which is C, so it is written %7C.
    const auto byte = static_cast<unsigned char>(character);
    encoded += '%';
    encoded += k_hex.at(byte >> 4U);
    encoded += k_hex.at(byte & 0x0FU);
  }
  return encoded;
}

Query::Query(std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  for (const auto& [name, value] : values) {
    add(name, value);
  }
}

Query& Query::add(std::string_view name, std::string_view value) {
  m_text += m_text.empty() ? '?' : '&';
  m_text += percent_encode(name);
  m_text += '=';
  m_text += percent_encode(value);
  return *this;
}

// Joins the parts with no separator, so the base address has to end in a slash.
std::string web_address(const Settings& settings, std::string_view script, const Query& query) {
  return settings.web_backend + std::string(script) + query.text();
}

std::string cloud_address(const Settings& settings, std::string_view function, const Query& query) {
  return settings.cloud_backend + std::string(function) + query.text();
}

std::string
json_object(std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [name, value] : members) {
    // A name given twice keeps its first place and takes the later value.
    object[std::string(name)] = std::string(value);
  }
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Answer Answer::from(HttpResponse response) {
  Answer answer;
  answer.status = response.status;
  answer.error = response.error_text();
  if (response.network_error()) {
    return answer;
  }
  answer.body = std::move(response.body);
  // The outcome starts as failed, so what neither branch takes stays a failure: 409 becomes
  // refused with its body kept, 503 stays failed.
  if (!response.error_status()) {
    answer.outcome = Outcome::success;
  } else if (response.status >= 400 && response.status <= 499) {
    answer.outcome = Outcome::refused;
  }
  return answer;
}

// Both send when the task is awaited, not when it is made.
Task<Answer> get(Engine& engine, std::string address) {
  Answer answer = co_await await_answer(engine, engine.http().get(std::move(address)));
  co_return answer;
}

Task<Answer> post_json(Engine& engine, std::string address, std::string body) {
  Answer answer = co_await await_answer(
      engine, engine.http().post_json(std::move(address), std::move(body), {}));
  co_return answer;
}

} // namespace zelvane::backend
