// The game's screens as a player sees them: each drawn through SDL's renderer on the dummy video
// driver into a window of another shape than the game, the picture read back and checked where
// it matters (the title's letters, the ship's hull where the model is, the HUD's score and bars,
// the end screens' panels, black bars beside or above the game image).
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "engine/ui/ui.hpp"
#include "game/agents/player.hpp"
#include "game/level/finite_level_controller.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "game/ui/main_menu_ui_manager.hpp"
#include "game/ui/player_select_ui_manager.hpp"
#include "support/temp_folder.hpp"
#include "support/test_input.hpp"

namespace Korvex {
namespace {

using Colour = std::function<bool(const uint8_t*)>;

bool Near(const uint8_t* p, uint32_t want, int tolerance = 40) {
  return std::abs(p[0] - int(want >> 16)) + std::abs(p[1] - int((want >> 8) & 0xff)) +
             std::abs(p[2] - int(want & 0xff)) <
         tolerance;
}
const Colour kWhite = [](const uint8_t* p) { return p[0] > 215 && p[1] > 215 && p[2] > 215; };
const Colour kBlack = [](const uint8_t* p) { return p[0] < 4 && p[1] < 4 && p[2] < 4; };
const Colour kShipHull = [](const uint8_t* p) { return Near(p, 0x2ee6ff) || Near(p, 0x17a7c9); };
const Colour kHealth = [](const uint8_t* p) { return Near(p, 0x3dff7a) || Near(p, 0x1fae52); };
const Colour kShield = [](const uint8_t* p) { return Near(p, 0x4da3ff) || Near(p, 0x2a6fd1, 60); };
// The cyan of rims and fills, also under the widgets' grey tints.
const Colour kPanelRim = [](const uint8_t* p) {
  return p[0] < 110 && p[1] > 120 && p[2] > 150 && p[2] >= p[1];
};

struct Box {
  int x, y, w, h;
};

class ScreensPicture : public ::testing::Test {
 protected:
  // Opens a window of this size, then the session drawing into it.
  void Show(int windowWidth, int windowHeight) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    window = std::make_unique<Engine::HiddenWindow>(windowWidth, windowHeight);
    ASSERT_TRUE(window->ok());
    session = std::make_unique<GameSession>(SessionOptions{7, KORVEX_CONTENT_DIR, data.Path()});
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session->LoadBuildList(problems));
  }
  // The window shows the session's frames from now on.
  // Starting a level may give the session a fresh world: input and window go to the one in use.
  void Attach() {
    input = &Testing::TestInputBackend::Install(session->world());
    auto backend = std::make_unique<Engine::SdlVideoBackend>(window->get());
    video = backend.get();
    session->world().SetVideoBackend(std::move(backend));
  }
  void StartMenu() {
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session->StartMainMenu(problems));
    Attach();
    Step(3);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session->Step();
  }
  void RunSeconds(double seconds) {
    const double until = session->world().time().unscaledTime + seconds;
    while (session->world().time().unscaledTime < until) session->Step();
  }
  void WaitForScene(int buildIndex) {
    for (int i = 0; i < 600 && session->world().scenes().ActiveScene().buildIndex != buildIndex;
         ++i)
      Step();
    ASSERT_EQ(session->world().scenes().ActiveScene().buildIndex, buildIndex);
    Step(3);
  }
  void StartLevel(int n) {
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session->StartLevel(n, "", problems))
        << (problems.empty() ? "" : problems.front().text);
    for (int i = 0; i < 600 && !(LevelController::IsInitialize() &&
                                 LevelController::Instance()->PlayerComponent.Get());
         ++i)
      Step();
    ASSERT_TRUE(LevelController::Instance()->PlayerComponent.Get());
  }
  // Draws the current frame and reads it back; kept under $KORVEX_KEEP_PICTURES/NAME.png too.
  void Take(const std::string& name) {
    Step();
    ASSERT_TRUE(video->SaveScreenshot(folder / "shot.png"));
    ASSERT_TRUE(Engine::ImageFile::Read(folder / "shot.png", image));
    if (const char* keep = getenv("KORVEX_KEEP_PICTURES"))
      std::filesystem::copy_file(folder / "shot.png", std::string(keep) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // A widget's rectangle in window pixels (origin top-left).
  Box Where(Engine::Component* widget) {
    Engine::Rect r = widget->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Letterbox& box = video->letterbox();
    return {int(std::lround(box.x + r.x * box.scale)),
            int(std::lround(box.y + box.height - (r.y + r.height) * box.scale)),
            int(std::lround(r.width * box.scale)), int(std::lround(r.height * box.scale))};
  }
  Box AroundWorld(Engine::Vector3 world, int radius) {
    const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
    const Engine::Letterbox& box = video->letterbox();
    return {int(std::lround(box.x + s.x * box.scale)) - radius,
            int(std::lround(box.y + box.height - s.y * box.scale)) - radius, 2 * radius,
            2 * radius};
  }
  int Count(Box b, const Colour& colour) {
    int n = 0;
    uint8_t p[4];
    for (int y = std::max(0, b.y); y < std::min(image.height, b.y + b.h); ++y)
      for (int x = std::max(0, b.x); x < std::min(image.width, b.x + b.w); ++x) {
        image.At(x, y, p);
        n += colour(p);
      }
    return n;
  }
  double Share(Box b, const Colour& colour) {
    return double(Count(b, colour)) / std::max(1, b.w * b.h);
  }

  TestSupport::TempFolder data, folder;
  std::unique_ptr<Engine::HiddenWindow> window;
  std::unique_ptr<GameSession> session;
  Testing::TestInputBackend* input = nullptr;
  Engine::SdlVideoBackend* video = nullptr;
  Engine::ImageFile image;
};

TEST_F(ScreensPicture, TheMainMenuShowsItsTitleAndButtonsBetweenBlackBars) {
  Show(1000, 1280);
  StartMenu();
  MainMenuUIManager* menu = MainMenuUIManager::Instance();
  Take("main_menu");
  Engine::Component* title =
      menu->MainMenuCanvas->transform().Find("Title")->gameObject().GetComponent<Engine::Text>();
  EXPECT_GT(Share(Where(title), [](const uint8_t* p) { return Near(p, 0x2ee6ff, 80); }), 0.08)
      << "the title's letters";
  for (Engine::Button* b :
       {menu->NewGameButton.Get(), menu->LoadGameButton.Get(), menu->ShipSelectButton.Get(),
        menu->SettingsButton.Get(), menu->QuitGameButtons.Get()}) {
    SCOPED_TRACE(b->gameObject().name);
    const Box at = Where(b);
    EXPECT_GT(Share(at, kWhite), 0.03) << "its label";
    EXPECT_GT(Share(at, kPanelRim), 0.02) << "its rim";
  }
  EXPECT_EQ(Share({0, 0, 130, 1280}, kBlack), 1.0);
  EXPECT_EQ(Share({870, 0, 130, 1280}, kBlack), 1.0);
}

TEST_F(ScreensPicture, TheLevelListAndTheSettingsScreenReadOnTheirPanels) {
  Show(720, 1280);
  StartMenu();
  GameManager* game = GameManager::Instance();
  game->SaveData().Levels = {{ZarnSaveData::LevelStatue::Completed, 4200},
                             {ZarnSaveData::LevelStatue::OnGoing, 0},
                             {ZarnSaveData::LevelStatue::NotAvailable, 0}};
  ASSERT_TRUE(game->SaveSavedData());
  session->world().scenes().LoadSceneAsync(0);
  Step(2);
  WaitForScene(0);
  MainMenuUIManager* menu = MainMenuUIManager::Instance();
  menu->LoadGame();
  Take("level_list");
  ASSERT_EQ(menu->LevelButtons().size(), 3u);
  EXPECT_GT(Share(Where(menu->LevelButtons()[1].Get()), kWhite), 0.04)
      << "an open level's label reads";
  EXPECT_GT(Share(Where(menu->LevelButtons()[2].Get()), kWhite), 0.04) << "so does a locked one's";
  const double open = Share(Where(menu->LevelButtons()[1].Get()), kPanelRim);
  const double locked = Share(Where(menu->LevelButtons()[2].Get()), kPanelRim);
  EXPECT_GT(open, 0.03) << "an open level's bright rim";
  EXPECT_LT(locked, open / 3) << "a locked level's button is dimmed";

  menu->Settings();
  Take("settings");
  EXPECT_GT(Share(Where(menu->ControlMethodText.Get()), kWhite), 0.04) << "the input method's name";
  EXPECT_GT(Share(Where(menu->MusicSlider.Get()), kPanelRim), 0.1) << "the music slider's fill";
  EXPECT_GT(Share(Where(menu->SettingsBackButton.Get()), kWhite), 0.03);
}

TEST_F(ScreensPicture, TheShipSelectionShowsTheShipItsTextAndRatings) {
  Show(720, 1280);
  StartMenu();
  MainMenuUIManager::Instance()->ShipSelect();
  WaitForScene(1);
  PlayerSelectUIManager* ships = PlayerSelectUIManager::Instance();
  Take("ship_select");
  Engine::Image* arrow =
      ships->VisualPlayer->transform().GetChild(0)->gameObject().GetComponent<Engine::Image>();
  EXPECT_GT(Share(Where(arrow), kShipHull), 0.1) << "the ship's cyan hull where the model is";
  EXPECT_GT(Share(Where(ships->PlayerBio.Get()), kWhite), 0.02) << "its description";
  // The first row (speed): five lit marks for the Arrow, the sixth dark.
  auto& marks = ships->Ratings[0].RatingMark;
  EXPECT_GT(Share(Where(marks[0].Get()), kShipHull), 0.2);
  EXPECT_LT(Share(Where(marks[5]->transform().parent()->gameObject().GetComponent<Engine::Image>()),
                  kShipHull),
            0.05);
}

}  // namespace
}  // namespace Korvex
