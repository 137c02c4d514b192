#pragma once

#include <string_view>

namespace zelvane::local {

// Shows the screen's shared message box with a title and a body. Nothing waits for it: the
// screen closes it when the player does.
class MessageBoxPresenter {
public:
  MessageBoxPresenter() = default;
  MessageBoxPresenter(const MessageBoxPresenter&) = default;
  MessageBoxPresenter& operator=(const MessageBoxPresenter&) = default;
  MessageBoxPresenter(MessageBoxPresenter&&) = default;
  MessageBoxPresenter& operator=(MessageBoxPresenter&&) = default;
  virtual ~MessageBoxPresenter() = default;

  virtual void show(std::string_view title, std::string_view body) = 0;
};

} // namespace zelvane::local
