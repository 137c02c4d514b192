/*
 * Checks that open_community_link hands the configured address to the installed opener, and that a
 * refusal by the opener or a missing setting ends in a logged warning. The opener records each
 * address it gets and returns m_opens, so a test chooses the system's answer before it makes the
 * call.
 */
#include "backend/community_link.hpp"

#include "tests/support/engine_fixture.hpp"

#include <vector>

namespace zelvane::backend {
namespace {

class CommunityLinkTest : public zelvane::testing::EngineTest {
public:
  CommunityLinkTest() {
    set_link_opener([this](const std::string& address) {
      m_opened.push_back(address);
      return m_opens;
    });
  }
  CommunityLinkTest(const CommunityLinkTest&) = delete;
  CommunityLinkTest& operator=(const CommunityLinkTest&) = delete;
  CommunityLinkTest(CommunityLinkTest&&) = delete;
  CommunityLinkTest& operator=(CommunityLinkTest&&) = delete;
  // The opener captures `this`, so it is replaced before the members it writes to are destroyed.
  ~CommunityLinkTest() override { set_link_opener({}); }

protected:
  std::vector<std::string> m_opened;
  bool m_opens = true;
};

TEST_F(CommunityLinkTest, TheSettingIsOpenedOutsideTheGame) {
  m_settings.community_link = "https://community.example/zelvane";
  open_community_link(engine());
  EXPECT_EQ(m_opened, std::vector<std::string>{"https://community.example/zelvane"});
  m_opens = false;
  open_community_link(engine());
  EXPECT_TRUE(logged(LogLevel::warning, "the system could not open"));
}

TEST_F(CommunityLinkTest, WithoutTheSettingALineIsLoggedAndNothingOpens) {
  open_community_link(engine());
  EXPECT_TRUE(m_opened.empty());
  EXPECT_TRUE(logged(LogLevel::warning, "no community_link is set"));
}

} // namespace
} // namespace zelvane::backend
