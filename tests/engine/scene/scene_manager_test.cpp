/*
 * Checks how an asynchronous scene load replaces the objects of the current scene, which objects
 * survive it, and what happens when it fails. The fixture installs a build list and a loader that
 * returns a builder creating one recorded root, so no real files are read. A test asks for a load
 * by build index, steps a frame with Frames, and then looks at the operation, the journal and the
 * fixture's lists of requested paths and loaded scenes.
 */
#include "engine/scene/scene_manager.hpp"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/engine/scene/world_fixture.hpp"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A loader over two fake scene files; "broken.json" cannot be used.
class SceneTest : public WorldTest {
 protected:
  void SetUp() override {
    world.scenes().SetBuildList({"scenes/menu.json", "scenes/level_1.json", "scenes/broken.json"});
    world.scenes().SetLoader([this](const std::string& path) -> Engine::SceneManager::Builder {
      loads.push_back(path);
      // An empty builder is how the loader refuses a scene; the load then ends as failed and the
      // current scene stays.
      if (path == "scenes/broken.json") return {};
      return [this, path](Engine::World& w) {
        // The root is named after its path, so tests can look it up with
        // world.Find("scenes/level_1.json").
        GameObject* root = w.CreateObjectForBuild(path);
        root->AddComponent<Recorder>(journal, "New");
        w.FinishBuild(*root);
      };
    });
    world.scenes().OnSceneLoaded +=
        Engine::Callback<const Engine::Scene&>::From([this](const Engine::Scene& s) {
          loaded.push_back(s.name + "#" + std::to_string(s.buildIndex));
        });
  }

  std::vector<std::string> loads;
  std::vector<std::string> loaded;
};

TEST_F(SceneTest, AsyncLoadCompletesInTheSceneStepOfTheFrameItWasAskedIn) {
  Recorder* old = Make("Old");
  Recorder* keeper = Make("Keeper");
  Recorder* keptChild = Make("KeptChild");
  keptChild->transform().SetParent(&keeper->transform());
  world.DontDestroyOnLoad(&keptChild->gameObject());  // keeps its whole root
  Frames();
  journal.Take();

  std::shared_ptr<Engine::AsyncOperation> op;
  // Starts as true so that the check below also fails if LateUpdate never runs.
  bool doneInLateUpdate = true;
  keeper->onUpdate = [&] {
    // The keeper survives the load and goes on updating, so without this test it would ask for a
    // new load in every frame.
    if (!op) op = world.scenes().LoadSceneAsync(1);
  };
  keeper->onLateUpdate = [&] { doneInLateUpdate = op->isDone; };
  Ref<Recorder> oldRef = old;
  Frames();

  EXPECT_FALSE(doneInLateUpdate);
  ASSERT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_THAT(loaded, ElementsAre("level_1#1"));
  EXPECT_FALSE(oldRef);
  EXPECT_NE(world.Find("KeptChild"), nullptr);
  EXPECT_NE(world.Find("scenes/level_1.json"), nullptr);
  EXPECT_EQ(world.scenes().ActiveScene().buildIndex, 1);
  Lines frame = journal.Take();
  // Removes LateUpdate lines too, since they contain the same word. What remains shows the order
  // of the swap: the old scene is torn down before the new one wakes. There are no Keeper lines,
  // as kept objects are not disabled on the way.
  std::erase_if(frame, [](const std::string& l) { return l.find("Update") != std::string::npos; });
  EXPECT_THAT(frame, ElementsAre("Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable"));

  Frames(2);
  EXPECT_THAT(loaded, ElementsAre("level_1#1"));  // raised once
  EXPECT_THAT(loads, ElementsAre("scenes/level_1.json"));
}

TEST_F(SceneTest, NewObjectsBelongToTheNewSceneAndGoWithTheNextLoad) {
  world.scenes().LoadSceneAsync(0);
  Frames();
  // A Ref turns false once its object is destroyed, so it can be tested after the load.
  Ref<GameObject> menuRoot = world.Find("scenes/menu.json");
  ASSERT_TRUE(menuRoot);
  world.scenes().LoadSceneAsync(1);
  Frames();
  EXPECT_FALSE(menuRoot);
  EXPECT_THAT(loaded, ElementsAre("menu#0", "level_1#1"));
  EXPECT_NE(world.scenes().ActiveScene().handle, 0);
}

TEST_F(SceneTest, ObjectsTakenOffAKeptRootStayKept) {
  Recorder* keeper = Make("Keeper");
  world.DontDestroyOnLoad(&keeper->gameObject());
  Recorder* child = Make("Child");
  child->transform().SetParent(&keeper->transform());
  // Leaving the kept root does not hand the child back to the active scene; it stays in the
  // persistent one and so outlives the load.
  child->transform().SetParent(nullptr);
  Recorder* moved = Make("Moved");  // a scene object put under the kept root is kept with it
  moved->transform().SetParent(&keeper->transform());
  EXPECT_EQ(child->gameObject().scene(), Engine::kPersistentScene);
  world.scenes().LoadSceneAsync(1);
  Frames();
  EXPECT_TRUE(Ref<Recorder>(child));
  EXPECT_TRUE(Ref<Recorder>(moved));
  EXPECT_TRUE(Ref<Recorder>(keeper));
}

struct BadLoad {
  int buildIndex;
  const char* logLine;  // nullptr when the loader itself refuses
};

class FailedLoadTest : public SceneTest, public ::testing::WithParamInterface<BadLoad> {};

TEST_P(FailedLoadTest, FailsAndKeepsTheCurrentScene) {
  Engine::CapturingLogSink log;
  Recorder* current = Make("Current");
  journal.Take();
  // Even an index outside the build list gives an operation, which reports the failure after the
  // frame.
  auto op = world.scenes().LoadSceneAsync(GetParam().buildIndex);
  Frames();
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_THAT(loaded, IsEmpty());
  EXPECT_TRUE(Ref<Recorder>(current));
  // The old object goes through an ordinary first frame, with no OnDisable or OnDestroy from the
  // failed load.
  EXPECT_THAT(journal.Take(), ElementsAre("Current.Start", "Current.Update", "Current.LateUpdate"));
  if (GetParam().logLine) {
    EXPECT_EQ(log.Count(GetParam().logLine), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FailedLoadTest,
                         ::testing::Values(BadLoad{3, "no scene with build index 3"},
                                           BadLoad{-1, "no scene with build index -1"},
                                           BadLoad{2, nullptr}),
                         [](const ::testing::TestParamInfo<BadLoad>& i) {
                           // A minus sign is not allowed in a test name, so index -1 becomes
                           // "unknownIndex_minus1".
                           int b = i.param.buildIndex;
                           return std::string(i.param.logLine ? "unknownIndex" : "loaderRefuses") +
                                  (b < 0 ? "_minus" + std::to_string(-b) : "_" + std::to_string(b));
                         });

}  // namespace
}  // namespace EngineTest
