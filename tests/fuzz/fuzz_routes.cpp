// Sequences of requests to every route, on a backend of its own per input. One request a line:
// "GET address", "POST address<TAB>body", or any other word as a method the server refuses; a
// digit and a blank before it send it that many times, so that counters reach their limits
// (a fourth daily pack, a seventh star, one special pack more than earned). After every
// request the store must keep the game's rules, and a refusal must have changed nothing.
#include "fuzz_backend.hpp"
#include "fuzz_check.hpp"
#include "server/http/request_target.hpp"
#include "store_snapshot.hpp"

#include <cstdint>

namespace {

using namespace zelvane::server;

constexpr std::size_t k_most_requests = 24;

// The times to send a line: its leading "N " (1 to 9), or once.
std::size_t repeats_of(std::string_view& line) {
  if (line.size() > 2 && line[0] >= '1' && line[0] <= '9' && line[1] == ' ') {
    const auto times = static_cast<std::size_t>(line[0] - '0');
    line.remove_prefix(2);
    return times;
  }
  return 1;
}

std::optional<Request> request_of_line(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos) {
    return std::nullopt;
  }
  const auto word = line.substr(0, space);
  const Method method = word == "GET" ? Method::get : word == "POST" ? Method::post : Method::other;
  auto rest = line.substr(space + 1);
  const auto tab = rest.find('\t');
  auto request = request_of_target(method, rest.substr(0, tab));
  if (request && tab != std::string_view::npos) {
    request->body = std::string(rest.substr(tab + 1));
  }
  return request;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto text = fuzzing::text_of(data, size);
  fuzzing::FuzzBackend backend;
  auto before = fuzzing::snapshot(backend.storage());
  std::size_t sent = 0;
  while (sent < k_most_requests && !text.empty()) {
    const auto end = text.find('\n');
    auto line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const auto times = repeats_of(line);
    const auto request = request_of_line(line);
    for (std::size_t i = 0; request && i < times && sent < k_most_requests; ++i, ++sent) {
      const auto routed = backend.answer(*request);
      fuzzing::require(fuzzing::acceptable_status(routed.answer.status),
                       "a request is answered or refused, never a server failure");
      fuzzing::require(!routed.route.empty(), "every answer is counted under a route");
      auto after = fuzzing::snapshot(backend.storage());
      fuzzing::require_rules_hold(after);
      fuzzing::require(routed.answer.status < 400 || fuzzing::same(before, after),
                       "a refusal changes nothing");
      before = std::move(after);
    }
  }
  return 0;
}
