// The readers of the values inside a request: the "||" and "|" parts of `params` and every
// pack id, flag, sum, number, collection and mode reader.
#include "fuzz_check.hpp"
#include "platform/core/number_text.hpp"
#include "server/routes/params.hpp"

#include <charconv>
#include <cstdint>
#include <string>

namespace {

using namespace zelvane::server;
using fuzzing::require;

// Empty parts must be kept for the text to come back: "a||b" split at "|" can pass only as "a", ""
// and "b".
void check_split(std::string_view text, std::string_view separator) {
  const auto parts = split(text, separator);
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    require(parts[i].find(separator) == std::string_view::npos, "no part holds the separator");
    joined += std::string(parts[i]) + (i + 1 < parts.size() ? std::string(separator) : "");
  }
  require(joined == text, "the parts joined give the text back");
}

// Offers the text to each reader in turn. A refusal passes; a value that is accepted must agree
// with what the text says.
void check_readers(std::string_view text) {
  for (const auto flame : {Flame::off, Flame::on}) {
    if (const auto pack = pack_choice(text, flame)) {
      require(pack->id == text, "a pack choice keeps its id");
      require(pack->flame == Flame::off || pack->kind == zelvane::catalogue::PackKind::regular,
              "only regular packs burn");
    }
  }
  if (flame_flag(text)) {
    require(text == "0" || text == "1", "a flame flag is 0 or 1");
  }
  if (flame_word(text) || truth_word(text)) {
    require(text == "true" || text == "false", "a truth word is true or false");
  }
  if (const auto sum = money_sum(text)) {
    // from_chars leaves its target alone when it finds no number, so the -1 then fails the check
    // on any sum that was accepted.
    std::int64_t parsed = -1;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    require(*sum >= 0 && *sum == parsed, "a sum is the decimal number written");
  }
  if (const auto number = zelvane::whole_number<int>(text)) {
    // The numbers are compared and not the texts, so a spelling such as "007" would pass if it
    // read as 7.
    require(zelvane::whole_number<int>(std::to_string(*number)) == number, "a number reads back");
  }
  if (const auto index = collection_index(text)) {
    require(*index >= 0 && *index < k_collection_count, "a collection index is 0 to 6");
  }
  // No property is held against this result; the call only has to come back from any text.
  card_collection(text);
  if (leaderboard_mode(text)) {
    require(text == "money" || text == "level", "a mode is money or level");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = zelvane::server::fuzzing::text_of(data, size);
  check_split(text, "||");
  check_split(text, "|");
  check_readers(text);
  // The parts go to the readers as well, so one input can carry several values, as `params` does.
  for (const auto part : split(text, "||")) {
    check_readers(part);
  }
  return 0;
}
