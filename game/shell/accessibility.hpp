#pragma once
// The player's accessibility options, read by the parts of the game they change:
//   flashes and screen shake (FlashScale, ShakeScale: multiply an effect's strength by it),
//   rumble and vibration on a hit (Vibration: game controllers, the phone in a browser),
//   bullets with a high-contrast outline, larger HUD text, the on-screen joystick and fire
//   button swapped for left hands, the follow-touch offset, and a slower game for practice
//   (assist mode: its scores are marked as assisted and never become high scores).
// Kept in "Accessibility Settings.json" beside the settings, one compact JSON object:
//   {"Flashes":2,"ScreenShake":2,"Vibration":true,"BulletOutline":false,"LargeHudText":false,
//    "LeftHanded":false,"TouchOffset":0,"GameSpeed":1}
// (files from before Vibration existed read with it on).
// The game manager reads the file when it is created; the accessibility screen changes and
// stores it. One set per world (a new world, and so a new session, starts from the defaults).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
template <class C>
class Fields;
}  // namespace Engine

namespace Korvex {

/// How strong an effect may be.
enum class EffectLevel : int32_t { Off = 0, Reduced = 1, Full = 2 };

struct AccessibilitySettings {
  EffectLevel Flashes = EffectLevel::Full;
  EffectLevel ScreenShake = EffectLevel::Full;
  bool Vibration = true;
  bool BulletOutline = false;
  bool LargeHudText = false;
  bool LeftHanded = false;
  /// World units the ship keeps above the finger in follow-touch mode, 0 to kMaxTouchOffset.
  float TouchOffset = 0;
  /// Game speed, kMinGameSpeed to 1; below 1 is assist mode.
  float GameSpeed = 1;

  static constexpr float kMaxTouchOffset = 3;
  static constexpr float kMinGameSpeed = 0.5f;
  /// The file's members, their ranges and order.
  static void DeclareFields(Engine::Fields<AccessibilitySettings>& f);
  bool operator==(const AccessibilitySettings&) const = default;
};

class Accessibility {
 public:
  static constexpr std::string_view FileName = "Accessibility Settings";
  /// HUD text grows by this much with LargeHudText.
  static constexpr float kLargeHudTextScale = 1.35f;

  /// The current world's settings (each world starts from the defaults; the game manager reads
  /// the player's file into them); the defaults when there is no world.
  static const AccessibilitySettings& Current();
  /// Sets the current world's settings (without a world there is nothing to set).
  static void Set(const AccessibilitySettings& settings);

  /// 1 full, 0.5 reduced, 0 off: multiply a flash's strength (alpha, or its time) by it.
  static float FlashScale() { return Scale(Current().Flashes); }
  /// The same for screen shake.
  static float ShakeScale() { return Scale(Current().ScreenShake); }
  /// The game runs slower than normal: scores are assisted.
  static bool Assisted() { return Current().GameSpeed < 1; }

  static std::string ToText(const AccessibilitySettings& settings);
  /// None when `text` is not a JSON object; a member missing, of the wrong type or out of
  /// range keeps its default (its problem added to `problems` when given).
  static std::optional<AccessibilitySettings> FromText(std::string_view text,
                                                       std::vector<std::string>* problems = {});
  /// Reads the file into Current(): the defaults when there is none; a file that does not read
  /// is kept aside as "Accessibility Settings.json.corrupt-N" (one log line).
  static void Load();
  /// Stores Current(); false when the new content is not in place.
  static bool Save();

 private:
  static float Scale(EffectLevel level) {
    return level == EffectLevel::Full ? 1.0f : level == EffectLevel::Reduced ? 0.5f : 0.0f;
  }
};

}  // namespace Korvex
