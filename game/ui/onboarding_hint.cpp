/*
 * Shows a short text in the first level telling the player how to steer and fire. Start decides
 * whether the hint is due and, if so, listens for the level's completion; Update waits out the
 * delay, rewrites the text for the device last used and watches for the player to do both things.
 * Hide ends it for this component, after use, after the longest stay or through LevelDone, which
 * also records that the hint need not return.
 */
#include "game/ui/onboarding_hint.hpp"

#include <vector>

#include "engine/input/input_bindings.hpp"
#include "engine/scene/world.hpp"
#include "game/level/finite_level_controller.hpp"
#include "game/level/level_lookup.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/input_manager.hpp"

namespace Korvex {

namespace {

using Engine::InputAction;

// Gives the name of the key in the asked slot, counted from 0, or an empty string when the action
// has fewer keys.
std::string FirstKey(const Engine::InputBindings& b, InputAction a, size_t slot) {
  const auto& keys = b.Keys(a);
  return slot < keys.size() ? Engine::KeyName(keys[slot]) : "";
}

// "the arrow keys", "WASD", or the four keys' names: one set of steering keys per binding slot.
std::string SteerKeys(const Engine::InputBindings& b) {
  std::vector<std::string> sets;
  for (size_t slot = 0; slot < 2; ++slot) {
    // A slot counts only with all four directions bound; a half-filled second slot is left out
    // rather than named in part.
    const std::string up = FirstKey(b, InputAction::SteerUp, slot),
                      left = FirstKey(b, InputAction::SteerLeft, slot),
                      down = FirstKey(b, InputAction::SteerDown, slot),
                      right = FirstKey(b, InputAction::SteerRight, slot);
    if (up.empty() || left.empty() || down.empty() || right.empty()) continue;
    // Single-character names are joined in the order up, left, down, right, so I, J, K, L read
    // "IJKL". One longer name in the set puts spaces between all four.
    if (up == "Up" && left == "Left" && down == "Down" && right == "Right")
      sets.push_back("the arrow keys");
    else if (up.size() == 1 && left.size() == 1 && down.size() == 1 && right.size() == 1)
      sets.push_back(up + left + down + right);
    else
      sets.push_back(up + " " + left + " " + down + " " + right);
  }
  if (sets.empty()) return "the steering keys";
  // Two slots give at most two sets, so naming the first two covers everything, as in "the arrow
  // keys or WASD".
  return sets.size() == 1 ? sets[0] : sets[0] + " or " + sets[1];
}

}  // namespace

void OnboardingHint::DeclareFields(Engine::Fields<OnboardingHint>& f) {
  ENGINE_FIELD(f, OnboardingHint::Label);
  ENGINE_FIELD(f, OnboardingHint::ShowDelay).Min(0);
  ENGINE_FIELD(f, OnboardingHint::MaxStay).Min(0);
  ENGINE_FIELD(f, OnboardingHint::StayAfterUse).Min(0);
}

std::string OnboardingHint::HintText(PhoneControlsFade::InputKind kind, Engine::World& world) {
  // Without an input manager both flags are false, and the words are those for manual fire and the
  // on-screen stick.
  const bool autoFire = InputManager::IsInitialize() && InputManager::AutoFire();
  const bool followTouch = InputManager::IsInitialize() &&
                           InputManager::Instance()->Method() == InputMethod::FollowTouch;
  const Engine::InputBindings& b = world.input().Bindings();
  std::string steer, fire;
  switch (kind) {
    case PhoneControlsFade::InputKind::Keys: {
      steer = "Steer with " + SteerKeys(b);
      const std::string key = FirstKey(b, InputAction::Fire, 0);
      // No fire key leaves this empty, and the hint is then the steering line alone.
      fire = key.empty() ? "" : "Hold " + key + " to fire";
      break;
    }
    case PhoneControlsFade::InputKind::Pad: {
      steer = "Steer with the left stick";
      const auto& buttons = b.Buttons(InputAction::Fire);
      fire = buttons.empty()
                 ? ""
                 : "Hold " + std::string(Engine::PadButtonName(buttons[0])) + " to fire";
      break;
    }
    case PhoneControlsFade::InputKind::Touch:
      steer =
          followTouch ? "Touch and drag: the ship follows your finger" : "Drag the stick to steer";
      fire = followTouch ? "It fires while you touch" : "Hold the button to fire";
      break;
  }
  // Placed after the switch so that it replaces the firing line of every device, also where no
  // fire key or button is bound.
  if (autoFire) fire = "Your ship fires by itself";
  return fire.empty() ? steer : steer + "\n" + fire;
}

void OnboardingHint::Start() {
  // Switched off before the early returns, so a level that needs no hint shows no leftover label.
  if (Engine::Text* label = Label.Get()) label->enabled(false);
  if (!GameManager::IsInitialize()) return;
  GameManager* game = GameManager::Instance();
  const auto& levels = game->SaveData().Levels;
  // Saved levels count from 0 while the current level index counts from 1: both tests here mean
  // the first level.
  const bool firstDone = !levels.empty() && levels[0].Statue == GameManager::LevelStatue::Completed;
  if (game->DemoPlaying || game->GetCurrentLevelIndex() != 1 || game->GameSettings().HintsSeen ||
      firstDone)
    return;
  _active = true;
  // With another kind of controller the cast gives null; the hint still runs, but ends by time or
  // use alone.
  if (auto* finite = dynamic_cast<FiniteLevelController*>(CurrentLevelController()))
    finite->OnLevelComplete += Zarn<&OnboardingHint::LevelDone>(this);
}

void OnboardingHint::OnDestroy() {
  // The subscription points at this component, so it has to go before the component does. The cast
  // gives null when no finite controller is left to unsubscribe from.
  if (auto* finite = dynamic_cast<FiniteLevelController*>(CurrentLevelController()))
    finite->OnLevelComplete -= Zarn<&OnboardingHint::LevelDone>(this);
}

void OnboardingHint::LevelDone(ZarnEventArgs*) {
  Hide();
  if (!GameManager::IsInitialize()) return;
  GameManager* game = GameManager::Instance();
  game->GameSettings().HintsSeen = true;
  game->SaveGameSettings();
}

void OnboardingHint::Hide() {
  // Only Start sets this flag, so once hidden the hint stays away until the component starts anew.
  _active = false;
  if (Engine::Text* label = Label.Get()) label->enabled(false);
}

void OnboardingHint::Update() {
  if (!_active) return;
  _time += world().time().deltaTime;  // game time: a paused game holds the hint
  if (_time < ShowDelay) return;
  Engine::Text* label = Label.Get();
  if (!label) return;
  _shown = true;
  label->enabled(true);
  // Rebuilt each frame, so a player who switches from keys to a pad sees the words change while
  // the hint is up.
  label->text = HintText(PhoneControlsFade::LastInput(world()), world());
  if (InputManager::IsInitialize()) {
    const PlayerInput in = InputManager::Instance()->GetInput(PlayerID::Player1);
    // Both flags latch, so steering and firing may come at different moments. Input before
    // ShowDelay is not counted, because Update has returned by then.
    _steered |= in.Direction != Engine::Vector2{};
    _fired |= in.Fire;
  }
  // -1 means not yet used; the test keeps the first moment at which both were done.
  if (_steered && _fired && _usedAt < 0) _usedAt = _time;
  // All times share one clock that starts with the component: with a delay of 1 and MaxStay 14,
  // the hint is visible for about 13 seconds. If both actions are done at 5, it goes just after
  // 6.5.
  if (_time > MaxStay || (_usedAt >= 0 && _time - _usedAt > StayAfterUse)) Hide();
}

}  // namespace Korvex
