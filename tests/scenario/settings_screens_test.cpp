// The settings' controls, display and accessibility screens as a player uses them: drawn through
// SDL's software renderer (dummy video driver), keys pressed as real SDL events through the SDL
// input backend, and the effect checked where the player sees it: the picture, the ship's flight,
// the files a new session reads.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/render_pass.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/accessibility.hpp"
#include "game/shell/application.hpp"
#include "game/shell/game_manager.hpp"
#include "game/ui/accessibility_settings_ui.hpp"
#include "game/ui/control_binding_row.hpp"
#include "game/ui/controls_settings_ui.hpp"
#include "game/ui/display_settings_ui.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "game/ui/main_menu_ui_manager.hpp"
#include "support/menu_pictures.hpp"
#include "support/picture_pixels.hpp"

namespace Korvex {
namespace {

using Engine::InputAction;
using Testing::Box;
using Testing::kBlack;
using Testing::kWhite;

// Drives the settings screens by pressing buttons directly and sending key events, then checks
// labels, pixels, saved JSON and the running level. Tests open the menu first, walk to a screen
// through its buttons, and take a picture before measuring shares of colour. Where a choice has to
// survive, FlyLevelOne starts another session on the same save folder, so the setting can reach
// the flight only through its file. The helpers below cover that route: pressing, finding a
// binding row, reading a save file and measuring flight.
std::string Label(Engine::Button* button) {
  // The button needs a Text on it or below it, because the result is dereferenced unchecked.
  return button->gameObject().GetComponentInChildren<Engine::Text>(true)->text;
}

class SettingsScreens : public Testing::MenuPictures {
 protected:
  // Fetched anew on each call, so a test that starts another session keeps no pointer from the
  // earlier one.
  MainMenuUIManager* Menu() { return MainMenuUIManager::Instance(); }
  // From the main menu through the settings screen's button, as a player goes.
  void Press(Engine::Button* button) {
    // A fatal assertion in a void helper ends only the helper: a null button fails the test, but
    // the test body carries on after this call.
    ASSERT_NE(button, nullptr);
    button->Press();
    Step(2);
  }
  // Linear search by action, null when no row has it. Callers that chain straight into KeyButton
  // or PadButton rely on the row being there.
  ControlBindingRow* Row(InputAction a) {
    for (auto& r : ControlsSettingsUI::Instance()->Rows())
      if (r->Action == a) return r.Get();
    return nullptr;
  }
  // A file that can't be opened gives an empty string, not an error. A check that some text is
  // present then fails as it should, but a check that text is absent would pass, so pair the
  // latter with a positive one.
  std::string FileText(const std::string& name) {
    std::ifstream in(data / ("Korvax Save/" + name));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Level 1 in a new session on the same saves, with the ship on the field.
  Player* FlyLevelOne() {
    NewSession();
    std::vector<SessionProblem> problems;
    EXPECT_TRUE(session->StartLevel(1, "", problems));
    Attach();
    // Waits at most 600 frames. IsInitialize is tested first because Instance() is dereferenced
    // right after it, and the loop ends as soon as the level has a ship.
    for (int i = 0; i < 600 && !(LevelController::IsInitialize() &&
                                 LevelController::Instance()->PlayerComponent.Get());
         ++i)
      Step();
    Player* ship = LevelController::Instance()->PlayerComponent.Get();
    // ASSERT_NE can't be used in a function that returns a value, so the failure is only recorded
    // here and callers assert on the returned pointer themselves.
    EXPECT_NE(ship, nullptr);
    Step(30);  // past the spawn's own movement
    return ship;
  }
  // How far the ship goes right while `code` is held for half a second.
  float RightwardsWhileHeld(Player* ship, SDL_Scancode code) {
    // The result is a signed distance in world units: leftward movement would come out negative,
    // and a key that does nothing gives about zero.
    const float x0 = ship->transform().position().x;
    PushKey(code, true);
    Step(30);
    PushKey(code, false);
    // One more frame takes in the release before the caller goes on; movement during that frame
    // still counts in the result.
    Step();
    return ship->transform().position().x - x0;
  }
};

TEST_F(SettingsScreens, AKeyLearntOnTheControlsScreenSteersTheShipInTheNextSession) {
  Open();
  StartMenu();
  Press(Menu()->SettingsButton.Get());
  Press(Menu()->ControlsButton.Get());
  ControlsSettingsUI* screen = ControlsSettingsUI::Instance();
  // One row for each input action, so adding an action without a row fails here.
  ASSERT_EQ(screen->Rows().size(), size_t(Engine::kInputActionCount));
  Take("controls");
  // Expected cell texts for a sample of the actions. Several keys of one action are joined with "
  // / ", and Esc stands under both Pause and Menu back, since a flying action and a menu action
  // may share a key.
  struct Shown {
    InputAction action;
    const char* name;
    const char* keys;
    const char* pad;
  } shown[] = {
      {InputAction::SteerUp, "Steer up", "Up / W", "D-pad up"},
      {InputAction::Fire, "Fire", "Space / Z", "A / RT"},
      {InputAction::Pause, "Pause", "Esc / P", "Start"},
      {InputAction::Submit, "Menu press", "Enter", "A"},
      {InputAction::Back, "Menu back", "Esc / Backspace", "B"},
  };
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.name);
    ControlBindingRow* row = Row(s.action);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ActionText->text, s.name);
    EXPECT_EQ(Label(row->KeyButton.Get()), s.keys);
    EXPECT_EQ(Label(row->PadButton.Get()), s.pad);
  }
  // The rows (tall enough for a thumb) are more than the list shows: walking down it with the
  // arrow key brings each one into view, where its keys' and buttons' names read.
  auto* list = screen->transform().Find("Panel/List");
  ASSERT_NE(list, nullptr);
  // Measured once, before any scrolling: the list's own rectangle is the fixed window, and the
  // rows move behind it.
  const Box view = Where(list->gameObject().GetComponent<Engine::RectTransform>());
  Engine::EventSystem* events = Engine::EventSystem::In(session->world());
  // Selection is put on the first row by hand so that the Down presses below count from a known
  // place.
  events->SetSelectedGameObject(&screen->Rows().front()->KeyButton->gameObject());
  Step();
  for (auto& row : screen->Rows()) {
    SCOPED_TRACE(row->ActionText->text);
    // The first row is already selected, so it gets no key press; each later row is exactly one
    // press further, which also checks that the selection order matches Rows().
    if (row.Get() != screen->Rows().front().Get()) Tap(SDL_SCANCODE_DOWN);
    ASSERT_EQ(events->currentSelectedGameObject(), &row->KeyButton->gameObject());
    // A fresh picture for each row, because the list may have scrolled and the shares below must
    // be measured on what is shown now.
    Take("controls_" + std::string(Engine::ActionName(row->Action)));
    const Box key = Where(row->KeyButton.Get()), pad = Where(row->PadButton.Get());
    EXPECT_GE(key.y, view.y) << "in the list's view";
    EXPECT_LE(key.y + key.h, view.y + view.h) << "in the list's view";
    // The names' own share of a cell 84 units tall (it was 0.02 and 0.01 of a 50-unit cell).
    EXPECT_GT(Share(key, kWhite), 0.012) << "the keys' names read";
    EXPECT_GT(Share(pad, kWhite), 0.006) << "the buttons' names read";
    EXPECT_GT(pad.x + pad.w, 0);
    EXPECT_LE(pad.x + pad.w, 720) << "on screen";
  }

  // From here the row is learning: its label turns to dots and the next key goes to the binding
  // instead of the menu.
  Press(Row(InputAction::SteerRight)->KeyButton.Get());
  EXPECT_EQ(Label(Row(InputAction::SteerRight)->KeyButton.Get()), "...");
  EXPECT_EQ(screen->Message(), "Press a key for Steer right (Esc cancels)");
  Tap(SDL_SCANCODE_L);
  Step();
  EXPECT_EQ(screen->Message(), "Steer right: L");
  EXPECT_EQ(Label(Row(InputAction::SteerRight)->KeyButton.Get()), "L");
  // The file is already written while the screen is still open. The match needs the list to hold L
  // alone, so the learnt key replaces the defaults rather than joining them, and it depends on
  // JSON written without spaces.
  EXPECT_NE(FileText("Controls Settings.json").find(R"("SteerRight":["L"])"), std::string::npos);

  // A new session reads the file: L steers right, the arrow no longer does.
  Player* ship = FlyLevelOne();
  ASSERT_NE(ship, nullptr);
  EXPECT_GT(RightwardsWhileHeld(ship, SDL_SCANCODE_L), 0.5f);
  // Right was one of the two default keys of this action. Holding it for the same 30 frames must
  // leave the ship within 0.001 of its place.
  EXPECT_NEAR(RightwardsWhileHeld(ship, SDL_SCANCODE_RIGHT), 0, 1e-3);
}

TEST_F(SettingsScreens, AKeyAnotherActionUsesIsRefusedByNameAndEscCancelsWithoutLeaving) {
  Open();
  StartMenu();
  Press(Menu()->SettingsButton.Get());
  Press(Menu()->ControlsButton.Get());
  ControlsSettingsUI* screen = ControlsSettingsUI::Instance();
  // A copy, not a reference, so it still holds the starting bindings after the screen has changed
  // the live ones.
  const Engine::InputBindings before = session->world().input().Bindings();

  Press(Row(InputAction::Fire)->KeyButton.Get());
  Tap(SDL_SCANCODE_UP);
  Step();
  EXPECT_EQ(screen->Message(), "Up is already used by Steer up");
  Take("controls_refused");
  // Tests red, green and blue bytes: (255, 80, 150) counts, while white (255, 255, 255) fails on
  // green, so ordinary label text adds nothing to the share.
  const Testing::Colour warning = [](const uint8_t* p) {
    return p[0] > 200 && p[1] < 120 && p[2] > 100 && p[2] < 190;
  };
  EXPECT_GT(Share(Where(screen->MessageText.Get()), warning), 0.03) << "the refusal, in pink";
  // A refusal leaves the row with its old keys, and the dots shown while learning are gone.
  EXPECT_EQ(Label(Row(InputAction::Fire)->KeyButton.Get()), "Space / Z");
  // A menu key may share a flying key: Space fires and presses.
  Press(Row(InputAction::MenuUp)->KeyButton.Get());
  Tap(SDL_SCANCODE_SPACE);
  Step();
  // The refusal names the menu action and not Fire, whose keys also include Space: a menu action
  // clashes with other menu actions.
  EXPECT_EQ(screen->Message(), "Space is already used by Menu press");

  // A game controller's button, learnt the same way. The hidden window never has the focus,
  // and SDL drops pad events for an unfocused window unless told otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  const int device = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  // This frame lets the input backend notice the new device and open it.
  // SDL_JoystickFromInstanceID finds only joysticks that are already open, so without it the
  // lookup below would return null.
  Step();
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(pad, nullptr);
  // Exactly one controller must be connected, the virtual one.
  ASSERT_EQ(keys->ControllerCount(), 1);
  Press(Row(InputAction::Fire)->PadButton.Get());
  // A virtual button keeps its state until it is set again, so press and release are separate
  // calls, with frames between them for the input to be read.
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
  Step(2);
  // Without this release the later press of X would change nothing and produce no new button event
  // for Pause to refuse.
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, SDL_RELEASED);
  Step();
  EXPECT_EQ(screen->Message(), "Fire: X");
  EXPECT_EQ(Label(Row(InputAction::Fire)->PadButton.Get()), "X");
  Press(Row(InputAction::Pause)->PadButton.Get());
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
  Step(2);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, SDL_RELEASED);
  EXPECT_EQ(screen->Message(), "X is already used by Fire");
  SDL_JoystickDetachVirtual(device);
  Step();
  // The expected end state is the starting copy with one change. Comparing whole bindings further
  // down proves that the refused Up, Space and second X, and the cancelled attempt, left no trace.
  Engine::InputBindings learnt = before;
  learnt.SetButtons(InputAction::Fire, {SDL_CONTROLLER_BUTTON_X});

  Press(Row(InputAction::Pause)->PadButton.Get());
  // Esc is also one of the keys that leave a menu. While a row is learning, even for a pad button,
  // it must be used up by the cancel, so the controls canvas stays active.
  Tap(SDL_SCANCODE_ESCAPE);
  Step(2);
  EXPECT_EQ(screen->Message(), "Nothing changed");
  EXPECT_TRUE(Menu()->ControlsCanvas->gameObject().activeSelf()) << "Esc only cancelled";
  EXPECT_EQ(session->world().input().Bindings(), learnt) << "only the pad's X was learnt";
  Tap(SDL_SCANCODE_ESCAPE);  // now it is the screen's back key again
  Step();
  EXPECT_FALSE(Menu()->ControlsCanvas->gameObject().activeSelf());
  EXPECT_TRUE(Menu()->SettingsCanvas->gameObject().activeSelf());
}

// "Reset all" puts the keys back and leaves the display screen's own option (pause on focus
// loss, kept in the same file) as the player set it, on screen and on disk.
TEST_F(SettingsScreens, ResetAllRestoresTheKeysAndLeavesPauseOnFocusLossAlone) {
  Open();
  StartMenu();
  Press(Menu()->SettingsButton.Get());
  Press(Menu()->DisplayButton.Get());
  auto* display = Menu()->DisplayCanvas->gameObject().GetComponent<DisplaySettingsUI>();
  ASSERT_NE(display, nullptr);
  // With an argument isOn sets the toggle, without one it reads it. The same pointer is read again
  // at the end, after the display screen has been left.
  display->FocusPauseToggle->isOn(false);
  Tap(SDL_SCANCODE_ESCAPE);
  Step(2);
  Press(Menu()->ControlsButton.Get());
  ControlsSettingsUI* screen = ControlsSettingsUI::Instance();
  Press(Row(InputAction::SteerRight)->KeyButton.Get());
  Tap(SDL_SCANCODE_L);
  Step();
  // Makes sure that there is a changed key to restore; otherwise the reset could pass by doing
  // nothing.
  ASSERT_EQ(Label(Row(InputAction::SteerRight)->KeyButton.Get()), "L");

  Press(screen->ResetButton.Get());
  // The expected bindings are the full defaults with only the focus flag turned off, so the
  // comparison catches both a key left unrestored and a flag wrongly reset.
  Engine::InputBindings defaults = Engine::InputBindings::Defaults();
  defaults.FocusLossPauses = false;
  EXPECT_EQ(session->world().input().Bindings(), defaults);
  EXPECT_EQ(Label(Row(InputAction::SteerRight)->KeyButton.Get()), "Right / D");
  EXPECT_FALSE(display->FocusPauseToggle->isOn()) << "on screen";
  const std::string file = FileText("Controls Settings.json");
  EXPECT_NE(file.find(R"("PauseOnFocusLoss":false)"), std::string::npos) << file;
  // An empty file would satisfy this check on its own; the one above shows that the file was
  // really read.
  EXPECT_EQ(file.find(R"("SteerRight":["L"])"), std::string::npos) << file;
}

TEST_F(SettingsScreens, TheDisplayScreenSharpensTheImageAndShowsTheFrameRateInTheCorner) {
  // The width would allow 1000 / 720 = 1.39 but the height only 1400 / 1280 = 1.09, so the height
  // decides: the image touches top and bottom and leaves bars of about 106 pixels at the sides.
  Open(1000, 1400);  // the game's 720x1280 fits 1.09 times
  StartMenu();
  Press(Menu()->SettingsButton.Get());
  Press(Menu()->DisplayButton.Get());
  auto* display = Menu()->DisplayCanvas->gameObject().GetComponent<DisplaySettingsUI>();
  ASSERT_NE(display, nullptr);
  Take("display_fit");
  // Columns 200 to 799 lie inside the image at either scale, so the side bars never count as black
  // here.
  const Box topBar{200, 0, 600, 50};
  EXPECT_LT(Share(topBar, kBlack), 0.5) << "filled to the top";
  // The game image's top-right corner once drawn at 1x: 720x1280 in the middle of 1000x1400.
  const Box corner{140 + 720 - 110, 60 + 2, 106, 30};
  const double cornerBefore = Share(corner, kWhite);

  display->WholeMultiplesToggle->isOn(true);
  display->FrameRateToggle->isOn(true);
  Step(40);
  Take("display_sharp");
  EXPECT_TRUE(Engine::Display::Current().WholeMultiples);
  // Whole multiples round 1.09 down to 1.
  EXPECT_EQ(video->letterbox().scale, 1.0f);
  // The box covers rows 0 to 49, entirely within the bar, so the share must be exactly 1 and not
  // just high.
  EXPECT_EQ(Share(topBar, kBlack), 1.0) << "a 60-pixel bar above the 1x image";
  EXPECT_GT(Share(corner, kWhite), cornerBefore + 0.05) << "the frame-rate counter";

  display->FocusPauseToggle->isOn(false);
  // The flag applies at once, with no need to leave the screen.
  EXPECT_FALSE(session->world().input().Bindings().FocusLossPauses);
  EXPECT_NE(FileText("Controls Settings.json").find(R"("PauseOnFocusLoss":false)"),
            std::string::npos);
}

// A touch phone's settings leave out what means nothing there (the key bindings, vertical sync,
// sharp pixels and its hint) and the rows below move up into the gap; a desktop shows them all.
TEST_F(SettingsScreens, ATouchPhoneLeavesOutKeysVSyncAndSharpPixelsAndTheRowsBelowMoveUp) {
  struct Seen {
    bool keys = false, vSync = false, sharp = false;
    int controlsY = 0, displayY = 0, accessibilityY = 0;
    // Heights on screen, growing downwards. For the phone, controlsY, vSyncY and sharpY belong to
    // hidden controls and are not compared.
    int fullScreenY = 0, vSyncY = 0, sharpY = 0, frameRateY = 0, focusPauseY = 0;
  };
  // Each look runs in its own session, so the phone mark of one cannot carry over into another.
  auto look = [&](bool phone) {
    Seen seen;
    NewSession();
    // The mark must be on the world before the menu starts, so that the screens come up with it
    // already in place.
    if (phone) Application::MarkTouchPhone(session->world());
    StartMenu();
    const std::string device = phone ? "touch_phone" : "desktop";
    Press(Menu()->SettingsButton.Get());
    Take("settings_" + device);
    // Read while the settings screen is open: activeInHierarchy is also false when a parent is
    // inactive, so after moving on to another screen it would no longer tell whether the button
    // itself was left out.
    seen.keys = Menu()->ControlsButton->gameObject().activeInHierarchy();
    seen.controlsY = Where(Menu()->ControlsButton.Get()).y;
    seen.displayY = Where(Menu()->DisplayButton.Get()).y;
    seen.accessibilityY = Where(Menu()->AccessibilityButton.Get()).y;
    EXPECT_GT(Share(Where(Menu()->DisplayButton.Get()), kWhite), 0.03) << "its label reads";
    Press(Menu()->DisplayButton.Get());
    Take("display_" + device);
    auto* display = Menu()->DisplayCanvas->gameObject().GetComponent<DisplaySettingsUI>();
    seen.vSync = display->VSyncToggle->gameObject().activeInHierarchy();
    seen.sharp = display->WholeMultiplesToggle->gameObject().activeInHierarchy();
    seen.fullScreenY = Where(display->FullScreenToggle.Get()).y;
    seen.vSyncY = Where(display->VSyncToggle.Get()).y;
    seen.sharpY = Where(display->WholeMultiplesToggle.Get()).y;
    seen.frameRateY = Where(display->FrameRateToggle.Get()).y;
    seen.focusPauseY = Where(display->FocusPauseToggle.Get()).y;
    // Low red with high green and blue: (40, 200, 230) counts, while white fails on red, so the
    // label does not pass for the checked fill.
    const Testing::Colour cyan = [](const uint8_t* p) {
      return p[0] < 110 && p[1] > 120 && p[2] > 150;
    };
    EXPECT_GT(Share(Where(display->FocusPauseToggle.Get()), cyan), 0.3) << "drawn checked";
    return seen;
  };
  Open();
  const Seen desktop = look(false);
  EXPECT_TRUE(desktop.keys && desktop.vSync && desktop.sharp);
  const Seen phone = look(true);
  EXPECT_FALSE(phone.keys) << "no key bindings";
  EXPECT_FALSE(phone.vSync) << "no vertical sync";
  EXPECT_FALSE(phone.sharp) << "no sharp pixels";
  EXPECT_EQ(phone.displayY, desktop.controlsY) << "Display moved up into the gap";
  EXPECT_EQ(phone.accessibilityY, desktop.displayY);
  EXPECT_EQ(phone.fullScreenY, desktop.fullScreenY);
  // The desktop order is full screen, vertical sync, sharp pixels, frame rate, focus pause. With
  // the second and third gone, the fourth row takes the second place and the fifth takes the
  // third.
  EXPECT_EQ(phone.frameRateY, desktop.vSyncY) << "the frame-rate row moved up two rows";
  EXPECT_EQ(phone.focusPauseY, desktop.sharpY);
}

TEST_F(SettingsScreens, AssistSpeedAndTheOtherAccessibilityChoicesReachTheLevel) {
  Open();
  StartMenu();
  Press(Menu()->SettingsButton.Get());
  Press(Menu()->AccessibilityButton.Get());
  auto* screen = Menu()->AccessibilityCanvas->gameObject().GetComponent<AccessibilitySettingsUI>();
  ASSERT_NE(screen, nullptr);
  // One press moves each button on to its next choice, from the starting value to the labels
  // checked below.
  Press(screen->GameSpeedButton.Get());
  Press(screen->FlashesButton.Get());
  screen->LeftHandedToggle->isOn(true);
  screen->LargeHudTextToggle->isOn(true);
  ASSERT_TRUE(screen->VibrationToggle.Get());
  EXPECT_TRUE(screen->VibrationToggle->isOn()) << "on until turned off";
  screen->VibrationToggle->isOn(false);
  Take("accessibility");
  EXPECT_EQ(Label(screen->GameSpeedButton.Get()), "75% assist");
  EXPECT_EQ(Label(screen->FlashesButton.Get()), "Reduced");
  EXPECT_FALSE(Accessibility::Current().Vibration);
  EXPECT_NE(FileText("Accessibility Settings.json").find(R"("Vibration":false)"), std::string::npos)
      << "kept with the other options";
  EXPECT_GT(Share(Where(screen->GameSpeedButton.Get()), kWhite), 0.03) << "its value reads";
  EXPECT_EQ(Accessibility::FlashScale(), 0.5f);

  Player* ship = FlyLevelOne();
  ASSERT_NE(ship, nullptr);
  // The new session has only the saved file to learn the speed from, so this covers both the
  // saving and the loading.
  EXPECT_EQ(session->world().time().timeScale, 0.75f);
  LevelUIManager* ui = LevelUIManager::Instance();
  const Box stick = Where(ui->PhoneJoyStick.Get());
  const Box fire = Where(ui->PhoneFireButton.Get());
  // 360 is the middle of the 720-wide screen. The joystick's left edge must lie beyond it and the
  // fire button's right edge before it, so neither control may straddle the middle.
  EXPECT_GT(stick.x, 360) << "the joystick on the right for a left hand";
  EXPECT_LT(fire.x + fire.w, 360) << "the fire button on the left";
  for (const Box& control : {stick, fire}) {
    EXPECT_GE(control.x, 0) << "inside the screen";
    EXPECT_LE(control.x + control.w, 720) << "inside the screen";
    EXPECT_GE(control.y, 0) << "inside the screen";
    EXPECT_LE(control.y + control.h, 1280) << "inside the screen";
  }
  // Pausing and resuming keeps the assisted speed.
  ui->Pause();
  Step();
  EXPECT_EQ(session->world().time().timeScale, 0.0f);
  ui->Resume();
  Step();
  // Resuming must return to the assisted 0.75, not to a plain 1.
  EXPECT_EQ(session->world().time().timeScale, 0.75f);
  Take("assisted_level");
  EXPECT_EQ(ui->PlayerScore->fontSize, 49) << "36 grown by a third";
  // The casts give the differently typed parts one common pointer type, which the braced list
  // needs.
  for (Engine::Component* piece : {static_cast<Engine::Component*>(ui->PlayerScore.Get()),
                                   static_cast<Engine::Component*>(ui->HighScore.Get()),
                                   static_cast<Engine::Component*>(ui->HUDPauseButton.Get())}) {
    const Box at = Where(piece);
    EXPECT_GE(at.x, 0) << piece->gameObject().name;
    EXPECT_LE(at.x + at.w, 720) << piece->gameObject().name;
  }
  // Compares the score's bottom edge with the high score's top edge and allows an overlap of 2
  // pixels.
  EXPECT_LE(Where(ui->PlayerScore.Get()).y + Where(ui->PlayerScore.Get()).h,
            Where(ui->HighScore.Get()).y + 2)
      << "the score stays above the high score";
  auto* notice = ui->gameObject().transform().Find("Assist Notice/Label");
  ASSERT_NE(notice, nullptr);
  EXPECT_GT(Share(Where(notice->gameObject().GetComponent<Engine::Text>()), kWhite), 0.03)
      << "the assist notice reads";

  // The run completes the level but keeps no high score.
  GameManager* game = GameManager::Instance();
  // The call still returns true in an assisted run, so its result does not tell whether the 5000
  // was stored; the saved entry for level 1, at index 0, does.
  ASSERT_TRUE(game->CheckAssignHighScore(5000));
  EXPECT_EQ(game->SaveData().Levels[0].HighScore, 0);
  EXPECT_EQ(game->SaveData().Levels[0].Statue, ZarnSaveData::LevelStatue::Completed);
}

TEST_F(SettingsScreens, BulletOutlinesRingEveryBulletOnlyWhileTheOptionIsOn) {
  Open();
  StartMenu();
  Press(Menu()->SettingsButton.Get());
  Press(Menu()->AccessibilityButton.Get());
  auto* screen = Menu()->AccessibilityCanvas->gameObject().GetComponent<AccessibilitySettingsUI>();
  ASSERT_NE(screen, nullptr);
  screen->BulletOutlineToggle->isOn(true);

  Player* ship = FlyLevelOne();
  ASSERT_NE(ship, nullptr);
  auto* pass = Engine::RenderPass::Of(session->world());
  ASSERT_NE(pass, nullptr);
  // The choice has come through the save file into the new session's render pass.
  EXPECT_TRUE(pass->particleOutlines);
  // The key stays down through both pictures, so that bullets keep coming, and is released only at
  // the end.
  PushKey(SDL_SCANCODE_SPACE, true);  // fire
  Step(20);
  // White on the ring's circle around each bullet (the ring sits outside the bullet's sprite).
  auto ringWhite = [&](const char* name) {
    // The picture comes first and no frame is stepped before the positions are read, so the
    // particles are where the picture shows them.
    Take(name);
    int white = 0, samples = 0;
    uint8_t p[4];
    // Goes through the particle systems of the whole world, not only the ship's guns.
    for (auto* ps : session->world().FindObjectsOfType<Engine::ParticleSystem>())
      for (int i = 0; i < ps->particleCount(); ++i) {
        const Engine::Vector3 at{ps->positionsX()[i], ps->positionsY()[i], 0};
        const Testing::Pixel c = Testing::PixelOf(*video, at);
        // The world point and a second one a particle size to its right are both turned into
        // pixels; the distance between them is the size in pixels at the current scale.
        const Testing::Pixel edge =
            Testing::PixelOf(*video, at + Engine::Vector3{ps->sizes()[i], 0, 0});
        // The product is worked out in float from the left, so 26 / 64 is never cut to zero: a
        // size of 64 pixels gives 26 times the outline scale.
        const float radius = float(edge.x - c.x) * Engine::RenderPass::kOutlineScale * 26 / 64;
        // Sixteen points 22.5 degrees apart. For k = 4 the angle is 90 degrees, which gives the
        // point straight below the centre, as y grows downwards.
        for (int k = 0; k < 16; ++k) {
          const float a = float(k) * 6.2831853f / 16;
          const int x = c.x + int(std::lround(radius * std::cos(a)));
          const int y = c.y + int(std::lround(radius * std::sin(a)));
          // Points off the picture are left out of both totals, so a bullet at the edge does not
          // lower the share, and At is never asked for a pixel outside the image.
          if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
          image.At(x, y, p);
          white += kWhite(p);
          ++samples;
        }
      }
    // 32 samples are two complete rings. This check doesn't stop the test, so the division below
    // still guards against zero samples.
    EXPECT_GE(samples, 32) << "bullets on screen";
    return double(white) / std::max(1, samples);
  };
  const double on = ringWhite("bullet_outlines");
  // Switched off on the pass itself, in the same session with fire still held, so the plain
  // picture is taken under the same conditions.
  pass->particleOutlines = false;
  const double off = ringWhite("bullets_plain");
  EXPECT_GT(on, 0.5) << "a white ring round the bullets";
  // A relative limit, since some white may lie on the circle anyway: with 0.8 of the points white
  // before, fewer than 0.2 may be white now.
  EXPECT_LT(off, on / 4) << "no ring on the plain path";
  PushKey(SDL_SCANCODE_SPACE, false);
}

}  // namespace
}  // namespace Korvex
