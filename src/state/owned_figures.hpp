#pragma once

#include "catalogue/collection_completion.hpp"

#include <optional>
#include <string_view>

namespace zelvane {
class PreferenceStore;
}

// The completion figure of each regular collection that the online pack tiles show: the rare
// cards the player's last cards answer of that collection listed, over the catalogue's count.
// A figure stays good until an opening stores a rare card of its collection; that opening
// forgets it, so that the next visit of the main page asks the backend for that collection
// alone.
namespace zelvane::state {

// Nothing when no figure is kept (never asked, forgotten, or not a regular collection).
std::optional<catalogue::Completion> owned_figure(const PreferenceStore& preferences,
                                                  std::string_view collection_id);
void keep_owned_figure(PreferenceStore& preferences, std::string_view collection_id,
                       const catalogue::Completion& completion);

// Forgets the figure of every regular collection that `packet` holds a rare card of. Plain
// numbers are cards of `opened_collection_id` (a regular pack, flame or not); "N*M" entries
// carry their own collection (daily and special packs, whose highs and ultras are stored in
// their regular collection).
void forget_owned_figures(PreferenceStore& preferences, std::string_view packet,
                          std::string_view opened_collection_id);

// Forgets every figure: they are the signed-out player's, not those of whoever signs in next.
void forget_all_owned_figures(PreferenceStore& preferences);

} // namespace zelvane::state
