// The level interface in the real level scenes, as a player meets it: the HUD after the ship
// spawns, the bars following damage and pickups, the pause screen from the pause key and its
// buttons, and the end screens that come two seconds after the level ends.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/local_ads_provider.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/audio/audio_manager.hpp"
#include "game/fx/screen_shake.hpp"
#include "game/level/finite_level_controller.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/run_stats.hpp"
#include "game/shell/accessibility.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "game/ui/bar_control.hpp"
#include "game/ui/impact_feedback.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "game/ui/onboarding_hint.hpp"
#include "game/ui/phone_controls_fade.hpp"
#include "support/build_levels.hpp"
#include "support/temp_folder.hpp"
#include "support/test_input.hpp"

namespace Korvex {
namespace {

// Collects the interface's events in the order they are raised. A test compares the whole list, so
// an extra, missing or misplaced event fails it.
struct EventLog {
  std::vector<LevelUIEvents> events;
  // The handler receives the base argument type, so the cast picks out interface events and drops
  // other arguments without recording them.
  void Hear(ZarnEventArgs* args) {
    if (auto* e = dynamic_cast<LevelUIEventArg*>(args)) events.push_back(e->UIEvent);
  }
};

// Base fixture that plays a real level scene step by step with a fake input backend and a
// throwaway save folder. A test calls Start first, because ui and level are null until then.
class LevelUITest : public ::testing::Test {
 protected:
  // Listening begins before a level loads, so the log also catches what the scene raises on its
  // way up. Start clears that before the test's own part begins.
  LevelUITest()
      : session({1, KORVEX_CONTENT_DIR, saves.Path()}),
        keys(Testing::TestInputBackend::Install(session.world())) {
    LevelUIManager::OnUIEvent += Zarn<&EventLog::Hear>(&log);
  }
  // OnUIEvent is static and outlives the fixture, so the handler has to come off here, while log
  // still exists. Otherwise the next test's events would be sent to a destroyed log.
  ~LevelUITest() override { LevelUIManager::OnUIEvent -= Zarn<&EventLog::Hear>(&log); }

  // Starts level `n` through the menu flow and plays until the ship is there.
  void Start(int n) {
    // The fatal ASSERT macros return from the function they stand in, which is why this helper and
    // Tap return void. The problems list is filled by the session and its first text explains a
    // failed start.
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session.LoadBuildList(problems));
    ASSERT_TRUE(session.StartLevel(n, "", problems))
        << (problems.empty() ? "" : problems.front().text);
    Step(150);
    // Both pointers belong to the current level scene and are fetched again by each Start. After a
    // retry or a second Start, pointers kept from the old scene must not be used.
    ui = LevelUIManager::Instance();
    level = LevelController::Instance();
    ASSERT_TRUE(ui && level && level->PlayerComponent.Get());
    // Clearing here lets a test compare the log with an exact list, counting only what happens
    // after the ship is out.
    log.events.clear();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session.Step();
  }
  // Waits on unscaled time, since game time stands still while paused and a loop on it would never
  // end. It plays whole steps until the moment is reached, so it can run over by part of a step;
  // tests leave a margin around their limits.
  void RunSeconds(double seconds) {
    const double until = session.world().time().unscaledTime + seconds;
    while (session.world().time().unscaledTime < until) session.Step();
  }
  // A tap on a widget's middle, as a finger would do it.
  void Tap(Engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    Engine::Rect r = widget->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    Engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    // One step runs with the finger down and another after it is lifted, so the press and the
    // release reach the world separately. The position comes from the widget's screen rectangle,
    // so the tap can still be caught by something lying over the widget.
    keys.Press(at);
    Step();
    keys.Release(at);
    Step();
  }
  // Both calls play one step. A release takes the axis out of the map for that step and sets it to
  // 0 only afterwards, so the 0 itself is first read in whatever step comes next.
  void HoldPause(bool held) {
    if (held)
      keys.axes["Cancel"] = 1;
    else
      keys.axes.erase("Cancel");
    Step();
    if (!held) keys.axes["Cancel"] = 0;
  }
  // A null component counts as not shown, and so does one whose parent is inactive. The
  // component's own enabled flag is not looked at, so labels and canvases that are switched by
  // that flag need a separate check.
  static bool Shown(Engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  // An unset reference gives a readable marker, so a comparison fails with a clear message instead
  // of dereferencing null.
  static std::string TextOf(const Engine::Ref<Engine::Text>& t) {
    return t.Get() ? t->text : "<none>";
  }
  float TimeScale() { return session.world().time().timeScale; }
  // The phone controls are hidden by disabling their canvas component, so this reads the enabled
  // flag where Shown reads the object's activity.
  bool PhoneControlsShown() {
    return ui->PhoneControlsCanvas.Get() && ui->PhoneControlsCanvas->enabled();
  }

  // Member order matters: the session is built from the folder's path and keys from the session's
  // world. Destruction runs in reverse, so the session is gone before its save folder is removed.
  TestSupport::TempFolder saves;
  GameSession session;
  Testing::TestInputBackend& keys;
  EventLog log;
  LevelUIManager* ui = nullptr;
  LevelController* level = nullptr;
};

TEST_F(LevelUITest, TheHUDShowsLivesScoresAndFullBarsWhenTheShipSpawns) {
  Start(1);
  EXPECT_EQ(TextOf(ui->PlayerLives), std::to_string(level->ShipsInReserve()));
  EXPECT_EQ(level->ShipsInReserve(), level->GetPlayerLive()) << "the flying ship not counted";
  EXPECT_EQ(TextOf(ui->HighScore), "High Score : 0");
  // The handler is called directly, so no enemy has to die, and the label must already be right
  // with no step in between.
  PlayerScoreArgs score(1200);
  level->OnScoreChange(&score);
  EXPECT_EQ(TextOf(ui->PlayerScore), "Score : 1200");
  EXPECT_EQ(ui->HealthBar->Target.Get(), level->PlayerComponent.Get());
  EXPECT_EQ(ui->ShieldBar->Target.Get(), level->PlayerComponent.Get());
  EXPECT_FALSE(Shown(ui->PauseGameCanvas.Get()));
  EXPECT_FALSE(Shown(ui->GameOverCanvas.Get()));
  EXPECT_FALSE(Shown(ui->LevelCompleteCanvas.Get()));
}

// The counter shows the ships in reserve from the first frame: it drops when a ship is lost and
// never when the next one appears.
TEST_F(LevelUITest, TheLivesCounterDropsOnlyWhenAShipIsLost) {
  // Start is not used here because it would play the first 150 frames unwatched, and a wrong
  // number shown briefly in them would be missed.
  std::vector<SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems));
  ASSERT_TRUE(session.StartLevel(1, "", problems));
  std::vector<std::string> shown;
  // Records the label only when it differs from the last entry, so a steady counter leaves one
  // entry however long it stays. A number that dropped and came back would leave three.
  auto watch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      // The interface may not exist yet in the first frames; the empty string stands for that and
      // is skipped below.
      const std::string now =
          LevelUIManager::IsInitialize() ? TextOf(LevelUIManager::Instance()->PlayerLives) : "";
      if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
    }
  };
  watch(150);
  level = LevelController::Instance();
  ASSERT_TRUE(level && level->PlayerComponent.Get()) << "the first ship is out";
  // PlayerLives counts the flying ship and the label does not. With 3 lives the label reads 2, and
  // after one loss the full record is 2, 1.
  const int lives = level->PlayerLives;
  EXPECT_EQ(shown, std::vector<std::string>{std::to_string(lives - 1)})
      << "one number from the start to the first ship";
  level->PlayerComponent->StartDestroy();
  watch(1);
  EXPECT_EQ(shown.back(), std::to_string(lives - 2)) << "the loss counts at once";
  // Long enough for the next ship to appear. The record is then compared as a whole, so a flicker
  // at the moment of arrival would show up as an extra entry.
  watch(600);
  ASSERT_TRUE(level->PlayerComponent.Get()) << "the next ship came";
  EXPECT_EQ(shown, (std::vector<std::string>{std::to_string(lives - 1), std::to_string(lives - 2)}))
      << "and its arrival changes nothing";
}

TEST_F(LevelUITest, AFiniteLevelOpensWithItsNumberAndName) {
  Start(1);
  // Start played 150 frames: past the banner's delay, within its stay.
  ASSERT_TRUE(Shown(ui->LevelDeclare.Get()));
  EXPECT_EQ(TextOf(ui->LevelDeclare), "Level 1");
  EXPECT_EQ(TextOf(ui->LevelTitle), "Frontier Drift");
  // Part of the stay has already passed during Start, so waiting one more full stay is sure to go
  // beyond its end.
  RunSeconds(ui->LevelDeclareStay);
  EXPECT_FALSE(Shown(ui->LevelDeclare.Get()));
}

TEST_F(LevelUITest, BarsShrinkFromTheRightByTheFractionLost) {
  Start(1);
  Player* ship = level->PlayerComponent.Get();
  Engine::RectTransform* health = ui->HealthBar->Bar.Get();
  Engine::RectTransform* shield = ui->ShieldBar->Bar.Get();
  // The widths at spawn are the reference for full bars, so they must be read before any damage
  // event is raised.
  const float fullHealth = health->rect().width, fullShield = shield->rect().width;
  const float right = health->offsetMax().x, top = health->offsetMax().y;
  // The pairs 75 of 100 and 5 of 10 show that the fraction counts and not the raw value. A current
  // value of -30 must give width 0 and not a negative one, and the last case proves that an empty
  // bar grows back.
  struct Case {
    const char* name;
    float current, maximum, expectedFraction;
  } cases[] = {
      {"three quarters", 75, 100, 0.75f},
      {"half", 5, 10, 0.5f},
      {"empty", 0, 100, 0},
      {"below zero on the killing hit", -30, 100, 0},
      {"full again", 100, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arguments take the maximum before the current value. Raising the event redraws the bar
    // from these figures but leaves the ship's own health alone, which the heal pickup further
    // down relies on.
    TakeDamageArgs hit(1, c.maximum, c.current, DamageSource::Bullet);
    ship->OnTakeHealthDamage(&hit);
    EXPECT_NEAR(health->rect().width, fullHealth * c.expectedFraction, 0.01f);
    // The left edge stays put and the right edge moves in by the lost part: at 75 of 100 it moves
    // left by a quarter of the full width.
    EXPECT_NEAR(health->offsetMax().x, right - fullHealth * (1 - c.expectedFraction), 0.01f);
    EXPECT_FLOAT_EQ(health->offsetMax().y, top);
    EXPECT_NEAR(shield->rect().width, fullShield, 0.01f) << "a health hit leaves the shield bar";
  }
  TakeDamageArgs shieldHit(1, 10, 5, DamageSource::Bullet);
  ship->OnTakeShieldDamage(&shieldHit);
  EXPECT_NEAR(shield->rect().width, fullShield / 2, 0.01f);

  // Pickups redraw only their own bar, from the ship's real values (full here).
  TakeDamageArgs halfHealth(1, 10, 5, DamageSource::Bullet);
  ship->OnTakeHealthDamage(&halfHealth);
  // The shield pickup belongs in this list too, as it redraws the shield bar and must leave the
  // halved health bar alone.
  for (PickUpType other : {PickUpType::Speed, PickUpType::Point, PickUpType::WeaponUpgrade,
                           PickUpType::ExtraLife, PickUpType::Shield}) {
    PickArgs pick(other);
    ship->OnPick(&pick);
  }
  EXPECT_NEAR(health->rect().width, fullHealth / 2, 0.01f) << "only heal pickups redraw health";
  PickArgs heal(PickUpType::Heal);
  ship->OnPick(&heal);
  // The ship was never really hurt, so a redraw from its own values jumps from half to full, which
  // shows that the bar does not keep the figures of the last event.
  EXPECT_NEAR(health->rect().width, fullHealth * ship->CurrentHealth() / ship->MaxHealth(), 0.01f);
  EXPECT_NEAR(health->rect().width, fullHealth, 0.01f);
}

TEST_F(LevelUITest, AHitLargerThanTheShieldEmptiesTheShieldBar) {
  Start(1);
  RunSeconds(3);  // past the new ship's immunity
  Player* ship = level->PlayerComponent.Get();
  Engine::RectTransform* health = ui->HealthBar->Bar.Get();
  Engine::RectTransform* shield = ui->ShieldBar->Bar.Get();
  const float fullHealth = health->rect().width, fullShield = shield->rect().width;
  // The shield has to be up and its bar full beforehand, or the zero width checked below would
  // prove nothing.
  ASSERT_GT(ship->CurrentShield(), 0);
  ASSERT_NEAR(shield->rect().width, fullShield, 0.01f);
  // The shield breaks (no shield event) and a quarter of the health goes.
  ship->TakeDamage(ship->CurrentShield() + ship->MaxHealth() / 4, DamageSource::Bullet);
  // For a ship with 100 health and 40 shield the hit is 40 + 25 = 65: the first 40 empty the
  // shield and the other 25 leave health at 75, three quarters of the bar.
  EXPECT_FLOAT_EQ(ship->CurrentShield(), 0);
  EXPECT_NEAR(shield->rect().width, 0, 0.01f);
  EXPECT_NEAR(health->rect().width, fullHealth * 0.75f, 0.5f);
}

TEST_F(LevelUITest, ThePauseKeyStopsPlayAndResumeButtonGoesOn) {
  Start(1);
  ASSERT_TRUE(PhoneControlsShown());
  HoldPause(true);
  EXPECT_TRUE(Shown(ui->PauseGameCanvas.Get()));
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_FALSE(PhoneControlsShown());
  EXPECT_EQ(log.events.front(), LevelUIEvents::PauseButtonPressed);
  HoldPause(false);
  const double frozen = session.world().time().time;
  Step(30);
  // Exact equality is right here: with a time scale of 0 each step adds exactly nothing to game
  // time.
  EXPECT_EQ(session.world().time().time, frozen) << "game time stands still while paused";

  log.events.clear();
  Tap(ui->ResumeButton.Get());
  EXPECT_FALSE(Shown(ui->PauseGameCanvas.Get()));
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_TRUE(PhoneControlsShown());
  EXPECT_EQ(log.events, (std::vector<LevelUIEvents>{LevelUIEvents::ResumeButtonPressed}));

  log.events.clear();
  Tap(ui->HUDPauseButton.Get());
  EXPECT_TRUE(Shown(ui->PauseGameCanvas.Get())) << "the HUD's pause button pauses too";
  EXPECT_EQ(log.events, (std::vector<LevelUIEvents>{LevelUIEvents::PauseButtonPressed}));
}

// The on-screen controls never hide the ship: each fades while the ship is under it and still
// answers a finger; keys hide them both, and the next touch brings them back.
TEST_F(LevelUITest, TheControlsFadeOverTheShipAndGiveWayToKeys) {
  Start(1);
  // The fade component sits on the controls' canvas object. Index 0 is the joystick and index 1
  // the fire button.
  auto* fade = ui->PhoneControlsCanvas->gameObject().GetComponent<PhoneControlsFade>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->Alpha(0), 1) << "the joystick in full at first";
  Engine::Rect stick =
      ui->PhoneJoyStick->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
  const Engine::Vector2 middle{stick.x + stick.width / 2, stick.y + stick.height / 2};
  Player* ship = level->PlayerComponent.Get();
  // The ship is moved to the world point that the camera draws at the joystick's middle, so the
  // overlap holds whatever the screen layout is.
  ship->transform().position(Engine::Camera::main()->ScreenToWorldPoint({middle.x, middle.y, 0}));
  RunSeconds(1);
  EXPECT_NEAR(fade->Alpha(0), fade->FadedAlpha, 0.01) << "the ship under the joystick";
  // A third of the width to the right of the middle gives a clear sideways push, which must
  // register even though the joystick is faded.
  keys.Press(middle + Engine::Vector2{stick.width / 3, 0});
  Step();
  EXPECT_GT(ui->PhoneJoyStick->Direction().x, 0.3f) << "a faded joystick still steers";
  keys.Release(middle);
  Step();

  keys.axes["Horizontal"] = -1;
  RunSeconds(1);
  EXPECT_FLOAT_EQ(fade->Alpha(0), 0) << "keys steer: the joystick goes";
  EXPECT_FLOAT_EQ(fade->Alpha(1), 0) << "and the fire button";
  // The key has to be let go before the touch, so that the two kinds of input do not compete. Only
  // the fire button is checked afterwards, since the ship may still lie under the joystick and
  // keep it faded.
  keys.axes["Horizontal"] = 0;
  keys.touches = {{0, {360, 900}}};
  RunSeconds(1);
  keys.touches.clear();
  EXPECT_GT(fade->Alpha(1), 0.9f) << "a touch brings them back";
}

TEST_F(LevelUITest, AShipSpawnsAboveAControlItWouldLieUnder) {
  Start(1);
  Engine::Camera* cam = Engine::Camera::main();
  const Engine::Rect stick =
      ui->PhoneJoyStick->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
  const Engine::Vector3 under =
      cam->ScreenToWorldPoint({stick.x + stick.width / 2, stick.y + stick.height / 2, 0});
  // The result is a world height, or empty when no control is in the way at that point.
  const std::optional<float> clear = ui->ClearAboveControls(under);
  ASSERT_TRUE(clear.has_value());
  // The height goes back to screen units to be compared with the control's top edge plus the
  // clearance. The half unit of slack covers rounding in the two conversions.
  const float top = cam->WorldToScreenPoint({under.x, *clear, 0}).y;
  EXPECT_GE(top, stick.yMax() + LevelUIManager::ShipClearance - 0.5f) << "a rim above its top";
  EXPECT_FALSE(ui->ClearAboveControls(cam->ScreenToWorldPoint({360, 200, 0})).has_value())
      << "between the two controls nothing is in the way";
}

// The first level tells a new player how to fly with what they hold, while play goes on, and
// stops once the first level has been completed.
TEST_F(LevelUITest, TheFirstLevelShowsHowToSteerAndFireUntilItIsCompleted) {
  Start(1);
  auto* hint = ui->gameObject().GetComponentInChildren<OnboardingHint>(true);
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->Showing());
  EXPECT_EQ(TextOf(hint->Label), "Drag the stick to steer\nHold the button to fire");
  EXPECT_EQ(TimeScale(), 1) << "play goes on";
  keys.axes["Horizontal"] = 1;
  keys.axes["Fire1"] = 1;
  Step(2);
  EXPECT_EQ(TextOf(hint->Label), "Steer with the arrow keys or WASD\nHold Space to fire")
      << "the keys' words once keys steer";
  // The hint stays for a while after both steering and firing have been seen, so the wait is that
  // time plus a margin.
  RunSeconds(hint->StayAfterUse + 0.2);
  EXPECT_FALSE(hint->Showing()) << "steered and fired: it goes";
  // Without this the held keys would carry on into the level that is loaded next.
  keys.axes.clear();

  // Using the controls hides the hint but does not store it as seen; only completing the level
  // does, as the next two lines show.
  ASSERT_FALSE(GameManager::Instance()->GameSettings().HintsSeen);
  dynamic_cast<FiniteLevelController*>(level)->OnLevelComplete(nullptr);
  EXPECT_TRUE(GameManager::Instance()->GameSettings().HintsSeen);
  ui->LevelDeclareStay = 99;  // marks this scene's interface
  ui->Retry();
  Step(200);  // the level again, past the hint's delay
  // A changed field proves the scene is new. Comparing pointers would not, since a new object can
  // land at the old one's address. From here on ui and level belong to the old scene, so Instance
  // is asked again.
  ASSERT_NE(LevelUIManager::Instance()->LevelDeclareStay, 99) << "a new level scene";
  auto* again =
      LevelUIManager::Instance()->gameObject().GetComponentInChildren<OnboardingHint>(true);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->Showing()) << "never again after the first level is completed";
}

TEST(OnboardingHintText, NamesTheBindingsOfThePadToo) {
  TestSupport::TempFolder saves;
  GameSession session({1, KORVEX_CONTENT_DIR, saves.Path()});
  // The default bindings are set explicitly so that the expected words are fixed. The text is
  // built for the pad by asking for that kind of input, so no pad has to be connected.
  session.world().input().Bindings() = Engine::InputBindings::Defaults();
  EXPECT_EQ(OnboardingHint::HintText(PhoneControlsFade::InputKind::Pad, session.world()),
            "Steer with the left stick\nHold A to fire");
}

// Kills in quick succession build a chain on the HUD that lapses after a short pause; each kill
// pops up its points where it died; the end screen sums the run up beside the score.
TEST_F(LevelUITest, AKillChainShowsOnTheHUDAndTheEndScreenSumsTheRunUp) {
  Start(1);
  ASSERT_TRUE(RunStats::IsInitialize());
  RunStats* stats = RunStats::Instance();
  auto* feedback = ui->gameObject().GetComponent<ImpactFeedback>();
  ASSERT_NE(feedback, nullptr);
  // Raises the kill event without a real enemy, so the statistics and the pop-ups react while the
  // level's score stays at 0, as checked further down.
  auto kill = [&] {
    EnemyKilledArgs killed({0, 2, 0}, 100, 5);
    Enemy::OnEnemyKilled(&killed);
  };
  kill();
  Step();
  EXPECT_FALSE(Shown(ui->ChainLabel.Get()) && ui->ChainLabel->enabled()) << "one kill is no chain";
  // The three kills come half a window apart, so together they span one and a half windows. The
  // chain reaches 4 only if each kill starts the window afresh.
  for (int i = 0; i < 3; ++i) {
    RunSeconds(stats->ChainWindow * 0.5);
    kill();
  }
  Step();
  EXPECT_EQ(stats->Chain(), 4);
  ASSERT_TRUE(ui->ChainLabel->enabled());
  EXPECT_EQ(TextOf(ui->ChainLabel), "Chain \u00d74");
  // Beside the health and shield bars, never over them.
  const Engine::Rect chain =
      ui->ChainLabel->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
  for (BarControl* bar : {ui->HealthBar.Get(), ui->ShieldBar.Get()}) {
    ASSERT_NE(bar, nullptr);
    const Engine::Rect r = bar->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    // Two rectangles are apart when one lies wholly to one side of the other on either axis;
    // touching edges count as apart.
    EXPECT_TRUE(chain.x >= r.x + r.width || r.x >= chain.x + chain.width ||
                chain.y >= r.y + r.height || r.y >= chain.y + chain.height)
        << bar->gameObject().name;
  }
  EXPECT_GE(feedback->PopupsShown(), 1) << "points pop up where enemies die";
  RunSeconds(stats->ChainWindow + 0.1);
  EXPECT_EQ(stats->Chain(), 0) << "a pause ends the chain";
  EXPECT_FALSE(ui->ChainLabel->enabled());
  EXPECT_EQ(feedback->PopupsShown(), 0);
  // The fifth kill starts a new chain of one, so the best chain stays at 4 while the total goes up
  // to 5.
  kill();
  EXPECT_EQ(stats->BestChain(), 4);
  EXPECT_EQ(stats->Kills(), 5);
  EXPECT_EQ(level->PlayerScore(), 0) << "the chain is shown, not paid: scores keep their meaning";

  RunSeconds(level->PlayerComponent->InvincibilityTime);  // past the spawn's shelter
  level->PlayerComponent->TakeDamage(30, DamageSource::Bullet);
  level->OnPlayerOutOfLives(nullptr);
  RunSeconds(LevelUIManager::EndScreenDelay + 0.1);
  ASSERT_TRUE(Shown(ui->GameOverCanvas.Get()));
  const std::string shown = TextOf(ui->GameOverStats);
  EXPECT_NE(shown.find("Kills 5"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Best chain \u00d74"), std::string::npos) << shown;
  // Only a lower bound can be checked, because live enemies may hit the ship as well. The text is
  // then compared with the real total, rounded to a whole number.
  EXPECT_GE(stats->DamageTaken(), 30) << "the hit counted, with whatever the enemies did";
  EXPECT_NE(shown.find("Damage taken " + std::to_string(std::lround(stats->DamageTaken()))),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Time 0:0"), std::string::npos) << shown;
}

// A hit shakes the screen and the ship's loss flashes it, each by the accessibility setting.
TEST_F(LevelUITest, HitsShakeAndALossFlashesAsMuchAsTheSettingsAllow) {
  // The scale is the share of the full effect that must be left: reduced allows half the shake
  // amplitude, and off allows none.
  struct Case {
    const char* name;
    EffectLevel level;
    float scale;
  } cases[] = {{"full", EffectLevel::Full, 1},
               {"reduced", EffectLevel::Reduced, 0.5f},
               {"off", EffectLevel::Off, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AccessibilitySettings settings;
    settings.ScreenShake = settings.Flashes = c.level;
    // The settings go in before Start, so the scene is loaded with them. Each pass starts the
    // level again and so gets fresh ui and level pointers.
    Accessibility::Set(settings);
    Start(1);
    auto* feedback = ui->gameObject().GetComponent<ImpactFeedback>();
    ASSERT_NE(feedback, nullptr);
    RunSeconds(level->PlayerComponent->InvincibilityTime);  // past the spawn's shelter
    level->PlayerComponent->TakeDamage(1, DamageSource::Bullet);
    // The shake component may be missing from the camera when shaking is off, and that counts as
    // no shake. The amplitude is read before another step runs, so it has had no time to die away.
    auto* shake = Engine::Camera::main()->gameObject().GetComponent<ScreenShake>();
    EXPECT_NEAR(shake ? shake->Amplitude() : 0.0f, feedback->HitShake * c.scale, 1e-4);
    level->PlayerComponent->StartDestroy();
    Step();
    // The flash must pass 0.3 in full and 0.15 when reduced. Off needs its own branch, because
    // nothing can be greater than zero and also be zero.
    if (c.scale > 0)
      EXPECT_GT(feedback->FlashAlpha(), 0.3f * c.scale);
    else
      EXPECT_EQ(feedback->FlashAlpha(), 0);
    RunSeconds(feedback->DeathFlashTime + 0.1);
    EXPECT_EQ(feedback->FlashAlpha(), 0) << "a short flash";
    EXPECT_EQ(Engine::Camera::main()->drawOffset, Engine::Vector2{}) << "the shake dies away";
  }
}

// Esc, P, Back and the pad's Start all come as the pause input: a press opens the pause screen,
// the next press closes it, and holding it does neither again.
TEST_F(LevelUITest, ThePauseKeyAlsoResumes) {
  Start(1);
  // HoldPause puts the axis back to 0 only after its own step, so one more step is needed before
  // the next press counts as a new one.
  auto release = [&] {
    HoldPause(false);
    Step();  // the let-go reaches the game
  };
  HoldPause(true);
  Step(20);
  EXPECT_TRUE(Shown(ui->PauseGameCanvas.Get())) << "held: paused, not flickering";
  release();
  HoldPause(true);
  EXPECT_FALSE(Shown(ui->PauseGameCanvas.Get()));
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(log.events.back(), LevelUIEvents::ResumeButtonPressed);
  Step(20);
  EXPECT_FALSE(Shown(ui->PauseGameCanvas.Get())) << "still held after resuming: play goes on";
  release();
  HoldPause(true);
  EXPECT_TRUE(Shown(ui->PauseGameCanvas.Get())) << "and the next press pauses again";
}

TEST_F(LevelUITest, DyingWhilePausedResumesThenShowsGameOverTwoSecondsLater) {
  Start(1);
  PlayerScoreArgs score(1200);
  HoldPause(true);
  HoldPause(false);
  log.events.clear();
  // The level ends while the pause screen is up. Play must resume by itself, and it raises the
  // same event as the resume button although nobody tapped it.
  level->OnPlayerOutOfLives(nullptr);
  EXPECT_FALSE(Shown(ui->PauseGameCanvas.Get()));
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(log.events, (std::vector<LevelUIEvents>{LevelUIEvents::ResumeButtonPressed}));
  EXPECT_FALSE(PhoneControlsShown());

  HoldPause(true);  // too late: the end has begun
  EXPECT_FALSE(Shown(ui->PauseGameCanvas.Get()));
  EXPECT_EQ(TimeScale(), 1);
  HoldPause(false);

  // The two HoldPause calls have used two steps already, so 1.8 seconds stays just short of the
  // two-second wait and the further 0.3 goes past it.
  RunSeconds(1.8);
  EXPECT_FALSE(Shown(ui->GameOverCanvas.Get())) << "play runs on for two seconds first";
  RunSeconds(0.3);
  ASSERT_TRUE(Shown(ui->GameOverCanvas.Get()));
  EXPECT_EQ(log.events.back(), LevelUIEvents::GameOverCanvasAppear);
  EXPECT_EQ(TextOf(ui->GameOverCurrentScore), std::to_string(level->PlayerScore()));
  EXPECT_EQ(TextOf(ui->GameOverHighScore), "0");
  // The retry button is selected as the screen opens, so it can be used without a pointer.
  EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(),
            &ui->GameOverRetryButton->gameObject());
}

TEST_F(LevelUITest, LevelCompleteAnnouncesAtOnceAndShowsItsScreenAfterTheWait) {
  Start(1);
  auto* finite = dynamic_cast<FiniteLevelController*>(level);
  ASSERT_NE(finite, nullptr);
  finite->OnLevelComplete(nullptr);
  // The resume event comes first even though the level was not paused. The completion event
  // follows in the same call, about two seconds before the canvas itself is shown.
  EXPECT_EQ(log.events, (std::vector<LevelUIEvents>{LevelUIEvents::ResumeButtonPressed,
                                                    LevelUIEvents::LevelCompleteAppear}));
  RunSeconds(1.9);
  EXPECT_FALSE(Shown(ui->LevelCompleteCanvas.Get()));
  RunSeconds(0.2);
  ASSERT_TRUE(Shown(ui->LevelCompleteCanvas.Get()));
  EXPECT_EQ(TextOf(ui->LevelCompleteCurrentScore), std::to_string(level->PlayerScore()));
  EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(),
            &ui->NextLevelButton->gameObject());
  HoldPause(true);
  EXPECT_FALSE(Shown(ui->PauseGameCanvas.Get()));
}

TEST_F(LevelUITest, TheEndlessLevelDeclaresEachStageForAWhile) {
  // The endless level's number is read from the build list, so the test still holds if levels are
  // added before it.
  Start(Testing::ReadBuildLevels().Endless());
  // The first level started as the scene did: its banner is still up while the ship arrives.
  ASSERT_TRUE(Shown(ui->LevelDeclare.Get()));
  EXPECT_EQ(TextOf(ui->LevelDeclare), "Stage 1");
  EXPECT_EQ(TextOf(ui->LevelTitle), "Endless") << "its one name, as in the level list";
  RunSeconds(ui->LevelDeclareStay);
  EXPECT_FALSE(Shown(ui->LevelDeclare.Get()));
  LevelArgs next(2);
  level->OnLevelStart(&next);
  // Half the delay must show nothing; the other half plus a small margin must bring the banner up.
  // This pins the delay from both sides.
  RunSeconds(ui->LevelDeclareDelay * 0.5);
  EXPECT_FALSE(Shown(ui->LevelDeclare.Get()));
  RunSeconds(ui->LevelDeclareDelay * 0.5 + 0.1);
  ASSERT_TRUE(Shown(ui->LevelDeclare.Get()));
  EXPECT_EQ(TextOf(ui->LevelDeclare), "Stage 2");
  RunSeconds(ui->LevelDeclareStay);
  EXPECT_FALSE(Shown(ui->LevelDeclare.Get()));
}

TEST_F(LevelUITest, ThePauseScreenHoldsTheMusicAndItsSlidersSetTheVolumes) {
  Start(1);
  ASSERT_TRUE(AudioManager::IsInitialize());
  AudioManager* audio = AudioManager::Instance();
  Engine::AudioSource* music = audio->MusicSource.Get();
  ASSERT_TRUE(music && music->isPlaying());
  EXPECT_FALSE(music->isPaused());
  HoldPause(true);
  HoldPause(false);
  EXPECT_TRUE(music->isPaused());
  EXPECT_TRUE(audio->SFXSource->isPaused());
  // A tap on a slider's middle sets it to -10 dB of its -20..0 range.
  struct Case {
    const char* name;
    // The member function pointer lets one loop check both volumes, each with its own slider and
    // mixer parameter.
    Engine::Slider* slider;
    float (AudioManager::*volume)() const;
    const char* parameter;
  } cases[] = {{"music", ui->PauseMusicSlider.Get(), &AudioManager::MusicVolume, "MusicVol"},
               {"effects", ui->PauseSoundFXSlider.Get(), &AudioManager::SFXVolume, "SFXVol"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tap(c.slider);
    // The half decibel of slack covers where the tap lands on the slider. The manager's volume and
    // the mixer's value must then match the slider itself, and all this works while the game is
    // paused.
    EXPECT_NEAR(c.slider->value(), -10, 0.5);
    EXPECT_FLOAT_EQ((audio->*c.volume)(), c.slider->value());
    float applied = 0;
    ASSERT_TRUE(audio->MasterMixer->GetFloat(c.parameter, applied));
    EXPECT_FLOAT_EQ(applied, c.slider->value());
  }
  Tap(ui->ResumeButton.Get());
  EXPECT_FALSE(music->isPaused());
  EXPECT_FALSE(audio->SFXSource->isPaused());
}

// House adverts that also note each call the game makes of the advertising SDK.
class RecordingAds final : public Engine::IAdsBackend {
 public:
  /// The calls so far, in order (the recorder lives in the world, with the session).
  std::vector<std::string> calls;

  // Setup, state queries, updates, pointer handling and drawing are passed on without a note, so
  // the list holds only the create, load, show, hide and destroy calls that the tests compare.
  void Initialize(const std::string& appId) override { _ads.Initialize(appId); }
  void SetListener(Engine::AdsListener* listener) override { _ads.SetListener(listener); }
  void CreateBanner(const std::string& unit) override {
    // The note comes before the call is passed on, so the order stays right even if the provider
    // calls back into the game and causes another call.
    Note("CreateBanner");
    _ads.CreateBanner(unit);
  }
  void LoadBanner(const Engine::AdRequest& r) override {
    Note("LoadBanner");
    _ads.LoadBanner(r);
  }
  void HideBanner() override {
    Note("HideBanner");
    _ads.HideBanner();
  }
  void DestroyBanner() override {
    Note("DestroyBanner");
    _ads.DestroyBanner();
  }
  void CreateInterstitial(const std::string& unit) override {
    Note("CreateInterstitial");
    _ads.CreateInterstitial(unit);
  }
  void LoadInterstitial(const Engine::AdRequest& r) override {
    Note("LoadInterstitial");
    _ads.LoadInterstitial(r);
  }
  bool IsInterstitialLoaded() const override { return _ads.IsInterstitialLoaded(); }
  void ShowInterstitial() override {
    Note("ShowInterstitial");
    _ads.ShowInterstitial();
  }
  void DestroyInterstitial() override {
    Note("DestroyInterstitial");
    _ads.DestroyInterstitial();
  }
  bool InterstitialShowing() const override { return _ads.InterstitialShowing(); }
  void Update(float realSeconds) override { _ads.Update(realSeconds); }
  bool HandlePointer(Engine::Vector2 at) override { return _ads.HandlePointer(at); }
  void Draw(Engine::DrawList& list) const override { _ads.Draw(list); }

  // Gives the frame-rate test the concrete provider, which it asks whether the close button is up.
  Engine::LocalAdsProvider& Inner() { return _ads; }

 private:
  void Note(const char* call) { calls.emplace_back(call); }
  Engine::LocalAdsProvider _ads;
};

class LevelUIAdsTest : public LevelUITest {
 protected:
  LevelUIAdsTest() {
    auto owned = std::make_unique<RecordingAds>();
    // The plain pointer is taken before the move, which leaves owned empty. The world owns the
    // recorder, so the pointer is good only as long as the session lives.
    recorder = owned.get();
    session.world().SetAdsBackend(std::move(owned));
  }
  // Hands over the calls and leaves the list empty, so each use reports only what happened since
  // the one before.
  std::vector<std::string> TakeCalls() { return std::exchange(recorder->calls, {}); }
  RecordingAds* recorder = nullptr;
};

using Calls = std::vector<std::string>;

// The adverts follow the level: the banner goes and an interstitial loads as the level starts,
// the banner comes with the pause screen and goes with it, and the interstitial shows with the
// game-over screen, covering it: a tap on the screen's retry button then does nothing until
// the advert is closed.
TEST_F(LevelUIAdsTest, TheLevelsScreensShowAndHideTheAdvertsAndAnAdvertCoversTheButtons) {
  Start(1);
  const Calls start = TakeCalls();
  // Guards the step back of four from the end. Only the last four calls are compared, since the
  // start of the session may make others before them.
  ASSERT_GE(start.size(), 4u);
  EXPECT_EQ(Calls(start.end() - 4, start.end()),
            (Calls{"HideBanner", "DestroyInterstitial", "CreateInterstitial", "LoadInterstitial"}));
  Tap(ui->HUDPauseButton.Get());
  EXPECT_EQ(TakeCalls(), (Calls{"DestroyBanner", "CreateBanner", "LoadBanner"}));
  Tap(ui->ResumeButton.Get());
  EXPECT_EQ(TakeCalls(), (Calls{"HideBanner"}));

  level->OnPlayerOutOfLives(nullptr);
  RunSeconds(2.1);
  ASSERT_TRUE(Shown(ui->GameOverCanvas.Get()));
  EXPECT_EQ(TakeCalls(), (Calls{"HideBanner", "ShowInterstitial"}));
  ASSERT_TRUE(session.world().ads().InterstitialShowing());
  log.events.clear();
  Tap(ui->GameOverRetryButton.Get());
  EXPECT_TRUE(log.events.empty()) << "the retry button lies under the advert";
  RunSeconds(3.2);  // until its close button shows
  const Engine::Rect close = Engine::LocalAdsProvider::CloseButtonRect();
  const Engine::Vector2 at{close.x + close.width / 2, close.y + close.height / 2};
  // The close button is given as a rectangle and not as a widget, so Tap cannot be used on it and
  // its press and release are written out.
  keys.Press(at);
  Step();
  keys.Release(at);
  Step();
  ASSERT_FALSE(session.world().ads().InterstitialShowing());
  Tap(ui->GameOverRetryButton.Get());
  EXPECT_EQ(log.events, (std::vector<LevelUIEvents>{LevelUIEvents::RetryButtonPressed}));
}

// The game-over advert lets go at any frame rate: its close button comes after three seconds
// of real time, however many steps each drawn frame holds (none at a high rate, many at a low
// one), and one tap on it closes it, in whichever step of a frame the tap lands.
struct FrameRateCase {
  const char* name;
  double fps;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const FrameRateCase& c, std::ostream* os) { *os << c.name; }

// The base fixture already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LevelUIAdvertFrameRate : public LevelUIAdsTest,
                               public ::testing::WithParamInterface<FrameRateCase> {};

TEST_P(LevelUIAdvertFrameRate, TheCloseButtonComesOnRealTimeAndOneTapClosesTheAdvert) {
  Start(1);
  level->OnPlayerOutOfLives(nullptr);
  RunSeconds(2.1);
  ASSERT_TRUE(session.world().ads().InterstitialShowing());
  Engine::LocalAdsProvider& ads = recorder->Inner();
  const double frame = 1.0 / GetParam().fps;
  double shown = 0;
  // The limit of ten seconds ends the loop if the button never comes, and the bounds below then
  // fail the test.
  while (!ads.CloseButtonShown() && shown < 10) {
    // Frame takes real time and decides how many steps to run, where Step would play exactly one
    // and hide any dependence on the frame rate.
    session.Frame(frame);
    shown += frame;
  }
  // It opened up to 0.2 s before the low-rate frames began.
  EXPECT_GE(shown, 2.8);
  // The button can only be seen at the end of a frame, hence one frame of allowance, and the tiny
  // extra covers summed rounding. At 3.6 fps, ten frames make 2.78 s and eleven 3.06 s, so only
  // eleven fits both bounds.
  EXPECT_LT(shown, 3.0 + frame + 1e-6) << "the close button came late";

  const Engine::Rect close = Engine::LocalAdsProvider::CloseButtonRect();
  const Engine::Vector2 at{close.x + close.width / 2, close.y + close.height / 2};
  // A tenth of a second of frames (at 240 fps most frames hold no step).
  keys.Press(at);
  session.Frame(frame);
  keys.Release(at);
  // This runs one frame at 3.6 fps and about 24 at 240 fps. At the high rate the press and the
  // release can both arrive before the next step, and the tap must still count.
  for (double t = 0; t < 0.1; t += frame) session.Frame(frame);
  EXPECT_FALSE(session.world().ads().InterstitialShowing()) << "one tap must close it";
  log.events.clear();
  Tap(ui->GameOverRetryButton.Get());
  EXPECT_EQ(log.events, (std::vector<LevelUIEvents>{LevelUIEvents::RetryButtonPressed}));
}

INSTANTIATE_TEST_SUITE_P(Rates, LevelUIAdvertFrameRate,
                         ::testing::Values(FrameRateCase{"ThreeFps", 3.6},
                                           FrameRateCase{"TwentyFps", 20},
                                           FrameRateCase{"TwoHundredFortyFps", 240}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelUIScore, EndScreensShowWholeScoresAsPlainDigits) {
  // Scores keep seven significant digits. 9999999 just fits, while 12345678 has eight, so it is
  // rounded to 1.234568 and written with an exponent.
  struct Case {
    float score;
    const char* shown;
  } cases[] = {{0, "0"}, {1200, "1200"}, {9999999, "9999999"}, {12345678, "1.234568E+07"}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelUIManager::FormatEndScore(c.score), c.shown) << c.score;
}

}  // namespace
}  // namespace Korvex
