// Every enemy, mine and missile in the content explodes when destroyed and every enemy and ship
// flashes on hits; every flown ship banks with a full set of frames. A new template without its
// effects fails here.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "game/agents/agent.hpp"
#include "game/agents/player.hpp"
#include "game/fx/animated_sprite_fx.hpp"
#include "game/fx/flash_fx.hpp"
#include "game/fx/objects_control.hpp"
#include "game/fx/pick_up_fx_controller.hpp"
#include "game/motion/direction_sprite_swap_gradual.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

// Every template in the folder and the folders under it, as content paths.
std::vector<std::string> TemplatesIn(const std::string& folder) {
  const std::filesystem::path root = KORVEX_CONTENT_DIR;
  std::vector<std::string> out;
  for (const auto& f : std::filesystem::recursive_directory_iterator(root / folder)) {
    if (!f.is_regular_file() || f.path().extension() != ".json") continue;
    out.push_back(std::filesystem::relative(f.path(), root).replace_extension().generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A template that does not load is reported with its path and gives null, so callers assert on the
// result before they dereference it.
Engine::GameObject* Make(Testing::Scenario& run, const std::string& path) {
  std::vector<std::string> errors;
  Engine::TemplateRef t(run.content.LoadTemplate(path, errors));
  EXPECT_TRUE(t) << path;
  return t ? Engine::Instantiate(t) : nullptr;
}

// The effect copied when the agent is destroyed: a template that animates once and goes.
bool ExplodesOnDestroy(Engine::GameObject& o) {
  auto* control = o.GetComponent<ObjectsControl>();
  if (!control) return false;
  // An agent may carry several Destroy entries for debris, sounds or the like; one that qualifies
  // is enough.
  for (const auto& entry : control->ObjectControlSettings) {
    const ObjectSettings& s = entry.Settings;
    if (entry.Event != AllAgentEvents::Destroy ||
        s.OnEventAction != ObjectSettings::ControlOption::Instantiate || !s.TargetObject.Template)
      continue;
    // The effect's component can be inspected on an instance, so a copy is made and destroyed
    // again. The verdict is taken before the destroy, while fx still points at a live component.
    Engine::GameObject* effect = Engine::Instantiate(s.TargetObject.Template);
    auto* fx = effect ? effect->GetComponent<AnimatedSpriteFX>() : nullptr;
    // The clip must have a length and stay under 1.5 seconds: 0 has nothing to show, and exactly
    // 1.5 already fails.
    const bool plays = fx && fx->AfterPlayAction == FXAfterPlayOption::Destroy &&
                       fx->ClipLength() > 0 && fx->ClipLength() < 1.5f;
    if (effect) effect->world().Destroy(effect);
    if (plays) return true;
  }
  return false;
}

bool FlashesOnHits(Engine::GameObject& o) {
  auto* flash = o.GetComponent<FlashFX>();
  if (!flash || !flash->TargetAgent || !flash->TargetRenderer) return false;
  bool health = false;
  // Flash entries for other events do not count by themselves: one of them has to answer
  // TakeHealthDamage.
  for (const auto& f : flash->FlashsFX)
    health = health || f.Event == AllAgentEvents::TakeHealthDamage;
  return health;
}

TEST(FxContent, EveryEnemyFlashesAndExplodesAndEveryMissileExplodes) {
  Testing::Scenario run;
  for (const std::string& path : TemplatesIn("templates/enemies")) {
    Engine::GameObject* o = Make(run, path);
    // A template that cannot be made ends the whole test here, while the checks below let the
    // remaining templates run and report too.
    ASSERT_TRUE(o);
    EXPECT_TRUE(FlashesOnHits(*o)) << path;
    EXPECT_TRUE(ExplodesOnDestroy(*o)) << path;
  }
  for (const std::string& path : TemplatesIn("templates/missiles")) {
    Engine::GameObject* o = Make(run, path);
    ASSERT_TRUE(o);
    EXPECT_TRUE(ExplodesOnDestroy(*o)) << path;
  }
}

TEST(FxContent, EveryShipFlashesExplodesShowsItsPickupsAndTheFlownOnesBank) {
  Testing::Scenario run;
  for (const std::string& path : TemplatesIn("templates/ships")) {
    Engine::GameObject* o = Make(run, path);
    ASSERT_TRUE(o);
    EXPECT_TRUE(FlashesOnHits(*o)) << path;
    EXPECT_TRUE(ExplodesOnDestroy(*o)) << path;
    auto* pickups = o->GetComponent<PickUpFXController>();
    ASSERT_TRUE(pickups) << path;
    // The controller has to listen to the player on its own object, not to an agent elsewhere in
    // the template.
    EXPECT_EQ(pickups->agent.Get(), o->GetComponent<Player>()) << path;
    EXPECT_EQ(pickups->FX.size(), 9u) << path << ": one ring per pickup kind";
    // The arena and spine ships belong to test scenes; the three of the ship selection bank.
    if (path.find("arena") != std::string::npos || path.find("spine") != std::string::npos)
      continue;
    auto* bank = o->GetComponent<DirectionSpriteSwapGradual>();
    ASSERT_TRUE(bank) << path;
    EXPECT_TRUE(bank->AgentMover) << path;
    ASSERT_TRUE(bank->TargetRenderer) << path;
    for (const SpriteFrames* frames : {&bank->Left, &bank->Right, &bank->Up, &bank->Down}) {
      EXPECT_EQ(frames->Frames.size(), 2u) << path;
      // rfind with position 0 is a "starts with" test: a ship drawn with "ships/a" needs bank
      // frames named "ships/a_bank_" and something after it, so a ship cannot borrow another one's
      // frames.
      for (const auto& f : frames->Frames)
        EXPECT_EQ(f.Path().rfind(bank->TargetRenderer->sprite.Path() + "_bank_", 0), 0u)
            << path << ": " << f.Path();
    }
  }
}

}  // namespace
}  // namespace Korvex
