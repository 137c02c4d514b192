#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvane {
class PreferenceStore;
}

namespace zelvane::online {

// The backend's answer to every opening: earnings "/" card packet "/" level ":" experience
// before ":" experience after, and for a special pack ":" wave. Further fields and values are
// ignored.
struct OpeningResponse {
  int earnings = 0;
  std::string packet;
  int level = 0;
  int experience_before = 0;
  int experience_after = 0;
  std::optional<int> wave;

  // Nothing unless every field the reveal needs is there and reads (the wave when it is
  // expected): a broken answer must not be taken for a pack.
  enum class Wave { absent, expected };
  static std::optional<OpeningResponse> parse(std::string_view body, Wave wave);

  // EARNS, cardspacket, level, XP, AFTERXP, CURRENTWAVE for a special pack, and REMAINS 10:
  // what the reveal reads. The completion figures of the collections the pack adds rare cards
  // to are forgotten, for the main page to ask again.
  void store(PreferenceStore& preferences) const;
};

} // namespace zelvane::online
