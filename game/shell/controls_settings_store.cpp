/*
 * Turns the key and button bindings into JSON text and back, and moves that text to and from disk
 * through SaveLoadManager. One table of member pointers and name functions drives both directions,
 * so keys and buttons run through the same loops in ToText and ReadTable. Reading starts from the
 * default bindings and overwrites what the text supplies. Save hands the reader itself along as
 * the check on the text.
 */
#include "game/shell/controls_settings_store.hpp"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/json_text.hpp"
#include "game/shell/save_format.hpp"
#include "game/shell/save_load_manager.hpp"

namespace Korvex {
namespace {

using Engine::InputAction;
using Engine::InputBindings;

using Json = nlohmann::ordered_json;

struct Table {
  const char* member;
  const std::vector<int>& (InputBindings::*get)(InputAction) const;
  void (InputBindings::*set)(InputAction, std::vector<int>);
  std::string (*name)(int code);
  int (*code)(std::string_view name);
};

// Builds a std::string so that the function fits the Table::name pointer.
std::string PadName(int code) { return std::string(Engine::PadButtonName(code)); }

const Table kTables[] = {
    {"Keys", &InputBindings::Keys, &InputBindings::SetKeys, Engine::KeyName, Engine::KeyFromName},
    {"Buttons", &InputBindings::Buttons, &InputBindings::SetButtons, PadName,
     Engine::PadButtonFromName},
};

// On false, `out` may already hold some of the new codes, so the caller must throw it away, as
// FromText does.
bool ReadTable(const Engine::Json& j, const Table& t, InputBindings& out) {
  auto it = j.find(t.member);
  if (it == j.end()) return true;
  if (!it->is_object()) return false;
  for (int i = 0; i < Engine::kInputActionCount; ++i) {
    const InputAction a = InputAction(i);
    auto entry = it->find(std::string(Engine::ActionName(a)));
    if (entry == it->end()) continue;
    if (!entry->is_array()) return false;
    std::vector<int> codes;
    for (const Engine::Json& name : *entry) {
      if (!name.is_string()) return false;
      const int code = t.code(name.get<std::string>());
      // A name with no code is dropped and its neighbours stay: ["W","NoSuchKey"] binds W alone.
      if (code >= 0) codes.push_back(code);
    }
    if (!codes.empty()) (out.*t.set)(a, std::move(codes));
  }
  return true;
}

bool ReadsAsControls(std::string_view text) {
  return ControlsSettingsStore::FromText(text).has_value();
}

}  // namespace

std::string ControlsSettingsStore::ToText(const InputBindings& bindings) {
  // The ordered JSON type keeps insertion order, so the members come out as Keys, Buttons,
  // PauseOnFocusLoss.
  Json j = Json::object();
  for (const Table& t : kTables) {
    Json table = Json::object();
    for (int i = 0; i < Engine::kInputActionCount; ++i) {
      const InputAction a = InputAction(i);
      Json names = Json::array();
      for (int code : (bindings.*t.get)(a)) names.push_back(t.name(code));
      table[std::string(Engine::ActionName(a))] = std::move(names);
    }
    j[t.member] = std::move(table);
  }
  j["PauseOnFocusLoss"] = bindings.FocusLossPauses;
  return j.dump();
}

std::optional<InputBindings> ControlsSettingsStore::FromText(std::string_view text) {
  std::vector<std::string> problems;
  Engine::Json j;
  if (!Engine::ParseJsonText(text, "", problems, j, kSaveMaxDepth) || !j.is_object())
    return std::nullopt;
  InputBindings b = InputBindings::Defaults();
  for (const Table& t : kTables)
    if (!ReadTable(j, t, b)) return std::nullopt;
  auto focus = j.find("PauseOnFocusLoss");
  // Unlike a malformed table, a value that is no boolean does not reject the text; the default
  // stays.
  if (focus != j.end() && focus->is_boolean()) b.FocusLossPauses = focus->get<bool>();
  return b;
}

InputBindings ControlsSettingsStore::Load() {
  auto text = SaveLoadManager::LoadText(FileName);
  if (!text) return InputBindings::Defaults();
  if (auto read = FromText(*text)) return *read;
  // Set aside before the defaults come into use, because a later Save writes under the same name.
  SaveLoadManager::KeepAside(FileName);
  return InputBindings::Defaults();
}

bool ControlsSettingsStore::Save(const InputBindings& bindings) {
  return SaveLoadManager::SaveText(FileName, ToText(bindings), ReadsAsControls);
}

}  // namespace Korvex
