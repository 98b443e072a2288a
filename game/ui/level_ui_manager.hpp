#pragma once
// The level scene's interface manager: the HUD (lives, score, high score, bars, pause button),
// the pause screen with its volume sliders, the game-over and level-complete screens, the
// level banner and the phone controls the input manager reads.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/content/fields.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "game/foundation/singleton.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/shell/hold_button.hpp"
#include "game/shell/joy_stick.hpp"
#include "game/ui/bar_control.hpp"

namespace Korvex {

/// What the level's interface announces on LevelUIManager::OnUIEvent. Values are stored in content.
enum class LevelUIEvents : int32_t {
  PauseButtonPressed = 0,
  /// Also raised when an end screen starts: both end routines resume play first.
  ResumeButtonPressed = 1,
  MainMenuButtonPressed = 2,
  RetryButtonPressed = 3,
  NextLevelButtonPressed = 4,
  GameOverCanvasAppear = 5,
  LevelCompleteAppear = 6,
};

struct LevelUIEventArg : ZarnEventArgs {
  explicit LevelUIEventArg(LevelUIEvents uIEvent) : UIEvent(uIEvent) {}
  LevelUIEvents UIEvent;
};

class LevelUIManager : public Singleton<LevelUIManager> {
 public:
  Engine::Ref<Engine::RectTransform> HUDCanvas;
  /// Pressing it calls Pause (wired here: content has no string bindings).
  Engine::Ref<Engine::Button> HUDPauseButton;
  Engine::Ref<Engine::Text> PlayerLives;
  Engine::Ref<Engine::Text> PlayerScore;
  Engine::Ref<Engine::Text> HighScore;
  Engine::Ref<BarControl> HealthBar;
  Engine::Ref<BarControl> ShieldBar;

  /// Required: Resume always hides it.
  Engine::Ref<Engine::RectTransform> PauseGameCanvas;
  Engine::Ref<Engine::Button> ResumeButton;
  Engine::Ref<Engine::Button> PauseGameMainButton;
  Engine::Ref<Engine::Button> PauseGameRetryButton;
  Engine::Ref<Engine::Slider> PauseMusicSlider;
  Engine::Ref<Engine::Slider> PauseSoundFXSlider;

  Engine::Ref<Engine::RectTransform> GameOverCanvas;
  Engine::Ref<Engine::Text> GameOverHighScore;
  Engine::Ref<Engine::Text> GameOverCurrentScore;
  Engine::Ref<Engine::Button> GameOverMainButton;
  Engine::Ref<Engine::Button> GameOverRetryButton;

  Engine::Ref<Engine::RectTransform> LevelCompleteCanvas;
  /// Required, with LevelCompleteCurrentScore.
  Engine::Ref<Engine::Text> LevelCompleteHighScore;
  Engine::Ref<Engine::Text> LevelCompleteCurrentScore;
  Engine::Ref<Engine::Button> NextLevelButton;
  Engine::Ref<Engine::Button> LevelCompleteMainButton;
  Engine::Ref<Engine::Button> LevelCompleteRetryButton;

  Engine::Ref<Engine::Canvas> PhoneControlsCanvas;
  Engine::Ref<JoyStick> PhoneJoyStick;
  Engine::Ref<HoldButton> PhoneFireButton;

  /// The banner each level opens with: "Level N" (the endless level: "Stage N" at each of its
  /// stages), with the level's name in LevelTitle below it.
  Engine::Ref<Engine::Text> LevelDeclare;
  Engine::Ref<Engine::Text> LevelTitle;
  /// The HUD's kill chain, and the end screens' run figures (kills, damage, time, best chain).
  Engine::Ref<Engine::Text> ChainLabel;
  Engine::Ref<Engine::Text> GameOverStats;
  Engine::Ref<Engine::Text> LevelCompleteStats;
  /// Seconds before the banner appears, and how long it stays.
  float LevelDeclareDelay = 0.5f;
  float LevelDeclareStay = 2.0f;

  /// Screen pixels from a ship's centre to its rim, as far as the controls are concerned.
  static constexpr float ShipClearance = 60.0f;
  /// How long play runs on after the end of a level before its end screen appears.
  static constexpr float EndScreenDelay = 2.0f;

  /// Start-up stage 4: subscribes to the level, wires the buttons and hides the screens.
  void InitializeUIManager();

  void Pause();
  void Resume();
  void MainMenu();
  void Retry();
  void NextLevel();
  /// Slider handlers: decibels straight to the audio manager; nothing is stored.
  void UpdateMusicVolume(float value);
  void UpdateSFXVolume(float value);

  /// Shows the phone-controls canvas when `activePhoneCanvas`, and the fire button only when
  /// both flags are true.
  void SetActivePhoneControls(bool activePhoneCanvas, bool activeFireButton);
  void HidePhoneControls();
  void ShowPhoneControls();
  /// The lowest world height at which a ship spawning at `at` stands clear above any on-screen
  /// control it would lie under; none when no control is in its way.
  std::optional<float> ClearAboveControls(Engine::Vector3 at) const;
  JoyStick* GetJoyStick() const { return PhoneJoyStick.Get(); }
  HoldButton* GetFireButton() const { return PhoneFireButton.Get(); }

  // Level-event handlers; records of another kind are ignored.
  void UpdateHUD(ZarnEventArgs* args);
  void UpdatePlayerLive(ZarnEventArgs* args);
  void UpdateScore(ZarnEventArgs* args);
  void GameOver(ZarnEventArgs* args);
  void LevelComplete(ZarnEventArgs* args);
  void ShowLevelDeclareUI(ZarnEventArgs* args);

  Engine::Routine LevelDeclareRoutine(int levelIndex);
  Engine::Routine EnableGameOverUI(float highScore, float currentScore, float delay);
  Engine::Routine EnableLevelCompleteUI(float highScore, float currentScore, float delay);

  /// False once an end screen has started: the pause key and the focus loss do nothing then.
  bool AllowPause() const { return _allowPause; }
  /// An end-screen score: at most seven significant digits, plain digits for whole scores.
  static std::string FormatEndScore(float score);

  static void DeclareFields(Engine::Fields<LevelUIManager>& f);

  /// One list for every level interface: it outlives scenes, so subscribers remove themselves
  /// when they are destroyed.
  static inline const WorldEvent<struct LevelUIEventTag> OnUIEvent;
  /// Raises OnUIEvent; nothing happens without subscribers.
  static void RiseOnUIEvent(LevelUIEventArg args) { OnUIEvent(&args); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UnsubscribeLevel();
  void ApplyForcedAspect();

  void ShowShipsInReserve();
  void PauseKeys();

  bool _allowPause = true;
  bool _phoneControlsNeeded = false;
  bool _initialized = false;
  bool _pauseHeld = false;
  int _livesShown = -1;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::LevelUIEvents> {
  static constexpr EnumValue values[] = {
      {"PauseButtonPressed", 0},  {"ResumeButtonPressed", 1},    {"MainMenuButtonPressed", 2},
      {"RetryButtonPressed", 3},  {"NextLevelButtonPressed", 4}, {"GameOverCanvasAppear", 5},
      {"LevelCompleteAppear", 6},
  };
};
