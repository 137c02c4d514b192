/*
 * Turns cached picture files into file addresses and sets them on elements of a page. Both update
 * functions go through picture_for, which relies on load_cached_picture to check the file, and
 * they differ in the element they change. A failure is logged and ends the call before any element
 * has been altered.
 */
#include "menus/cached_pack_picture.hpp"

#include "catalogue/parts/pack_image_cache.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"

namespace zelvane::menus {

namespace {

std::optional<std::string> picture_for(const catalogue::PackImageCache& cache,
                                       std::string_view number) {
  auto picture = load_cached_picture(cache, number);
  if (!picture) {
    // The lines logged by load_cached_picture do not say which file failed, so the number is added
    // here.
    log().error("Failed to load image from storage: " + std::string(number));
  }
  return picture;
}

} // namespace

std::optional<std::string> load_cached_picture(const catalogue::PackImageCache& cache,
                                               std::string_view filename) {
  if (!cache.contains(filename)) {
    log().debug("File not found.");
    return std::nullopt;
  }
  // Decoding it here keeps a broken file from showing as the renderer's error picture.
  if (!cache.load(filename)) {
    log().error("Failed to load texture: the file is not a readable PNG picture");
    return std::nullopt;
  }
  // The result of file_of is used without a test because the file was found and decoded just
  // above.
  return "file://" + cache.file_of(filename)->string();
}

void UpdateImageFromUrl(const catalogue::PackImageCache& cache, Element& item,
                        std::string_view number, float LocalScale_X) {
  const auto picture = picture_for(cache, number);
  if (!picture) {
    return;
  }
  // The lookup goes in two steps, so the log tells a missing container from a missing image inside
  // it.
  auto* container = item.find("boostercontainer");
  if (container == nullptr) {
    log().error("boostercontainer not found!");
    return;
  }
  auto* image = container->find("boosterimg");
  if (image == nullptr) {
    log().error("boosterimg not found!");
    return;
  }
  image->set_picture(*picture);
  // Sets all three axes, so a y or z scale from the layout is replaced by 1.
  image->set_scale({LocalScale_X, 1.0F, 1.0F});
}

void UpdateImageFromUrlQuickly(const catalogue::PackImageCache& cache, Element& item,
                               std::string_view number, float LocalScale_X) {
  const auto picture = picture_for(cache, number);
  if (!picture) {
    return;
  }
  // Here the scale applies to the whole item, including whatever it contains, and not to an image
  // inside it.
  item.set_scale({LocalScale_X, 1.0F, 1.0F});
  item.set_picture(*picture);
}

} // namespace zelvane::menus
