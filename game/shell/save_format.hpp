#pragma once
// The text of the two saved files: one compact JSON object each, members in field order,
// enumerations as numbers. Reading never throws; a text that is not a record reads as none.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/shell/zarn_game_settings.hpp"
#include "game/shell/zarn_save_data.hpp"

namespace Korvex {

/// Whether a template content path ("templates/ships/arrow") still names a template.
using TemplateExists = std::function<bool(const std::string& contentPath)>;

/// Deepest nesting of arrays and objects a saved text may have; deeper texts are refused
/// before parsing.
inline constexpr int kSaveMaxDepth = 32;

/// Stored volumes (decibels) read back inside these: a volume outside is clamped.
inline constexpr float kMinStoredVolume = -80, kMaxStoredVolume = 1;

std::string SaveDataToText(const ZarnSaveData& data);
std::string GameSettingsToText(const ZarnGameSettings& settings);

/// None when `text` is not JSON, is nested too deeply, or its `Levels` are malformed (not a list,
/// an entry that is not an object, a state outside the enumeration, a score that is not a 32-bit
/// whole number). Missing members keep their defaults. A ship whose paths are malformed, or that
/// `templateExists` (when given) does not know, reads as no ship; the progress is kept.
std::optional<ZarnSaveData> ReadSaveData(std::string_view text,
                                         const TemplateExists& templateExists = {});

/// None when `text` is not a JSON object (or is nested too deeply). A member that is missing,
/// of the wrong type or out of range keeps its default; the others are kept.
std::optional<ZarnGameSettings> ReadGameSettings(std::string_view text);

}  // namespace Korvex
