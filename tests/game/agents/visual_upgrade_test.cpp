/*
 * Checks a component that shows one of three stage objects according to an upgrade index. The
 * fixture builds the component on its own object, gives it a target agent and steps the world
 * once, so its start-up has run before a test acts. From there a test either raises the target's
 * weapon delegates or calls the component directly. It then compares the visible stage, the
 * reported index and the count of change events, since the index may run past both ends while the
 * shown stage may not.
 */
#include "game/agents/visual_upgrade.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"

namespace Korvex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Answers the weapon stage keys, like the ship does.
struct Upgrader : Agent {
  ZarnDelegate OnWeaponUpgrade, OnWeaponDowngrade;
  // The comma operator adds the listener first and then returns true; any other key gets the base
  // agent's answer.
  bool Subscribe(ZarnCallback method, AllAgentEvents key) override {
    if (key == AllAgentEvents::WeaponUpgrade) return OnWeaponUpgrade += std::move(method), true;
    if (key == AllAgentEvents::WeaponDowngrade) return OnWeaponDowngrade += std::move(method), true;
    return Agent::Subscribe(std::move(method), key);
  }
};
struct Plain : Agent {};

class VisualUpgradeTest : public ::testing::Test {
 protected:
  // Target, stages and listener are all set before the step, so the stage applied at start-up
  // already counts as one change.
  VisualUpgrade* Make(Agent* target) {
    Engine::GameObject* o = world.CreateObject("Looks");
    visual = o->AddComponent<VisualUpgrade>();
    visual->Target = target;
    for (int i = 0; i < 3; ++i) {
      Engine::GameObject* s = world.CreateObject("Stage");
      s->transform().SetParent(&o->transform(), false);
      stages.push_back(s);
      visual->UpgradeStages.emplace_back(s);
    }
    visual->OnStageChanged += ZarnCallback::From([this](ZarnEventArgs*) { ++changes; });
    world.Step(kFrame);
    return visual;
  }
  // Gives the index of the one active stage, or -2 when none or several are active, so a wrong
  // overlap cannot pass as a valid stage.
  int Shown() const {
    int shown = -1, count = 0;
    for (size_t i = 0; i < stages.size(); ++i)
      if (stages[i]->activeSelf()) shown = int(i), ++count;
    return count == 1 ? shown : -2;
  }

  Engine::World world;
  VisualUpgrade* visual = nullptr;
  std::vector<Engine::GameObject*> stages;
  int changes = 0;
};

TEST_F(VisualUpgradeTest, FollowsTheTargetsUpgradesAndCountsBeyondTheLastObject) {
  auto* ship = world.CreateObject("Ship")->AddComponent<Upgrader>();
  Make(ship);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(changes, 1);
  // The third upgrade raises the index to 3 while object 2 stays shown, so the first downgrade
  // only brings the index back to 2 and the picture is unchanged.
  struct Step {
    bool up;
    int shown, index;
  } steps[] = {{true, 1, 1}, {true, 2, 2}, {true, 2, 3}, {false, 2, 2}, {false, 1, 1}};
  for (const Step& s : steps) {
    (s.up ? ship->OnWeaponUpgrade : ship->OnWeaponDowngrade)(nullptr);
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(visual->StageIndex(), s.index);
  }
  // One change at start-up plus one for each of the five steps, including the two that keep the
  // same object visible.
  EXPECT_EQ(changes, 6);
}

TEST_F(VisualUpgradeTest, ADowngradeBelowZeroKeepsCounting) {
  Make(world.CreateObject("Ship")->AddComponent<Upgrader>());
  // The index goes to -1 with stage 0 still shown, so the next upgrade only returns to 0 and does
  // not reach stage 1.
  visual->Downgrade();
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(visual->StageIndex(), -1);
  visual->Upgrade();
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(visual->StageIndex(), 0);
  // Writing the stage applies it only when it differs, and stores it either way.
  changes = 0;
  visual->StageIndex(0);
  EXPECT_EQ(changes, 0);
  visual->StageIndex(7);
  EXPECT_EQ(Shown(), 2);
  EXPECT_EQ(changes, 1);
}

TEST_F(VisualUpgradeTest, AnAgentThatDoesNotUpgradeLeavesStageZero) {
  Make(world.CreateObject("Enemy")->AddComponent<Plain>());
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(visual->StageIndex(), 0);
}

}  // namespace
}  // namespace Korvex
