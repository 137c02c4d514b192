/*
 * Adds experience to a level and carries what is left over: level 1 with 25, gaining 10, becomes
 * level 2 with 5.
 */
#include "catalogue/progression.hpp"

namespace zelvane::catalogue {

LevelProgress add_experience(LevelProgress progress, int gained) {
  progress.experience += gained;
  if (progress.experience >= goal(progress.level)) {
    // The goal comes off before the level goes up, because `goal` reads the level: swapped, level
    // 1 would lose 40 instead of 30.
    progress.experience -= goal(progress.level);
    progress.level += 1;
  }
  return progress;
}

} // namespace zelvane::catalogue
