/*
 * Runs the game manager through whole scene loads: which level a scene stands for, what is saved
 * and restored, and how one scene gives way to the next behind a black cover. The fixture supplies
 * seven small scenes and a few templates as in-memory content, with a temporary folder for the
 * save. StartAt() replaces the world to imitate a new process, so what carries over between two
 * runs has to come from the save file. Requests such as ToLevel() finish during a later Step(),
 * while LoadSceneNow() switches scenes at once and is used to set a test up.
 */
#include "game/shell/game_manager.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/storage.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "game/game_setup.hpp"
#include "support/temp_folder.hpp"

namespace {

using Korvex::GameManager;
using Korvex::PlayerObject;
using Korvex::ZarnSaveData;
using Statue = ZarnSaveData::LevelStatue;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

constexpr float kFrame = 1.0f / 60.0f;

// A game with the menu at build index 0, the ship selection at 1 and five levels at 2 to 6.
// Every scene holds a game manager, as a menu scene would; only the first one survives.
class GameManagerTest : public testing::Test {
 protected:
  // The content root and the data folder are both the temporary folder, which is why _data has to
  // be constructed before content.
  GameManagerTest() : content(_data.Path()) {
    ENGINE_REGISTER(Engine::ComponentRegistry::Instance(), GameManager);
    Engine::SetDataFolderOverride(_data.Path());
    Engine::Log::SetStderr(false);
    // The order of the names is the build order, so "l1" gets index 2 and "l5" index 6. These must
    // agree with the scene indexes written into the manager below, which give 6 - 2 + 1 = 5
    // levels. The object named "In " plus the scene's name lets a test tell which scene is really
    // loaded.
    for (std::string name : {"menu", "select", "l1", "l2", "l3", "l4", "l5"}) {
      content.AddFile("scenes/" + name, R"({"objects": [
          {"name": "Game", "components": [{"type": "GameManager", "MinLevelSceneIndex": 2,
                                           "MaxLevelSceneIndex": 6, "MainSceneIndex": 0,
                                           "ShipSelectSceneIndex": 1}]},
          {"name": "In )" + name + R"("}]})");
      _build.push_back("scenes/" + name);
    }
    Korvex::RegisterGameComponents(Engine::ComponentRegistry::Instance());
    content.AddFile("templates/ships/arrow",
                    R"({"name": "Arrow", "components": [{"type": "Player"}]})");
    content.AddFile("templates/ships/arrow_h",
                    R"({"name": "Arrow H", "components": [{"type": "Player"}]})");
    // Has no component of its own and is a ship just through the template it is based on.
    content.AddFile("templates/ships/arrow_kit",
                    R"({"name": "Kit", "template": "templates/ships/arrow"})");
    content.AddFile("templates/enemies/scout",
                    R"({"name": "Scout", "components": [{"type": "Enemy"}]})");
  }
  ~GameManagerTest() override {
    // The world goes first, while the data folder override is still in place, so its objects are
    // not torn down against another folder.
    world.reset();
    Engine::Log::SetStderr(true);
    Engine::SetDataFolderOverride("");
  }

  // Starts a run in the scene at `buildIndex` (a new process, as far as the game can tell).
  GameManager* StartAt(int buildIndex) {
    // Reset before the new world is made: a plain assignment would build the new world while the
    // old one and its manager still exist, and Instance() is shared between them.
    world.reset();
    world = std::make_unique<Engine::World>();
    world->scenes().SetLoader(content.MakeSceneLoader());
    world->scenes().SetBuildList(_build);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return one.
    EXPECT_TRUE(world->scenes().LoadSceneNow(Build()[size_t(buildIndex)], buildIndex));
    return GameManager::Instance();
  }
  const std::vector<std::string>& Build() const { return _build; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }
  int Scene() const { return world->scenes().ActiveScene().buildIndex; }
  std::string SaveFile() const { return _data / "Korvax Save/Save Data.json"; }
  // Loads the templates anew on each call, so comparing with a second Arrow() checks that
  // references loaded separately are equal.
  PlayerObject Arrow() {
    std::vector<std::string> errors;
    return {Engine::TemplateRef(content.LoadTemplate("templates/ships/arrow", errors)),
            Engine::TemplateRef(content.LoadTemplate("templates/ships/arrow_h", errors))};
  }

  // Members are built in this order and destroyed in reverse: content needs the path of _data, and
  // the folder has to outlive both content and world.
  TestSupport::TempFolder _data;
  std::vector<std::string> _build;
  Engine::ContentLibrary content;
  std::unique_ptr<Engine::World> world;
};

// Starting the game creates the save folder but no file in it; a file appears with the first
// actual save.
TEST_F(GameManagerTest, FirstRunStartsFreshAndWritesNothing) {
  GameManager* game = StartAt(0);
  EXPECT_EQ(game->LevelsNumber, 5);
  EXPECT_EQ(game->SaveData(), ZarnSaveData(5));
  EXPECT_EQ(game->GameSettings(), Korvex::ZarnGameSettings());
  EXPECT_FALSE(game->Selected());
  EXPECT_FALSE(game->PlayerSelectedV());
  EXPECT_TRUE(Engine::FolderExists(_data / "Korvax Save"));
  EXPECT_TRUE(TestSupport::Entries(_data / "Korvax Save").empty());
}

TEST_F(GameManagerTest, LevelQueriesFollowTheLoadedBuildIndex) {
  GameManager* game = StartAt(0);
  // Levels counts from zero while level numbers count from one, so this entry is level 3, the
  // scene at build index 4 (4 - 2 + 1 = 3). Scenes outside the level range give level -1, score 0
  // and NotAvailable.
  game->SaveData().Levels[2] = {Statue::Completed, 800};
  struct Case {
    int buildIndex, level, highScore;
    Statue statue;
  } cases[] = {
      {0, -1, 0, Statue::NotAvailable},  // the menu
      {1, -1, 0, Statue::NotAvailable},  // the ship selection
      {2, 1, 0, Statue::OnGoing},       {4, 3, 800, Statue::Completed},
      {6, 5, 0, Statue::NotAvailable},
  };
  for (const Case& c : cases) {
    // The scene is replaced but the manager is not, so the same pointer stays usable through all
    // cases.
    ASSERT_TRUE(world->scenes().LoadSceneNow(Build()[size_t(c.buildIndex)], c.buildIndex));
    EXPECT_EQ(game->GetCurrentLevelIndex(), c.level) << c.buildIndex;
    EXPECT_EQ(game->CurrentHighScore(), c.highScore) << c.buildIndex;
    EXPECT_EQ(game->GetCurrentLevelStatue(), c.statue) << c.buildIndex;
  }
  EXPECT_EQ(GameManager::Instance(), game);  // the copies in the later scenes removed themselves
}

TEST_F(GameManagerTest, CompletingALevelRecordsItAndOpensTheNextOne) {
  GameManager* game = StartAt(0);
  EXPECT_FALSE(game->CheckAssignHighScore(100));  // not in a level: nothing written
  EXPECT_FALSE(Engine::FileExists(SaveFile()));

  // Marks level 3 as done before level 2 is played, to check that opening the next level does not
  // lower a completed one to OnGoing.
  game->SaveData().Levels[2] = {Statue::Completed, 5000};
  ASSERT_TRUE(world->scenes().LoadSceneNow(Build()[3], 3));  // level 2
  // In the file below, 0 is NotAvailable, 1 Completed and 2 OnGoing. Level 2 becomes completed
  // with 1200, level 3 keeps its 5000, and level 4 stays closed because a completion opens just
  // the level right after it.
  EXPECT_TRUE(game->CheckAssignHighScore(1200));
  // Level 3 was already completed: replaying level 2 does not take that back.
  EXPECT_EQ(ReadFile(SaveFile()),
            R"({"Ship":{"Vertical":"","Horizontal":""},"Levels":[{"Statue":2,"HighScore":0},)"
            R"({"Statue":1,"HighScore":1200},{"Statue":1,"HighScore":5000},)"
            R"({"Statue":0,"HighScore":0},{"Statue":0,"HighScore":0}]})");

  // There is no sixth level to open, so the list must keep its five entries.
  ASSERT_TRUE(world->scenes().LoadSceneNow(Build()[6], 6));  // the last level
  EXPECT_TRUE(game->CheckAssignHighScore(70));
  EXPECT_EQ(game->SaveData().Levels.size(), 5u);
  EXPECT_EQ(game->SaveData().Levels[4], (ZarnSaveData::SavedLevel{Statue::Completed, 70}));

  // Completing level 1 would open level 2, which was completed above and has to stay so.
  ASSERT_TRUE(world->scenes().LoadSceneNow(Build()[2], 2));
  EXPECT_TRUE(game->CheckAssignHighScore(10));
  EXPECT_EQ(game->SaveData().Levels[1].Statue, Statue::Completed);  // stays completed
}

TEST_F(GameManagerTest, TheSelectedShipComesBackAsTheSameTemplates) {
  GameManager* game = StartAt(0);
  game->AssignSelectedShip(Arrow());
  // rfind with start position 0 can match at the very beginning alone, so this is a "starts with"
  // check that leaves the level list after it open.
  EXPECT_EQ(
      ReadFile(SaveFile())
          .rfind(
              R"({"Ship":{"Vertical":"templates/ships/arrow","Horizontal":"templates/ships/arrow_h"})",
              0),
      0u);

  // A new world with the same content library: the ship can be known here just from the paths in
  // the save file.
  game = StartAt(0);
  ASSERT_TRUE(game->Selected());
  EXPECT_EQ(*game->Selected(), Arrow());
  EXPECT_EQ(game->PlayerSelectedV(), Arrow().Vertical);
  EXPECT_EQ(game->PlayerSelectedH(), Arrow().Horizontal);

  // A later version without that ship: the progress stays, the ship reads as none.
  content.AddFile("templates/ships/arrow_h", "not a template");
  Engine::CapturingLogSink quiet;
  game = StartAt(0);
  EXPECT_FALSE(game->Selected());
  // Losing the ship must not cost the rest of the save, so the levels are compared on their own.
  EXPECT_EQ(game->SaveData().Levels, ZarnSaveData(5).Levels);
}

// A saved ship must be able to fly in both views, or the level would play with no ship.
TEST_F(GameManagerTest, ASavedShipIsKeptOnlyWhenBothTemplatesAreShips) {
  struct Case {
    std::string name, vertical, horizontal;
    bool kept;
  } cases[] = {
      {"two ships", "templates/ships/arrow", "templates/ships/arrow_h", true},
      {"a ship through the template it is an instance of", "templates/ships/arrow_kit",
       "templates/ships/arrow_h", true},
      {"an enemy in the vertical view", "templates/enemies/scout", "templates/ships/arrow_h",
       false},
      {"an enemy in the horizontal view", "templates/ships/arrow", "templates/enemies/scout",
       false},
  };
  // The save is written before StartAt() creates a manager, so the folder cannot be left for the
  // game to make.
  Engine::CreateFolder(_data / "Korvax Save");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(SaveFile(), R"({"Ship":{"Vertical":")" + c.vertical + R"(","Horizontal":")" +
                              c.horizontal + R"("},"Levels":[{"Statue":2,"HighScore":7}]})");
    GameManager* game = StartAt(0);
    EXPECT_EQ(game->Selected().has_value(), c.kept);
    // The two views stand or fall together: in the last case the vertical template is a proper
    // ship, yet it is dropped because the horizontal one is an enemy.
    EXPECT_EQ(game->PlayerSelectedV().Path(), c.kept ? c.vertical : "");
    EXPECT_EQ(game->SaveData().Levels[0].HighScore, 7);  // the progress stays either way
  }
}

// The saved list is fitted to the five levels of the build. Missing entries are added as
// NotAvailable and surplus ones dropped; then the level after the completed ones is opened if it
// was closed. With three completed entries, levels 4 and 5 are added and level 4 becomes OnGoing.
// An empty list ends up like a new game.
TEST_F(GameManagerTest, ASaveForAnotherNumberOfLevelsKeepsItsProgress) {
  Engine::CreateFolder(_data / "Korvax Save");
  struct Case {
    std::string file;
    std::vector<Statue> statues;
  } cases[] = {
      // Two levels more since the save: the one after the last completed level opens.
      {R"({"Levels":[{"Statue":1,"HighScore":10},{"Statue":1,"HighScore":20},{"Statue":1,"HighScore":30}]})",
       {Statue::Completed, Statue::Completed, Statue::Completed, Statue::OnGoing,
        Statue::NotAvailable}},
      {R"({"Levels":[{"Statue":1,"HighScore":10},{"Statue":2,"HighScore":0}]})",
       {Statue::Completed, Statue::OnGoing, Statue::NotAvailable, Statue::NotAvailable,
        Statue::NotAvailable}},
      // Levels were removed: the remaining ones keep their entries.
      {R"({"Levels":[{"Statue":1},{"Statue":1},{"Statue":1},{"Statue":1},{"Statue":2},{"Statue":0}]})",
       {Statue::Completed, Statue::Completed, Statue::Completed, Statue::Completed,
        Statue::OnGoing}},
      {R"({"Levels":[]})",
       {Statue::OnGoing, Statue::NotAvailable, Statue::NotAvailable, Statue::NotAvailable,
        Statue::NotAvailable}},
  };
  for (const Case& c : cases) {
    WriteFile(SaveFile(), c.file);
    GameManager* game = StartAt(0);
    std::vector<Statue> statues;
    for (auto& level : game->SaveData().Levels) statues.push_back(level.Statue);
    EXPECT_EQ(statues, c.statues) << c.file;
    // The fitting happens in memory, so the file still has its old number of entries after the
    // start.
    EXPECT_EQ(ReadFile(SaveFile()), c.file);  // untouched until the next save
  }
}

TEST_F(GameManagerTest, ScenesLoadBehindABlackScreen) {
  GameManager* game = StartAt(0);
  Engine::Scene loaded;
  world->scenes().OnSceneLoaded += Engine::Callback<const Engine::Scene&>::From(
      [&loaded](const Engine::Scene& s) { loaded = s; });
  // Set up before the request, because the first line is logged during the ToLevel() call itself.
  Engine::CapturingLogSink log;

  // The argument is a build index and not a level number: index 4 is the scene "l3", which is why
  // "In l3" is looked for after the load.
  game->ToLevel(4);
  Engine::GameObject* cover = world->Find("black screen");
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->scene(), world->scenes().ActiveScene().handle);  // goes with the old scene
  auto* image = cover->GetComponent<Engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->color, (Engine::Color{0, 0, 0, 1}));
  auto* rect = cover->GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->ScreenRect(), (Engine::Rect{0, 0, float(Engine::Screen::Current().width),
                                              float(Engine::Screen::Current().height)}));
  EXPECT_NE(cover->GetComponent<Engine::Canvas>(), nullptr);
  EXPECT_TRUE(game->IsLoading());
  EXPECT_EQ(log.Count("Loading the Scene"), 1);  // once per frame until the load is done
  game->ToLevel(5);                              // a second press while loading changes nothing

  Step();  // the load happens in this frame's scene step
  EXPECT_EQ(Scene(), 4);
  EXPECT_EQ(loaded.buildIndex, 4);
  EXPECT_FALSE(game->IsLoading());
  EXPECT_EQ(world->Find("black screen"), nullptr);
  EXPECT_NE(world->Find("In l3"), nullptr);
  EXPECT_EQ(log.Count("Loading the Scene"), 2);  // this frame's routines ran before the load
  // Further frames must neither log again nor load index 5, so the second request was dropped and
  // not queued.
  Step(3);
  EXPECT_EQ(Scene(), 4);
  EXPECT_EQ(log.Count("Loading the Scene"), 2);
  EXPECT_EQ(GameManager::Instance(), game);
}

TEST_F(GameManagerTest, SceneRequestsGoToTheirBuildIndexes) {
  GameManager* game = StartAt(0);
  struct Case {
    const char* name;
    int from;
    // A plain function pointer is enough, as none of the lambdas below captures anything.
    void (*request)(GameManager&);
    int to;
    bool loads;
  } cases[] = {
      {"ToShipSelectScene", 0, [](GameManager& g) { g.ToShipSelectScene(); }, 1, true},
      {"ToFirstLevel", 1, [](GameManager& g) { g.ToFirstLevel(); }, 2, true},
      {"ToNextLevel", 3, [](GameManager& g) { g.ToNextLevel(); }, 4, true},
      {"ToNextLevel from the last level", 6, [](GameManager& g) { g.ToNextLevel(); }, 6, false},
      {"ReloadLevel", 5, [](GameManager& g) { g.ReloadLevel(); }, 5, true},
      {"ToMainScene", 5, [](GameManager& g) { g.ToMainScene(); }, 0, true},
      {"ToLevel below the levels", 0, [](GameManager& g) { EXPECT_FALSE(g.ToLevel(1)); }, 0, false},
      {"ToLevel above the levels", 0, [](GameManager& g) { EXPECT_FALSE(g.ToLevel(7)); }, 0, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(world->scenes().LoadSceneNow(Build()[size_t(c.from)], c.from));
    // Reloading a level ends at the build index it began with, so the index cannot show whether a
    // load took place. The scene handle differs after a real load and stays the same for a refused
    // request.
    int handle = world->scenes().ActiveScene().handle;
    c.request(*game);
    // One frame performs the load; the second shows that nothing more follows and that no cover is
    // left behind.
    Step(2);
    EXPECT_EQ(Scene(), c.to) << c.name;
    EXPECT_EQ(world->scenes().ActiveScene().handle != handle, c.loads) << c.name;
    EXPECT_EQ(world->Find("black screen"), nullptr) << c.name;
  }
}

TEST_F(GameManagerTest, AFailedLoadUncoversTheOldScene) {
  GameManager* game = StartAt(0);
  Engine::CapturingLogSink log;
  // LoadLevel() does not refuse an index outside the build list as ToLevel() does. The cover
  // therefore goes up first, and the failure shows in the next frame's scene step.
  game->LoadLevel(9);  // no such build index
  EXPECT_NE(world->Find("black screen"), nullptr);
  Step(2);
  EXPECT_EQ(Scene(), 0);
  EXPECT_NE(world->Find("In menu"), nullptr);
  EXPECT_EQ(world->Find("black screen"), nullptr);
  EXPECT_FALSE(game->IsLoading());
  // A loading state left set by the failure would make the manager ignore this request, as it
  // ignores a second press during a load.
  game->ToLevel(2);  // and the next request works
  Step();
  EXPECT_EQ(Scene(), 2);
}

}  // namespace
