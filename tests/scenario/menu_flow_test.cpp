// The main menu and the ship selection as a player goes through them: by finger taps and by keys
// alone, from the title screen to level 1 with the chosen ship flying; the level list's locked
// buttons, the settings screen storing only when left, and the ship list going round.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui.hpp"
#include "game/agents/player.hpp"
#include "game/audio/audio_manager.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/application.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "game/shell/input_manager.hpp"
#include "game/shell/level_names.hpp"
#include "game/ui/challenge_menu.hpp"
#include "game/ui/main_menu_ui_manager.hpp"
#include "game/ui/player_select_ui_manager.hpp"
#include "support/build_levels.hpp"
#include "support/temp_folder.hpp"
#include "support/test_input.hpp"

namespace Korvex {
namespace {

using Statue = ZarnSaveData::LevelStatue;

// Drives the menus through real scene changes. In these tests build index 0 is the main menu, 1
// the ship selection, 2 level 1 and 3 level 2. Each screen has its own manager, so a test must
// wait for the scene and then fetch the manager's Instance again; a pointer from before the change
// belongs to the old scene. As members are built in order, `saves` must stay ahead of `session`,
// and `session` ahead of `input`.
class MenuFlowTest : public ::testing::Test {
 protected:
  MenuFlowTest()
      : session({3, KORVEX_CONTENT_DIR, saves.Path()}),
        input(Testing::TestInputBackend::Install(session.world())) {}

  void StartMenu() {
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session.LoadBuildList(problems));
    ASSERT_TRUE(session.StartMainMenu(problems)) << (problems.empty() ? "" : problems.front().text);
    // Gives the menu scene its first frames, so that its manager exists and its widgets are set up
    // before a test touches them.
    Step(2);
    ASSERT_TRUE(MainMenuUIManager::IsInitialize());
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session.Step();
  }
  int Scene() { return session.world().scenes().ActiveScene().buildIndex; }
  // Plays until the scene at `buildIndex` is loaded and has had its first frames.
  void WaitForScene(int buildIndex) {
    // Loading takes a varying number of frames, so this polls, but gives up after 600 and lets the
    // assertion fail instead of hanging. If the wanted scene is already active the loop does not
    // run at all, which matters when a scene is loaded again over itself.
    for (int i = 0; i < 600 && Scene() != buildIndex; ++i) Step();
    ASSERT_EQ(Scene(), buildIndex);
    Step(3);
  }
  Engine::Vector2 Middle(Engine::Component* widget) {
    Engine::Rect r = widget->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Tap(Engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    // Without this a tap on a hidden widget would still press whatever lies at that point, and the
    // test would go on with the wrong button.
    ASSERT_TRUE(widget->gameObject().activeInHierarchy())
        << widget->gameObject().name << " is hidden";
    // Worked out once, so the release hits the same point even if the press moves the widget.
    const Engine::Vector2 at = Middle(widget);
    input.Press(at);
    Step();
    input.Release(at);
    Step();
  }
  // One frame down and one frame up, so pressing the same key again counts as a new press.
  void Key(Engine::Key key) {
    input.keys.insert(key);
    Step();
    input.keys.erase(key);
    Step();
  }
  Engine::GameObject* Selected() {
    return Engine::EventSystem::current()->currentSelectedGameObject();
  }
  static bool Shown(Engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

  // Flies the ship for a second and tells how far it went up.
  float FlyUp() {
    Player* ship = nullptr;
    for (int i = 0; i < 600 && !ship; ++i) {
      Step();
      // The controller may not exist in the first frames after the scene loads, so it is asked for
      // only once it is initialised.
      if (LevelController::IsInitialize())
        ship = LevelController::Instance()->PlayerComponent.Get();
    }
    // A function that returns a value cannot use the ASSERT macros, so this records the failure
    // and returns 0, which also fails the caller's check.
    EXPECT_NE(ship, nullptr) << "no ship came";
    if (!ship) return 0;
    Step(60);  // its entry
    // Measured after the entry, so the ship's own arrival does not count as flying up.
    const float from = ship->transform().position().y;
    input.axes["Vertical"] = 1;
    Step(60);
    input.axes.erase("Vertical");
    return ship->transform().position().y - from;
  }

  TestSupport::TempFolder saves;
  GameSession session;
  Testing::TestInputBackend& input;
};

TEST_F(MenuFlowTest, TapsGoFromTheTitleThroughTheShipsIntoLevelOne) {
  StartMenu();
  MainMenuUIManager* menu = MainMenuUIManager::Instance();
  EXPECT_TRUE(Shown(menu->MainMenuCanvas.Get()));
  EXPECT_FALSE(Shown(menu->LoadGameCanvas.Get()));
  Tap(menu->NewGameButton.Get());
  WaitForScene(1);

  PlayerSelectUIManager* ships = PlayerSelectUIManager::Instance();
  EXPECT_EQ(ships->AvatarIndex(), 0);
  Tap(ships->NextPlayerButton.Get());
  // Index 1 is the ship whose template path is checked once level 1 is up; the choice has to
  // survive the scene change.
  EXPECT_EQ(ships->AvatarIndex(), 1);
  EXPECT_EQ(ships->PlayerBio->text, ships->Player[1].BIO);
  Tap(ships->AcceptButton.Get());
  WaitForScene(2);
  EXPECT_EQ(GameManager::Instance()->PlayerSelectedV().Path(), "templates/ships/lance");
  EXPECT_FALSE(GameManager::Instance()->NewGame) << "accepting a new game's ship clears the flag";
  EXPECT_GT(FlyUp(), 1.0f);
}

// An index set past the list (by code, or a list shortened by a content reload) takes the ship
// the screen shows, the last one, and never reads past the list.
TEST_F(MenuFlowTest, AcceptingWithTheIndexPastTheListTakesTheShipShown) {
  StartMenu();
  Tap(MainMenuUIManager::Instance()->NewGameButton.Get());
  WaitForScene(1);
  PlayerSelectUIManager* ships = PlayerSelectUIManager::Instance();
  ships->AvatarIndex(int(ships->Player.size()) + 3);
  EXPECT_EQ(ships->PlayerBio->text, ships->Player.back().BIO);
  const std::string last = ships->Player.back().VerticalPlayerShip.Path();
  Tap(ships->AcceptButton.Get());
  WaitForScene(2);
  EXPECT_EQ(GameManager::Instance()->PlayerSelectedV().Path(), last);
}

TEST_F(MenuFlowTest, KeysAloneGoFromTheTitleThroughTheShipsIntoLevelOne) {
  StartMenu();
  MainMenuUIManager* menu = MainMenuUIManager::Instance();
  EXPECT_EQ(Selected(), &menu->NewGameButton->gameObject());
  Key(Engine::Key::Submit);
  WaitForScene(1);

  PlayerSelectUIManager* ships = PlayerSelectUIManager::Instance();
  // Selection starts on the back button, so Submit right away would not accept a ship. The arrow
  // presses below change the ship and also carry the selection to the accept button.
  EXPECT_EQ(Selected(), &ships->BackButton->gameObject());
  input.keys.insert(Engine::Key::Right);  // held: one ship only
  Step(40);
  input.keys.erase(Engine::Key::Right);
  // A frame with the key up ends the hold; the next press then moves on by one more ship.
  Step();
  EXPECT_EQ(ships->AvatarIndex(), 1);
  Key(Engine::Key::Right);
  EXPECT_EQ(ships->AvatarIndex(), 2);
  EXPECT_EQ(Selected(), &ships->AcceptButton->gameObject())
      << "the arrows also move to the accept button";
  Key(Engine::Key::Submit);
  WaitForScene(2);
  EXPECT_EQ(GameManager::Instance()->PlayerSelectedV().Path(), "templates/ships/halo");
  EXPECT_GT(FlyUp(), 1.0f);
}

TEST_F(MenuFlowTest, TheLevelListShowsScoresAndLocksLevelsNotYetOpen) {
  StartMenu();
  GameManager* game = GameManager::Instance();
  const Testing::BuildLevels build = Testing::ReadBuildLevels();
  const size_t count = size_t(build.Count());
  ASSERT_EQ(game->LevelsNumber, build.Count());
  ASSERT_GE(count, 3u);
  // The first level done, the second begun, the rest shut.
  game->SaveData().Levels.assign(count, ZarnSaveData::SavedLevel{});
  game->SaveData().Levels[0] = {Statue::Completed, 1200};
  game->SaveData().Levels[1] = {Statue::OnGoing, 350};
  ASSERT_TRUE(game->SaveSavedData());
  session.world().scenes().LoadSceneAsync(0);  // the menu again, built from this progress
  Step(3);
  WaitForScene(0);
  MainMenuUIManager* menu = MainMenuUIManager::Instance();
  Tap(menu->LoadGameButton.Get());
  EXPECT_TRUE(Shown(menu->LoadGameCanvas.Get()));
  EXPECT_FALSE(Shown(menu->MainMenuCanvas.Get()));
  EXPECT_FALSE(Shown(menu->LevelButton.Get())) << "the template itself is hidden";
  const auto& buttons = menu->LevelButtons();
  ASSERT_EQ(buttons.size(), count);
  float lastY = 1e9f;
  for (size_t i = 0; i < count; ++i) {
    // Each level by number and name; the endless level by its one name, as on its banner.
    const int number = int(i) + 1;
    const std::string title =
        number == build.Endless()
            ? "Endless"
            : "Level " + std::to_string(number) + ": " + LevelName(build.Scene(number), number);
    const std::string label = title + "\nBest " + (i == 0 ? "1200" : i == 1 ? "350" : "0");
    SCOPED_TRACE(label);
    Engine::GameObject& b = buttons[i]->gameObject();
    EXPECT_EQ(b.name, "Level " + std::to_string(i + 1));
    EXPECT_EQ(b.GetComponentInChildren<Engine::Text>()->text, label);
    EXPECT_EQ(b.GetComponent<Engine::Button>()->interactable, i < 2);
    const float y = Middle(buttons[i].Get()).y;
    EXPECT_LT(y, lastY) << "each level below the one before";
    lastY = y;
  }
  EXPECT_EQ(buttons[0]->gameObject().GetComponentInChildren<Engine::Text>()->text,
            "Level 1: Frontier Drift\nBest 1200");
  EXPECT_EQ(Selected(), &buttons[0]->gameObject());
  Tap(buttons[2].Get());
  Step(5);
  EXPECT_EQ(Scene(), 0) << "a locked level does not load";
  Tap(buttons[1].Get());
  WaitForScene(build.first + 1);
}

TEST_F(MenuFlowTest, SettingsApplyAtOnceAndAreStoredOnlyByTheBackButton) {
  StartMenu();
  MainMenuUIManager* menu = MainMenuUIManager::Instance();
  GameManager* game = GameManager::Instance();
  Tap(menu->SettingsButton.Get());
  ASSERT_TRUE(Shown(menu->SettingsCanvas.Get()));
  EXPECT_EQ(Selected(), &menu->MusicSlider->gameObject());
  EXPECT_EQ(menu->ControlMethodText->text, "Joystick");

  Tap(menu->PreviousControlButton.Get());
  EXPECT_EQ(menu->SelectedInputMethod(), InputMethod::Controls)
      << "no wrap before the first method";
  Tap(menu->NextControlButton.Get());
  Tap(menu->NextControlButton.Get());
  EXPECT_EQ(menu->SelectedInputMethod(), InputMethod::FollowTouch) << "no wrap after the last";
  EXPECT_EQ(menu->ControlMethodText->text, "Follow finger");
  EXPECT_EQ(InputManager::Instance()->Method(), InputMethod::FollowTouch);
  Tap(menu->AutoFireToggle.Get());
  EXPECT_TRUE(InputManager::AutoFire());
  menu->MusicSlider->value(-12);
  // The sliders play at once: their decibels reach the menu's audio manager and its mixer.
  ASSERT_TRUE(AudioManager::IsInitialize());
  AudioManager* audio = AudioManager::Instance();
  EXPECT_FLOAT_EQ(audio->MusicVolume(), -12);
  Tap(menu->SoundFXSlider.Get());  // its middle: -10 of -20..0
  EXPECT_NEAR(menu->SoundFXSlider->value(), -10, 0.5);
  EXPECT_FLOAT_EQ(audio->SFXVolume(), menu->SoundFXSlider->value());
  float applied = 0;
  ASSERT_TRUE(audio->MasterMixer->GetFloat("SFXVol", applied));
  EXPECT_FLOAT_EQ(applied, menu->SoundFXSlider->value());
  EXPECT_EQ(game->GameSettings().IMethod, InputMethod::Controls) << "nothing stored yet";

  Tap(menu->SettingsBackButton.Get());
  EXPECT_TRUE(Shown(menu->MainMenuCanvas.Get()));
  EXPECT_EQ(game->GameSettings().IMethod, InputMethod::FollowTouch);
  EXPECT_TRUE(game->GameSettings().AutoFire);
  EXPECT_FLOAT_EQ(game->GameSettings().MusicVolume, -12);
  game->LoadGameSettings();  // what the file holds
  EXPECT_EQ(game->GameSettings().IMethod, InputMethod::FollowTouch);
  EXPECT_FLOAT_EQ(game->GameSettings().MusicVolume, -12);
}

TEST_F(MenuFlowTest, QuitAsksFirstAndStayGoesBack) {
  StartMenu();
  MainMenuUIManager* menu = MainMenuUIManager::Instance();
  Tap(menu->QuitGameButtons.Get());
  ASSERT_TRUE(Shown(menu->QuitCanvas.Get()));
  EXPECT_EQ(Selected(), &menu->AcceptButton->gameObject());
  Key(Engine::Key::Cancel);
  EXPECT_TRUE(Shown(menu->MainMenuCanvas.Get())) << "back on the quit screen stays";
  EXPECT_FALSE(Application::QuitRequested(session.world()));
  Tap(menu->QuitGameButtons.Get());
  Tap(menu->AcceptButton.Get());
  // Quitting is only a request noted in the world, so the test can read it and the process runs
  // on.
  EXPECT_TRUE(Application::QuitRequested(session.world()));
}

// A browser page cannot close: its menu offers no quit, and the keys never reach a hidden one.
TEST_F(MenuFlowTest, WhereQuittingIsImpossibleTheMenuOffersNone) {
  // Has to come before the menu starts, so the menu is set up without its quit button.
  Application::QuitImpossible(session.world());
  StartMenu();
  MainMenuUIManager* menu = MainMenuUIManager::Instance();
  EXPECT_FALSE(Shown(menu->QuitGameButtons.Get()));
  EXPECT_TRUE(Shown(menu->SettingsButton.Get()));
  // Eight presses are more than enough to reach the end of the menu. The selection must rest on
  // the last visible button and never step onto the hidden one.
  for (int i = 0; i < 8; ++i) {
    Key(Engine::Key::Down);
    ASSERT_NE(Selected(), &menu->QuitGameButtons->gameObject()) << "after " << i + 1 << " downs";
  }
  EXPECT_EQ(Selected(), &menu->SettingsButton->gameObject()) << "the last button offered";
}

TEST_F(MenuFlowTest, TheShipListGoesRoundAndLightsAtMostAllButOneMark) {
  StartMenu();
  Tap(MainMenuUIManager::Instance()->ShipSelectButton.Get());
  WaitForScene(1);
  PlayerSelectUIManager* ships = PlayerSelectUIManager::Instance();
  ASSERT_EQ(ships->Player.size(), 3u);
  // Called directly, not by a tap, to check the wrap at both ends of the three ships: 0 goes back
  // to 2, and 2 goes on to 0.
  ships->PreviousAvatar();
  EXPECT_EQ(ships->AvatarIndex(), 2) << "previous from the first goes to the last";
  ships->NextAvatar();
  EXPECT_EQ(ships->AvatarIndex(), 0) << "next from the last goes to the first";

  // Only the shown ship's model is on.
  Engine::Transform& models = ships->VisualPlayer->transform();
  // The models stand in the same order as the ships, so with ship 0 shown only the first child may
  // be active.
  for (int i = 0; i < models.childCount(); ++i)
    EXPECT_EQ(models.GetChild(i)->gameObject().activeSelf(), i == 0);

  struct Case {
    // At most one mark fewer than the row has is lit. With six marks the limit is 5, so rates 5, 6
    // and 9 all light five, while 3 lights three and 0 none.
    int rate, lit;
  } cases[] = {{3, 3}, {9, 5}, {0, 0}, {5, 5}, {6, 5}};
  auto& row = ships->Ratings[0];
  ASSERT_EQ(row.RatingMark.size(), 6u);
  for (const Case& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.rate));
    // Ship 1 gets a made-up rating while ship 0 is shown; selecting ship 1 afterwards draws the
    // row from it.
    ships->Player[1].PropertyList = {{row.PropertyName, c.rate}};
    ships->AvatarIndex(1);
    int lit = 0;
    for (size_t j = 0; j < row.RatingMark.size(); ++j) {
      const bool on = row.RatingMark[j]->gameObject().activeSelf();
      lit += on;
      // The lit marks must be the first ones without a gap, which the count alone would not show.
      EXPECT_EQ(on, int(j) < c.lit) << "mark " << j;
    }
    EXPECT_EQ(lit, c.lit);
    // Goes back to ship 0, so that the next round's selection of ship 1 is a real change.
    ships->AvatarIndex(0);
  }

  // With no ship ever chosen the menu counts this as a new game: accept goes on to level 1.
  EXPECT_TRUE(GameManager::Instance()->NewGame);
  Tap(ships->AcceptButton.Get());
  WaitForScene(2);
  // Once a ship is chosen, the ships button is only a change of ship: accept goes back.
  session.world().scenes().LoadSceneAsync(0);
  WaitForScene(0);
  Tap(MainMenuUIManager::Instance()->ShipSelectButton.Get());
  WaitForScene(1);
  EXPECT_FALSE(GameManager::Instance()->NewGame);
  // The same button as before now leads back to the menu, because the choice made above ended the
  // new game.
  Tap(PlayerSelectUIManager::Instance()->AcceptButton.Get());
  WaitForScene(0);
}

// Every screen's panel, menus and level screens alike, is drawn with the one rimmed panel.
TEST_F(MenuFlowTest, EveryScreensPanelHasTheSameRim) {
  StartMenu();
  auto expectPanels = [&](const char* scene) {
    int panels = 0;
    for (Engine::Image* image : session.world().FindObjectsOfType<Engine::Image>(true)) {
      if (image->gameObject().name != "Panel") continue;
      ++panels;
      const Engine::GameObject* screen =
          image->transform().parent() ? &image->transform().parent()->gameObject() : nullptr;
      EXPECT_EQ(image->sprite.Path(), "sprites/ui/panel")
          << scene << ": the panel of " << (screen ? screen->name : "?");
    }
    EXPECT_GE(panels, 3) << scene;
  };
  expectPanels("main menu");
  GameManager::Instance()->ToLevel(GameManager::Instance()->MinLevelSceneIndex);
  WaitForScene(GameManager::Instance()->MinLevelSceneIndex);
  expectPanels("level");
}

// A player who has never chosen a ship can play the challenge at once: the first ship of the
// selection is chosen for them (and kept, as a choice of their own would be).
TEST_F(MenuFlowTest, TheChallengeWithoutAChosenShipFliesTheFirstShip) {
  StartMenu();
  GameManager* game = GameManager::Instance();
  ASSERT_FALSE(game->PlayerSelectedV()) << "fresh saves: no ship chosen";
  auto* challenge = session.world().FindObjectOfType<ChallengeMenu>(true);
  ASSERT_NE(challenge, nullptr);
  Tap(challenge->OpenButton.Get());
  ASSERT_TRUE(Shown(challenge->ChallengeCanvas.Get()));
  ASSERT_TRUE(game->PlayerSelectedV());
  EXPECT_EQ(game->PlayerSelectedV().Path(), "templates/ships/arrow");
  EXPECT_TRUE(challenge->DailyButton->interactable);
  EXPECT_TRUE(challenge->PlaySeedButton->interactable);
  EXPECT_EQ(challenge->DailyText->text.find("Choose a ship"), std::string::npos);
}

}  // namespace
}  // namespace Korvex
