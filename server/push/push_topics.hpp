#pragma once

#include "server/push/topic_hub.hpp"
#include "server/security/publish_key.hpp"

#include <optional>

namespace zelvane::server {

// The push topics of the server: the streams of their listeners and the operator's key.
// Without a key, publishing is refused; listening works either way.
struct PushTopics {
  TopicHub hub;
  std::optional<PublishKey> publish_key;
};

} // namespace zelvane::server
