// Every sound and track in content/ renders, stays inside full scale, starts and ends quietly,
// and every track's loop seam is as smooth as the music around it.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/audio/audio_assets.hpp"
#include "engine/audio/music_stream.hpp"
#include "engine/audio/synth.hpp"
#include "engine/library/library.hpp"
#include "support/audio_analysis.hpp"

namespace {

using namespace Engine;
using namespace TestSupport;

// Lists the .json files directly inside one content folder as library paths: relative to the
// content root and without the extension. Subfolders are not searched, and a folder that does not
// exist makes directory_iterator throw.
std::vector<std::string> ContentPaths(const std::string& folder) {
  std::vector<std::string> out;
  for (auto& e :
       std::filesystem::directory_iterator(std::string(KORVEX_CONTENT_DIR) + "/" + folder))
    if (e.path().extension() == ".json") out.push_back(folder + "/" + e.path().stem().string());
  // Directory order is unspecified; sorting keeps the test's order the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(AudioContent, EverySoundRendersQuietAtItsEdgesAndWithinFullScale) {
  ContentLibrary content(KORVEX_CONTENT_DIR);
  auto paths = ContentPaths("audio/sfx");
  // Guards against a loop over nothing: with an empty folder the checks below would pass without
  // testing a sound.
  ASSERT_GE(paths.size(), 20u);
  for (const std::string& path : paths) {
    std::vector<std::string> errors;
    auto sound = LoadSoundDef(content, path, errors);
    ASSERT_TRUE(sound) << path << ": " << testing::PrintToString(errors);
    auto s = RenderSound(*sound);
    EXPECT_GT(Peak(s), 0.05f) << path;
    EXPECT_LE(Peak(s), 0.8f) << path << ": leave the mix some headroom";
    EXPECT_LT(s.size(), size_t(3 * kAudioSampleRate)) << path;
    // A sound that begins or ends away from zero is heard as a click, so the first and last
    // samples must be nearly silent.
    EXPECT_LT(std::fabs(s.front()), 0.01f) << path;
    EXPECT_LT(std::fabs(s.back()), 0.01f) << path;
  }
}

TEST(AudioContent, EveryTrackLoopsWithoutAJumpAtItsSeam) {
  ContentLibrary content(KORVEX_CONTENT_DIR);
  auto paths = ContentPaths("audio/music");
  ASSERT_GE(paths.size(), 5u);
  for (const std::string& path : paths) {
    std::vector<std::string> errors;
    auto track = LoadMusicTrack(content, path, errors);
    ASSERT_TRUE(track) << path << ": " << testing::PrintToString(errors);
    auto music = std::make_shared<RenderedMusic>(RenderMusic(*track));
    // The buffers are interleaved stereo, so halving a size gives frames. Here head is the length
    // of the whole first pass, while join is the length of the stored head buffer, after which
    // playback moves to the loop buffer.
    const size_t head = music->FirstPassFrames(), loop = music->loop.size() / 2;
    const size_t join = music->head.size() / 2;
    ASSERT_GT(loop, size_t(8 * kAudioSampleRate)) << path << ": a loop this short repeats too soon";
    // Kept about once: the head is the intro and what rings over, not a second copy of the loop.
    EXPECT_LE(join + loop, head + 2 * size_t(kAudioSampleRate)) << path;
    MusicStream stream;
    stream.Start(music, true);
    // Long enough to play the first pass, one more pass and 2000 frames beyond, so that all three
    // seams lie inside the output.
    std::vector<float> out((head + loop + 2000) * 2);
    stream.Mix(out.data(), out.size() / 2);
    for (size_t channel : {0u, 1u}) {
      auto heard = Channel(out, 2, channel);
      // The yardstick is the track itself: the largest step between neighbouring samples in the
      // last half loop of the first pass. A fixed limit would be too strict for bright music and
      // too lax for soft music.
      const float usual = LargestJump(
          std::vector<float>(heard.begin() + long(head - loop / 2), heard.begin() + long(head)));
      for (size_t seam : {join, head, head + loop}) {
        // Four samples, two on either side of the seam, so the step across it is among the three
        // compared.
        std::vector<float> around(heard.begin() + long(seam) - 2, heard.begin() + long(seam) + 2);
        EXPECT_LE(LargestJump(around), usual) << path << " seam at " << seam;
      }
      const double level = Rms(heard);
      EXPECT_GT(level, 0.03) << path;
      EXPECT_LT(level, 0.3) << path;
      EXPECT_LE(Peak(heard), kMusicPeak + 1e-3f) << path << ": leave the effects some headroom";
      // The mean of the samples should be near zero; a constant offset uses up headroom without
      // being heard.
      double sum = 0;
      for (float v : heard) sum += v;
      EXPECT_LT(std::fabs(sum / double(heard.size())), 0.002) << path << " is off centre";
    }
  }
}

// Seconds of a track's loop: what plays before the music repeats.
double LoopSeconds(const MusicTrack& track) {
  int steps = 0;
  // Starts at LoopStart because an intro plays only once. A pattern named several times in the
  // sequence counts each time.
  for (size_t i = size_t(track.LoopStart); i < track.Sequence.size(); ++i)
    for (const MusicPattern& p : track.Patterns)
      if (p.Name == track.Sequence[i]) steps += p.Steps;
  // Steps divided by steps per minute, times 60: 256 steps at tempo 120 with 4 steps per beat last
  // 256 * 60 / 480 = 32 s.
  return steps * 60.0 / (double(track.Tempo) * track.StepsPerBeat);
}

TEST(AudioContent, EachSectorAndTheBossesHaveAMinuteOfTheirOwnBeforeTheyRepeat) {
  ContentLibrary content(KORVEX_CONTENT_DIR);
  // Collected across the tracks so that the pairs can be compared once all of them have loaded.
  std::vector<float> tempos;
  for (const char* path : {"audio/music/sector_1", "audio/music/sector_2", "audio/music/sector_3",
                           "audio/music/sector_4", "audio/music/boss", "audio/music/boss_final"}) {
    std::vector<std::string> errors;
    auto track = LoadMusicTrack(content, path, errors);
    ASSERT_TRUE(track) << path << ": " << testing::PrintToString(errors);
    EXPECT_GE(LoopSeconds(*track), 60) << path;
    EXPECT_LE(LoopSeconds(*track), 120) << path << ": a longer track only costs memory";
    tempos.push_back(track->Tempo);
  }
  // Each at its own pace: no two share a tempo.
  for (size_t a = 0; a < tempos.size(); ++a)
    for (size_t b = a + 1; b < tempos.size(); ++b)
      EXPECT_NE(tempos[a], tempos[b]) << a << ", " << b;
}

}  // namespace
