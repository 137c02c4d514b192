/*
 * Checks how a publish key is read from text and compared with an Authorization header, with no
 * server involved.
 */
#include "server/security/publish_key.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::server {
namespace {

TEST(PublishKeys, OnlyTheExactKeyAuthorizes) {
  // Text that is empty or just a line ending gives no key, so there is nothing an empty header
  // could match.
  EXPECT_FALSE(PublishKey::from_text("").has_value());
  EXPECT_FALSE(PublishKey::from_text("\r\n").has_value());
  const auto key = PublishKey::from_text("k3y-of-the-operator\n");
  ASSERT_TRUE(key.has_value());
  struct Case {
    std::string authorization;
    bool authorizes;
  };
  // The newline after the key is dropped before comparing. The scheme must be Bearer with a
  // capital B, and a key one character short or long is refused.
  const std::vector<Case> cases{
      {"Bearer k3y-of-the-operator", true},
      {"k3y-of-the-operator", false},
      {"Bearer k3y-of-the-operato", false},
      {"Bearer k3y-of-the-operatorX", false},
      {"bearer k3y-of-the-operator", false},
      {"Basic k3y-of-the-operator", false},
      {"Bearer ", false},
      {"", false},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(key->authorizes(entry.authorization), entry.authorizes) << entry.authorization;
  }
}

} // namespace
} // namespace zelvane::server
