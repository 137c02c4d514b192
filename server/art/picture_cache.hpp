#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>

namespace zelvane::art {

// Encoded pictures by name, shared by the server's threads. A picture is made once; readers
// only take a shared lock. The names the server can draw are a fixed set (970 cards, about 25
// MB of JPEG, and a few dozen pack pictures), so the cache is bounded by it and never evicts.
class PictureCache {
public:
  // The cached bytes of `name`, making them with `make` the first time. A name whose picture
  // cannot be made stays uncached, so that a passing failure is tried again.
  std::optional<std::string> get(const std::string& name,
                                 const std::function<std::optional<std::string>()>& make);

  std::size_t size() const;

private:
  mutable std::shared_mutex m_mutex;
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> m_pictures;
};

} // namespace zelvane::art
