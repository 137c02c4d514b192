#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zelvane::server::fuzzing {

// Stops the run on a broken property, so that the fuzzer keeps the input that broke it.
inline void require(bool holds, std::string_view property) {
  if (!holds) {
    std::fprintf(stderr, "broken: %.*s\n", static_cast<int>(property.size()), property.data());
    std::abort();
  }
}

inline std::string_view text_of(const unsigned char* data, std::size_t size) {
  return {static_cast<const char*>(static_cast<const void*>(data)), size};
}

} // namespace zelvane::server::fuzzing
