/*
 * Fetches pictures over HTTP into a folder of cache files and puts them on elements. download runs
 * the callbacks and sets the element's picture; fetch chooses between cache and network and
 * reports how it went. A file's name is derived from its address alone, so the cache needs no
 * index and its files are found again after a restart.
 */
#include "platform/net/picture_downloader.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/net/http_client.hpp"
#include "platform/store/atomic_file.hpp"
#include "platform/tasks/completion.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <exception>
#include <system_error>
#include <utility>

namespace zelvane {

namespace {

// FNV-1a: stable across builds and machines, so a cache stays valid after an update.
std::uint64_t address_hash(std::string_view address) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char byte : address) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // give the same address another file name there. The multiplication wraps modulo 2^64, as the
    // hash expects.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ULL;
  }
  return hash;
}

// Sixteen hex digits, zero-padded, so that every cache file name has the same form.
std::string hex_of(std::uint64_t value) {
  std::array<char, 16> digits{};
  // to_chars writes neither leading zeros nor a terminator, so the text ends at the returned
  // pointer: 0xab gives "ab" and gets 14 zeros in front. Sixteen digits hold any 64-bit value.
  auto* const written = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
  const std::string text(digits.data(), written);
  return std::string(digits.size() - text.size(), '0') + text;
}

// The game shows PNG and JPEG pictures; anything else (an error page served with status 200)
// must not land in the cache, where it would stay broken until the cache is emptied.
bool is_picture(std::string_view bytes) {
  return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xff\xd8\xff");
}

PictureDone failure(std::string why) { return {PictureDone::Outcome::failed, std::move(why)}; }

} // namespace

PictureDownloader::PictureDownloader(HttpClient& http, std::filesystem::path cache_folder)
    : m_http(http), m_folder(std::move(cache_folder)) {}

Task<> PictureDownloader::download(std::string address, Element& target, PictureCallbacks callbacks,
                                   std::string error_picture) {
  if (callbacks.on_start) {
    callbacks.on_start();
  }
  const PictureDone done = co_await fetch(address);
  if (done.failed()) {
    log().debug("picture " + address_for_log(address) + " not loaded: " + done.error);
    if (!error_picture.empty()) {
      target.set_picture(std::move(error_picture));
    }
  } else {
    target.set_picture(std::move(address));
  }
  if (callbacks.on_done) {
    callbacks.on_done(done);
  }
}

Task<PictureDone> PictureDownloader::fetch(std::string address) {
  if (cached_file(address)) {
    // The callback is called at once; the await is here only so that a cached picture also arrives
    // between frames.
    co_await from_callback<void>([](const Callback<void>& arrived) { arrived(); });
    // The cache may have been emptied meanwhile; then the picture is fetched again.
    if (cached_file(address)) {
      co_return PictureDone{PictureDone::Outcome::from_cache, {}};
    }
  }
  const HttpResponse response = co_await m_http.get(address);
  if (response.failed()) {
    co_return failure(response.error_text());
  }
  // Checked before writing, because cached_file asks only whether the file exists and never looks
  // at its contents.
  if (!is_picture(response.body)) {
    co_return failure("the answer is not a PNG or JPEG picture");
  }
  std::string write_error;
  try {
    write_file_atomically(file_of(address), response.body);
  } catch (const std::exception& problem) {
    write_error = std::string("the picture could not be cached: ") + problem.what();
  }
  if (!write_error.empty()) {
    co_return failure(std::move(write_error));
  }
  co_return PictureDone{PictureDone::Outcome::downloaded, {}};
}

std::optional<std::filesystem::path>
PictureDownloader::cached_file(std::string_view address) const {
  auto file = file_of(address);
  // With an error code the check does not throw; a missing folder or an unreadable path simply
  // counts as not cached.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) {
    return std::nullopt;
  }
  return file;
}

void PictureDownloader::clear_cache() const {
  std::error_code problem;
  for (std::filesystem::directory_iterator entry(m_folder, problem), end; !problem && entry != end;
       entry.increment(problem)) {
    // Kept apart from problem, which ends the loop: one entry that cannot be removed is logged and
    // the rest are still tried.
    std::error_code not_removed;
    std::filesystem::remove_all(entry->path(), not_removed);
    if (not_removed) {
      log().warning("picture cache: " + entry->path().filename().string() +
                    " could not be removed: " + not_removed.message());
    }
  }
  // A folder that does not exist is an empty cache, so it is not worth a warning.
  if (problem && problem != std::errc::no_such_file_or_directory) {
    log().warning("picture cache could not be emptied: " + problem.message());
  }
}

std::filesystem::path PictureDownloader::file_of(std::string_view address) const {
  return m_folder / hex_of(address_hash(address));
}

} // namespace zelvane
