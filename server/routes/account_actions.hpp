#pragma once

#include "server/http/answer.hpp"
#include "server/routes/backend.hpp"

#include "server/http/awaitable.hpp"

#include <string_view>

// Logging in and signing up: the requests that compute an argon2id hash, so they wait for a
// worker of the bounded hash pool.
namespace zelvane::server {

// Body {"username": ..., "password": ...}; answers {"tokenId": "..."}. `client` is the address
// its rate is counted under.
boost::asio::awaitable<Answer> log_in(Backend& backend, std::string_view body,
                                      std::string_view client);

// Body {"username": ..., "password": ..., "fromguest": ...} ("fromguest" may be left out);
// answers the new account's token. A live guest token in "fromguest" moves that guest's
// progress to the new name.
boost::asio::awaitable<Answer> sign_up(Backend& backend, std::string_view body,
                                       std::string_view client);

} // namespace zelvane::server
