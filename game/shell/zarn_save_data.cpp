/*
 * Builds fresh progress; the early return keeps front() from running on an empty list.
 */
#include "game/shell/zarn_save_data.hpp"

namespace Korvex {

ZarnSaveData::ZarnSaveData(int levelsNumber) {
  if (levelsNumber < 1) return;
  Levels.resize(std::size_t(levelsNumber));
  Levels.front().Statue = LevelStatue::OnGoing;
}

}  // namespace Korvex
