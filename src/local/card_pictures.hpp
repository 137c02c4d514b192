#pragma once

#include "platform/net/picture_downloader.hpp"
#include "platform/tasks/task.hpp"

#include <string>
#include <string_view>

namespace zelvane {
class Element;
class Engine;
} // namespace zelvane

// Card pictures of the local screens, from the card-image host of the settings.
namespace zelvane::local {

// What a card shows when its picture cannot be had (no backend, a missing card).
inline constexpr std::string_view k_error_picture = "error";

// The card-image base + collection id + "/" + number + ".jpg".
std::string card_picture_url(const Engine& engine, std::string_view collection_id, int number);

// Shows the picture at `address` on `target` through the engine's picture downloader, or
// `error_picture` when it cannot be had ("" leaves `target` as it was). Owned by a controller
// of `target`'s screen.
Task<> show_card_picture(Engine& engine, std::string address, Element& target,
                         std::string error_picture, PictureCallbacks callbacks = {});

} // namespace zelvane::local
