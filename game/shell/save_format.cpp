#include "game/shell/save_format.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_path.hpp"
#include "engine/content/json_text.hpp"
#include "engine/content/stored_record.hpp"

namespace Engine {
template <>
struct EnumInfo<Korvex::InputMethod> {
  static constexpr EnumValue values[] = {{"Controls", 0}, {"FollowTouch", 1}};
};
}  // namespace Engine

namespace Korvex {
namespace {

using Json = nlohmann::ordered_json;

// Read through the engine's one parser (nesting bounded before it parses); why a text does not
// read does not matter here: it reads as no record.
std::optional<Engine::Json> ParseObject(std::string_view text) {
  std::vector<std::string> problems;
  Engine::Json json;
  if (!Engine::ParseJsonText(text, "", problems, json, kSaveMaxDepth) || !json.is_object())
    return std::nullopt;
  return json;
}

std::string Dump(const Json& json) {
  // Replace, not throw, should a template path ever hold bytes that are not UTF-8.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const Engine::Json* Member(const Engine::Json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

std::optional<std::int64_t> WholeNumber(const Engine::Json& value, std::int64_t low,
                                        std::int64_t high) {
  if (value.is_number_unsigned()) {
    auto n = value.get<std::uint64_t>();
    if (n > std::uint64_t(high)) return std::nullopt;
    return std::int64_t(n);
  }
  if (!value.is_number_integer()) return std::nullopt;
  auto n = value.get<std::int64_t>();
  if (n < low || n > high) return std::nullopt;
  return n;
}

std::string PathMember(const Engine::Json& ship, const char* name) {
  const Engine::Json* value = Member(ship, name);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

ZarnSaveData::SavedShip ReadShip(const Engine::Json* ship, const TemplateExists& templateExists) {
  if (ship == nullptr || !ship->is_object()) return {};
  ZarnSaveData::SavedShip result{PathMember(*ship, "Vertical"), PathMember(*ship, "Horizontal")};
  // A ship is both templates or nothing: half a ship cannot play every level.
  if (!Engine::IsContentPath(result.Vertical) || !Engine::IsContentPath(result.Horizontal))
    return {};
  if (templateExists && (!templateExists(result.Vertical) || !templateExists(result.Horizontal))) {
    return {};
  }
  return result;
}

std::optional<ZarnSaveData::SavedLevel> ReadLevel(const Engine::Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  ZarnSaveData::SavedLevel level;
  if (const Engine::Json* statue = Member(entry, "Statue")) {
    auto value = WholeNumber(*statue, 0, 2);
    if (!value) return std::nullopt;
    level.Statue = ZarnSaveData::LevelStatue(*value);
  }
  if (const Engine::Json* score = Member(entry, "HighScore")) {
    auto value =
        WholeNumber(*score, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!value) return std::nullopt;
    level.HighScore = int(*value);
  }
  return level;
}

}  // namespace

std::string SaveDataToText(const ZarnSaveData& data) {
  Json json;
  // Inner lists of a string key and a value make the library build an object here, not an array.
  json["Ship"] = Json{{"Vertical", data.Ship.Vertical}, {"Horizontal", data.Ship.Horizontal}};
  Json levels = Json::array();
  for (const auto& level : data.Levels) {
    levels.push_back(Json{{"Statue", std::int32_t(level.Statue)}, {"HighScore", level.HighScore}});
  }
  json["Levels"] = std::move(levels);
  return Dump(json);
}

std::string GameSettingsToText(const ZarnGameSettings& settings) {
  return Engine::StoredRecordText(settings);
}

std::optional<ZarnSaveData> ReadSaveData(std::string_view text,
                                         const TemplateExists& templateExists) {
  auto json = ParseObject(text);
  if (!json) return std::nullopt;
  ZarnSaveData data;
  if (const Engine::Json* levels = Member(*json, "Levels")) {
    if (!levels->is_array()) return std::nullopt;
    data.Levels.reserve(levels->size());
    for (const auto& entry : *levels) {
      auto level = ReadLevel(entry);
      if (!level) return std::nullopt;
      data.Levels.push_back(*level);
    }
  }
  // The ship last: the lookup hook is only asked about files whose progress is sound.
  data.Ship = ReadShip(Member(*json, "Ship"), templateExists);
  return data;
}

std::optional<ZarnGameSettings> ReadGameSettings(std::string_view text) {
  std::vector<std::string> problems;
  return Engine::ReadStoredRecord<ZarnGameSettings>(text, "", problems, kSaveMaxDepth);
}

void ZarnGameSettings::DeclareFields(Engine::Fields<ZarnGameSettings>& f) {
  using S = ZarnGameSettings;
  // Inside what the sliders and the default give: from the mixer's silence to the default's
  // +1 dB (a hand-edited +1000 dB would make the mix far louder than any setting can).
  ENGINE_FIELD(f, S::MasterVolume).Min(kMinStoredVolume).Max(kMaxStoredVolume).Clamped();
  ENGINE_FIELD(f, S::MusicVolume).Min(kMinStoredVolume).Max(kMaxStoredVolume).Clamped();
  ENGINE_FIELD(f, S::SFXVolume).Min(kMinStoredVolume).Max(kMaxStoredVolume).Clamped();
  ENGINE_FIELD(f, S::IMethod).AsNumber();
  ENGINE_FIELD(f, S::AutoFire);
  // Files from before the hint have no such member: the hint is then still to come.
  ENGINE_FIELD(f, S::HintsSeen);
}

}  // namespace Korvex
