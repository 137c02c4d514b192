#pragma once

#include "server/storage/storage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

namespace zelvane::server::testing {

enum class StoreKind { sqlite, postgres };

inline const auto k_both_stores = ::testing::Values(StoreKind::sqlite, StoreKind::postgres);

inline std::string_view name_of(StoreKind kind) {
  return kind == StoreKind::sqlite ? "SQLite" : "PostgreSQL";
}
inline void PrintTo(StoreKind kind, std::ostream* out) { *out << name_of(kind); }
inline std::string store_name(const ::testing::TestParamInfo<StoreKind>& info) {
  return std::string(name_of(info.param));
}

// Every test of this suite runs once on each store, each time on a new empty one.
class Store : public ::testing::TestWithParam<StoreKind> {
protected:
  void SetUp() override;
  void TearDown() override;

  Storage& storage() { return *m_storage; }

  // A registered account with the starting progress; its id.
  std::int64_t create(const std::string& name);
  Account account(std::int64_t id);

private:
  std::filesystem::path m_folder;
  std::unique_ptr<Storage> m_storage;
};

// A token hash with every byte `seed`, told apart from others by its seed.
TokenHash token_of(unsigned char seed);

// Everything an account holds, comparable and printable in one expectation.
inline auto fields_of(const Account& account) {
  return std::tie(account.id, account.name, account.guest, account.money, account.level,
                  account.experience, account.stars, account.specials_opened, account.daily_day,
                  account.daily_opened, account.last_earnings, account.double_available);
}

} // namespace zelvane::server::testing
