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

#include "engine/particles/particle_system.hpp"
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
#include "support/build_levels.hpp"
#include "support/picture_pixels.hpp"
#include "support/test_input.hpp"
#include "support/window_pictures.hpp"

namespace Korvex {
namespace {

using Testing::Box;
using Testing::Colour;
using Testing::kBlack;
using Testing::kWhite;

// Opens the game's menus and levels in a window, brings each to a known state, takes a picture and
// measures the share or number of pixels of a given colour inside a widget's box or around a world
// position. The fixture's helpers run in a fixed order: open the window, start the menu or a
// level, attach input and video to the world then in use, step until the scene or ship is there,
// and take the picture before any pixel is measured. Managers and the ship are looked up again
// after a scene change, as the old ones go with their scene.
bool Near(const uint8_t* p, uint32_t want, int tolerance = 40) {
  // The differences of the three channels are added up. Against 0x2ee6ff (46, 230, 255) the pixel
  // (40, 220, 240) is off by 6 + 10 + 15 = 31 and matches at 40; one off by 14 in each channel
  // gives 42 and does not.
  return std::abs(p[0] - int(want >> 16)) + std::abs(p[1] - int((want >> 8) & 0xff)) +
             std::abs(p[2] - int(want & 0xff)) <
         tolerance;
}
const Colour kShipHull = [](const uint8_t* p) { return Near(p, 0x2ee6ff) || Near(p, 0x17a7c9); };
const Colour kHealth = [](const uint8_t* p) { return Near(p, 0x3dff7a) || Near(p, 0x1fae52); };
const Colour kShield = [](const uint8_t* p) { return Near(p, 0x4da3ff) || Near(p, 0x2a6fd1, 60); };
// The hull's bright cyan in play, lit or shaded (a banking ship is drawn darker on one side).
const Colour kShipInPlay = [](const uint8_t* p) {
  // Tests how the channels relate instead of their distance to one tone, so shading is allowed
  // for: (46, 230, 255) and the darker (23, 167, 201) both pass, while white fails on its red.
  return p[0] < 130 && p[1] > 110 && p[2] > 140 && p[1] > p[0] + 50;
};
// The ship's shots: its cyan, or their white core.
const Colour kBullet = [](const uint8_t* p) {
  // Pure white also matches, being only 22 + 4 + 0 = 26 away from the white core.
  return Near(p, 0x2ee6ff, 90) || Near(p, 0xe9fbff, 60) || Near(p, 0x17a7c9, 60);
};
// The cyan of rims and fills, also under the widgets' grey tints.
const Colour kPanelRim = [](const uint8_t* p) {
  // The health bar's green (61, 255, 122) is kept out by its low blue.
  return p[0] < 110 && p[1] > 120 && p[2] > 150 && p[2] >= p[1];
};

// Boxes that only touch do not overlap: one from 0 to 10 and one starting at 10 are clear of each
// other.
bool Overlap(Box a, Box b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class ScreensPicture : public Testing::WindowPictures {
 protected:
  // The window shows the session's frames from now on.
  // Starting a level may give the session a fresh world: input and window go to the one in use.
  void Attach() {
    // The pointer kept here belongs to the world in use now, so Attach has to run again after the
    // session gets another world and before a test sets an axis.
    input = &Testing::TestInputBackend::Install(session->world());
    AttachVideo();
  }
  void StartMenu() {
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session->StartMainMenu(problems));
    Attach();
    Step(3);
  }
  void RunSeconds(double seconds) {
    // Measured on the unscaled clock, which is read before each step, so the run ends up to one
    // step late. Nothing is drawn meanwhile; a picture needs Take afterwards.
    const double until = session->world().time().unscaledTime + seconds;
    while (session->world().time().unscaledTime < until) Play();
  }
  // Steps of game logic, not drawn: the frames between pictures (drawing in software is most of
  // a frame's cost).
  void Play(int steps = 1) {
    for (int i = 0; i < steps; ++i) session->StepUnseen();
  }
  void WaitForScene(int buildIndex) {
    // Gives up after 600 steps. It looks at the active scene's index alone, so it returns almost
    // at once when that scene was active already.
    for (int i = 0; i < 600 && session->world().scenes().ActiveScene().buildIndex != buildIndex;
         ++i)
      Step();
    // A failed ASSERT leaves this helper but not the test that called it, so the test body still
    // runs on.
    ASSERT_EQ(session->world().scenes().ActiveScene().buildIndex, buildIndex);
    Step(3);
  }
  Box AroundWorld(Engine::Vector3 world, int radius) {
    // The world point becomes the middle of a square: radius 30 around pixel (500, 640) gives
    // {470, 610, 60, 60}, which is 3600 pixels.
    const Testing::Pixel at = Testing::PixelOf(*video, world);
    return {at.x - radius, at.y - radius, 2 * radius, 2 * radius};
  }
  // Level `n` through the game's flow, with its ship out, drawn into the window from then on.
  void StartLevel(int n) {
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session->StartLevel(n, "", problems))
        << (problems.empty() ? "" : problems.front().text);
    // Has to follow the session's StartLevel, or input and video would be tied to the world from
    // before the level.
    Attach();
    WaitForShip();
  }
  void WaitForShip() {
    for (int i = 0; i < 600 && !Ship(); ++i) Play();
    ASSERT_NE(Ship(), nullptr) << "no ship came";
  }
  static bool Shown(Engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static Player* Ship() {
    // Null both before a level controller exists and while it has no ship, which lets WaitForShip
    // poll it from the first step.
    return LevelController::IsInitialize() ? LevelController::Instance()->PlayerComponent.Get()
                                           : nullptr;
  }

  // No text of the HUD lies on its bars or its pause button.
  void ExpectHUDTextsClear() {
    LevelUIManager* ui = LevelUIManager::Instance();
    // Three texts against three widgets, nine pairs. The casts give the inner list one element
    // type, and EXPECT lets every overlapping pair be reported.
    for (Engine::Text* text : {ui->PlayerScore.Get(), ui->HighScore.Get(), ui->PlayerLives.Get()})
      for (Engine::Component* other : {static_cast<Engine::Component*>(ui->HealthBar.Get()),
                                       static_cast<Engine::Component*>(ui->ShieldBar.Get()),
                                       static_cast<Engine::Component*>(ui->HUDPauseButton.Get())})
        EXPECT_FALSE(Overlap(Where(text), Where(other)))
            << text->gameObject().name << " over " << other->gameObject().name;
  }

  Testing::TestInputBackend* input = nullptr;
};

TEST_F(ScreensPicture, TheMainMenuShowsItsTitleAndButtonsBetweenBlackBars) {
  Open(1000, 1280);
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
  // The 720 wide game image in a 1000 wide window leaves (1000 - 720) / 2 = 140 pixels on each
  // side. Only the outer 130 are checked, which keeps 10 pixels clear of the image's edge.
  EXPECT_EQ(Share({0, 0, 130, 1280}, kBlack), 1.0);
  EXPECT_EQ(Share({870, 0, 130, 1280}, kBlack), 1.0);
}

TEST_F(ScreensPicture, TheLevelListAndTheSettingsScreenReadOnTheirPanels) {
  Open(720, 1280);
  StartMenu();
  GameManager* game = GameManager::Instance();
  // One level in each state, so the list's buttons 0, 1 and 2 are completed, open and locked. The
  // menu is loaded again after saving so that it is built from this data.
  game->SaveData().Levels = {{ZarnSaveData::LevelStatue::Completed, 4200},
                             {ZarnSaveData::LevelStatue::OnGoing, 0},
                             {ZarnSaveData::LevelStatue::NotAvailable, 0}};
  ASSERT_TRUE(game->SaveSavedData());
  session->world().scenes().LoadSceneAsync(0);
  // The menu's scene is loaded over itself, so WaitForScene cannot tell the old one from the new;
  // these steps let the load get under way first.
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
  // Compared with the open button instead of a fixed number: if the open rim covers 0.06 of its
  // box, the locked one must stay below 0.02.
  EXPECT_LT(locked, open / 3) << "a locked level's button is dimmed";

  menu->Settings();
  Take("settings");
  EXPECT_GT(Share(Where(menu->ControlMethodText.Get()), kWhite), 0.04) << "the input method's name";
  EXPECT_GT(Share(Where(menu->MusicSlider.Get()), kPanelRim), 0.1) << "the music slider's fill";
  EXPECT_GT(Share(Where(menu->SettingsBackButton.Get()), kWhite), 0.03);
}

TEST_F(ScreensPicture, TheShipSelectionShowsTheShipItsTextAndRatings) {
  Open(720, 1280);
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
  // The dark mark is measured over the box of its parent's image.
  EXPECT_LT(Share(Where(marks[5]->transform().parent()->gameObject().GetComponent<Engine::Image>()),
                  kShipHull),
            0.05);
}

TEST_F(ScreensPicture, EachShipsDescriptionStaysInsideItsPanel) {
  Open(720, 1280);
  StartMenu();
  MainMenuUIManager::Instance()->ShipSelect();
  WaitForScene(1);
  PlayerSelectUIManager* ships = PlayerSelectUIManager::Instance();
  const Engine::Component* panel =
      ships->PlayerBio->transform().parent()->gameObject().GetComponent<Engine::Image>();
  // The picture is taken before moving on, so the first pass checks the ship the screen opens
  // with.
  for (int ship = 0; ship < 3; ++ship) {
    Take("ship_select_" + std::to_string(ship));
    SCOPED_TRACE(ships->PlayerBio->text);
    const Box p = Where(panel);
    // Letters past the rim would be white on the space backdrop beside the panel.
    EXPECT_EQ(Count({p.x - 40, p.y, 40, p.h}, kWhite), 0) << "over the left rim";
    EXPECT_EQ(Count({p.x + p.w, p.y, 40, p.h}, kWhite), 0) << "over the right rim";
    // Without this, an empty description would pass both rim checks.
    EXPECT_GT(Share(Where(ships->PlayerBio.Get()), kWhite), 0.01) << "the description is there";
    ships->NextAvatar();
    Step(2);
  }
}

TEST_F(ScreensPicture, AVerticalLevelInPlayShowsTheShipItsBulletsAndTheHUD) {
  Open(1000, 1280);
  StartLevel(1);
  input->axes["Fire1"] = 1;
  Play(90);  // its entry, then the first volleys fly
  LevelUIManager* ui = LevelUIManager::Instance();
  // Added before the picture is taken, so that the HUD has a score of several digits to show.
  LevelController::Instance()->AddScore(4250);
  Take("level_1_play");
  Player* ship = Ship();
  ASSERT_NE(ship, nullptr);
  EXPECT_GT(Count(AroundWorld(ship->transform().position(), 30), kShipInPlay), 200)
      << "the ship's hull where the ship is";
  // Each of the ship's bullets in the game image away from the hull shows there.
  int bullets = 0, shown = 0;
  const Engine::Rect view = Engine::Camera::main()->ViewRect();
  for (auto* ps : session->world().FindObjectsOfType<Engine::ParticleSystem>()) {
    // Only particles of systems below the ship count as its bullets; other systems in the level
    // are left out.
    if (!ps->transform().IsChildOf(ship->transform())) continue;
    for (int i = 0; i < ps->particleCount(); ++i) {
      const Engine::Vector2 at{ps->positionsX()[i], ps->positionsY()[i]};
      // Bullets outside the camera's view cannot be in the picture, and those within 1.5 units of
      // the ship are skipped because the hull's own cyan would pass for a bullet.
      if (!view.Contains(at) || (at - ship->transform().position().XY()).Magnitude() < 1.5f)
        continue;
      ++bullets;
      // Adds 1 when at least 4 of the 144 pixels around the bullet have its colour, otherwise 0.
      shown += Count(AroundWorld(Engine::Vector3(at), 6), kBullet) > 3;
    }
  }
  EXPECT_GT(bullets, 2);
  // Integer division rounds the demand down: of 5 bullets, 15 / 4 = 3 must show.
  EXPECT_GE(shown, bullets * 3 / 4) << shown << " of " << bullets << " bullets drawn";
  EXPECT_GT(Share(Where(ui->PlayerScore.Get()), kWhite), 0.05) << "the score's digits";
  EXPECT_GT(Share(Where(ui->PlayerLives.Get()), kWhite), 0.02) << "the lives";
  EXPECT_GT(Share(Where(ui->HealthBar->Bar.Get()), kHealth), 0.3) << "a full health bar";
  EXPECT_GT(Share(Where(ui->ShieldBar->Bar.Get()), kShield), 0.3) << "a full shield bar";
  ExpectHUDTextsClear();
  EXPECT_EQ(Share({0, 0, 130, 1280}, kBlack), 1.0);
  EXPECT_EQ(Share({870, 0, 130, 1280}, kBlack), 1.0);
}

TEST_F(ScreensPicture, AHorizontalLevelLiesAcrossBlackBarsAboveAndBelow) {
  Open(1280, 1000);
  StartLevel(Testing::LevelNumber("scenes/levels/level_3"));
  Play(90);
  Take("level_3_play");
  ASSERT_EQ(Engine::Screen::Current().width, 1280) << "a horizontal level turns the screen";
  Player* ship = Ship();
  ASSERT_NE(ship, nullptr);
  EXPECT_GT(Count(AroundWorld(ship->transform().position(), 30), kShipInPlay), 200)
      << "the ship's hull where the ship is";
  EXPECT_GT(Share(Where(LevelUIManager::Instance()->PlayerScore.Get()), kWhite), 0.03)
      << "the score's digits";
  ExpectHUDTextsClear();
  // Here the 720 high image lies in a 1000 high window, so the 140 pixel bars are above and below,
  // and the image runs from row 140 to row 860.
  EXPECT_EQ(Share({0, 0, 1280, 130}, kBlack), 1.0);
  EXPECT_EQ(Share({0, 870, 1280, 130}, kBlack), 1.0);
  EXPECT_LT(Share({0, 140, 1280, 720}, kBlack), 0.5) << "the game image between the bars";
}

TEST_F(ScreensPicture, PauseGameOverAndLevelCompleteEachShowTheirPanel) {
  Open(720, 1280);
  StartLevel(1);
  LevelUIManager* ui = LevelUIManager::Instance();
  ui->Pause();
  Take("pause");
  ASSERT_TRUE(Shown(ui->PauseGameCanvas.Get()));
  EXPECT_GT(Share(Where(ui->ResumeButton.Get()), kWhite), 0.03) << "the resume button's label";
  EXPECT_GT(Share(Where(ui->PauseMusicSlider.Get()), kPanelRim), 0.1) << "the music slider";
  ui->Resume();

  LevelController::Instance()->AddScore(1200);
  // The handler is called directly, so the test need not lose the ship's lives in play. The
  // seconds that follow give the end screen time to come up.
  LevelController::Instance()->OnPlayerOutOfLives(nullptr);
  RunSeconds(2.2);
  Take("game_over");
  ASSERT_TRUE(Shown(ui->GameOverCanvas.Get()));
  EXPECT_GT(Share(Where(ui->GameOverCurrentScore.Get()), kWhite), 0.03) << "the run's score";
  EXPECT_GT(Share(Where(ui->GameOverRetryButton.Get()), kWhite), 0.03) << "the retry label";

  // Level complete, in a fresh run of the level.
  const Engine::Ref<LevelController> lost(LevelController::Instance());
  GameManager::Instance()->ReloadLevel();
  for (int i = 0; i < 600 && lost; ++i) Play();
  ASSERT_FALSE(lost) << "the level was not loaded again";
  WaitForShip();
  // The reload replaced the HUD's manager too, so the earlier pointer must not be used from here
  // on.
  ui = LevelUIManager::Instance();
  // Completing a level belongs to the finite controller, so the level played here has to be one
  // that uses it.
  dynamic_cast<FiniteLevelController*>(LevelController::Instance())->OnLevelComplete(nullptr);
  RunSeconds(2.2);
  Take("level_complete");
  ASSERT_TRUE(Shown(ui->LevelCompleteCanvas.Get()));
  EXPECT_GT(Share(Where(ui->NextLevelButton.Get()), kWhite), 0.03) << "the next level's label";
  Engine::Component* title = ui->LevelCompleteCanvas->transform()
                                 .Find("Panel/Title")
                                 ->gameObject()
                                 .GetComponent<Engine::Text>();
  EXPECT_GT(Share(Where(title), [](const uint8_t* p) { return Near(p, 0x3dff7a, 90); }), 0.04)
      << "the green title";
}

}  // namespace
}  // namespace Korvex
