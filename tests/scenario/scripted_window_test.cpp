// The real korvex binary in its window (SDL's dummy video driver), driven by an input script as a
// player would: from the title screen through the ship selection into level 1, by clicks or by
// keys alone, then steering the ship. The same script is played in-process alongside: the
// binary must play the same game, and its picture must show the ship where that game has it.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/input/input_script.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/ui/ui.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "game/ui/main_menu_ui_manager.hpp"
#include "game/ui/player_select_ui_manager.hpp"
#include "support/korvex_process.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

using nlohmann::json;

// Frames of the scripts: the menus are left alone for a moment after each load (the scenes fade
// in behind the black overlay), and the ship is steered once its entry is over.
constexpr int kFirstPress = 10;
constexpr int kShipPress = 60;
constexpr int kSteer = 270;
constexpr int kEnd = 310;

// Where a widget's middle is on the 720x1280 screen (pixels, origin bottom-left).
json Middle(Engine::Component* widget) {
  const Engine::Rect r = widget->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
  return json::array({std::lround(r.x + r.width / 2), std::lround(r.y + r.height / 2)});
}

// The buttons a player clicks, read from the real menus: new game, then the ship's accept.
// NOLINTNEXTLINE(bugprone-exception-escape): moving a json throws nothing.
struct MenuButtons {
  json newGame, accept;
};

MenuButtons FindMenuButtons() {
  TestSupport::TempFolder saves;
  GameSession session({1, KORVEX_CONTENT_DIR, saves.Path()});
  std::vector<SessionProblem> problems;
  EXPECT_TRUE(session.LoadBuildList(problems) && session.StartMainMenu(problems));
  for (int i = 0; i < 3; ++i) session.Step();
  MenuButtons b;
  b.newGame = Middle(MainMenuUIManager::Instance()->NewGameButton.Get());
  MainMenuUIManager::Instance()->NewGame();
  for (int i = 0; i < 300 && !PlayerSelectUIManager::IsInitialize(); ++i) session.Step();
  EXPECT_TRUE(PlayerSelectUIManager::IsInitialize());
  if (PlayerSelectUIManager::IsInitialize())
    b.accept = Middle(PlayerSelectUIManager::Instance()->AcceptButton.Get());
  return b;
}

// What the in-process game shows at the end of the script.
struct Expected {
  bool inLevel = false;
  bool flyingAtSteer = false;
  std::string shipTemplate;
  Engine::Vector2 shipAtSteer, shipAtEnd;
  int pixelX = 0, pixelY = 0;  // the ship's place in the picture (origin top-left)
};

Expected PlayInProcess(const std::string& script) {
  Expected e;
  TestSupport::TempFolder saves;
  GameSession session({1, KORVEX_CONTENT_DIR, saves.Path()});
  std::vector<std::string> errors;
  auto parsed = Engine::InputScript::Parse(script, "script", {}, errors);
  EXPECT_TRUE(parsed) << (errors.empty() ? "" : errors.front());
  if (!parsed) return e;
  session.world().SetInputBackend(std::make_unique<Engine::ScriptedInputBackend>(*parsed));
  std::vector<SessionProblem> problems;
  EXPECT_TRUE(session.LoadBuildList(problems) && session.StartMainMenu(problems));
  auto ship = [] {
    return LevelController::IsInitialize() ? LevelController::Instance()->PlayerComponent.Get()
                                           : nullptr;
  };
  while (session.Frames() < kEnd) {
    session.Step();
    if (session.Frames() == kSteer - 1 && ship()) {
      e.flyingAtSteer = true;
      e.shipAtSteer = ship()->transform().position().XY();
    }
  }
  if (!ship()) return e;
  e.inLevel = session.world().scenes().ActiveScene().buildIndex ==
              GameManager::Instance()->MinLevelSceneIndex;
  e.shipTemplate = GameManager::Instance()->PlayerSelectedV().Path();
  e.shipAtEnd = ship()->transform().position().XY();
  const Engine::Vector3 s =
      Engine::Camera::main()->WorldToScreenPoint(ship()->transform().position());
  e.pixelX = int(std::lround(s.x));
  e.pixelY = int(std::lround(1280 - s.y));
  return e;
}

// Pixels of the ships' cyan hull within `radius` of a point: any bright cyan, as the hull's
// two tones come out lit and shaded (a banking ship is drawn darker on one side).
int HullPixels(const Engine::ImageFile& image, int cx, int cy, int radius) {
  int n = 0;
  for (int y = cy - radius; y <= cy + radius; ++y)
    for (int x = cx - radius; x <= cx + radius; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      uint8_t p[4];
      image.At(x, y, p);
      n += p[0] < 130 && p[1] > 110 && p[2] > 140 && p[1] > p[0] + 50;
    }
  return n;
}

struct ScriptCase {
  std::string name;
  // The steps into the level; the steering that follows is the same for every case.
  std::vector<json> (*steps)(const MenuButtons&);
  const char* ship;  // the ship the player ends up with
};

std::vector<json> ByClicks(const MenuButtons& b) {
  return {{{"frame", kFirstPress}, {"click", b.newGame}},
          {{"frame", kShipPress}, {"click", b.accept}}};
}

// New game is selected on the title screen; on the ship screen the arrows go through the ships
// and onto the accept button.
std::vector<json> ByKeys(const MenuButtons&) {
  return {{{"frame", kFirstPress}, {"key", "submit"}},
          {{"frame", kShipPress}, {"key", "right"}},
          {{"frame", kShipPress + 10}, {"key", "right"}},
          {{"frame", kShipPress + 20}, {"key", "submit"}}};
}

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptedWindowRun : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptedWindowRun, GoesFromTheTitleIntoLevelOneAndTheShipFlies) {
  const MenuButtons buttons = FindMenuButtons();
  ASSERT_FALSE(buttons.accept.is_null());
  json steps = GetParam().steps(buttons);
  // Up the screen and a little to the right: into open space, clear of the on-screen controls.
  steps.push_back({{"frame", kSteer}, {"direction", {0.5, 1}}});
  const std::string script = json{{"steps", steps}}.dump();

  const Expected expected = PlayInProcess(script);
  ASSERT_TRUE(expected.inLevel) << "the script does not reach level 1: " << script;
  EXPECT_EQ(expected.shipTemplate, GetParam().ship);
  EXPECT_TRUE(expected.flyingAtSteer) << "the ship is out before the steering starts";
  EXPECT_GT(expected.shipAtEnd.x - expected.shipAtSteer.x, 0.5f) << "steered to the right";
  EXPECT_GT(expected.shipAtEnd.y - expected.shipAtSteer.y, 1.0f) << "steered up";

  TestSupport::TempFolder dir;
  std::ofstream(dir / "script.json") << script;
  const std::string png = dir / "end.png";
  Testing::KorvexRun run =
      Testing::RunKorvex("--frames " + std::to_string(kEnd) + " --screenshot " + png + " --input " +
                             (dir / "script.json") + " --data-dir " + dir.Path(),
                         "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const json summary = run.Summary();
  ASSERT_TRUE(summary.is_object()) << run.out;
  EXPECT_EQ(summary["frames"], kEnd);
  EXPECT_EQ(summary["outcome"], "running");
  EXPECT_GT(summary["lives"].get<int>(), 0) << "a level is in play";
  ASSERT_TRUE(summary.contains("ship")) << run.out;
  EXPECT_NEAR(summary["ship"][0].get<float>(), expected.shipAtEnd.x, 1e-3);
  EXPECT_NEAR(summary["ship"][1].get<float>(), expected.shipAtEnd.y, 1e-3);

  Engine::ImageFile image;
  ASSERT_TRUE(Engine::ImageFile::Read(png, image)) << run.out;
  if (const char* keep = getenv("KORVEX_KEEP_PICTURES"))
    std::filesystem::copy_file(png, std::string(keep) + "/window_run_" + GetParam().name + ".png",
                               std::filesystem::copy_options::overwrite_existing);
  EXPECT_GT(HullPixels(image, expected.pixelX, expected.pixelY, 30), 200)
      << "the ship's hull at " << expected.pixelX << ", " << expected.pixelY;
}

INSTANTIATE_TEST_SUITE_P(
    Player, ScriptedWindowRun,
    ::testing::Values(ScriptCase{"ClicksOnly", &ByClicks, "templates/ships/arrow"},
                      ScriptCase{"KeysOnly", &ByKeys, "templates/ships/halo"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Korvex
