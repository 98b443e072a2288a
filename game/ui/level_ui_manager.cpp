/*
 * Drives a level's interface from level events, widget callbacks and a per-frame check of the
 * pause input. Awake only queues InitializeUIManager with the level initializer; that stage
 * subscribes to the level, wires the widgets and hides the screens, and OnDestroy takes the level
 * subscriptions back. Pause and Resume switch time, music, phone controls and the pause canvas
 * together. The two end routines call Resume and then clear _allowPause, which nothing here sets
 * again, so pausing stays barred for the rest of this object's life.
 */
#include "game/ui/level_ui_manager.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/content/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/player.hpp"
#include "game/foundation/time_manager.hpp"
#include "game/level/finite_level_controller.hpp"
#include "game/level/infinite_level_controller.hpp"
#include "game/level/level_initializer.hpp"
#include "game/level/level_lookup.hpp"
#include "game/level/run_stats.hpp"
#include "game/scenery/orthographic_camera.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/input_manager.hpp"
#include "game/ui/hud_fade.hpp"
#include "game/ui/impact_feedback.hpp"
#include "game/ui/phone_controls_fade.hpp"
#include "game/ui/ui_audio.hpp"

namespace Korvex {

namespace {

// The handler is a template argument, so each use binds one member function to this manager. An
// unset button is skipped. Each call adds a handler, so wiring the same button twice would run its
// action twice per click.
template <auto Method>
void OnClick(Engine::Ref<Engine::Button>& button, LevelUIManager* self) {
  if (auto* b = button.Get()) b->onClick += Engine::Callback<>::Bind<Method>(self);
}

void SetText(Engine::Ref<Engine::Text>& label, std::string text) {
  if (auto* t = label.Get()) t->text = std::move(text);
}

void SetActive(Engine::RectTransform* rect, bool active) {
  if (rect) rect->gameObject().SetActive(active);
}

// The stored high score of this level; 0 without a game manager (never made here: one made on
// demand would complete levels that were opened on their own).
int StoredHighScore() {
  return GameManager::IsInitialize() ? GameManager::Instance()->CurrentHighScore() : 0;
}

void Select(Engine::Component* widget) {
  // An unset widget leaves the current selection as it is.
  if (widget) InputManager::SetSelectedUI(&widget->gameObject());
}

}  // namespace

void LevelUIManager::DeclareFields(Engine::Fields<LevelUIManager>& f) {
  ENGINE_FIELD(f, LevelUIManager::HUDCanvas);
  ENGINE_FIELD(f, LevelUIManager::HUDPauseButton);
  ENGINE_FIELD(f, LevelUIManager::PlayerLives);
  ENGINE_FIELD(f, LevelUIManager::PlayerScore);
  ENGINE_FIELD(f, LevelUIManager::HighScore);
  ENGINE_FIELD(f, LevelUIManager::HealthBar);
  ENGINE_FIELD(f, LevelUIManager::ShieldBar);
  ENGINE_FIELD(f, LevelUIManager::PauseGameCanvas);
  ENGINE_FIELD(f, LevelUIManager::ResumeButton);
  ENGINE_FIELD(f, LevelUIManager::PauseGameMainButton);
  ENGINE_FIELD(f, LevelUIManager::PauseGameRetryButton);
  ENGINE_FIELD(f, LevelUIManager::PauseMusicSlider);
  ENGINE_FIELD(f, LevelUIManager::PauseSoundFXSlider);
  ENGINE_FIELD(f, LevelUIManager::GameOverCanvas);
  ENGINE_FIELD(f, LevelUIManager::GameOverHighScore);
  ENGINE_FIELD(f, LevelUIManager::GameOverCurrentScore);
  ENGINE_FIELD(f, LevelUIManager::GameOverMainButton);
  ENGINE_FIELD(f, LevelUIManager::GameOverRetryButton);
  ENGINE_FIELD(f, LevelUIManager::LevelCompleteCanvas);
  ENGINE_FIELD(f, LevelUIManager::LevelCompleteHighScore);
  ENGINE_FIELD(f, LevelUIManager::LevelCompleteCurrentScore);
  ENGINE_FIELD(f, LevelUIManager::NextLevelButton);
  ENGINE_FIELD(f, LevelUIManager::LevelCompleteMainButton);
  ENGINE_FIELD(f, LevelUIManager::LevelCompleteRetryButton);
  ENGINE_FIELD(f, LevelUIManager::PhoneControlsCanvas);
  ENGINE_FIELD(f, LevelUIManager::PhoneJoyStick);
  ENGINE_FIELD(f, LevelUIManager::PhoneFireButton);
  ENGINE_FIELD(f, LevelUIManager::LevelDeclare);
  ENGINE_FIELD(f, LevelUIManager::LevelTitle);
  ENGINE_FIELD(f, LevelUIManager::ChainLabel);
  ENGINE_FIELD(f, LevelUIManager::GameOverStats);
  ENGINE_FIELD(f, LevelUIManager::LevelCompleteStats);
  ENGINE_FIELD(f, LevelUIManager::LevelDeclareDelay).Min(0);
  ENGINE_FIELD(f, LevelUIManager::LevelDeclareStay).Min(0);
}

void LevelUIManager::Awake() {
  Singleton<LevelUIManager>::Awake();
  // A duplicate must not queue the setup, or buttons and level events would be wired to two
  // managers.
  if (IsDuplicate()) return;
  LevelInitializer::Subscribe(4, VoidCallback::Bind<&LevelUIManager::InitializeUIManager>(this));
}

void LevelUIManager::Start() {
  UIAudio::HideBanner();
  // Asked for at the level's start, well ahead of the end routines that call ShowInterstitial.
  UIAudio::RequestInterstitial();
}

void LevelUIManager::Update() {
  // Checking every frame also catches a change in the reserve that raises no event. The pause keys
  // are read even before the setup stage has run.
  if (_initialized) ShowShipsInReserve();
  PauseKeys();
}

void LevelUIManager::PauseKeys() {
  if (!InputManager::IsInitialize()) return;
  // A press, not a hold, toggles: the key that opens the pause screen (Esc, P, Back, the pad's
  // Start) also closes it. Losing the focus only ever pauses.
  const bool held = InputManager::Instance()->GetPause();
  const bool pressed = held && !_pauseHeld;
  // Stored before the returns below, so a press that arrives together with a focus loss is used
  // up, and a key still held afterwards isn't taken for a new press.
  _pauseHeld = held;
  if (UIAudio::FocusLost(world())) {
    Pause();
    return;
  }
  if (!pressed) return;
  Engine::RectTransform* screen = PauseGameCanvas.Get();
  // Once an end screen has started, _allowPause is false and the press goes to Pause, which
  // returns at once; Resume therefore can't bring the phone controls back over that screen.
  if (screen && screen->gameObject().activeSelf() && _allowPause)
    Resume();
  else
    Pause();
}

void LevelUIManager::ShowShipsInReserve() {
  LevelController* level = CurrentLevelController();
  // _livesShown starts at -1, so the first count is written even when it is 0. After that the
  // label's text is rebuilt only when the number changes.
  if (!level || level->ShipsInReserve() == _livesShown) return;
  _livesShown = level->ShipsInReserve();
  SetText(PlayerLives, std::to_string(_livesShown));
}

void LevelUIManager::OnDestroy() {
  UnsubscribeLevel();
  Singleton<LevelUIManager>::OnDestroy();
}

// The counterpart of the subscriptions in InitializeUIManager: an event added there needs its
// removal here, or the level could call a manager that has been destroyed.
void LevelUIManager::UnsubscribeLevel() {
  LevelController* level = CurrentLevelController();
  if (!level) return;
  level->OnPlayerSpawn -= Zarn<&LevelUIManager::UpdateHUD>(this);
  level->OnPlayerGetExtraLife -= Zarn<&LevelUIManager::UpdatePlayerLive>(this);
  level->OnScoreChange -= Zarn<&LevelUIManager::UpdateScore>(this);
  level->OnPlayerOutOfLives -= Zarn<&LevelUIManager::GameOver>(this);
  level->OnLevelStart -= Zarn<&LevelUIManager::ShowLevelDeclareUI>(this);
  if (auto* finite = dynamic_cast<FiniteLevelController*>(level))
    finite->OnLevelComplete -= Zarn<&LevelUIManager::LevelComplete>(this);
}

void LevelUIManager::InitializeUIManager() {
  // Without a level controller only the events and the banner are left out; the buttons, sliders
  // and screens below are still set up.
  if (LevelController* level = CurrentLevelController()) {
    level->OnPlayerSpawn += Zarn<&LevelUIManager::UpdateHUD>(this);
    level->OnPlayerGetExtraLife += Zarn<&LevelUIManager::UpdatePlayerLive>(this);
    level->OnScoreChange += Zarn<&LevelUIManager::UpdateScore>(this);
    level->OnPlayerOutOfLives += Zarn<&LevelUIManager::GameOver>(this);
    if (auto* finite = dynamic_cast<FiniteLevelController*>(level))
      finite->OnLevelComplete += Zarn<&LevelUIManager::LevelComplete>(this);
    if (LevelDeclare.Get()) LevelDeclare->gameObject().SetActive(false);
    // One of two ways starts the banner. The endless level waits for OnLevelStart, since each
    // event brings its own stage number. Any other level starts the routine once, here, provided a
    // game manager exists and its level index is above 0.
    if (dynamic_cast<InfiniteLevelController*>(level) && LevelDeclare.Get())
      level->OnLevelStart += Zarn<&LevelUIManager::ShowLevelDeclareUI>(this);
    else if (LevelDeclare.Get() && GameManager::IsInitialize() &&
             GameManager::Instance()->GetCurrentLevelIndex() > 0)
      StartRoutine(LevelDeclareRoutine(GameManager::Instance()->GetCurrentLevelIndex()));
  }
  _initialized = true;
  ShowShipsInReserve();
  // Read once: UpdateScore doesn't touch this label, so it keeps the stored value while the
  // player's score climbs.
  SetText(HighScore, "High Score : " + std::to_string(StoredHighScore()));
  OnClick<&LevelUIManager::Pause>(HUDPauseButton, this);

  SetActive(PauseGameCanvas.Get(), false);
  OnClick<&LevelUIManager::Resume>(ResumeButton, this);
  OnClick<&LevelUIManager::MainMenu>(PauseGameMainButton, this);
  OnClick<&LevelUIManager::Retry>(PauseGameRetryButton, this);
  if (auto* s = PauseMusicSlider.Get())
    s->onValueChanged += Engine::Callback<float>::Bind<&LevelUIManager::UpdateMusicVolume>(this);
  if (auto* s = PauseSoundFXSlider.Get())
    s->onValueChanged += Engine::Callback<float>::Bind<&LevelUIManager::UpdateSFXVolume>(this);

  SetActive(GameOverCanvas.Get(), false);
  SetText(GameOverCurrentScore, "");
  SetText(GameOverHighScore, "");
  OnClick<&LevelUIManager::Retry>(GameOverRetryButton, this);
  OnClick<&LevelUIManager::MainMenu>(GameOverMainButton, this);

  SetActive(LevelCompleteCanvas.Get(), false);
  SetText(LevelCompleteCurrentScore, "");
  SetText(LevelCompleteHighScore, "");
  OnClick<&LevelUIManager::MainMenu>(LevelCompleteMainButton, this);
  OnClick<&LevelUIManager::Retry>(LevelCompleteRetryButton, this);
  OnClick<&LevelUIManager::NextLevel>(NextLevelButton, this);

  ApplyForcedAspect();
  // The run's figures and the feel of its hits.
  if (!gameObject().GetComponent<RunStats>()) gameObject().AddComponent<RunStats>();
  if (Engine::RectTransform* hud = HUDCanvas.Get()) {
    // A component already on the object is kept; one is added only where it is missing.
    if (!hud->gameObject().GetComponent<HUDFade>()) hud->gameObject().AddComponent<HUDFade>();
    auto* feedback = gameObject().GetComponent<ImpactFeedback>();
    if (!feedback) feedback = gameObject().AddComponent<ImpactFeedback>();
    // Replaces whatever label the component held, so this manager's field decides where the chain
    // is shown.
    feedback->ChainLabel = ChainLabel;
    feedback->Attach(hud);
  }
  if (Engine::Canvas* phone = PhoneControlsCanvas.Get()) {
    auto* fade = phone->gameObject().GetComponent<PhoneControlsFade>();
    if (!fade) fade = phone->gameObject().AddComponent<PhoneControlsFade>();
    // The casts give both controls one element type, which the braced list needs. An unset control
    // stays null through the cast and is skipped in the loop.
    for (Engine::Component* control : {static_cast<Engine::Component*>(PhoneJoyStick.Get()),
                                       static_cast<Engine::Component*>(PhoneFireButton.Get())})
      if (control) fade->Track(control->gameObject().GetComponent<Engine::RectTransform>());
  }
}

// Fits the screens to the camera's forced aspect. It needs a camera with an aspect set and a HUD
// that has a canvas; without either, no screen is adjusted, not even those that are assigned.
void LevelUIManager::ApplyForcedAspect() {
  auto* camera = world().FindObjectOfType<OrthographicCamera>();
  if (!camera || camera->Aspect == OrthographicCamera::VerticalAspect::None) return;
  Engine::RectTransform* hud = HUDCanvas.Get();
  Engine::Canvas* hudCanvas = hud ? hud->canvas() : nullptr;
  if (!hudCanvas) return;
  // Measured once, on the HUD's canvas, and applied to every screen so that they all get the same
  // margin.
  float unused = camera->GetUnusedSpace(*hudCanvas);
  for (Engine::RectTransform* r :
       {hud, PauseGameCanvas.Get(), GameOverCanvas.Get(), LevelCompleteCanvas.Get()})
    if (r) OrthographicCamera::AdujstCanvasToForceAspect(*r, unused);
  // This reference is to a Canvas, not a RectTransform like the others, so its rectangle has to be
  // looked up.
  if (auto* phone = PhoneControlsCanvas.Get())
    if (auto* r = phone->gameObject().GetComponent<Engine::RectTransform>())
      OrthographicCamera::AdujstCanvasToForceAspect(*r, unused);
}

// ---- HUD ------------------------------------------------------------------------------------

void LevelUIManager::UpdateHUD(ZarnEventArgs* args) {
  // The cast gives null for a null record as well as for one of another kind, so both end here.
  auto* spawn = dynamic_cast<PlayerSpawnArgs*>(args);
  if (!spawn) return;
  for (BarControl* bar : {HealthBar.Get(), ShieldBar.Get()}) {
    if (!bar) continue;
    // Each spawn brings a new player component, so the bars are pointed at it again; Target is set
    // first so that Initialize works with the new player.
    bar->Target = spawn->PlayerComponent;
    bar->Initialize();
  }
  UpdatePlayerLive(args);
}

// The record isn't read: the count comes from the level itself, and a call that finds it unchanged
// writes nothing.
void LevelUIManager::UpdatePlayerLive(ZarnEventArgs*) { ShowShipsInReserve(); }

void LevelUIManager::UpdateScore(ZarnEventArgs* args) {
  auto* score = dynamic_cast<PlayerScoreArgs*>(args);
  if (score) SetText(PlayerScore, "Score : " + std::to_string(score->CurrentScore));
}

void LevelUIManager::ShowLevelDeclareUI(ZarnEventArgs* args) {
  auto* start = dynamic_cast<LevelArgs*>(args);
  if (start) StartRoutine(LevelDeclareRoutine(start->LevelIndex));
}

Engine::Routine LevelUIManager::LevelDeclareRoutine(int levelIndex) {
  co_await Engine::WaitSeconds{LevelDeclareDelay};
  // The finite levels count levels; the endless level counts its stages under its own name.
  const bool stages = dynamic_cast<InfiniteLevelController*>(CurrentLevelController()) != nullptr;
  GameManager* game = GameManager::IsInitialize() ? GameManager::Instance() : nullptr;
  // This index only looks up the title, while levelIndex is the figure on the banner. In an
  // endless level with index 12, its third stage shows "Stage 3" above the name of level 12.
  const int number = game ? game->GetCurrentLevelIndex() : -1;
  if (Engine::Text* banner = LevelDeclare.Get()) {
    banner->gameObject().SetActive(true);
    banner->text = (stages ? "Stage " : "Level ") + std::to_string(levelIndex);
  }
  // Without a game manager, or with an index of 0 or below, the title is emptied, so no earlier
  // text stays under the banner.
  SetText(LevelTitle, game && number > 0 ? game->LevelName(number) : "");
  co_await Engine::WaitSeconds{LevelDeclareStay};
  // Fetched again after the wait rather than kept from before it, since the label may have gone in
  // the meantime.
  if (Engine::Text* banner = LevelDeclare.Get()) banner->gameObject().SetActive(false);
}

// ---- pause and leaving ----------------------------------------------------------------------

void LevelUIManager::Pause() {
  // Covers every caller at once: the HUD button, the keys and the focus loss.
  if (!_allowPause) return;
  if (Engine::RectTransform* canvas = PauseGameCanvas.Get()) {
    UIAudio::ShowBanner();
    canvas->gameObject().SetActive(true);
    Select(ResumeButton.Get());
  }
  // Outside the canvas check, so time and music stop even when no pause screen is assigned.
  TimeManager::Pause();
  UIAudio::PauseMusic();
  HidePhoneControls();
  RiseOnUIEvent(LevelUIEventArg(LevelUIEvents::PauseButtonPressed));
}

// Has no _allowPause check, and may run when nothing is paused: the end routines call it to clear
// any pause before their delay.
void LevelUIManager::Resume() {
  TimeManager::UnPause();
  UIAudio::UnPauseMusic();
  ShowPhoneControls();
  RiseOnUIEvent(LevelUIEventArg(LevelUIEvents::ResumeButtonPressed));
  UIAudio::HideBanner();
  SetActive(PauseGameCanvas.Get(), false);
}

void LevelUIManager::MainMenu() {
  RiseOnUIEvent(LevelUIEventArg(LevelUIEvents::MainMenuButtonPressed));
  // Asks for the instance without the check StoredHighScore makes: leaving the level needs a game
  // manager, even one made on demand.
  GameManager* game = GameManager::Instance();
  game->LoadLevel(game->MainSceneIndex);
  // The button sits on the pause screen too, so a pause may still be in force; left alone, it
  // would carry over into the scene being loaded.
  TimeManager::UnPause();
}

void LevelUIManager::Retry() {
  UIAudio::HideBanner();
  RiseOnUIEvent(LevelUIEventArg(LevelUIEvents::RetryButtonPressed));
  GameManager::Instance()->ReloadLevel();
  TimeManager::UnPause();
}

// Needs no UnPause: its button is on the level-complete screen, whose routine has already resumed
// play and barred further pausing.
void LevelUIManager::NextLevel() {
  RiseOnUIEvent(LevelUIEventArg(LevelUIEvents::NextLevelButtonPressed));
  GameManager::Instance()->ToNextLevel();
}

void LevelUIManager::UpdateMusicVolume(float value) { UIAudio::MusicVolume(value); }
void LevelUIManager::UpdateSFXVolume(float value) { UIAudio::SFXVolume(value); }

// ---- end screens ----------------------------------------------------------------------------

std::string LevelUIManager::FormatEndScore(float score) {
  char buffer[32];
  // Trailing zeros are dropped, and a value of eight or more whole digits turns to exponent form:
  // 1500 gives "1500", 1234567 gives "1234567", 12345678 gives "1.234568E+07". The longest result
  // fits the buffer with room to spare.
  std::snprintf(buffer, sizeof buffer, "%.7G", double(score));
  return buffer;
}

void LevelUIManager::GameOver(ZarnEventArgs*) {
  LevelController* level = CurrentLevelController();
  // Without a level the screen still appears, with a score of 0; LevelComplete shows nothing in
  // that case.
  float current = level ? float(level->PlayerScore()) : 0.0f;
  float high = float(StoredHighScore());
  StartRoutine(EnableGameOverUI(high, current, EndScreenDelay));
}

void LevelUIManager::LevelComplete(ZarnEventArgs*) {
  LevelController* level = CurrentLevelController();
  if (!level) return;
  // Both figures are taken at the event and handed to the routine by value, so whatever changes
  // during the 2 seconds of delay doesn't reach the screen.
  float high = float(StoredHighScore());
  StartRoutine(EnableLevelCompleteUI(high, float(level->PlayerScore()), EndScreenDelay));
}

Engine::Routine LevelUIManager::EnableGameOverUI(float highScore, float currentScore, float delay) {
  // Has to come before HidePhoneControls, because Resume shows the controls again; the other way
  // round they would stay visible through the end screen.
  Resume();
  _allowPause = false;
  HidePhoneControls();
  co_await Engine::WaitSeconds{delay};
  RiseOnUIEvent(LevelUIEventArg(LevelUIEvents::GameOverCanvasAppear));
  if (Engine::RectTransform* canvas = GameOverCanvas.Get()) {
    UIAudio::ShowInterstitial();
    canvas->gameObject().SetActive(true);
    Select(GameOverRetryButton.Get());
  }
  SetText(GameOverCurrentScore, FormatEndScore(currentScore));
  SetText(GameOverHighScore, FormatEndScore(highScore));
  // Read after the delay, unlike the scores, so it can include what the run added in those
  // seconds.
  SetText(GameOverStats, RunStats::IsInitialize() ? RunStats::Instance()->Summary() : "");
}

Engine::Routine LevelUIManager::EnableLevelCompleteUI(float highScore, float currentScore,
                                                      float delay) {
  Resume();
  _allowPause = false;
  HidePhoneControls();
  // Raised before the wait, while GameOverCanvasAppear is raised after it: a listener hears this
  // one a full delay ahead of the screen.
  RiseOnUIEvent(LevelUIEventArg(LevelUIEvents::LevelCompleteAppear));
  co_await Engine::WaitSeconds{delay};
  if (Engine::RectTransform* canvas = LevelCompleteCanvas.Get()) {
    UIAudio::ShowInterstitial();
    canvas->gameObject().SetActive(true);
    Select(NextLevelButton.Get());
  }
  SetText(LevelCompleteCurrentScore, FormatEndScore(currentScore));
  SetText(LevelCompleteHighScore, FormatEndScore(highScore));
  SetText(LevelCompleteStats, RunStats::IsInitialize() ? RunStats::Instance()->Summary() : "");
}

// ---- phone controls -------------------------------------------------------------------------

void LevelUIManager::SetActivePhoneControls(bool activePhoneCanvas, bool activeFireButton) {
  if (auto* canvas = PhoneControlsCanvas.Get()) canvas->enabled(activePhoneCanvas);
  // Only this method changes the flag. HidePhoneControls leaves it as it is, so ShowPhoneControls
  // can bring the canvas back after a pause, but never shows controls that were not asked for.
  _phoneControlsNeeded = activePhoneCanvas;
  if (auto* button = PhoneFireButton.Get())
    button->gameObject().SetActive(activePhoneCanvas && activeFireButton);
}

std::optional<float> LevelUIManager::ClearAboveControls(Engine::Vector3 at) const {
  Engine::Camera* cam = Engine::Camera::main();
  // Tests the flag, not the canvas, so controls hidden for the moment still count as obstacles.
  if (!_phoneControlsNeeded || !cam) return std::nullopt;
  const float x = cam->WorldToScreenPoint(at).x;
  std::optional<float> top;
  for (Engine::Component* control : {static_cast<Engine::Component*>(PhoneJoyStick.Get()),
                                     static_cast<Engine::Component*>(PhoneFireButton.Get())}) {
    auto* rect = control ? control->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    // A fire button switched off by SetActivePhoneControls is no obstacle.
    if (!rect || !control->gameObject().activeInHierarchy()) continue;
    const Engine::Rect r = rect->ScreenRect();
    // Only the ship's horizontal place is compared. For a control from x 100 to 300, a ship at 350
    // is in its way, as 350 is within 300 + 60, and one at 361 is not. The height of `at` plays no
    // part, so a result may lie below it.
    if (x < r.x - ShipClearance || x > r.xMax() + ShipClearance) continue;
    // With the control's top at 280 pixels, the ship's centre has to be at 280 + 60 = 340,
    // converted here to a world height.
    const float y = cam->ScreenToWorldPoint({x, r.yMax() + ShipClearance, 0}).y;
    // When both controls are in the way, the higher of the two heights clears both.
    top = top ? std::max(*top, y) : y;
  }
  return top;
}

void LevelUIManager::HidePhoneControls() {
  if (auto* canvas = PhoneControlsCanvas.Get()) canvas->enabled(false);
}

void LevelUIManager::ShowPhoneControls() {
  if (auto* canvas = PhoneControlsCanvas.Get(); canvas && _phoneControlsNeeded)
    canvas->enabled(true);
}

}  // namespace Korvex
