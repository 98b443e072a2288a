#pragma once
// Reading the audio content: effects, music tracks and mixers, checked like every content file
// (problems as "file: /json/pointer: message"), and the rule that maps a resource path to a file.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/music_track.hpp"
#include "engine/audio/synth_voice.hpp"

namespace Engine {

class ContentSource;
struct MixerDef;

/// Resource paths name content by a fixed rule: each part of the path in snake case, under
/// content/, as JSON. "Audio/Mixers/MasterMixer" is content/audio/mixers/master_mixer.json.
std::string ResourceContentPath(const std::string& resourcePath);

/// Null when the file is missing or has problems (appended to `errors`).
std::shared_ptr<const SoundDef> LoadSoundDef(ContentSource& content, const std::string& path,
                                             std::vector<std::string>& errors);
std::shared_ptr<const MusicTrack> LoadMusicTrack(ContentSource& content, const std::string& path,
                                                 std::vector<std::string>& errors);
std::shared_ptr<const MixerDef> LoadMixerDef(ContentSource& content, const std::string& path,
                                             std::vector<std::string>& errors);

/// True when the content path is an audio file (under audio/); checks it by its folder.
bool IsAudioContent(const std::string& contentPath);
void ValidateAudioFile(ContentSource& content, const std::string& contentPath,
                       std::vector<std::string>& errors);

}  // namespace Engine
