#pragma once
// The saved progress: the selected ship and, per level, its state and high score.
#include <cstdint>
#include <string>
#include <vector>

namespace Korvex {

struct ZarnSaveData {
  enum class LevelStatue : std::int32_t { NotAvailable = 0, Completed = 1, OnGoing = 2 };

  struct SavedLevel {
    LevelStatue Statue = LevelStatue::NotAvailable;
    int HighScore = 0;
    bool operator==(const SavedLevel&) const = default;
  };

  /// The selected ship as the content paths of its two templates ("templates/ships/arrow").
  /// Paths survive between runs where live template handles would not; the game manager turns
  /// them into templates. Both empty means no ship.
  struct SavedShip {
    std::string Vertical;
    std::string Horizontal;
    bool IsNone() const { return Vertical.empty() && Horizontal.empty(); }
    bool operator==(const SavedShip&) const = default;
  };

  SavedShip Ship;
  std::vector<SavedLevel> Levels;

  ZarnSaveData() = default;
  /// Fresh progress for `levelsNumber` levels: the first one open, the rest locked, scores 0,
  /// no ship. No levels at all when `levelsNumber` is below 1.
  explicit ZarnSaveData(int levelsNumber);

  bool operator==(const ZarnSaveData&) const = default;
};

}  // namespace Korvex
