#pragma once

#include <optional>
#include <string>

namespace zelvane::server::testing {

// The address of a new, empty database in this process's PostgreSQL test cluster: the cluster
// named by ZELVANE_TEST_POSTGRES_URL when that is set (`scripts/pg-test-cluster run ctest`
// shares one cluster among all test processes), else a private one that
// `scripts/pg-test-cluster` starts on first use and that stops when this process ends.
//
// nullopt only when this machine has no PostgreSQL server programs; `unavailable` then says
// so. Any other failure throws.
std::optional<std::string> new_postgres_database(std::string& unavailable);

} // namespace zelvane::server::testing
