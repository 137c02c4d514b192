/*
 * Takes files away from a running server and checks that it admits the loss. Each case signs up,
 * makes one opening that succeeds, then removes or replaces a file; from then on writes and the
 * health check must answer 503, and a removed file must not reappear.
 */
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace zelvane::server::testing {
namespace {

// What is done to the server's files while it runs. Its connections would go on writing to
// the files they opened, which no restart finds again.
enum class Loss { database_removed, log_removed, database_replaced };

std::string name_of(const ::testing::TestParamInfo<Loss>& info) {
  switch (info.param) {
  case Loss::database_removed:
    return "DatabaseRemoved";
  case Loss::log_removed:
    return "LogRemoved";
  case Loss::database_replaced:
    return "DatabaseReplaced";
  }
  // Reached only by a value outside the enumerators; the switch covers the three there are.
  return "";
}

class LostFiles : public ::testing::TestWithParam<Loss> {};

TEST_P(LostFiles, NoWriteIsAnsweredAsDoneHealthTellsAndNoFileIsMadeAgain) {
  TestServer server;
  const auto token = server.sign_up("alice");
  const auto opening = [&] {
    return server.http().get("/center2gen?call=openpack&params=001||" + token + "||0");
  };
  // The server must have written successfully before the loss, or the refusals below could have
  // another cause.
  ASSERT_EQ(opening().status, 200U);
  const auto database = server.database_path();
  // SQLite keeps its write-ahead log beside the database under this suffix.
  const std::filesystem::path log = database.string() + "-wal";
  switch (GetParam()) {
  case Loss::database_removed:
    std::filesystem::remove(database);
    break;
  case Loss::log_removed:
    std::filesystem::remove(log);
    break;
  case Loss::database_replaced: {
    // The rename puts a different file with the copied contents under the same path, so checking
    // that the path exists would not reveal the loss.
    const std::filesystem::path copy = database.string() + ".copy";
    std::filesystem::copy_file(database, copy);
    std::filesystem::rename(copy, database);
    break;
  }
  }

  const auto refused = opening();
  EXPECT_EQ(refused.status, 503U);
  EXPECT_EQ(refused.body, "UNAVAILABLE");
  const auto signed_up = server.http().post(
      "/center2gen?call=signup",
      R"({"username":"Guest123456789","password":"Guest123456789","fromguest":""})");
  EXPECT_EQ(signed_up.status, 503U) << signed_up.body;
  EXPECT_EQ(server.http().get("/healthz").status, 503U);
  EXPECT_EQ(opening().status, 503U) << "the store stays lost";
  // Only a removed file is looked for; after a replacement the path rightly exists.
  if (GetParam() == Loss::database_removed) {
    EXPECT_FALSE(std::filesystem::exists(database));
  }
  if (GetParam() == Loss::log_removed) {
    EXPECT_FALSE(std::filesystem::exists(log));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, LostFiles,
                         ::testing::Values(Loss::database_removed, Loss::log_removed,
                                           Loss::database_replaced),
                         name_of);

} // namespace
} // namespace zelvane::server::testing
