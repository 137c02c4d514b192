// JSON bodies as sign-up and login read them, on a backend of its own per input: the body
// signs up on both families, then logs in (which finds the account the sign-up made).
#include "fuzz_backend.hpp"
#include "fuzz_check.hpp"
#include "server/http/request_target.hpp"
#include "store_snapshot.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelvane::server;
  const auto body = fuzzing::text_of(data, size);
  fuzzing::FuzzBackend backend;
  for (const auto* call : {"/center2gen?call=signup", "/center?call=signup",
                           "/center2gen?call=login", "/center?call=login"}) {
    auto request = request_of_target(Method::post, call);
    request.value().body = std::string(body);
    const auto before = fuzzing::snapshot(backend.storage());
    const auto routed = backend.answer(*request);
    fuzzing::require(fuzzing::acceptable_status(routed.answer.status),
                     "a body is answered or refused, never a server failure");
    const auto after = fuzzing::snapshot(backend.storage());
    fuzzing::require_rules_hold(after);
    fuzzing::require(routed.answer.status < 400 || fuzzing::same(before, after),
                     "a refused sign-up or login changes nothing");
  }
  return 0;
}
