#pragma once
// The mixer asset: named groups in a tree (a group's level scales its children) and exposed
// parameters, each the level of one group in decibels. Sources routed to a group are heard at
// the product of the gains from that group up to the root; gain = 10^(dB/20), and -80 dB or
// less is silence. Whenever a level changes the mixer hands every group's heard gain to the
// world's audio backend, which applies it to what plays.
//
// Content (content/audio/mixers/NAME.json, loaded by resource path, see audio_assets.hpp):
//   {"Groups": [{"Name": "Master"}, {"Name": "Music", "Parent": "Master"}, ...],
//    "Parameters": [{"Name": "MusicVol", "Group": "Music"}, ...]}
#include <memory>
#include <string>
#include <vector>

#include "engine/content/fields.hpp"

namespace Engine {

struct MixerGroupDef {
  std::string Name;
  /// "" for the root; a parent is listed before its children.
  std::string Parent;
  /// Starting level, dB.
  float Volume = 0;
  static void DeclareFields(Fields<MixerGroupDef>& f) {
    ENGINE_FIELD(f, MixerGroupDef::Name);
    ENGINE_FIELD(f, MixerGroupDef::Parent);
    ENGINE_FIELD(f, MixerGroupDef::Volume).Min(-80).Max(20);
  }
};

struct MixerParameterDef {
  std::string Name;
  std::string Group;
  static void DeclareFields(Fields<MixerParameterDef>& f) {
    ENGINE_FIELD(f, MixerParameterDef::Name);
    ENGINE_FIELD(f, MixerParameterDef::Group);
  }
};

struct MixerDef {
  std::vector<MixerGroupDef> Groups;
  std::vector<MixerParameterDef> Parameters;
  static void DeclareFields(Fields<MixerDef>& f) {
    ENGINE_FIELD(f, MixerDef::Groups);
    ENGINE_FIELD(f, MixerDef::Parameters);
  }
};

/// Names, parents and parameters consistent (reported through ctx below `ptr`).
void CheckMixerDef(const MixerDef& def, LoadContext& ctx, const std::string& ptr);

/// Linear gain of a level in decibels; 0 at -80 dB and below.
float DecibelsToGain(float decibels);

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& name() const { return _name; }
  /// "Master/Music": the names from the root down.
  const std::string& path() const { return _path; }
  AudioMixer& audioMixer() const { return *_mixer; }

 private:
  friend class AudioMixer;
  AudioMixer* _mixer = nullptr;
  std::string _name, _path;
  int _parent = -1;
  float _decibels = 0;
};

class AudioMixer {
 public:
  /// Loads the mixer at a resource path ("Audio/Mixers/MasterMixer") from the current content
  /// library; null when it is missing (nothing logged) or broken (every problem logged).
  static std::shared_ptr<AudioMixer> Load(const std::string& resourcePath);

  /// A checked definition; gains go to the current world's audio backend, when there is one.
  explicit AudioMixer(const MixerDef& def);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// Groups whose path starts with `subPath`; "" matches every group.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(
      const std::string& subPath) const;
  /// Sets an exposed parameter (decibels); false when the mixer exposes no such name.
  bool SetFloat(const std::string& name, float value);
  bool GetFloat(const std::string& name, float& value) const;
  /// What a source routed to `group` is heard at, as a linear gain.
  float HeardGain(const AudioMixerGroup& group) const;

 private:
  void Report() const;
  std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
  std::vector<std::pair<std::string, int>> _parameters;  // name, group index
};

}  // namespace Engine
