#pragma once

#include "server/clock.hpp"
#include "server/http/metrics.hpp"
#include "server/routes/picture_worker.hpp"
#include "server/rules/shared_random.hpp"
#include "server/rules/stock.hpp"
#include "server/security/login_lockout.hpp"
#include "server/security/password_hasher.hpp"
#include "server/security/rate_limiter.hpp"
#include "server/storage/storage.hpp"
#include "server/storage/storage_health.hpp"
#include "server/storage/token_cache.hpp"
#include "server/storage/write_queue.hpp"

#include <string>

namespace zelvane::server {

// Everything a route works with. Owned by the server; the routes only borrow it.
struct Backend {
  Storage& storage;
  // Every change of an account goes through it; reads and sign-ups use `storage` directly.
  WriteQueue& writes;
  // Which account the tokens of the queued changes name.
  TokenCache& tokens;
  PasswordHasher& hasher;
  LoginLockout& lockout;
  ClientRates& rates;
  PictureWorker& pictures;
  const Stock& stock;
  SharedRandom& random;
  Metrics& metrics;
  // What /healthz tells of the store.
  StorageHealth& health;
  Clock clock;
  // The address clients reach this server at, without a final "/".
  std::string public_url;
};

} // namespace zelvane::server
