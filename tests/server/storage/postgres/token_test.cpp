#include "test_server.hpp"
#include "two_servers.hpp"

namespace zelvane::server::testing {
namespace {

// Server 1 remembers which account the token of its last opening names; the deletion and the
// guest's move run on server 0, which cannot tell it. Server 1's next opening is refused all
// the same, and the moved guest's new token opens on it.
TEST_F(TwoServers, ATokenEndedOnOneServerIsRefusedAtOnceOnTheOther) {
  const auto rich = [](Account& account) { account.money = 10 * k_pack_price; };
  const auto gone = sign_up("gone");
  change_account(gone, rich);
  ASSERT_EQ(server(1).get(opening("001", gone)).status, 200U);
  const auto deleted = server(0).get("/deletion?token=" + gone);
  ASSERT_EQ(deleted.status, 200U) << deleted.body;
  EXPECT_EQ(server(1).get(opening("001", gone)).status, 401U);

  const auto guest =
      server(0).post("/center2gen?call=signup",
                     R"({"username":"Guest123456789","password":"Guest123456789","fromguest":""})");
  ASSERT_EQ(guest.status, 200U) << guest.body;
  change_account(guest.body, rich);
  ASSERT_EQ(server(1).get(opening("001", guest.body)).status, 200U);
  const auto moved = server(0).post("/center2gen?call=signup",
                                    R"({"username":"carol","password":"pw-carol","fromguest":")" +
                                        guest.body + R"("})");
  ASSERT_EQ(moved.status, 200U) << moved.body;
  EXPECT_EQ(server(1).get(opening("001", guest.body)).status, 401U);
  const auto reply = server(1).get(opening("001", moved.body));
  EXPECT_EQ(reply.status, 200U) << reply.body;
}

} // namespace
} // namespace zelvane::server::testing
