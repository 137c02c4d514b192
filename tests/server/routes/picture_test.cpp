/*
 * Asks a running server for card pictures and pack art, then checks status, headers and leading
 * bytes. Every test starts a server of its own, so none depends on another. Pack addresses are
 * taken from the stock list the same server sends, which ties the list to the pictures behind it.
 */
#include "test_server.hpp"

#include <gtest/gtest.h>

namespace zelvane::server::testing {
namespace {

TEST(ServedPictures, CardPicturesAreJpegsWithCachingHeaders) {
  TestServer server;
  for (const std::string path : {"/vrell/cards/003/57.jpg", "/vrell/cards/003/9991.jpg",
                                 "/vrell/cards/007/10008.jpg", "/vrell/cards/00902/3.jpg"}) {
    const auto reply = server.http().get(path);
    ASSERT_EQ(reply.status, 200U) << path;
    EXPECT_EQ(reply.header("Content-Type"), "image/jpeg");
    EXPECT_TRUE(reply.body.starts_with("\xFF\xD8")) << path;
    // 604800 seconds are seven days.
    EXPECT_EQ(reply.header("Cache-Control"), "public, max-age=604800");
    EXPECT_FALSE(reply.header("ETag").empty());
  }
}

TEST(ServedPictures, TheSameCardGivesTheSameBytesAndATagTheClientCanCheck) {
  TestServer server;
  const auto first = server.http().get("/vrell/cards/001/9990.jpg");
  const auto second = server.http().get("/vrell/cards/001/9990.jpg");
  EXPECT_EQ(first.body, second.body);
  // Without a second card to compare, a route that sent one fixed picture would pass.
  EXPECT_NE(first.body, server.http().get("/vrell/cards/001/9991.jpg").body);
  const auto unchanged =
      server.http().get("/vrell/cards/001/9990.jpg", {{"If-None-Match", first.header("ETag")}});
  EXPECT_EQ(unchanged.status, 304U);
  EXPECT_TRUE(unchanged.body.empty());
}

TEST(ServedPictures, ACardThatCannotExistIs404) {
  TestServer server;
  // Limits belong to the collection: 9991 is refused for 004 here but served for 003 above. Others
  // cover zero, text, a wrong extension and a missing card number.
  for (const std::string path :
       {"/vrell/cards/003/119.jpg", "/vrell/cards/003/99999.jpg", "/vrell/cards/004/9991.jpg",
        "/vrell/cards/008/1.jpg", "/vrell/cards/00901/5.jpg", "/vrell/cards/003/0.jpg",
        "/vrell/cards/003/x.jpg", "/vrell/cards/003/5.png", "/vrell/cards/003.jpg"}) {
    const auto reply = server.http().get(path);
    EXPECT_EQ(reply.status, 404U) << path;
    EXPECT_EQ(reply.body, "NOT_FOUND") << path;
  }
}

TEST(ServedPictures, EveryPictureOfThePackListIsServed) {
  TestServer server;
  const auto list = server.http().get("/vrell/androidstock_v0.php?version=1").body;
  const std::string base = "http://127.0.0.1:" + std::to_string(server.server().port());
  int pictures = 0;
  for (const auto& record : fields(list, "|")) {
    // Records end with '|', so splitting can leave an empty piece after the last one.
    if (record.empty()) {
      continue;
    }
    const auto address = fields(record, "\\").at(2);
    ASSERT_TRUE(address.starts_with(base)) << address;
    // Cutting off the base leaves the path, which is what the client takes.
    const auto reply = server.http().get(address.substr(base.size()));
    EXPECT_EQ(reply.status, 200U) << address;
    EXPECT_EQ(reply.header("Content-Type"), "image/png") << address;
    EXPECT_TRUE(reply.body.starts_with("\x89PNG")) << address;
    ++pictures;
  }
  // Catches an empty or shortened list, which the loop alone would let pass.
  EXPECT_EQ(pictures, 39);
  EXPECT_EQ(server.http().get("/vrell/packs/008.png").status, 404U);
  EXPECT_EQ(server.http().get("/vrell/packs/../server.db").status, 404U);
}

} // namespace
} // namespace zelvane::server::testing
