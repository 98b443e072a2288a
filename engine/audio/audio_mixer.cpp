/*
 * Checks a mixer definition, builds its groups and parameters, and keeps the audio backend
 * informed of their gains. Groups live in a flat list in which a parent comes before its children,
 * so parents and parameters are plain indexes into it. Loading checks a definition before
 * constructing from it; the constructor and SetFloat both end by reporting every group's gain.
 */
#include "engine/audio/audio_mixer.hpp"

#include <cmath>
#include <map>

#include "engine/audio/audio_assets.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/backends.hpp"
#include "engine/scene/world.hpp"

namespace Engine {

// At -20 dB the gain is 10^(-1) = 0.1. The cut at -80 gives exact silence where the formula would
// still leave 0.0001.
float DecibelsToGain(float decibels) {
  if (decibels <= -80.0f) return 0.0f;
  return float(std::pow(10.0, double(decibels) / 20.0));
}

void CheckMixerDef(const MixerDef& def, LoadContext& ctx, const std::string& ptr) {
  std::map<std::string, int> seen, parameters;
  for (size_t i = 0; i < def.Groups.size(); ++i) {
    const MixerGroupDef& g = def.Groups[i];
    std::string gp = JsonPointer(JsonPointer(ptr, "Groups"), i);
    if (g.Name.empty()) ctx.Error(JsonPointer(gp, "Name"), "a group needs a name");
    // Tested before the group's own name enters `seen`, so a group cannot be its own parent, and
    // parent links cannot form a loop.
    if (!g.Parent.empty() && !seen.count(g.Parent))
      ctx.Error(JsonPointer(gp, "Parent"), "no group \"" + g.Parent + "\" listed before this one");
    if (!seen.emplace(g.Name, int(i)).second)
      ctx.Error(JsonPointer(gp, "Name"), "group \"" + g.Name + "\" is named twice");
  }
  for (size_t i = 0; i < def.Parameters.size(); ++i) {
    const MixerParameterDef& p = def.Parameters[i];
    std::string pp = JsonPointer(JsonPointer(ptr, "Parameters"), i);
    if (!seen.count(p.Group)) ctx.Error(JsonPointer(pp, "Group"), "no group \"" + p.Group + "\"");
    if (!parameters.emplace(p.Name, 0).second)
      ctx.Error(JsonPointer(pp, "Name"), "parameter \"" + p.Name + "\" is named twice");
  }
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::string& resourcePath) {
  // Without a current content library or world this returns null and logs nothing.
  if (!ContentSource::HasCurrent() || !World::HasCurrent()) return nullptr;
  std::vector<std::string> errors;
  auto def = LoadMixerDef(ContentSource::Current(), ResourceContentPath(resourcePath), errors);
  // A missing mixer is the caller's to report; a broken one is reported here, every problem.
  const bool missing = errors.size() == 1 && errors[0].ends_with(": /: file not found");
  if (!missing)
    for (const std::string& e : errors) Log::Error(e);
  if (!def) return nullptr;
  return std::make_shared<AudioMixer>(*def);
}

AudioMixer::AudioMixer(const MixerDef& def) {
  std::map<std::string, int> index;
  for (const MixerGroupDef& g : def.Groups) {
    auto group = std::make_shared<AudioMixerGroup>();
    // A plain pointer back: holding a group does not keep its mixer alive, so audioMixer() may
    // only be used while the mixer exists.
    group->_mixer = this;
    group->_name = g.Name;
    group->_decibels = g.Volume;
    auto parent = index.find(g.Parent);
    // An empty or unknown parent makes the group a root, marked by -1.
    group->_parent = parent == index.end() ? -1 : parent->second;
    // The parent's path is already complete because the parent was added earlier.
    group->_path =
        group->_parent < 0 ? g.Name : _groups[size_t(group->_parent)]->_path + "/" + g.Name;
    index[g.Name] = int(_groups.size());
    _groups.push_back(std::move(group));
  }
  for (const MixerParameterDef& p : def.Parameters)
    if (auto it = index.find(p.Group); it != index.end())
      _parameters.emplace_back(p.Name, it->second);
  Report();
}

// Compares plain text from the root down: "Master/Mu" finds "Master/Music", while "Music" alone
// does not.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    const std::string& subPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  for (const auto& g : _groups)
    if (g->_path.rfind(subPath, 0) == 0) out.push_back(g);
  return out;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  for (auto& [parameter, group] : _parameters)
    if (parameter == name) {
      _groups[size_t(group)]->_decibels = value;
      // Every group is sent again, since one level also changes what all groups below it are heard
      // at.
      Report();
      return true;
    }
  return false;
}

// `value` is left untouched when the name is not found.
bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  for (auto& [parameter, group] : _parameters)
    if (parameter == name) {
      value = _groups[size_t(group)]->_decibels;
      return true;
    }
  return false;
}

// Walks up the parent indexes to the root, multiplying gains: a group at -20 dB under a parent at
// -20 dB is heard at 0.1 × 0.1 = 0.01.
float AudioMixer::HeardGain(const AudioMixerGroup& group) const {
  float gain = DecibelsToGain(group._decibels);
  for (int p = group._parent; p >= 0; p = _groups[size_t(p)]->_parent)
    gain *= DecibelsToGain(_groups[size_t(p)]->_decibels);
  return gain;
}

// With no current world the levels are still stored, but nothing is sent until a later report
// finds one.
void AudioMixer::Report() const {
  if (!World::HasCurrent()) return;
  IAudioBackend& backend = World::Current().audio();
  for (const auto& g : _groups) backend.SetGroupGain(g->_name, HeardGain(*g));
}

}  // namespace Engine
