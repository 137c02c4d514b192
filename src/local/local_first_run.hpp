#pragma once

namespace zelvane {
class PreferenceStore;
}

namespace zelvane::local {

// Creates the local player the first time the local menu starts, that is while LOCAL:MONEY is
// missing: 600 money, level 1 with no experience, empty inventory strings and no special pack
// opened. Returns whether it did. A store that has LOCAL:MONEY is left as it is, whatever
// else it lacks.
bool write_local_first_run(PreferenceStore& preferences);

} // namespace zelvane::local
