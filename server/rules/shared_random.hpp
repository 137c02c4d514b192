#pragma once

#include "platform/core/random_source.hpp"

#include <memory>
#include <mutex>

namespace zelvane::server {

// The server's one random source, shared by the request threads: a draw takes it whole, so
// that a seeded server replays the same packs for the same order of requests.
class SharedRandom {
public:
  explicit SharedRandom(std::unique_ptr<RandomSource> source) : m_source(std::move(source)) {}

  template <class Draw> auto with(Draw&& draw) {
    const std::scoped_lock lock(m_mutex);
    return draw(*m_source);
  }

private:
  std::mutex m_mutex;
  std::unique_ptr<RandomSource> m_source;
};

} // namespace zelvane::server
