#pragma once

// Boost 1.74's awaitable.hpp uses std::exchange without including <utility>; every use of
// asio's coroutines goes through this header so that it is there first.
#include <utility>

#include <boost/asio/awaitable.hpp>
