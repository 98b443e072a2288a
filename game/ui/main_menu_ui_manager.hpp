#pragma once
// The main menu scene's interface manager: four screens shown one at a time (the main menu, the
// level list built from the saved progress, the settings and the quit confirmation). It changes
// scenes through the game manager and applies and stores the settings.
#include <cstdint>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/ui/ui.hpp"
#include "game/foundation/singleton.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/pilot/idle_watch.hpp"
#include "game/shell/input_method.hpp"
#include "game/ui/level_select_button.hpp"

namespace Korvex {

/// What the main menu announces on MainMenuUIManager::OnUIEvent.
enum class MainUIEvents : int32_t { ButtonPressed = 0, ToggleChange = 1 };

struct MainUIEventArg : ZarnEventArgs {
  explicit MainUIEventArg(MainUIEvents uIEvent) : UIEvent(uIEvent) {}
  MainUIEvents UIEvent;
};

class MainMenuUIManager : public Singleton<MainMenuUIManager> {
 public:
  /// Required.
  Engine::Ref<Engine::RectTransform> MainMenuCanvas;
  Engine::Ref<Engine::Button> NewGameButton;
  Engine::Ref<Engine::Button> LoadGameButton;
  Engine::Ref<Engine::Button> ShipSelectButton;
  Engine::Ref<Engine::Button> SettingsButton;
  Engine::Ref<Engine::Button> QuitGameButtons;

  /// Required, with LevelButton and Content.
  Engine::Ref<Engine::RectTransform> LoadGameCanvas;
  /// The level button copied for each level: a button, a LevelSelectButton, a label in a child.
  Engine::Ref<Engine::RectTransform> LevelButton;
  Engine::Ref<Engine::Button> LoadGameBackButton;
  /// The scrolled list that receives the level buttons.
  Engine::Ref<Engine::RectTransform> Content;
  /// Vertical gap between two level buttons, in UI units.
  float SpaceBetween = 20;

  /// Required, with ControlMethodText.
  Engine::Ref<Engine::RectTransform> SettingsCanvas;
  Engine::Ref<Engine::Slider> MusicSlider;
  Engine::Ref<Engine::Slider> SoundFXSlider;
  Engine::Ref<Engine::Button> NextControlButton;
  Engine::Ref<Engine::Button> PreviousControlButton;
  Engine::Ref<Engine::Text> ControlMethodText;
  Engine::Ref<Engine::Toggle> AutoFireToggle;
  Engine::Ref<Engine::Button> SettingsBackButton;
  /// The settings screen's ways into its three sub-screens, and their back buttons (to the
  /// settings screen). Optional: a sub-screen without its canvas is not offered.
  Engine::Ref<Engine::Button> ControlsButton;
  Engine::Ref<Engine::Button> DisplayButton;
  Engine::Ref<Engine::Button> AccessibilityButton;
  Engine::Ref<Engine::RectTransform> ControlsCanvas;
  Engine::Ref<Engine::RectTransform> DisplayCanvas;
  Engine::Ref<Engine::RectTransform> AccessibilityCanvas;
  Engine::Ref<Engine::Button> ControlsBackButton;
  Engine::Ref<Engine::Button> DisplayBackButton;
  Engine::Ref<Engine::Button> AccessibilityBackButton;

  /// Required.
  Engine::Ref<Engine::RectTransform> QuitCanvas;
  Engine::Ref<Engine::Button> AcceptButton;
  Engine::Ref<Engine::Button> DeclineButton;

  /// Settings that mean nothing on a touch phone (key bindings, vertical sync, sharp pixels):
  /// hidden there (Application::OnTouchPhone); a screen that stacks its rows closes the gap.
  std::vector<Engine::Ref<Engine::GameObject>> NotOnTouchPhones;

  /// Seconds without input after which the attract demo plays a level; 0 never.
  float DemoIdleTime = 20;

  /// The first level's button once the list is built, when that level is open.
  Engine::Ref<LevelSelectButton> FirstLevelLoadButton;

  void MainMenu();
  void NewGame();
  void ShipSelect();
  void LoadGame();
  void Settings();
  void Quit();
  void AcceptQuit();
  /// The settings' sub-screens; their back buttons return to Settings().
  void Controls();
  void Display();
  void Accessibility();
  /// Steps through the input methods; no wrap-around at either end.
  void NextControlOption();
  void PreviousControlOption();
  void AutoFireChange(bool value);
  /// Decibels straight to the audio manager.
  void UpdateMasterVolume(float value);
  void UpdateMusicVolume(float value);
  void UpdateSFXVolume(float value);
  /// Writes the widgets into the settings record and has the game manager store it.
  void SaveSettings();
  /// Puts the stored settings on the widgets and applies them to the input manager.
  void LoadSettings();

  InputMethod SelectedInputMethod() const;
  /// A method not in the list changes nothing.
  void SelectedInputMethod(InputMethod method);
  /// The level buttons made from the template, in level order.
  const std::vector<Engine::Ref<LevelSelectButton>>& LevelButtons() const { return _levelButtons; }

  static void DeclareFields(Engine::Fields<MainMenuUIManager>& f);

  /// Class-wide: it outlives scenes, so subscribers remove themselves when they are destroyed.
  static inline const WorldEvent<struct MainMenuUIEventTag> OnUIEvent;
  /// Raises OnUIEvent; the record is built only when someone listens.
  static void RiseOnUIEvent(MainUIEvents uIEvent);

 protected:
  void Start() override;
  /// Counts the seconds without input for the attract demo.
  void Update() override;

 private:
  void BuildLevelList();
  void CreateLevelButton(int score, int number, bool open);
  void ShowOnly(Engine::RectTransform* screen);
  void ShowSubScreen(Engine::RectTransform* screen);

  int _availableMethodsIndex = 0;
  std::vector<InputMethod> _availableMethods{InputMethod::Controls, InputMethod::FollowTouch};
  std::vector<Engine::Ref<LevelSelectButton>> _levelButtons;
  float _idleTime = 0;
  IdleWatch _idle;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::MainUIEvents> {
  static constexpr EnumValue values[] = {{"ButtonPressed", 0}, {"ToggleChange", 1}};
};
