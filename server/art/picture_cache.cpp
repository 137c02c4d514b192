#include "server/art/picture_cache.hpp"

#include <mutex>

namespace zelvane::art {

std::optional<std::string>
PictureCache::get(const std::string& name,
                  const std::function<std::optional<std::string>()>& make) {
  {
    const std::shared_lock lock(m_mutex);
    if (const auto found = m_pictures.find(name); found != m_pictures.end()) {
      return *found->second;
    }
  }
  // Made outside the lock so that threads drawing different pictures do not wait for each
  // other; two threads racing on one name make the same bytes and the first one is kept.
  auto made = make();
  if (!made) {
    return std::nullopt;
  }
  const std::unique_lock lock(m_mutex);
  const auto [entry, inserted] =
      m_pictures.try_emplace(name, std::make_shared<const std::string>(std::move(*made)));
  return *entry->second;
}

std::size_t PictureCache::size() const {
  const std::shared_lock lock(m_mutex);
  return m_pictures.size();
}

} // namespace zelvane::art
