// What a player feels in their hands: each hit on the ship comes as a light rumble (a game
// controller) or buzz (a phone), the ship's loss as a strong, longer one, and nothing at all
// once the accessibility screen turned them off. The ship sits idle in level 1 and is shot
// down by the level's own enemies until the game is over.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/haptics.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/accessibility.hpp"
#include "game/shell/game_session.hpp"
#include "game/ui/impact_feedback.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "support/build_levels.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

struct HapticsCase {
  const char* name;
  bool vibration;  // the accessibility option
};

void PrintTo(const HapticsCase& c, std::ostream* out) { *out << "vibration " << c.name; }

class HapticsLevel : public ::testing::TestWithParam<HapticsCase> {};

TEST_P(HapticsLevel, AnIdleShipShotDownFeelsEachHitAndEachLoss) {
  TestSupport::TempFolder data;
  GameSession session({1, KORVEX_CONTENT_DIR, data.Path()});
  auto owned = std::make_unique<Engine::RecordingHapticsBackend>();
  const Engine::RecordingHapticsBackend& hands = *owned;
  session.world().SetHapticsBackend(std::move(owned));
  std::vector<SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems));
  ASSERT_TRUE(session.StartLevel(Testing::LevelNumber("scenes/levels/level_1"), "", problems));
  // After the game manager has read the (absent) settings file.
  AccessibilitySettings settings;
  settings.Vibration = GetParam().vibration;
  Accessibility::Set(settings);

  // Plays until the last ship is lost, counting the ships lost on the way.
  int lost = 0;
  bool flying = false;
  while (session.world().time().time < 300) {
    session.Step();
    LevelController* level =
        LevelController::IsInitialize() ? LevelController::Instance() : nullptr;
    const bool now = level && level->PlayerComponent.Get();
    if (flying && !now) ++lost;
    flying = now;
    if (level && level->OutOfLives()) break;
  }
  ASSERT_TRUE(LevelController::Instance()->OutOfLives()) << "the idle ship was shot down";
  ASSERT_GE(lost, 2);

  if (!GetParam().vibration) {
    EXPECT_TRUE(hands.pulses().empty()) << hands.pulses().size() << " pulses with the option off";
    return;
  }
  const auto* feedback = LevelUIManager::Instance()->gameObject().GetComponent<ImpactFeedback>();
  ASSERT_NE(feedback, nullptr);
  const Engine::HapticPulse hit{feedback->HitPulse, feedback->HitPulseTime};
  const Engine::HapticPulse loss{feedback->DeathPulse, feedback->DeathPulseTime};
  ASSERT_GT(loss.strength, hit.strength) << "a loss is felt more than a hit";
  ASSERT_GT(loss.seconds, hit.seconds);
  int hits = 0, losses = 0;
  for (const Engine::HapticPulse& p : hands.pulses()) {
    hits += p == hit;
    losses += p == loss;
  }
  EXPECT_EQ(losses, lost) << "one strong pulse per ship lost";
  EXPECT_GE(hits, lost) << "the blow that destroys a ship is a hit too";
  EXPECT_EQ(hits + losses, int(hands.pulses().size())) << "no other pulse";
  ASSERT_FALSE(hands.pulses().empty());
  EXPECT_EQ(hands.pulses().back(), loss) << "the last ship's loss ends the game";
}

INSTANTIATE_TEST_SUITE_P(Vibration, HapticsLevel,
                         ::testing::Values(HapticsCase{"on", true}, HapticsCase{"off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvex
