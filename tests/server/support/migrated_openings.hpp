#pragma once

#include "server/storage/storage.hpp"

namespace zelvane::server::testing {

// The openings of a store made by a version that kept them as rows in the order of their ids:
// account 7 had "001 0 0 1 -", "001 0 0 2 -" and "003 0 0 3 -", account 8 "002 0 0 9 -", one
// account's rows between the other's. Checks that they are kept in that order and numbered 1,
// 2, 3, and that the hundred and first opening then takes the place of the first.
void expect_openings_kept_from_rows(StorageSession& session);

} // namespace zelvane::server::testing
