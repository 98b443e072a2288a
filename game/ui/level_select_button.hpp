#pragma once
// On each level button of the main menu's list: pressing it loads its level.
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace Korvex {

class LevelSelectButton : public Engine::Component {
 public:
  /// Level number, from 1.
  int LevelIndex = 1;

  /// Loads the level's scene (MinLevelSceneIndex + LevelIndex - 1).
  void GoToLevel();

  static void DeclareFields(Engine::Fields<LevelSelectButton>& f) {
    ENGINE_FIELD(f, LevelSelectButton::LevelIndex).Min(1);
  }

 protected:
  void Start() override;
};

}  // namespace Korvex
