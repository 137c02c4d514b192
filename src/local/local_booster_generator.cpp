/*
 * Runs an opening from check to filed cards, with the preference store as the only channel to the
 * reveal. The three Create methods share one order: refuse before anything is changed, take the
 * price or raise the counter, draw, settle, start the opening record, then file the rare cards.
 * Settling reads money, level and experience back from the store, so a price has to be written
 * before it. Filing adds to the record only if one exists, so the record has to be set before the
 * first card is kept.
 */
#include "local/local_booster_generator.hpp"

#include "catalogue/calendar.hpp"
#include "catalogue/card_numbers.hpp"
#include "catalogue/daily_draw.hpp"
#include "catalogue/pack_draw.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_tables.hpp"
#include "catalogue/progression.hpp"
#include "platform/core/log.hpp"
#include "state/preference_keys.hpp"

#include <chrono>

namespace zelvane::local {

namespace {

constexpr std::string_view k_money_error_title = "MONEY ERROR";
constexpr std::string_view k_money_error_body = "You do not have enough money to buy that.";
constexpr std::string_view k_level_error_title = "LEVEL ERROR";
// The words of the online game's refusal of a fourth daily pack.
constexpr std::string_view k_daily_error_title = "Come Back Toworrow..";
constexpr std::string_view k_daily_error_body = "You have opened the 3 DB.";

// A packet "P" with earnings of 120 gives "P 120". The refusal value has the same shape with
// nothing before the space.
std::string opening_result(const std::string& packet, int earnings) {
  return packet + " " + std::to_string(earnings);
}

// The rare cards are added as they are filed.
catalogue::OpeningRecord opening_record(std::string_view pack_id, int stars, int earnings) {
  catalogue::OpeningRecord record;
  record.pack_id = pack_id;
  record.stars = stars;
  record.earnings = earnings;
  return record;
}

} // namespace

// A price equal to the money is accepted, since only less money than the price refuses. A refusal
// shows the message box and leaves the store as it was.
std::string LocalBoosterGenerator::CreateBooster(std::string_view booster) {
  const auto& row = catalogue::regular_pack_row(booster);
  const float money = m_preferences.get_float(keys::k_local_money);
  const auto price = static_cast<float>(row.boosterprice);
  log().debug("money: " + std::to_string(money) + ", price: " + std::to_string(price));
  if (money < price) {
    m_message_box.show(k_money_error_title, k_money_error_body);
    return std::string(k_refused);
  }
  // Written before the draw is settled, because settle reads the money again and adds the earnings
  // to it. With 600 money, a price of 100 and earnings of 40, the store goes to 500 here and to
  // 540 in settle.
  m_preferences.set_float(keys::k_local_money, money - price);

  const auto draw = catalogue::draw_regular_pack(booster, k_upgradelevel, m_random);
  const auto packet = catalogue::regular_packet(draw);
  // Comes before the collection check, so a pack of an id outside the seven is still paid out and
  // can be revealed; only its cards and its record are left out.
  settle(packet, draw.earnings, draw.experience);

  // Only the seven collections have an inventory string; the cards of any other id have no
  // collection to go to, and its key could name any other preference.
  if (!catalogue::is_regular_pack(booster)) {
    log().warning("pack id '" + std::string(booster) +
                  "' is no collection: its cards are not kept");
    return opening_result(packet, draw.earnings);
  }
  m_opened = opening_record(booster, k_upgradelevel, draw.earnings);
  const auto inventory = keys::local_inventory(booster);
  // A number drawn twice is filed twice: the inventory string holds copies, not a set.
  for (const int number : draw.cards) {
    if (catalogue::is_stored(booster, number)) {
      keep(inventory, booster, number);
    }
  }
  log().debug("stored cards: " + m_preferences.get_text(inventory));
  return opening_result(packet, draw.earnings);
}

// Availability is worked out from the level and a count of packs opened per special id, so nothing
// has to be granted when a level is gained. An unknown id is refused with a log line alone,
// without a message box.
std::string LocalBoosterGenerator::CreateSpecialBooster(std::string_view booster) {
  const auto* row = catalogue::find_special_pack_row(booster);
  if (row == nullptr) {
    log().warning("'" + std::string(booster) + "' is no special pack");
    return std::string(k_refused);
  }
  const int level = m_preferences.get_int(keys::k_local_level);
  const auto counter = keys::local_opened(booster);
  const int opened = m_preferences.get_int(counter);
  // Integer division counts the intervals completed so far. At level 23 with an interval of 10 and
  // one pack opened, 23 / 10 - 1 leaves 1 available; with two opened it leaves 0.
  const int available = level / row->interval - opened;
  log().debug("available: " + std::to_string(available) + " of " + std::string(booster) + " (" +
              std::string(booster.substr(booster.size() - 1)) + ")");
  if (available < 1) {
    // Distance to the next multiple of the interval: at level 23 with an interval of 10 it is 10 -
    // 3 = 7. Exactly on a multiple it is a whole interval, never 0.
    const int levels = row->interval - level % row->interval;
    log().debug("Levels to gain for the next pack: " + std::to_string(levels));
    m_message_box.show(k_level_error_title, "You can't open this pack! Come back in " +
                                                std::to_string(levels) + " level(s).");
    return std::string(k_refused);
  }
  m_preferences.set_int(counter, opened + 1);
  log().debug("new val for opened00x : " + std::to_string(opened + 1));

  const auto draw = catalogue::draw_special_pack(booster, m_random);
  const auto packet = catalogue::special_packet(draw);
  settle(packet, draw.earnings, draw.experience);

  m_opened = opening_record(booster, 0, draw.earnings);
  // Every mythical card goes to the one mythical string, whichever special it came from.
  log().debug("mythicals before: " + m_preferences.get_text(keys::k_local_mythicals));
  // Two passes over the same cards: mythicals are filed first, so they also come first in the
  // opening record, whatever their place in the packet. They skip the is_stored test that the
  // other cards must pass.
  for (const auto& card : draw.cards) {
    if (card.mythical()) {
      keep(keys::k_local_mythicals, catalogue::collection_id_of_number(card.collection),
           card.number);
    }
  }
  log().debug("mythicals after: " + m_preferences.get_text(keys::k_local_mythicals));
  for (const auto& card : draw.cards) {
    const auto collection = catalogue::collection_id_of_number(card.collection);
    if (!card.mythical() && catalogue::is_stored(collection, card.number)) {
      keep(keys::local_inventory(collection), collection, card.number);
    }
  }
  log().debug("special pack: " + opening_result(packet, draw.earnings));
  return opening_result(packet, draw.earnings);
}

std::string LocalBoosterGenerator::CreateDailyBooster(std::string_view today) {
  if (daily_packs_left(m_preferences, today) < 1) {
    m_message_box.show(k_daily_error_title, k_daily_error_body);
    return std::string(k_refused);
  }
  // The stored count belongs to the stored day. If that day is not today the count starts again
  // from 0, so yesterday's 3 becomes 1 with this opening. Count and day are written together to
  // keep the pair consistent.
  const bool counted_today = m_preferences.get_text(keys::k_local_daily_day) == today;
  const int opened = counted_today ? m_preferences.get_int(keys::k_local_daily_opened) : 0;
  m_preferences.set_int(keys::k_local_daily_opened, opened + 1);
  m_preferences.set_text(keys::k_local_daily_day, std::string(today));

  const auto draw = catalogue::draw_daily_pack(m_random);
  const auto packet = catalogue::daily_packet(draw);
  settle(packet, draw.earnings, draw.experience);
  m_opened = opening_record(catalogue::k_daily_pack_id, 0, draw.earnings);
  // A daily pack can mix collections, so the inventory key is worked out for each card and not
  // once for the pack.
  for (const auto& card : draw.cards) {
    const auto collection = catalogue::collection_id_of_number(card.collection);
    if (catalogue::is_stored(collection, card.number)) {
      keep(keys::local_inventory(collection), collection, card.number);
    }
  }
  log().debug("daily pack " + std::to_string(opened + 1) + " of " + std::string(today) + ": " +
              opening_result(packet, draw.earnings));
  return opening_result(packet, draw.earnings);
}

std::string LocalBoosterGenerator::today() {
  return catalogue::central_european_day(std::chrono::system_clock::now());
}

// Takes the day as an argument, so the caller's check and the draw can be made against the same
// day.
int LocalBoosterGenerator::daily_packs_left(const PreferenceStore& preferences,
                                            std::string_view today) {
  return catalogue::daily_packs_left(preferences.get_text(keys::k_local_daily_day),
                                     preferences.get_int(keys::k_local_daily_opened), today);
}

std::string LocalBoosterGenerator::ReturnWaveValsFrom(std::string_view collection_id) {
  const auto* ranges = catalogue::find_collection_ranges(collection_id);
  // An unknown collection gives an empty string with no bars in it, so a caller has to test for
  // that before splitting the result.
  if (ranges == nullptr) {
    return {};
  }
  return std::to_string(ranges->Nb_SupCard) + "|" + std::to_string(ranges->Nb_HighCard) + "|" +
         std::to_string(ranges->Nb_SecretCard);
}

// Expects the price to be already taken and the packet already built. The level and experience
// read at the top are the values before the pack; the reveal needs the old experience after the
// store has moved on, which is why it is kept in a local.
void LocalBoosterGenerator::settle(const std::string& packet, int earnings, int experience) {
  const int level = m_preferences.get_int(keys::k_local_level);
  const int before = m_preferences.get_int(keys::k_local_xp);
  const auto after = catalogue::add_experience({level, before}, experience);
  log().debug("experience before: " + std::to_string(before) +
              ", after: " + std::to_string(before + experience) +
              ", level goal: " + std::to_string(catalogue::goal(level)));
  if (after.level != level) {
    m_preferences.set_int(keys::k_local_level, after.level);
  }
  m_preferences.set_int(keys::k_local_xp, after.experience);

  m_preferences.set_int(keys::k_remains, catalogue::k_cards_per_pack);
  m_preferences.set_int(keys::k_earns, earnings);
  m_preferences.set_text(keys::k_cardspacket, packet);
  // Read back after the possible write above, so the reveal gets the level reached with this pack.
  m_preferences.set_int(keys::k_level, m_preferences.get_int(keys::k_local_level));
  m_preferences.set_int(keys::k_xp, before);
  m_preferences.set_int(keys::k_afterxp, after.experience);

  // Adds to the money as stored now, not to a value read before the purchase, so a price taken
  // earlier stays taken.
  m_preferences.set_float(keys::k_local_money, m_preferences.get_float(keys::k_local_money) +
                                                   static_cast<float>(earnings));
}

// Puts the number in front, which keeps the string newest first and its closing bar in place:
// filing 7 into "|1|2|" gives "|7|1|2|". Cards of one pack therefore end up in reverse order of
// filing. The caller decides whether a card is worth storing; nothing is tested here.
void LocalBoosterGenerator::keep(std::string_view inventory_key, std::string_view collection_id,
                                 int number) {
  m_preferences.set_text(inventory_key,
                         "|" + std::to_string(number) + m_preferences.get_text(inventory_key));
  if (m_opened) {
    m_opened->rare_cards.push_back({std::string(collection_id), number});
  }
}

} // namespace zelvane::local
