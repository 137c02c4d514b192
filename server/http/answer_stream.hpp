#pragma once

#include "server/http/awaitable.hpp"

#include <memory>
#include <optional>
#include <string>

namespace zelvane::server {

// The body of an answer that stays open: the listener writes each piece as it comes, until
// the stream ends (nullopt) or the peer goes, and then closes the connection.
class AnswerStream : public std::enable_shared_from_this<AnswerStream> {
public:
  AnswerStream() = default;
  AnswerStream(const AnswerStream&) = delete;
  AnswerStream& operator=(const AnswerStream&) = delete;
  AnswerStream(AnswerStream&&) = delete;
  AnswerStream& operator=(AnswerStream&&) = delete;
  virtual ~AnswerStream() = default;

  virtual boost::asio::awaitable<std::optional<std::string>> next() = 0;
};

} // namespace zelvane::server
