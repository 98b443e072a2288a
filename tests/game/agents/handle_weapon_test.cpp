/*
 * Checks when a weapon holder starts, stops and shuts down its weapons. The fixture builds an
 * inactive agent with a holder and two counting weapons; each test sets delays, activates the
 * agent and runs frames of fixed length. Listeners on holder and weapons write to one shared
 * journal, so its order shows who acted first. Delays must be set before activation, because the
 * start routine runs from there.
 */
#include "game/agents/handle_weapon.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/world.hpp"

namespace Korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

// A weapon that counts its volleys.
struct FakeWeapon : NormalWeapon {
  int fired = 0;
  void Fire() override { ++fired; }
};

struct Owner : Agent {};

// An agent with a holder and two weapons on a child weapon parent at (0, 1) from it.
class HandleWeaponTest : public ::testing::Test {
 protected:
  HandleWeaponTest() {
    agentObject = world.CreateObject("Enemy");
    agentObject->SetActive(false);
    agentObject->transform().position({3, 4, 0});
    agent = agentObject->AddComponent<Owner>();
    holder = agentObject->AddComponent<HandleWeapon>();
    parent = world.CreateObject("Weapons");
    parent->transform().SetParent(&agentObject->transform(), false);
    // With the agent at (3, 4), this puts the weapons at (3, 5) in the world, the place they must
    // keep after being detached.
    parent->transform().localPosition({0, 1, 0});
    for (const char* name : {"a", "b"}) {
      auto* w = parent->AddComponent<FakeWeapon>();
      Listen(w->OnStartFire, std::string(name) + " start");
      Listen(w->OnStopFire, std::string(name) + " stop");
      Listen(w->OnStartDestroy, std::string(name) + " destroy");
      weapons.push_back(w);
      holder->Weapons.emplace_back(w);
    }
    holder->WeaponParent = parent;
    Listen(holder->OnStartFire, "holder start");
    Listen(holder->OnStopFire, "holder stop");
  }
  void Listen(ZarnDelegate& event, const std::string& name) {
    event += ZarnCallback::From([this, name](ZarnEventArgs*) { journal.push_back(name); });
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  Engine::World world;
  std::vector<std::string> journal;
  Engine::GameObject* agentObject;
  Engine::GameObject* parent;
  Owner* agent;
  HandleWeapon* holder;
  std::vector<FakeWeapon*> weapons;
};

TEST_F(HandleWeaponTest, NoDelayStartsTheWeaponsInTheFirstFrameAfterBecomingActive) {
  agentObject->SetActive(true);
  Frames(1);  // start step: the delay begins
  EXPECT_THAT(Take(), IsEmpty());
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("holder start", "a start", "b start"));
  EXPECT_TRUE(holder->IsFiring());
  // Setting the value it already has raises no second start event.
  holder->IsFiring(true);
  EXPECT_THAT(Take(), IsEmpty());
  holder->Fire();
  EXPECT_EQ(weapons[0]->fired, 1);
  EXPECT_EQ(weapons[1]->fired, 1);
}

TEST_F(HandleWeaponTest, WeaponsWaitForTheStartDelay) {
  holder->WeaponStartDelay = 1;
  agentObject->SetActive(true);
  // 55 frames are about 0.92 seconds and 65 about 1.08, on either side of the delay of 1.
  Frames(55);
  EXPECT_FALSE(weapons[0]->IsFiring());
  Frames(10);
  EXPECT_TRUE(weapons[0]->IsFiring());
}

TEST_F(HandleWeaponTest, DeathStopsThenShutsDownAndTheParentOutlivesTheAgent) {
  holder->BulletRemainTime = 2;
  agentObject->SetActive(true);
  Frames(2);
  Take();
  agent->StartDestroy();
  EXPECT_THAT(Take(), ElementsAre("a stop", "b stop", "holder stop", "a destroy", "b destroy"));
  // Detached from the agent, or the agent's destruction in the next frame would take the weapons
  // with it.
  EXPECT_EQ(parent->transform().parent(), nullptr);
  EXPECT_EQ(parent->transform().position(), Engine::Vector3(3, 5, 0));  // stays where it was
  Engine::Ref<Engine::GameObject> agentLeft(agentObject), weaponsLeft(parent);
  Frames(1);
  EXPECT_FALSE(agentLeft);
  ASSERT_TRUE(weaponsLeft);
  // Stops just short of the 2 seconds of BulletRemainTime; the ten frames after it add about 0.17
  // seconds and pass it.
  double until = world.time().time + 1.9;
  while (world.time().time < until) Frames(1);
  EXPECT_TRUE(weaponsLeft);
  Frames(10);
  EXPECT_FALSE(weaponsLeft);
}

TEST_F(HandleWeaponTest, AnAgentKilledDuringTheDelayNeverFires) {
  holder->WeaponStartDelay = 0.5f;
  agentObject->SetActive(true);
  Frames(5);
  agent->StartDestroy();
  // Drops the shutdown's own events, so that anything found after 60 frames, well past the delay
  // of 30, would be a late start.
  Take();
  Frames(60);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(weapons[0]->IsFiring());
}

TEST_F(HandleWeaponTest, AShutdownRunsOnceAndWinsOverAStartDueInTheSameFrame) {
  agentObject->SetActive(true);
  Frames(1);
  holder->DestroyWeapon();  // before the routine resumes this frame's start
  holder->DestroyWeapon();
  // No stop events here, since the weapons had not begun to fire, and the second call adds
  // nothing.
  EXPECT_THAT(Take(), ElementsAre("a destroy", "b destroy"));
  Frames(3);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(holder->IsFiring());
}

}  // namespace
}  // namespace Korvex
