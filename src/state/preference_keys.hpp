#pragma once

#include <string>
#include <string_view>

// The vocabulary of the preference and credential stores. Every key the game reads or writes
// is named here; no other file spells a key as a literal.
namespace zelvane::keys {

// Local game: every key of its own begins with this prefix.
inline constexpr std::string_view k_local_prefix = "LOCAL:";
inline constexpr std::string_view k_local_money = "LOCAL:MONEY";     // float
inline constexpr std::string_view k_local_xp = "LOCAL:XP";           // integer
inline constexpr std::string_view k_local_level = "LOCAL:LEVEL";     // integer
inline constexpr std::string_view k_local_mythicals = "LOCAL:00905"; // text
// The local daily packs: the Central European day they were last counted on, and how many
// were opened that day.
inline constexpr std::string_view k_local_daily_day = "LOCAL:DAILYDAY";       // text
inline constexpr std::string_view k_local_daily_opened = "LOCAL:DAILYOPENED"; // integer
inline constexpr std::string_view k_playing_on = "PLAYINGON"; // text, "ONLINE" or "LOCAL"
inline constexpr std::string_view k_playing_online = "ONLINE";
inline constexpr std::string_view k_playing_local = "LOCAL";

// "LOCAL:" + a regular pack id ("001" to "007"): the local inventory string of that collection.
// Also "LOCAL:" + a collection id in general ("LOCAL:00905" is the mythical string).
inline std::string local_inventory(std::string_view collection_id) {
  return std::string(k_local_prefix) + std::string(collection_id);
}
// "LOCAL:OPENED00" + a special opening id ("901" to "905"): local special packs opened.
inline std::string local_opened(std::string_view special_id) {
  return "LOCAL:OPENED00" + std::string(special_id);
}

// Pack opening to reveal.
inline constexpr std::string_view k_coll = "COLL";                             // text
inline constexpr std::string_view k_realcoll = "realcoll";                     // text
inline constexpr std::string_view k_cardspacket = "cardspacket";               // text
inline constexpr std::string_view k_remains = "REMAINS";                       // integer
inline constexpr std::string_view k_earns = "EARNS";                           // integer
inline constexpr std::string_view k_level = "level";                           // integer
inline constexpr std::string_view k_xp = "XP";                                 // integer
inline constexpr std::string_view k_afterxp = "AFTERXP";                       // integer
inline constexpr std::string_view k_currentwave = "CURRENTWAVE";               // integer
inline constexpr std::string_view k_nextcoll = "nextcoll";                     // text
inline constexpr std::string_view k_temp_is_flame = "TEMP:IsFlame";            // integer
inline constexpr std::string_view k_temp_price = "TEMP:Price";                 // text
inline constexpr std::string_view k_achieve_firstultra = "ACHIEVE:firstultra"; // integer

// Advertising.
inline constexpr std::string_view k_ad_random = "AD:Random";   // integer
inline constexpr std::string_view k_ad_forwhat = "AD:forwhat"; // integer

// Settings and navigation.
inline constexpr std::string_view k_se_sfx = "SE:SFX";     // integer
inline constexpr std::string_view k_se_music = "SE:MUSIC"; // integer
// 1 stills the decorative motion (rays, confetti, wobble, shakes) in both modes.
inline constexpr std::string_view k_se_reduced_motion = "SE:REDUCEDMOTION"; // integer
inline constexpr std::string_view k_wf = "WF";                              // integer
inline constexpr std::string_view k_g_goto = "G:goto";                      // text
inline constexpr std::string_view k_version_005 = "0.0.5";                  // text
// "TUTO:" + a tutorial step code (3, 4, 21, 22, 23): "done" once that step was completed.
inline std::string tutorial(std::string_view code) { return "TUTO:" + std::string(code); }

// Accounts. TOKEN, FS:tokenId and REG:PASSWORD live in the credential store.
inline constexpr std::string_view k_token = "TOKEN";                   // credential text
inline constexpr std::string_view k_fs_token_id = "FS:tokenId";        // credential text
inline constexpr std::string_view k_reg_username = "REG:USERNAME";     // text
inline constexpr std::string_view k_reg_password = "REG:PASSWORD";     // credential text
inline constexpr std::string_view k_guest_username = "GUEST:username"; // text

// Online player state, copies of the backend's answers.
inline constexpr std::string_view k_money = "MONEY";                       // float
inline constexpr std::string_view k_g_level = "G:LEVEL";                   // integer
inline constexpr std::string_view k_g_xp = "G:XP";                         // integer
inline constexpr std::string_view k_g_username = "G:USERNAME";             // text
inline constexpr std::string_view k_g_upgrades = "G:UPGRADES";             // text
inline constexpr std::string_view k_g_opened = "G:OPENED";                 // text
inline constexpr std::string_view k_g_remains = "G:remains";               // text
inline constexpr std::string_view k_update_server = "UPDATE:ServerUpdate"; // text
inline constexpr std::string_view k_l_previous = "L:previous";             // integer
inline constexpr std::string_view k_l_is_ultra_view = "L:Is_UltraView";    // integer
inline constexpr std::string_view k_fs_collection = "FS:Collection";       // text
inline constexpr std::string_view k_fs_cards = "FS:Cards";                 // text
inline constexpr std::string_view k_stockcache = "stockcache";             // text
inline constexpr std::string_view k_fs_v = "FS:v";                         // text
// The rare cards of a collection the last cards answer listed, for its pack tile (integer).
inline std::string online_owned(std::string_view collection_id) {
  return "FS:Owned:" + std::string(collection_id);
}

// Whether a key belongs to the credential store rather than the preference store.
inline bool is_credential(std::string_view key) {
  return key == k_token || key == k_fs_token_id || key == k_reg_password;
}

} // namespace zelvane::keys
