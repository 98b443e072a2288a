/*
 * Keeps the player's accessibility options in the current world and moves them to and from their
 * stored file. Load and Save pass text through SaveLoadManager, while FromText and ToText convert
 * it using the members listed in DeclareFields. Reading is tolerant of single members, but text
 * that gives no record at all is set aside.
 */
#include "game/shell/accessibility.hpp"

#include "engine/content/stored_record.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/save_format.hpp"
#include "game/shell/save_load_manager.hpp"

namespace Engine {
template <>
struct EnumInfo<Korvex::EffectLevel> {
  static constexpr EnumValue values[] = {{"Off", 0}, {"Reduced", 1}, {"Full", 2}};
};
}  // namespace Engine

namespace Korvex {
namespace {

// The check handed to SaveText: it asks only whether the text gives a record, so problems with
// single members do not fail it.
bool ReadsAsAccessibility(std::string_view text) {
  return Accessibility::FromText(text).has_value();
}

std::string FileNameWithExtension() {
  return std::string(Accessibility::FileName) + std::string(SaveLoadManager::FileExtension);
}

}  // namespace

void AccessibilitySettings::DeclareFields(Engine::Fields<AccessibilitySettings>& f) {
  using S = AccessibilitySettings;
  // Effect levels are kept as their numbers (0 off, 1 reduced, 2 full).
  ENGINE_FIELD(f, S::Flashes).AsNumber();
  ENGINE_FIELD(f, S::ScreenShake).AsNumber();
  ENGINE_FIELD(f, S::Vibration);
  ENGINE_FIELD(f, S::BulletOutline);
  ENGINE_FIELD(f, S::LargeHudText);
  ENGINE_FIELD(f, S::LeftHanded);
  // The limits come from the constants in the struct, so changing one there also changes what a
  // stored file may hold.
  ENGINE_FIELD(f, S::TouchOffset).Min(0).Max(kMaxTouchOffset);
  ENGINE_FIELD(f, S::GameSpeed).Min(kMinGameSpeed).Max(1);
}

const AccessibilitySettings& Accessibility::Current() {
  // Static because Current returns a reference, which must stay valid when there is no world to
  // hold the settings.
  static const AccessibilitySettings kDefaults;
  return Engine::World::HasCurrent() ? Engine::World::Current().Local<AccessibilitySettings>()
                                     : kDefaults;
}

void Accessibility::Set(const AccessibilitySettings& settings) {
  if (Engine::World::HasCurrent())
    Engine::World::Current().Local<AccessibilitySettings>() = settings;
}

std::string Accessibility::ToText(const AccessibilitySettings& s) {
  return Engine::StoredRecordText(s);
}

std::optional<AccessibilitySettings> Accessibility::FromText(std::string_view text,
                                                             std::vector<std::string>* problems) {
  // Collects the problems when the caller passed no list, and is then dropped.
  std::vector<std::string> own;
  return Engine::ReadStoredRecord<AccessibilitySettings>(text, FileNameWithExtension(),
                                                         problems ? *problems : own, kSaveMaxDepth);
}

void Accessibility::Load() {
  // Resetting first means that a missing or unreadable file leaves the defaults, not the values
  // set earlier.
  Set({});
  auto text = SaveLoadManager::LoadText(FileName);
  if (!text) return;
  std::vector<std::string> problems;
  if (auto read = FromText(*text, &problems)) {
    // Members that did not read keep their defaults; say which.
    for (const auto& problem : problems) Engine::Log::Warning(problem);
    Set(*read);
    return;
  }
  // Reached only when the text gave no record; the defaults set above stay in force.
  SaveLoadManager::KeepAside(FileName);
}

bool Accessibility::Save() {
  return SaveLoadManager::SaveText(FileName, ToText(Current()), ReadsAsAccessibility);
}

}  // namespace Korvex
