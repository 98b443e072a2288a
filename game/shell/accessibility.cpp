#include "game/shell/accessibility.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/json_text.hpp"
#include "game/shell/save_format.hpp"
#include "game/shell/save_load_manager.hpp"

namespace Korvex {
namespace {

using Json = nlohmann::ordered_json;

void ReadLevel(const Engine::Json& j, const char* key, EffectLevel& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return;
  const auto v = it->get<long long>();
  if (v >= 0 && v <= 2) out = EffectLevel(v);
}

void ReadFlag(const Engine::Json& j, const char* key, bool& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

void ReadNumber(const Engine::Json& j, const char* key, float lo, float hi, float& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return;
  const double v = it->get<double>();
  if (std::isfinite(v) && v >= lo && v <= hi) out = float(v);
}

bool ReadsAsAccessibility(std::string_view text) {
  return Accessibility::FromText(text).has_value();
}

}  // namespace

std::string Accessibility::ToText(const AccessibilitySettings& s) {
  Json j;
  j["Flashes"] = int(s.Flashes);
  j["ScreenShake"] = int(s.ScreenShake);
  j["BulletOutline"] = s.BulletOutline;
  j["LargeHudText"] = s.LargeHudText;
  j["LeftHanded"] = s.LeftHanded;
  j["TouchOffset"] = s.TouchOffset;
  j["GameSpeed"] = s.GameSpeed;
  return j.dump();
}

std::optional<AccessibilitySettings> Accessibility::FromText(std::string_view text) {
  std::vector<std::string> problems;
  Engine::Json j;
  if (!Engine::ParseJsonText(text, "", problems, j, kSaveMaxDepth) || !j.is_object())
    return std::nullopt;
  AccessibilitySettings s;
  ReadLevel(j, "Flashes", s.Flashes);
  ReadLevel(j, "ScreenShake", s.ScreenShake);
  ReadFlag(j, "BulletOutline", s.BulletOutline);
  ReadFlag(j, "LargeHudText", s.LargeHudText);
  ReadFlag(j, "LeftHanded", s.LeftHanded);
  ReadNumber(j, "TouchOffset", 0, AccessibilitySettings::kMaxTouchOffset, s.TouchOffset);
  ReadNumber(j, "GameSpeed", AccessibilitySettings::kMinGameSpeed, 1, s.GameSpeed);
  return s;
}

void Accessibility::Load() {
  _current = {};
  auto text = SaveLoadManager::LoadText(FileName);
  if (!text) return;
  if (auto read = FromText(*text)) {
    _current = *read;
    return;
  }
  SaveLoadManager::KeepAside(FileName);
}

bool Accessibility::Save() {
  return SaveLoadManager::SaveText(FileName, ToText(_current), ReadsAsAccessibility);
}

}  // namespace Korvex
