#pragma once
// Tables from an event to the clip it plays, built from designer lists where the first record
// for an event wins and each later one is reported.
#include <map>
#include <string>
#include <vector>

#include "engine/content/fields.hpp"
#include "game/audio/audio_manager.hpp"
#include "game/audio/zarn_audio_cip.hpp"

namespace Korvex {

/// The content name of an enum value ("PauseButtonPressed").
template <class E>
std::string EnumName(E value) {
  for (const Engine::EnumValue& v : Engine::EnumInfo<E>::values)
    if (v.value == int(value)) return v.name;
  return std::to_string(int(value));
}

template <class E, class Record>
std::map<E, ZarnAudioCip> BuildClipMap(const std::vector<Record>& records, E Record::*event) {
  std::map<E, ZarnAudioCip> map;
  for (const Record& r : records) {
    if (map.count(r.*event)) {
      LogDuplicateClipEvent(EnumName(r.*event));
      continue;
    }
    map.emplace(r.*event, r.ClipSettings);
  }
  return map;
}

}  // namespace Korvex
