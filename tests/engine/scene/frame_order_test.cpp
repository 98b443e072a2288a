/*
 * Pins down the order of work inside one frame and how many fixed steps a frame runs. A system, an
 * input backend, components and a coroutine all write to one shared journal, and the tests compare
 * what it holds after each frame. Taking the journal also empties it, so each comparison covers
 * only what happened since the last take. The step tests use the system's own counter instead,
 * which follows scaled time.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/scene/world_fixture.hpp"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;

// Notes each stage the world calls on a system, and also counts fixed steps and keeps the last
// step length, so step tests need not parse the journal.
class RecordingSystem : public Engine::System {
 public:
  explicit RecordingSystem(Journal& j) : _journal(j) {}
  void FixedStep(Engine::World&, float dt) override {
    ++steps;
    lastDt = dt;
    _journal.Add("FixedStep");
  }
  void DeliverCallbacks(Engine::World&) override { _journal.Add("DeliverCallbacks"); }
  void BeforeUpdate(Engine::World&) override { _journal.Add("BeforeUpdate"); }
  void Draw(Engine::World&) override { _journal.Add("Draw"); }
  int steps = 0;
  float lastDt = 0;

 private:
  Journal& _journal;
};

// Names the frame it polls in, which shows the clock has already moved on.
class RecordingInput : public Engine::IInputBackend {
 public:
  explicit RecordingInput(Journal& j) : _journal(j) {}
  void Poll(Engine::Input&, const Engine::Clock& clock) override {
    _journal.Add("Input " + std::to_string(clock.frameCount));
  }

 private:
  Journal& _journal;
};

// Records destruction alone, so objects carrying it add nothing to the journal while they live.
class DestroyNote : public Engine::Component {
 public:
  DestroyNote(Journal& j, std::string label) : _journal(j), _label(std::move(label)) {}

 protected:
  void OnDestroy() override { _journal.Add(_label + ".OnDestroy"); }

 private:
  Journal& _journal;
  std::string _label;
};

// Runs up to the first co_await when started, then once per frame with no end of its own. The
// journal is passed as a pointer, which the coroutine frame copies, so the journal must outlive
// the routine.
Engine::Routine Ticker(Journal* journal) {
  for (int i = 1;; ++i) {
    journal->Add("Routine " + std::to_string(i));
    co_await Engine::NextFrame();
  }
}

class FrameOrderTest : public WorldTest {
 protected:
  // The world owns the system; the raw pointer kept here is only for reading its counters.
  void SetUp() override { system = world.AddSystem(std::make_unique<RecordingSystem>(journal)); }
  RecordingSystem* system = nullptr;
};

TEST_F(FrameOrderTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
  world.SetInputBackend(std::make_unique<RecordingInput>(journal));
  world.scenes().SetBuildList({"scenes/next.json"});
  world.scenes().SetLoader([this](const std::string&) -> Engine::SceneManager::Builder {
    return [this](Engine::World& w) {
      Engine::GameObject* n = w.CreateObjectForBuild("N");
      n->AddComponent<Recorder>(journal, "N");
      w.FinishBuild(*n);
    };
  });
  world.scenes().OnSceneLoaded += Engine::Callback<const Engine::Scene&>::From(
      [this](const Engine::Scene&) { journal.Add("SceneLoaded"); });

  Recorder* a = Make("A");
  Recorder* b = Make("B");
  // A must survive the scene load in frame 3, because its routine and updates are expected to go
  // on in frame 4. O is left unprotected to show what the load clears.
  world.DontDestroyOnLoad(&a->gameObject());
  world.CreateObject("O")->AddComponent<DestroyNote>(journal, "O");
  Engine::GameObject* victim = world.CreateObject("V");
  victim->AddComponent<DestroyNote>(journal, "V");
  a->onStart = [&] { (void)a->StartRoutine(Ticker(&journal)); };
  // Drops the Awake and OnEnable entries written while the objects were made.
  journal.Take();

  // The routine's first entry falls between A.Start and B.Start because it is started from A's
  // Start and runs at once.
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("Input 1", "FixedStep", "DeliverCallbacks", "A.Start",
                                          "Routine 1", "B.Start", "BeforeUpdate", "A.Update",
                                          "B.Update", "A.LateUpdate", "B.LateUpdate", "Draw"));

  // Destroying B during its Update does not cut its frame short: it still gets LateUpdate, and is
  // removed after that but before Draw. The routine resumes between the updates and the late
  // updates.
  b->onUpdate = [&] { world.Destroy(&b->gameObject()); };
  Frames();
  EXPECT_THAT(journal.Take(),
              ElementsAre("Input 2", "FixedStep", "DeliverCallbacks", "BeforeUpdate", "A.Update",
                          "B.Update", "Routine 2", "A.LateUpdate", "B.LateUpdate", "B.OnDisable",
                          "B.OnDestroy", "Draw"));

  a->onUpdate = [&] {
    (void)world.scenes().LoadSceneAsync(0);
    world.Destroy(victim);
    // Clears the hook so that frame 4 does not ask for the load and the removal again.
    a->onUpdate = nullptr;
  };
  // V goes before O although it was made later: requested removals run first, then the load clears
  // the old scene and builds the new one. All of it ends before Draw, but N.Start waits for the
  // next frame.
  Frames();
  EXPECT_THAT(journal.Take(),
              ElementsAre("Input 3", "FixedStep", "DeliverCallbacks", "BeforeUpdate", "A.Update",
                          "Routine 3", "A.LateUpdate", "V.OnDestroy", "O.OnDestroy", "N.Awake",
                          "N.OnEnable", "SceneLoaded", "Draw"));

  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("Input 4", "FixedStep", "DeliverCallbacks", "N.Start",
                                          "BeforeUpdate", "A.Update", "N.Update", "Routine 4",
                                          "A.LateUpdate", "N.LateUpdate", "Draw"));
}

struct StepCase {
  float timeScale;
  int frames;
  int expectedSteps;
};

class PhysicsStepCountTest : public FrameOrderTest,
                             public ::testing::WithParamInterface<StepCase> {};

// Scaling time changes the number of steps, not their length. At timeScale 0.5, 60 frames cover
// half a second and give 30 steps; at 2 they cover two seconds and give 120.
TEST_P(PhysicsStepCountTest, FixedStepsFollowScaledTime) {
  const StepCase& c = GetParam();
  world.time().timeScale = c.timeScale;
  Frames(c.frames);
  EXPECT_EQ(system->steps, c.expectedSteps);
  // With no step run, lastDt is still its initial 0, so there is nothing to compare.
  if (c.expectedSteps > 0) {
    EXPECT_FLOAT_EQ(system->lastDt, world.time().fixedDeltaTime);
  }
}

INSTANTIATE_TEST_SUITE_P(AtSixtyFramesPerSecond, PhysicsStepCountTest,
                         ::testing::Values(StepCase{1.0f, 60, 60},  // one step per frame
                                           StepCase{0.0f, 60, 0},   // paused: no step at all
                                           StepCase{0.5f, 60, 30}, StepCase{2.0f, 60, 120}),
                         [](const ::testing::TestParamInfo<StepCase>& i) {
                           // Test names cannot hold a decimal point, so the scale is written in
                           // tenths: 0.5 becomes "timeScale5tenths_60frames".
                           return "timeScale" + std::to_string(int(i.param.timeScale * 10)) +
                                  "tenths_" + std::to_string(i.param.frames) + "frames";
                         });

TEST_F(FrameOrderTest, PausedFramesStillUpdateWithZeroDeltaTime) {
  Recorder* a = Make("A");
  // Starts at -1 so that a 0 afterwards proves Update ran and saw a zero delta.
  float seen = -1;
  a->onUpdate = [&] { seen = world.time().deltaTime; };
  world.time().timeScale = 0;
  Frames(3);
  EXPECT_EQ(a->updates, 3);
  EXPECT_EQ(seen, 0.0f);
  EXPECT_EQ(world.time().time, 0.0);
  EXPECT_NEAR(world.time().unscaledTime, 3.0 / 60.0, 1e-6);
  EXPECT_EQ(world.time().frameCount, 3);
}

TEST_F(FrameOrderTest, AStallIsCappedInsteadOfSpiralling) {
  Frames(1, 1.0f);  // one frame of a whole second
  EXPECT_LE(system->steps, 8);
  // Exactly one step in the following normal frame shows that the time beyond the cap was dropped,
  // not carried over to be caught up later.
  system->steps = 0;
  Frames(1);
  EXPECT_EQ(system->steps, 1);
}

}  // namespace
}  // namespace EngineTest
