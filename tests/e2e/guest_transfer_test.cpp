#include "online_fixture.hpp"

#include <array>
#include <map>

namespace zelvane::testing {
namespace {

constexpr std::array<std::string_view, 7> k_sold_collections = {"001", "002", "003", "004",
                                                                "005", "006", "007"};

// The cards the server keeps for `token`, collection by collection.
std::map<std::string, std::string> cards_of(const server::testing::HttpClient& http,
                                            const std::string& token) {
  std::map<std::string, std::string> cards;
  for (const auto collection : k_sold_collections) {
    const auto reply = http.get("/center2gen?call=getcards&params=" +
                                server::testing::encoded(std::string(collection) + "||" + token));
    EXPECT_EQ(reply.status, 200U) << collection << ": " << reply.body;
    cards[std::string(collection)] = reply.body;
  }
  return cards;
}

// A guest made by the game plays at the server, then signs up from its profile: the account the
// sign-up answers for holds the guest's money, level, experience, counters and cards, under the
// new name, and the guest's token no longer works.
TEST_F(OnlineRunTest, AGuestWhoSignsUpFromTheProfileKeepsItsProgress) {
  const auto first =
      run_online("load welcome\npress GuestButton\nsettle 60\nadvance 0.1\nsettle 60\n"
                 "advance 1.2\nscreen\ncred get TOKEN\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const auto lines = catalogue::split_at(first.out, '\n');
  ASSERT_GE(lines.size(), 2U) << first.out;
  ASSERT_EQ(lines[0], "menu1.1") << first.out;
  const auto& guest_token = lines[1];
  for (int pack = 0; pack < 3; ++pack) {
    ASSERT_EQ(m_http.get("/center2gen?call=openpack&params=001||" + guest_token + "||0").status,
              200U);
  }
  const auto before = player_state(guest_token);
  ASSERT_EQ(before.size(), 7U);
  const auto cards_before = cards_of(m_http, guest_token);
  ASSERT_FALSE(cards_before.at("001").empty());

  const auto second = run_online(R"(load profile
expect get transferdatabtn scale == 1 1 1
press transferdatabtn
advance 1
expect screen == signup
type userfield = keeper42
press NextName
settle
advance 0.2
type pass1 = secret9
type pass2 = secret9
press NextPassword
settle
advance 0.2
cred get TOKEN
pref get GUEST:username
)");
  ASSERT_EQ(second.status, 0) << second.err;
  const auto printed = catalogue::split_at(second.out, '\n');
  ASSERT_GE(printed.size(), 2U) << second.out;
  const auto& account_token = printed[0];
  EXPECT_NE(account_token, guest_token);
  EXPECT_EQ(printed[1], "");

  auto expected = before;
  expected[3] = "keeper42";
  EXPECT_EQ(player_state(account_token), expected);
  EXPECT_EQ(cards_of(m_http, account_token), cards_before);
  EXPECT_EQ(m_http.get("/center2gen?call=getdata&params=" + guest_token).status, 401U);
}

} // namespace
} // namespace zelvane::testing
