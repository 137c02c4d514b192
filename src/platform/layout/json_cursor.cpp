/*
 * Gives typed reads of JSON values that carry their place along, so a wrong value fails with the
 * path that led to it. Each cursor is a pointer into a document plus a path; member and members
 * lengthen the path, while items keeps it. Readers usually call allow_keys first, which refuses
 * non-objects and unknown keys, and then ask for optional members. All failed reads end in fail,
 * which throws EngineError.
 */
#include "platform/layout/json_cursor.hpp"

#include "platform/core/quoted.hpp"
#include "platform/engine/engine_error.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace zelvane {

void JsonCursor::fail(const std::string& what) const { throw EngineError(m_path + ": " + what); }

// Looks at this one level; the values below it are checked by whoever reads them.
void JsonCursor::allow_keys(std::initializer_list<std::string_view> keys) const {
  if (!m_value->is_object()) {
    fail("expected an object, found " + m_value->dump());
  }
  for (const auto& [key, value] : m_value->items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      fail("unknown key " + in_quotes(key));
    }
  }
}

// False for anything but an object, so build_element can ask for "include" before it knows that
// the node is one.
bool JsonCursor::has(std::string_view key) const {
  return m_value->is_object() && m_value->contains(key);
}

std::optional<JsonCursor> JsonCursor::member(std::string_view key) const {
  // On a value that is not an object, find gives end(), so a wrong type looks like a missing key
  // here; allow_keys is what reports it. A key whose value is null counts as present, and the
  // typed read that follows then refuses it.
  const auto found = m_value->find(key);
  if (found == m_value->end()) {
    return std::nullopt;
  }
  return JsonCursor(*found, m_path + ": " + std::string(key));
}

std::string JsonCursor::text() const {
  if (!m_value->is_string()) {
    fail("expected a text, found " + m_value->dump());
  }
  return m_value->get<std::string>();
}

float JsonCursor::number() const {
  // Whole numbers pass as well as fractions; both are converted to float.
  if (!m_value->is_number()) {
    fail("expected a number, found " + m_value->dump());
  }
  return m_value->get<float>();
}

bool JsonCursor::flag() const {
  if (!m_value->is_boolean()) {
    fail("expected true or false, found " + m_value->dump());
  }
  return m_value->get<bool>();
}

Vec3 JsonCursor::vector(float z) const {
  const auto& value = *m_value;
  if (!value.is_array() || value.size() < 2 || value.size() > 3) {
    fail("expected [x, y] or [x, y, z], found " + value.dump());
  }
  // Each part goes through number(), so ["a", 1] fails with the array's own path, without an
  // index.
  const auto part = [&](std::size_t index) { return JsonCursor(value[index], m_path).number(); };
  // With z 1, [2, 3] gives 2 3 1, while [2, 3, 4] gives 2 3 4 and z is not used.
  return {part(0), part(1), value.size() == 3 ? part(2) : z};
}

Colour JsonCursor::colour() const {
  const auto& value = *m_value;
  if (!value.is_array() || value.size() < 3 || value.size() > 4) {
    fail("expected [r, g, b] or [r, g, b, a], found " + value.dump());
  }
  const auto part = [&](std::size_t index) { return JsonCursor(value[index], m_path).number(); };
  return {part(0), part(1), part(2), value.size() == 4 ? part(3) : 1.0F};
}

std::vector<JsonCursor> JsonCursor::items() const {
  if (!m_value->is_array()) {
    fail("expected an array, found " + m_value->dump());
  }
  std::vector<JsonCursor> items;
  // The cursors point at the items inside the document and copy none of them.
  for (const auto& item : *m_value) {
    items.emplace_back(item, m_path);
  }
  return items;
}

std::vector<std::pair<std::string, JsonCursor>>
JsonCursor::members(std::string_view description, std::string_view expected) const {
  if (!m_value->is_object()) {
    fail("expected " + std::string(expected));
  }
  std::vector<std::pair<std::string, JsonCursor>> members;
  // nlohmann::json keeps an object's members sorted by key, so they come in that order and not as
  // written in the file.
  for (auto member = m_value->begin(); member != m_value->end(); ++member) {
    members.emplace_back(member.key(),
                         JsonCursor(member.value(), m_path + ": " + std::string(description) + " " +
                                                        in_quotes(member.key())));
  }
  return members;
}

} // namespace zelvane
