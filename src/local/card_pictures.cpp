/*
 * Builds the address of a card picture from the settings and hands the download to the engine's
 * picture downloader.
 */
#include "local/card_pictures.hpp"

#include "catalogue/card_numbers.hpp"
#include "platform/engine/engine.hpp"
#include "state/settings.hpp"

namespace zelvane::local {

std::string card_picture_url(const Engine& engine, std::string_view collection_id, int number) {
  return catalogue::card_picture_address(engine.settings().card_images, collection_id, number);
}

// The address, error picture and callbacks are taken by value, so the coroutine holds them while
// it is suspended. `engine` and `target` are references and must outlive the task.
Task<> show_card_picture(Engine& engine, std::string address, Element& target,
                         std::string error_picture, PictureCallbacks callbacks) {
  co_await engine.pictures().download(std::move(address), target, std::move(callbacks),
                                      std::move(error_picture));
}

} // namespace zelvane::local
