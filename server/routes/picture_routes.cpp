/*
 * Answers picture requests from the path: it is cut down to an id, the art library supplies the
 * bytes, and picture_answer wraps them with caching headers. A path of the wrong shape, a number
 * that does not parse and a picture the library does not give all end in the same 404. The tag is
 * computed from the bytes on each request, so it changes with the picture and need not be stored.
 */
#include "server/routes/picture_routes.hpp"

#include "catalogue/card_numbers.hpp"
#include "server/art/card_art.hpp"
#include "server/security/sodium.hpp"

#include <sodium.h>

#include <array>
#include <string>

namespace zelvane::server {

namespace {

// A picture never changes for a given build, so clients may keep it a week and then check it
// again by its tag.
constexpr std::string_view k_picture_caching = "public, max-age=604800";
constexpr std::size_t k_tag_bytes = 16;

std::string entity_tag(std::string_view bytes) {
  ensure_sodium();
  std::array<unsigned char, k_tag_bytes> digest{};
  crypto_generichash(digest.data(), digest.size(),
                     static_cast<const unsigned char*>(static_cast<const void*>(bytes.data())),
                     bytes.size(), nullptr, 0);
  // Two hex digits per byte plus the closing NUL that sodium_bin2hex writes: 2 * 16 + 1 = 33.
  std::array<char, 2 * k_tag_bytes + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  return "\"" + std::string(hex.data()) + "\"";
}

Answer picture_answer(const Request& request, std::optional<std::string> bytes,
                      std::string_view type) {
  if (!bytes) {
    return refusal(404, words::not_found);
  }
  // The tag must be taken before the bytes are moved into the answer.
  const std::string tag = entity_tag(*bytes);
  Answer answer{200, std::move(*bytes), std::string(type), {}, nullptr};
  if (request.if_none_match == tag) {
    // A 304 carries no body but keeps the tag and caching headers set below.
    answer.status = 304;
    answer.body.clear();
  }
  answer.headers = {{"Cache-Control", std::string(k_picture_caching)}, {"ETag", tag}};
  return answer;
}

// The part of the path between `prefix` and `suffix`, or nullopt when it is not so framed.
std::optional<std::string_view> framed(std::string_view path, std::string_view prefix,
                                       std::string_view suffix) {
  // The size test keeps the two ends from overlapping: "abc" starts with "ab" and ends with "bc",
  // but 3 - 2 - 2 would wrap around as an unsigned length.
  if (!path.starts_with(prefix) || !path.ends_with(suffix) ||
      path.size() < prefix.size() + suffix.size()) {
    return std::nullopt;
  }
  return path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
}

} // namespace

Answer card_picture(const Request& request) {
  const auto name = framed(request.path, k_card_pictures, ".jpg");
  // npos stands both for a badly framed path and for a missing slash, so name holds a value past
  // the check.
  const auto slash = name ? name->find('/') : std::string_view::npos;
  if (slash == std::string_view::npos) {
    return refusal(404, words::not_found);
  }
  const auto collection = name->substr(0, slash);
  const auto number = catalogue::parse_positive(name->substr(slash + 1));
  if (!number) {
    return refusal(404, words::not_found);
  }
  return picture_answer(request, art::card_picture_jpeg(collection, *number), "image/jpeg");
}

Answer pack_picture(const Request& request) {
  const auto id = framed(request.path, k_pack_pictures, ".png");
  if (!id || id->find('/') != std::string_view::npos) {
    return refusal(404, words::not_found);
  }
  return picture_answer(request, art::pack_picture_png(*id), "image/png");
}

} // namespace zelvane::server
