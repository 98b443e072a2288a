/*
 * Checks the sequencer that starts a level: callbacks subscribed under numbered stages run in
 * ascending stage order within one world step, after which the initializer removes itself. A
 * helper component subscribes its steps as it is activated, and each step appends its name to a
 * log shared with the test, so the log's order is the order of execution. The tests also add steps
 * while a stage is running, subscribe after the initializer has gone, and compare stages directly.
 */
#include "game/level/level_initializer.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"

namespace Korvex {
namespace {

// Subscribes its steps from its creation step, like the level's managers do.
struct StagedPart : Engine::Component {
  // Has to be set before the steps run, since each of them writes through it.
  std::vector<std::string>* log = nullptr;
  std::vector<std::pair<int, std::string>> steps;
  // The result of each subscription in order: true where it created the stage, false where the
  // stage already existed.
  std::vector<bool> created;
  // Runs when the object is activated, so steps and log must be filled in first. Each callback
  // holds its own copy of the name through the init-capture.
  void Awake() override {
    for (auto& [stage, name] : steps)
      created.push_back(LevelInitializer::Subscribe(
          stage, VoidCallback::From(*this, [this, name = name] { log->push_back(name); })));
  }
};

TEST(LevelInitializerTest, StagesRunInAscendingOrderOnceThenTheInitializerGoes) {
  Engine::World world;
  std::vector<std::string> log;
  // Components are set up before they are created; do it through an inactive object.
  Engine::GameObject* o = world.CreateObject("B");
  o->SetActive(false);
  auto* b = o->AddComponent<StagedPart>();
  b->log = &log;
  // Deliberately out of order, with stage 3 twice and a gap before 7.
  b->steps = {{4, "four"}, {1, "one"}, {3, "three-a"}, {3, "three-b"}, {2, "two"}, {7, "seven"}};
  o->SetActive(true);
  // The fourth entry is false because "three-a" had already created stage 3; "three-b" joins it
  // and runs second.
  EXPECT_EQ(b->created, (std::vector<bool>{true, true, true, false, true, true}));
  EXPECT_TRUE(LevelInitializer::IsInitialize());
  EXPECT_TRUE(log.empty());  // nothing before the initializer's first frame

  world.Step(1 / 60.f);
  EXPECT_EQ(log, (std::vector<std::string>{"one", "two", "three-a", "three-b", "four", "seven"}));
  // The initializer is gone after this second frame, and the unchanged log size shows that no step
  // ran again.
  world.Step(1 / 60.f);
  EXPECT_FALSE(LevelInitializer::IsInitialize());
  EXPECT_EQ(world.Find("LevelInitializer"), nullptr);
  EXPECT_EQ(log.size(), 6u);
}

TEST(LevelInitializerTest, StepsOfPartsCreatedDuringTheRunStillRunInStageOrder) {
  Engine::World world;
  std::vector<std::string> log;
  Engine::GameObject* o = world.CreateObject("A");
  o->SetActive(false);
  auto* a = o->AddComponent<StagedPart>();
  a->log = &log;
  a->steps = {{2, "two"}, {3, "three"}};
  o->SetActive(true);
  // A stage-1 step that builds a part subscribing to a later stage and to the stage now running.
  LevelInitializer::Subscribe(1, VoidCallback::From([&] {
                                log.push_back("one");
                                Engine::GameObject* built = world.CreateObject("Built");
                                built->SetActive(false);
                                auto* part = built->AddComponent<StagedPart>();
                                part->log = &log;
                                // Stage 1 is running at this point, so "built-one" joins it and
                                // still runs before stage 2, while "built-three" queues behind the
                                // "three" subscribed earlier.
                                part->steps = {{3, "built-three"}, {1, "built-one"}};
                                // Activation makes the part subscribe at once, from inside the
                                // running step.
                                built->SetActive(true);
                              }));
  world.Step(1 / 60.f);
  EXPECT_EQ(log, (std::vector<std::string>{"one", "built-one", "two", "three", "built-three"}));
  world.Step(1 / 60.f);
  EXPECT_FALSE(LevelInitializer::IsInitialize());
}

TEST(LevelInitializerTest, LateSubscriberGetsAFreshInitializer) {
  Engine::World world;
  std::vector<std::string> log;
  LevelInitializer::Subscribe(1, VoidCallback::From([&] { log.push_back("early"); }));
  world.Step(1 / 60.f);
  world.Step(1 / 60.f);
  ASSERT_FALSE(LevelInitializer::IsInitialize());
  // True because the fresh initializer starts without stages.
  EXPECT_TRUE(LevelInitializer::Subscribe(2, VoidCallback::From([&] { log.push_back("late"); })));
  EXPECT_TRUE(
      LevelInitializer::Subscribe(5, VoidCallback{}));  // a null step still creates its stage
  EXPECT_FALSE(LevelInitializer::Subscribe(5, VoidCallback{}));
  // Stage 5 holds only null steps, which are passed over without effect.
  world.Step(1 / 60.f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));
}

TEST(LevelInitializerTest, StageComparison) {
  LevelInitializer::InitializeStage one(1, {}), three(3, {});
  EXPECT_EQ(one.CompareTo(&one), 0);
  // Any stage sorts after null.
  EXPECT_EQ(one.CompareTo(nullptr), 1);
  EXPECT_LT(one.CompareTo(&three), 0);
  EXPECT_GT(three.CompareTo(&one), 0);
}

}  // namespace
}  // namespace Korvex
