// The mixer asset: groups scale their children, parameters are decibels, resource paths map to
// files by one rule, and broken mixers are refused with every problem named.
#include "engine/audio/audio_mixer.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_assets.hpp"
#include "engine/library/library.hpp"

namespace {

using namespace Engine;

// Groups are name, parent and level in decibels, with a parent listed before its children;
// parameters are a name and the group whose level they set.
MixerDef ThreeGroups() {
  return {{{"Master", "", 0}, {"Music", "Master", 0}, {"SFX", "Master", 0}},
          {{"MasterVol", "Master"}, {"MusicVol", "Music"}, {"SFXVol", "SFX"}}};
}

TEST(AudioMixer, AChildIsHeardAtItsOwnLevelTimesItsParents) {
  AudioMixer mixer(ThreeGroups());
  // An empty filter matches all groups, in the order of the definition, which is why index 1 is
  // Music and 2 is SFX below.
  auto groups = mixer.FindMatchingGroups("");
  ASSERT_EQ(groups.size(), 3u);
  auto& music = *groups[1];
  EXPECT_EQ(music.path(), "Master/Music");
  ASSERT_TRUE(mixer.SetFloat("MusicVol", -6));
  ASSERT_TRUE(mixer.SetFloat("MasterVol", -6));
  // Decibels add where gains multiply: -6 and -6 make -12 dB, a gain of about 0.251. SFX has only
  // its parent's -6 dB, about 0.501.
  EXPECT_NEAR(mixer.HeardGain(music), std::pow(10.0, -12.0 / 20.0), 1e-5);
  EXPECT_NEAR(mixer.HeardGain(*groups[2]), std::pow(10.0, -6.0 / 20.0), 1e-5);
  ASSERT_TRUE(mixer.SetFloat("MasterVol", -80));
  // -80 dB counts as full silence: the gain is exactly 0, not the 0.0001 the formula would give.
  EXPECT_EQ(mixer.HeardGain(*groups[2]), 0.0f);
  float value = 0;
  EXPECT_TRUE(mixer.GetFloat("MusicVol", value));
  // Reads back the group's own setting, untouched by the change to its parent.
  EXPECT_EQ(value, -6);
  EXPECT_FALSE(mixer.SetFloat("Volume", 0));
  EXPECT_FALSE(mixer.GetFloat("Volume", value));
  EXPECT_EQ(mixer.FindMatchingGroups("Master/S").size(), 1u);
}

TEST(AudioMixer, ResourcePathsNameSnakeCaseFilesUnderTheContentFolder) {
  EXPECT_EQ(ResourceContentPath("Audio/Mixers/MasterMixer"), "audio/mixers/master_mixer");
  // Each capital starts a new word, even in a run of capitals, so SFX becomes s_f_x; no underscore
  // is put at the start of a path segment.
  EXPECT_EQ(ResourceContentPath("Audio/SFX/Big"), "audio/s_f_x/big");
  EXPECT_EQ(ResourceContentPath("already/lower_case"), "already/lower_case");
}

TEST(AudioMixer, ABrokenMixerIsRefusedWithEveryProblem) {
  ContentLibrary content("/nonexistent");
  // Master does exist here, but after Music, so the parent check must still fail. The list is
  // compared whole, which fixes the order of the messages too.
  content.AddFile("audio/mixers/bad.json",
                  R"({"Groups": [{"Name": "Music", "Parent": "Master"}, {"Name": "Master"},
      {"Name": "Master"}], "Parameters": [{"Name": "SFXVol", "Group": "SFX"}]})");
  std::vector<std::string> errors;
  EXPECT_EQ(LoadMixerDef(content, "audio/mixers/bad", errors), nullptr);
  EXPECT_EQ(
      errors,
      (std::vector<std::string>{
          "audio/mixers/bad.json: /Groups/0/Parent: no group \"Master\" listed before this one",
          "audio/mixers/bad.json: /Groups/2/Name: group \"Master\" is named twice",
          "audio/mixers/bad.json: /Parameters/0/Group: no group \"SFX\""}));
  errors.clear();
  EXPECT_EQ(LoadMixerDef(content, "audio/mixers/missing", errors), nullptr);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
