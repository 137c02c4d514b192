#pragma once

#include "server/http/handler.hpp"
#include "server/http/metrics.hpp"
#include "server/routes/backend.hpp"
#include "server/routes/router.hpp"
#include "server/rules/shared_random.hpp"
#include "server/rules/stock.hpp"
#include "server/security/login_lockout.hpp"
#include "server/storage/sqlite/sqlite_storage.hpp"

#include <string_view>

namespace zelvane::server::fuzzing {

// The token of the player every backend starts with; the seeds and the dictionary use it, so
// that the fuzzer reaches past the token check.
inline constexpr std::string_view k_player_token =
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
inline constexpr std::string_view k_player_name = "fuzzplayer";

// The server's routes over an in-memory store. Every backend starts from the same state, so
// that an input that fails fails again alone: the store (one for the run, as making one costs
// far more than an input) is emptied and given its one player again, and the random source,
// lockout and metrics are new. The player has the money and level to reach every pack,
// special and star.
class FuzzBackend {
public:
  FuzzBackend();

  // The answer to `request`, as the listener would get it. An exception that escapes the
  // router escapes here too, and ends the fuzzer with the input that caused it.
  RoutedAnswer answer(const Request& request);
  Storage& storage() { return m_storage; }

private:
  Storage& m_storage;
  SharedRandom m_random;
  Metrics m_metrics;
  LoginLockout m_lockout;
  ClientRates m_rates;
  PictureWorker m_pictures;
  TokenCache m_tokens;
  StorageHealth m_health;
  Backend m_backend;
  Router m_router;
};

// A status the server may answer: a success, a cached picture, or a refusal. A 5xx other
// than 503 (the hash queue is full) means that a request made the server fail.
bool acceptable_status(unsigned status);

} // namespace zelvane::server::fuzzing
