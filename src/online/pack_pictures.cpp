#include "online/pack_pictures.hpp"

#include "catalogue/parts/pack_image_cache.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/log.hpp"

namespace zelvane::online {

std::optional<std::string> cached_pack_picture(const Engine& engine, std::string_view id) {
  const catalogue::PackImageCache cache(engine.data_folder());
  if (!cache.load(id)) {
    log().debug("not found an image in storage");
    return std::nullopt;
  }
  log().debug("found an image in storage");
  // The result of file_of is used unchecked, relying on load having succeeded for the same id.
  return "file://" + cache.file_of(id)->string();
}

void show_pack_picture(const Engine& engine, Element& target, std::string_view id) {
  if (auto picture = cached_pack_picture(engine, id)) {
    target.set_picture(std::move(*picture));
  }
}

} // namespace zelvane::online
