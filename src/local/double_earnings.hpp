#pragma once

namespace zelvane {
class PreferenceStore;
class Screen;
} // namespace zelvane

namespace zelvane::local {

// Pays the earnings of the pack just revealed (`EARNS`) once more into the local money, so
// that the pack has paid twice, and shows the doubled amount in gold on `earn_text`.
void credit_double_earnings(PreferenceStore& preferences, Screen& screen);

} // namespace zelvane::local
