#pragma once

namespace zelvane::catalogue {

// The experience a player needs to leave level `level`: 30 at level 1, 40 at level 2.
constexpr int goal(int level) { return 10 * level + 20; }

// A level and the experience counted inside it.
struct LevelProgress {
  int level = 1;
  int experience = 0;

  bool operator==(const LevelProgress&) const = default;
};

// Adds the experience of one pack. Reaching the goal raises the level by one and takes the
// goal off once; a surplus past the next goal stays in the new level's experience.
LevelProgress add_experience(LevelProgress progress, int gained);

} // namespace zelvane::catalogue
