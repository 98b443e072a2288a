/*
 * Runs the main menu scene: Start binds the widgets to the methods below, builds the level list
 * from the saved progress and opens the main screen. From then on each click lands in a method
 * that announces the press, switches screens through ShowOnly, and moves the selection for
 * keyboard or pad use. Settings travel both ways: LoadSettings copies the game manager's record to
 * the widgets and the input manager, and SaveSettings copies the widgets back and has the record
 * stored. Update separately counts idle time and starts the attract demo. Widget references are
 * tested before use, so a scene may leave some unset.
 */
#include "game/ui/main_menu_ui_manager.hpp"

#include <string>

#include "engine/library/library.hpp"
#include "game/pilot/attract_demo.hpp"
#include "game/shell/application.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/input_manager.hpp"
#include "game/ui/ui_audio.hpp"

namespace Korvex {

namespace {

// The handler is a template argument, so each use binds one member function to the button. An
// unset button is skipped. Handlers add up rather than replace each other, which is how the
// settings back button gets two.
template <auto Method>
void OnClick(Engine::Ref<Engine::Button>& button, MainMenuUIManager* self) {
  if (auto* b = button.Get()) b->onClick += Engine::Callback<>::Bind<Method>(self);
}

// A null widget leaves the current selection as it was; clearing it takes a direct
// SetSelectedUI(nullptr), as in ShowSubScreen.
void Select(Engine::Component* widget) {
  if (widget) InputManager::SetSelectedUI(&widget->gameObject());
}

// Every value other than Controls reads "Follow finger", so a further input method needs its own
// case here.
const char* MethodName(InputMethod method) {
  return method == InputMethod::Controls ? "Joystick" : "Follow finger";
}

// "Level 2: Glacier Belt"; the endless level and unnamed levels by their one name.
std::string LevelListTitle(const GameManager& game, int number) {
  // The comparison with the plain title keeps a level whose name is just "Level 3" from being
  // listed as "Level 3: Level 3".
  const std::string plain = "Level " + std::to_string(number), name = game.LevelName(number);
  return game.IsEndlessLevel(number) || name == plain ? name : plain + ": " + name;
}

}  // namespace

void MainMenuUIManager::DeclareFields(Engine::Fields<MainMenuUIManager>& f) {
  ENGINE_FIELD(f, MainMenuUIManager::MainMenuCanvas);
  ENGINE_FIELD(f, MainMenuUIManager::NewGameButton);
  ENGINE_FIELD(f, MainMenuUIManager::LoadGameButton);
  ENGINE_FIELD(f, MainMenuUIManager::ShipSelectButton);
  ENGINE_FIELD(f, MainMenuUIManager::SettingsButton);
  ENGINE_FIELD(f, MainMenuUIManager::QuitGameButtons);
  ENGINE_FIELD(f, MainMenuUIManager::LoadGameCanvas);
  ENGINE_FIELD(f, MainMenuUIManager::LevelButton);
  ENGINE_FIELD(f, MainMenuUIManager::LoadGameBackButton);
  ENGINE_FIELD(f, MainMenuUIManager::Content);
  ENGINE_FIELD(f, MainMenuUIManager::SpaceBetween).Min(0);
  ENGINE_FIELD(f, MainMenuUIManager::SettingsCanvas);
  ENGINE_FIELD(f, MainMenuUIManager::MusicSlider);
  ENGINE_FIELD(f, MainMenuUIManager::SoundFXSlider);
  ENGINE_FIELD(f, MainMenuUIManager::NextControlButton);
  ENGINE_FIELD(f, MainMenuUIManager::PreviousControlButton);
  ENGINE_FIELD(f, MainMenuUIManager::ControlMethodText);
  ENGINE_FIELD(f, MainMenuUIManager::AutoFireToggle);
  ENGINE_FIELD(f, MainMenuUIManager::SettingsBackButton);
  ENGINE_FIELD(f, MainMenuUIManager::ControlsButton);
  ENGINE_FIELD(f, MainMenuUIManager::DisplayButton);
  ENGINE_FIELD(f, MainMenuUIManager::AccessibilityButton);
  ENGINE_FIELD(f, MainMenuUIManager::ControlsCanvas);
  ENGINE_FIELD(f, MainMenuUIManager::DisplayCanvas);
  ENGINE_FIELD(f, MainMenuUIManager::AccessibilityCanvas);
  ENGINE_FIELD(f, MainMenuUIManager::ControlsBackButton);
  ENGINE_FIELD(f, MainMenuUIManager::DisplayBackButton);
  ENGINE_FIELD(f, MainMenuUIManager::AccessibilityBackButton);
  ENGINE_FIELD(f, MainMenuUIManager::QuitCanvas);
  ENGINE_FIELD(f, MainMenuUIManager::AcceptButton);
  ENGINE_FIELD(f, MainMenuUIManager::DeclineButton);
  ENGINE_FIELD(f, MainMenuUIManager::NotOnTouchPhones);
  ENGINE_FIELD(f, MainMenuUIManager::DemoIdleTime).Min(0);
}

void MainMenuUIManager::RiseOnUIEvent(MainUIEvents uIEvent) {
  // Static, so it can announce without an instance. The record lives on the stack for the length
  // of the call: a listener must copy what it needs and not keep the pointer.
  if (OnUIEvent.Empty()) return;
  MainUIEventArg args(uIEvent);
  OnUIEvent(&args);
}

void MainMenuUIManager::Start() {
  OnClick<&MainMenuUIManager::NewGame>(NewGameButton, this);
  OnClick<&MainMenuUIManager::ShipSelect>(ShipSelectButton, this);
  OnClick<&MainMenuUIManager::LoadGame>(LoadGameButton, this);
  OnClick<&MainMenuUIManager::Settings>(SettingsButton, this);
  OnClick<&MainMenuUIManager::Quit>(QuitGameButtons, this);
  // A page has nowhere to quit to: its quit would only freeze the game.
  if (auto* quit = QuitGameButtons.Get(); quit && !Application::QuitPossible(world()))
    quit->gameObject().SetActive(false);
  if (Application::OnTouchPhone(world()))
    for (auto& shown : NotOnTouchPhones)
      if (Engine::GameObject* o = shown.Get()) o->SetActive(false);

  // Has to run before the level screen can be opened, because it fills FirstLevelLoadButton, which
  // LoadGame selects.
  BuildLevelList();
  OnClick<&MainMenuUIManager::MainMenu>(LoadGameBackButton, this);

  // Back first, then store: the two run in this order.
  OnClick<&MainMenuUIManager::MainMenu>(SettingsBackButton, this);
  // MainMenu switches canvases without touching the settings widgets, so the store that follows
  // still reads the values the player left on them.
  OnClick<&MainMenuUIManager::SaveSettings>(SettingsBackButton, this);
  OnClick<&MainMenuUIManager::NextControlOption>(NextControlButton, this);
  OnClick<&MainMenuUIManager::PreviousControlOption>(PreviousControlButton, this);
  // The toggle and the sliders act as soon as they change; the settings record takes their values
  // later, in SaveSettings.
  if (auto* t = AutoFireToggle.Get())
    t->onValueChanged += Engine::Callback<bool>::Bind<&MainMenuUIManager::AutoFireChange>(this);
  if (auto* s = MusicSlider.Get())
    s->onValueChanged += Engine::Callback<float>::Bind<&MainMenuUIManager::UpdateMusicVolume>(this);
  if (auto* s = SoundFXSlider.Get())
    s->onValueChanged += Engine::Callback<float>::Bind<&MainMenuUIManager::UpdateSFXVolume>(this);

  OnClick<&MainMenuUIManager::Controls>(ControlsButton, this);
  OnClick<&MainMenuUIManager::Display>(DisplayButton, this);
  OnClick<&MainMenuUIManager::Accessibility>(AccessibilityButton, this);
  OnClick<&MainMenuUIManager::Settings>(ControlsBackButton, this);
  OnClick<&MainMenuUIManager::Settings>(DisplayBackButton, this);
  OnClick<&MainMenuUIManager::Settings>(AccessibilityBackButton, this);

  OnClick<&MainMenuUIManager::AcceptQuit>(AcceptButton, this);
  OnClick<&MainMenuUIManager::MainMenu>(DeclineButton, this);

  // Brings the seven canvases to a known state whatever the scene was saved with. It also raises
  // ButtonPressed, so listeners hear one event at scene start without a click.
  MainMenu();
}

void MainMenuUIManager::Update() {
  if (DemoIdleTime <= 0) return;
  // Input seen by the watch restarts the count, so only an unbroken quiet stretch of DemoIdleTime
  // seconds leads to the demo.
  if (_idle.Look(world().input())) {
    _idleTime = 0;
    return;
  }
  // Unscaled time keeps the count in real seconds, whatever the game's time scale is.
  _idleTime += world().time().unscaledDeltaTime;
  if (_idleTime < DemoIdleTime) return;
  // Cleared before the demo begins, so that another one needs the full wait again.
  _idleTime = 0;
  AttractDemo::Instance()->Begin();
}

// ---- level list -----------------------------------------------------------------------------

void MainMenuUIManager::BuildLevelList() {
  // Called once, from Start: the anchor is lowered relative to its present value and the buttons
  // are appended, so a second call would stretch the list again and double its entries.
  GameManager* game = GameManager::Instance();
  // Lengthens the list downward by 0.15 of anchor height for each level after the first: 5 levels
  // lower the bottom anchor by 4 * 0.15 = 0.6, one level leaves it alone.
  if (Engine::RectTransform* content = Content.Get())
    content->anchorMin.y -= float(game->LevelsNumber - 1) * 0.15f;
  // The ship select screen reads this flag on Accept: when set, it goes on to the first level
  // instead of returning to the main scene. Setting it here covers a player who enters through
  // ShipSelect, which does not set it.
  if (!game->PlayerSelectedV()) game->NewGame = true;
  const auto& levels = game->SaveData().Levels;
  // Bounded by both the level count and the saved records: 6 levels with 4 records give 4 buttons.
  // Records count from 0, level numbers from 1.
  for (int i = 0; i < game->LevelsNumber && i < int(levels.size()); ++i)
    CreateLevelButton(levels[size_t(i)].HighScore, i + 1,
                      levels[size_t(i)].Statue != GameManager::LevelStatue::NotAvailable);
  // The template is hidden after the copying, since CreateLevelButton does not switch its copies
  // on itself.
  if (Engine::RectTransform* t = LevelButton.Get()) t->gameObject().SetActive(false);
}

// Copies the template, moves the copy down to its row, fills it in and hands it to the list. Parts
// missing from the template are skipped one by one; without a template no button is made.
void MainMenuUIManager::CreateLevelButton(int score, int number, bool open) {
  Engine::RectTransform* original = LevelButton.Get();
  if (!original) return;
  Engine::GameObject* copy =
      Engine::InstantiateCopy(original->gameObject(), original->transform().parent());
  if (!copy) return;
  auto* rect = copy->GetComponent<Engine::RectTransform>();
  if (rect) {
    // Rows are one button height plus the gap apart. With a gap of 20 and a height of 100, level 3
    // moves down (20 + 100) * 2 = 240 and level 1 stays on the template's place.
    const float down = (SpaceBetween + original->rect().height) * float(number - 1);
    // Both corners are read before either is written, then lowered by the same amount, so the
    // button moves without changing size.
    Engine::Vector2 lo = rect->offsetMin(), hi = rect->offsetMax();
    rect->offsetMin({lo.x, lo.y - down});
    rect->offsetMax({hi.x, hi.y - down});
  }
  copy->name = "Level " + std::to_string(number);
  auto* select = copy->GetComponent<LevelSelectButton>();
  if (select) select->LevelIndex = number;
  // A level that is not available still gets its row and best score, but cannot be pressed.
  if (auto* button = copy->GetComponent<Engine::Button>()) button->interactable = open;
  if (auto* label = copy->GetComponentInChildren<Engine::Text>(true))
    label->text =
        LevelListTitle(*GameManager::Instance(), number) + "\nBest " + std::to_string(score);
  if (Engine::RectTransform* content = Content.Get())
    copy->transform().SetParent(&content->transform(), false);
  // A copy without a LevelSelectButton still appears on screen but is left out of LevelButtons(),
  // so positions in that list match level numbers only while the template carries one.
  if (select) {
    _levelButtons.emplace_back(select);
    // Stays unset while level 1 is closed; LoadGame then leaves the selection unchanged.
    if (number == 1 && open) FirstLevelLoadButton = select;
  }
}

// ---- screens --------------------------------------------------------------------------------

void MainMenuUIManager::ShowOnly(Engine::RectTransform* screen) {
  // A null screen matches none of the canvases and hides them all. A new screen's canvas has to
  // join this list, or it is neither shown nor hidden here.
  for (Engine::RectTransform* r :
       {MainMenuCanvas.Get(), LoadGameCanvas.Get(), SettingsCanvas.Get(), QuitCanvas.Get(),
        ControlsCanvas.Get(), DisplayCanvas.Get(), AccessibilityCanvas.Get()})
    if (r) r->gameObject().SetActive(r == screen);
}

void MainMenuUIManager::ShowSubScreen(Engine::RectTransform* screen) {
  // Leaves before the event and before ShowOnly, which would blank the whole menu if given null.
  if (!screen) return;
  RiseOnUIEvent(MainUIEvents::ButtonPressed);
  ShowOnly(screen);
  // Nothing selected: the first arrow picks the screen's top-left widget (its rows may not be
  // built before the screen's first frame).
  InputManager::SetSelectedUI(nullptr);
}

void MainMenuUIManager::Controls() { ShowSubScreen(ControlsCanvas.Get()); }
void MainMenuUIManager::Display() { ShowSubScreen(DisplayCanvas.Get()); }
void MainMenuUIManager::Accessibility() { ShowSubScreen(AccessibilityCanvas.Get()); }

void MainMenuUIManager::MainMenu() {
  RiseOnUIEvent(MainUIEvents::ButtonPressed);
  ShowOnly(MainMenuCanvas.Get());
  Select(NewGameButton.Get());
}

void MainMenuUIManager::LoadGame() {
  RiseOnUIEvent(MainUIEvents::ButtonPressed);
  // Besides filling the widgets, this applies the stored input method and auto-fire to the input
  // manager before a level is picked.
  LoadSettings();
  ShowOnly(LoadGameCanvas.Get());
  Select(FirstLevelLoadButton.Get());
}

void MainMenuUIManager::Settings() {
  RiseOnUIEvent(MainUIEvents::ButtonPressed);
  ShowOnly(SettingsCanvas.Get());
  Select(MusicSlider.Get());
  LoadSettings();
}

void MainMenuUIManager::Quit() {
  RiseOnUIEvent(MainUIEvents::ButtonPressed);
  ShowOnly(QuitCanvas.Get());
  Select(AcceptButton.Get());
}

void MainMenuUIManager::AcceptQuit() { Application::Quit(); }

void MainMenuUIManager::NewGame() {
  RiseOnUIEvent(MainUIEvents::ButtonPressed);
  GameManager* game = GameManager::Instance();
  // Set before the scene change because the ship select screen reads it on Accept. ShipSelect
  // leaves the flag as it stands.
  game->NewGame = true;
  game->ToShipSelectScene();
}

void MainMenuUIManager::ShipSelect() {
  RiseOnUIEvent(MainUIEvents::ButtonPressed);
  GameManager::Instance()->ToShipSelectScene();
}

// ---- settings -------------------------------------------------------------------------------

InputMethod MainMenuUIManager::SelectedInputMethod() const {
  // The index needs no check: it starts at 0 in a list of two, and the setter below moves it only
  // to a position it has found.
  return _availableMethods[size_t(_availableMethodsIndex)];
}

void MainMenuUIManager::SelectedInputMethod(InputMethod method) {
  for (size_t i = 0; i < _availableMethods.size(); ++i) {
    if (_availableMethods[i] != method) continue;
    _availableMethodsIndex = int(i);
    if (auto* t = ControlMethodText.Get()) t->text = MethodName(method);
    return;
  }
}

void MainMenuUIManager::NextControlOption() {
  RiseOnUIEvent(MainUIEvents::ButtonPressed);
  // Steps the enum's value, not the list position. A value outside the list is refused by the
  // setter, which is what stops the stepping at the ends; two methods must therefore have
  // neighbouring values to be reachable from each other.
  SelectedInputMethod(InputMethod(int(SelectedInputMethod()) + 1));
  // Asks for the selection again, since the step may have been refused. The choice applies at once
  // but is stored only by SaveSettings.
  InputManager::SetInputMethod(SelectedInputMethod());
}

void MainMenuUIManager::PreviousControlOption() {
  RiseOnUIEvent(MainUIEvents::ButtonPressed);
  SelectedInputMethod(InputMethod(int(SelectedInputMethod()) - 1));
  InputManager::SetInputMethod(SelectedInputMethod());
}

void MainMenuUIManager::AutoFireChange(bool value) {
  RiseOnUIEvent(MainUIEvents::ToggleChange);
  InputManager::AutoFire(value);
}

void MainMenuUIManager::UpdateMasterVolume(float value) { UIAudio::MasterVolume(value); }
void MainMenuUIManager::UpdateMusicVolume(float value) { UIAudio::MusicVolume(value); }
void MainMenuUIManager::UpdateSFXVolume(float value) { UIAudio::SFXVolume(value); }

void MainMenuUIManager::SaveSettings() {
  GameManager* game = GameManager::Instance();
  // A reference to the game manager's own record, so the writes below change it in place. A
  // missing widget leaves its old value there.
  ZarnGameSettings& settings = game->GameSettings();
  if (auto* s = MusicSlider.Get()) settings.MusicVolume = s->value();
  if (auto* s = SoundFXSlider.Get()) settings.SFXVolume = s->value();
  if (auto* t = AutoFireToggle.Get()) settings.AutoFire = t->isOn();
  settings.IMethod = SelectedInputMethod();
  game->SaveGameSettings();
}

void MainMenuUIManager::LoadSettings() {
  const ZarnGameSettings& settings = GameManager::Instance()->GameSettings();
  if (auto* s = MusicSlider.Get()) s->value(settings.MusicVolume);
  if (auto* s = SoundFXSlider.Get()) s->value(settings.SFXVolume);
  if (auto* t = AutoFireToggle.Get()) t->isOn(settings.AutoFire);
  SelectedInputMethod(settings.IMethod);
  // Passes on the selection rather than the stored value: a stored method that is not in the list
  // leaves the earlier selection, and label and input manager stay in step.
  InputManager::SetInputMethod(SelectedInputMethod());
  InputManager::AutoFire(settings.AutoFire);
}

}  // namespace Korvex
