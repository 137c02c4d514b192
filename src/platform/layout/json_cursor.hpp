#pragma once

#include "platform/engine/geometry.hpp"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvane {

// A value of a layout with where it stands ("layout Lmenu.json: element \"Panel\": scale"), so
// that every read that finds the wrong thing fails with its place, and no reader builds the
// message itself. The document must outlive its cursors.
class JsonCursor {
public:
  JsonCursor(const nlohmann::json& value, std::string path)
      : m_value(&value), m_path(std::move(path)) {}

  const nlohmann::json& value() const { return *m_value; }
  const std::string& path() const { return m_path; }
  // The same value, at a deeper place: "PATH: suffix".
  JsonCursor at(std::string_view suffix) const {
    return {*m_value, m_path + ": " + std::string(suffix)};
  }

  // Throws EngineError "PATH: what".
  [[noreturn]] void fail(const std::string& what) const;

  // An object with no key but these, so that typos fail.
  void allow_keys(std::initializer_list<std::string_view> keys) const;
  bool has(std::string_view key) const;
  // The member `key` at "PATH: key", or nothing when the object lacks it.
  std::optional<JsonCursor> member(std::string_view key) const;

  std::string text() const;
  float number() const;
  bool flag() const;
  // [x, y] or [x, y, z]; a missing z is `z`.
  Vec3 vector(float z) const;
  // [r, g, b] or [r, g, b, a]; a missing a is 1.
  Colour colour() const;
  // The items of an array, each at the array's path.
  std::vector<JsonCursor> items() const;
  // The members of an object by key, each at "PATH: DESCRIPTION \"key\"". `expected` says
  // what the object holds when it is something else.
  std::vector<std::pair<std::string, JsonCursor>> members(std::string_view description,
                                                          std::string_view expected) const;

private:
  const nlohmann::json* m_value;
  std::string m_path;
};

} // namespace zelvane
