/*
 * Keeps a JSON tree in memory and writes it whole to its file after a change. Dotted paths are
 * split into segments: SetValue builds the dictionaries it lacks on the way down, while GetValue
 * stops at the first gap. IncrementValue joins the two, reading a value, converting it to a 64-bit
 * integer and storing the checked sum through SetValue, which saves. The conversion helpers report
 * failure by throwing, and IncrementValue turns that into a log line and leaves the stored value
 * as it was.
 */
#include "state/player_data.hpp"

#include "platform/core/log.hpp"
#include "platform/store/atomic_file.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace zelvane::state {

namespace {

// "a.b.c" gives "a", "b", "c". Empty segments are kept, so "a..b" has three and an empty key has
// one; callers rely on the result never being empty. The views point into `key`, which must
// outlive them.
std::vector<std::string_view> split_path(std::string_view key) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  for (auto dot = key.find('.'); dot != std::string_view::npos; dot = key.find('.', start)) {
    segments.push_back(key.substr(start, dot - start));
    start = dot + 1;
  }
  segments.push_back(key.substr(start));
  return segments;
}

// A text is returned as it is, since dump would add quotes and throws on invalid UTF-8.
std::string shown(const PlayerValue& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Blanks and tabs around the number are ignored and the rest must be used up entirely: " +12 "
// gives 12, while "12.5", "1 2" and an empty text are refused.
std::int64_t parse_integer(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  auto digits =
      first == std::string_view::npos ? std::string_view{} : text.substr(first, last - first + 1);
  // from_chars takes a leading minus only; a plus sign is as valid a way to write a number.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') {
    digits.remove_prefix(1);
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Tested before the general error, so that a number too large is reported as such and not as
  // text that is no integer.
  if (error == std::errc::result_out_of_range) {
    throw std::out_of_range("'" + std::string(text) + "' is outside the integer range");
  }
  if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) {
    throw std::invalid_argument("'" + std::string(text) + "' is not an integer");
  }
  return value;
}

// The integer a stored value stands for; throws with the reason when it stands for none.
std::int64_t to_integer(const PlayerValue& value) {
  if (value.is_number_integer()) {
    // The JSON library holds non-negative parsed integers as unsigned. Without this test
    // 9223372036854775808, one above the signed maximum, would come out negative.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      throw std::out_of_range(value.dump() + " is outside the integer range");
    }
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    const double real = value.get<double>();
    constexpr double k_limit = 0x1p63;
    // The bounds are uneven because -2^63 fits the signed type and 2^63 does not. Casting NaN or a
    // value beyond them would be undefined behaviour.
    if (!std::isfinite(real) || real < -k_limit || real >= k_limit) {
      throw std::out_of_range(value.dump() + " is outside the integer range");
    }
    // Rounds to the nearest integer instead of cutting: 2.6 becomes 3. In the default rounding
    // mode halves go to the even side, so 2.5 becomes 2.
    return static_cast<std::int64_t>(std::nearbyint(real));
  }
  if (value.is_boolean()) {
    return value.get<bool>() ? 1 : 0;
  }
  if (value.is_string()) {
    return parse_integer(value.get_ref<const std::string&>());
  }
  // A stored null or array ends here, so unlike a missing key a null does not count as 0.
  throw std::invalid_argument(std::string("a value of type ") + value.type_name() +
                              " is not an integer");
}

} // namespace

// load runs in the body, when `data` already holds its empty object, so returning early leaves a
// usable tree.
PlayerData::PlayerData(std::filesystem::path path) : filePath(std::move(path)) { load(); }

void PlayerData::load() {
  std::error_code missing;
  if (!std::filesystem::exists(filePath, missing)) {
    return;
  }
  try {
    const auto text = read_file(filePath);
    if (!text) {
      throw std::runtime_error("the file cannot be read");
    }
    auto parsed = PlayerValue::parse(*text);
    if (!parsed.is_object()) {
      throw std::runtime_error("the file does not hold a JSON object");
    }
    // Assigned only after parsing and the object check have passed; a failure before this leaves
    // the empty tree untouched.
    data = std::move(parsed);
  } catch (const std::exception& failure) {
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    auto aside = filePath;
    aside += ".unreadable-" + std::to_string(stamp);
    std::error_code moved;
    std::filesystem::rename(filePath, aside, moved);
    log().error(
        "Player data " + filePath.string() + " could not be read (" + failure.what() + "); " +
        (moved ? "it could not be moved aside: " + moved.message() : "moved to " + aside.string()) +
        "; starting empty");
  }
}

void PlayerData::SetValue(std::string_view key, PlayerValue value) {
  const auto segments = split_path(key);
  PlayerValue* node = &data;
  // Stops before the last segment, which is assigned after the loop. Setting "a.b" to 1 in {"a":
  // 5} replaces the 5 and gives {"a": {"b": 1}}.
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    // The lookup inserts null for an absent key, so the object test below handles new and plain
    // values alike. It must stay a reference for the change to land in the tree.
    auto& child = (*node)[std::string(segments[i])];
    if (!child.is_object()) {
      child = PlayerValue::object();
    }
    node = &child;
  }
  (*node)[std::string(segments.back())] = std::move(value);
  SavePlayerData();
}

std::optional<PlayerValue> PlayerData::GetValue(std::string_view key) const {
  const auto segments = split_path(key);
  const PlayerValue* node = &data;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const auto& segment = segments[i];
    const auto found = node->find(segment);
    if (found == node->end()) {
      log().warning("Key '" + std::string(segment) + "' not found.");
      return std::nullopt;
    }
    // Comes before the dictionary test, because the last segment may name a value of any type. The
    // caller gets a copy, so changing it does not change the tree.
    if (i + 1 == segments.size()) {
      return *found;
    }
    if (!found->is_object()) {
      log().error("Expected a nested dictionary at key '" + std::string(segment) +
                  "' but found a non-dictionary type.");
      return std::nullopt;
    }
    node = &*found;
  }
  return std::nullopt;
}

void PlayerData::IncrementValue(std::string_view key, std::int64_t increment) {
  const auto current = GetValue(key);
  // GetValue also returns nothing when a plain value blocks the path, so SetValue then replaces
  // that value by a dictionary holding the increment.
  if (!current) {
    SetValue(key, increment);
    return;
  }
  if (current->is_object()) {
    log().error("Tentative d'incrément sur un dictionnaire à la clé " + std::string(key) +
                ". Vous devez spécifier une clé plus profonde.");
    return;
  }
  std::int64_t sum = 0;
  try {
    // The builtin returns true when the sum does not fit, as for the signed maximum plus 1. A
    // stored "12" plus 3 is saved as the number 15, so the value's type can change here.
    if (__builtin_add_overflow(to_integer(*current), increment, &sum)) {
      throw std::out_of_range("the sum is outside the integer range");
    }
  } catch (const std::exception& failure) {
    log().error("Erreur lors de la tentative d'incrément sur la clé " + std::string(key) +
                " avec la valeur " + shown(*current) + ": " + failure.what());
    return;
  }
  SetValue(key, sum);
}

void PlayerData::SavePlayerData() const {
  try {
    // Texts that are not valid UTF-8 are written with replacement characters rather than
    // making the whole save fail.
    write_file_atomically(filePath,
                          data.dump(2, ' ', false, PlayerValue::error_handler_t::replace));
  } catch (const std::exception& failure) {
    // The change stays in memory after a failed save, and the next save that succeeds writes it
    // with the rest of the tree.
    log().error("Player data could not be saved to " + filePath.string() + ": " + failure.what());
  }
}

} // namespace zelvane::state
