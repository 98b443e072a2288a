// Music as data: notes read, tracks checked, and the rendered loop heard across its seam.
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/music_renderer.hpp"
#include "engine/audio/music_stream.hpp"
#include "engine/audio/music_track.hpp"
#include "engine/content/load_context.hpp"
#include "engine/library/library.hpp"
#include "support/audio_analysis.hpp"

namespace {

using namespace Engine;
using namespace TestSupport;

TEST(MusicNotes, PitchTokensAreEqualTemperedFromA440) {
  struct Case {
    const char* token;
    float hz;
  } cases[] = {{"A4", 440},       {"A5", 880},       {"C4", 261.626f}, {"C#4", 277.183f},
               {"Db4", 277.183f}, {"Bb2", 116.541f}, {"E1", 41.203f},  {"c4", 261.626f}};
  for (auto& c : cases) EXPECT_NEAR(NoteFrequency(c.token), c.hz, 0.01f) << c.token;
  for (const char* bad : {"H4", "C", "C44", "#4", "", "A4#", "-"})
    EXPECT_EQ(NoteFrequency(bad), 0) << bad;
}

TEST(MusicNotes, HoldsExtendTheNoteBeforeAndRestsEndIt) {
  std::vector<std::pair<size_t, std::string>> problems;
  auto notes = ParseNotes("C4 - - . E4 | G4 - . ", 8, problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].step, 0);
  EXPECT_EQ(notes[0].length, 3);
  EXPECT_EQ(notes[1].step, 4);
  EXPECT_EQ(notes[1].length, 1);
  EXPECT_EQ(notes[2].step, 5);
  EXPECT_EQ(notes[2].length, 2);
}

struct BrokenTrack {
  const char* name;
  const char* json;
  const char* problem;
};
void PrintTo(const BrokenTrack& c, std::ostream* os) { *os << c.name; }

class MusicTrackCheck : public testing::TestWithParam<BrokenTrack> {};

TEST_P(MusicTrackCheck, EveryMistakeIsReportedAtItsPlace) {
  ContentLibrary content("/nonexistent");
  std::vector<std::string> errors;
  LoadContext ctx(content, "audio/music/t.json", errors);
  MusicTrack track;
  Fields<MusicTrack>::Of().Read(track, Json::parse(GetParam().json), ctx, "");
  if (!ctx.HasErrors()) CheckMusicTrack(track, ctx, "");
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_EQ(errors[0], std::string("audio/music/t.json: ") + GetParam().problem);
}

#define INSTR R"("Instruments": [{"Name": "lead", "Voice": {"Wave": "Square"}}])"
INSTANTIATE_TEST_SUITE_P(
    Tracks, MusicTrackCheck,
    testing::Values(
        BrokenTrack{
            "UnknownInstrument",
            R"({)" INSTR
            R"(, "Patterns": [{"Name": "a", "Steps": 2, "Tracks": [{"Instrument": "bass", "Notes": "C4 ."}]}], "Sequence": ["a"]})",
            "/Patterns/0/Tracks/0/Instrument: no instrument \"bass\""},
        BrokenTrack{
            "BadNote",
            R"({)" INSTR
            R"(, "Patterns": [{"Name": "a", "Steps": 2, "Tracks": [{"Instrument": "lead", "Notes": "C4 X9"}]}], "Sequence": ["a"]})",
            "/Patterns/0/Tracks/0/Notes: step 2: \"X9\" is not a note (C4, F#3, Bb2), \"-\" or "
            "\".\""},
        BrokenTrack{
            "WrongStepCount",
            R"({)" INSTR
            R"(, "Patterns": [{"Name": "a", "Steps": 4, "Tracks": [{"Instrument": "lead", "Notes": "C4 . ."}]}], "Sequence": ["a"]})",
            "/Patterns/0/Tracks/0/Notes: step 4: expected 4 steps, got 3"},
        BrokenTrack{
            "HoldAfterRest",
            R"({)" INSTR
            R"(, "Patterns": [{"Name": "a", "Steps": 2, "Tracks": [{"Instrument": "lead", "Notes": ". -"}]}], "Sequence": ["a"]})",
            "/Patterns/0/Tracks/0/Notes: step 2: \"-\" holds no note"},
        BrokenTrack{"UnknownPattern", R"({)" INSTR R"(, "Patterns": [], "Sequence": ["b"]})",
                    "/Sequence/0: no pattern \"b\""},
        BrokenTrack{
            "LoopPastTheEnd",
            R"({)" INSTR
            R"(, "Patterns": [{"Name": "a", "Steps": 1, "Tracks": []}], "Sequence": ["a"], "LoopStart": 1})",
            "/LoopStart: the loop starts after the last entry of the sequence"},
        BrokenTrack{"EmptySequence", R"({)" INSTR R"(, "Sequence": []})",
                    "/Sequence: the sequence is empty"},
        BrokenTrack{"TempoOutOfRange", R"({"Tempo": 0, "Sequence": ["a"]})",
                    "/Tempo: value 0 is below the minimum 20"},
        // 512 steps of 3 s: the whole of it would be rendered into memory.
        BrokenTrack{
            "TooLongToRender",
            R"({"Tempo": 20, "StepsPerBeat": 1, )" INSTR
            R"(, "Patterns": [{"Name": "a", "Steps": 256, "Tracks": []}], "Sequence": ["a", "a"]})",
            "/Sequence: the sequence lasts 1536 s; music lasts at most 360 s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MusicTrackLength, TracksOfSomeMinutesAreKeptAndLongerOnesNeverRendered) {
  MusicTrack track;
  track.Tempo = 60;
  track.StepsPerBeat = 1;
  track.Patterns = {{"a", 60, {}}};
  track.Sequence = std::vector<std::string>(6, "a");  // six minutes
  ContentLibrary content("/nonexistent");
  std::vector<std::string> errors;
  LoadContext ctx(content, "audio/music/t.json", errors);
  CheckMusicTrack(track, ctx, "");
  EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
  EXPECT_DOUBLE_EQ(MusicSeconds(track), 360);
  track.Sequence.push_back("a");
  const RenderedMusic none = RenderMusic(track);
  EXPECT_TRUE(none.head.empty() && none.loop.empty());
}

// Two bars: an intro bar, then a loop bar whose last note rings on past the loop's end.
MusicTrack SeamTrack() {
  MusicTrack t;
  t.Tempo = 240;  // 16 steps of 1/16 s: a bar lasts one second
  t.StepsPerBeat = 4;
  MusicInstrument pad;
  pad.Name = "pad";
  pad.Voice.Wave = Waveform::Triangle;
  pad.Voice.Attack = 0.01f;
  pad.Voice.Release = 0.4f;
  pad.Voice.Volume = 0.6f;
  t.Instruments = {pad};
  t.Patterns = {{"intro", 16, {{"pad", "C4 - - - . . . . . . . . . . . ."}}},
                {"body", 16, {{"pad", "E4 - - - . . . . G4 - - - - - - -"}}}};
  t.Sequence = {"intro", "body"};
  t.LoopStart = 1;
  return t;
}

std::vector<float> Play(MusicStream& stream, size_t frames) {
  std::vector<float> out(frames * 2);
  stream.Mix(out.data(), frames);
  return out;
}

TEST(MusicLoop, TheLoopIsExactlyItsBarsLongAndItsSeamIsAsSmoothAsTheRest) {
  auto music = std::make_shared<RenderedMusic>(RenderMusic(SeamTrack()));
  EXPECT_EQ(music->FirstPassFrames(), 2u * 48000);
  EXPECT_EQ(music->loop.size(), 2u * 48000);
  // The head keeps the first pass only while it differs from the loop: the intro bar and the
  // held G's ringing (0.4 s release), not a second copy of the loop bar.
  const size_t join = music->head.size() / 2;
  EXPECT_GE(join, 48000u + 19200u);
  EXPECT_LT(join, 48000u + 24000u);
  EXPECT_EQ(music->loopFrom, join - 48000);

  MusicStream stream;
  stream.Start(music, true);
  auto heard = Channel(Play(stream, 48000 * 4));  // intro, body, body, body
  // Smoothness: the seam steps no more than the music does anywhere inside a bar.
  std::vector<float> inside(heard.begin() + 48000 + 100, heard.begin() + 2 * 48000 - 100);
  const float usual = LargestJump(inside);
  for (size_t seam : {join, size_t(2 * 48000), size_t(3 * 48000)}) {
    std::vector<float> around(heard.begin() + long(seam) - 4, heard.begin() + long(seam) + 4);
    EXPECT_LE(LargestJump(around), usual * 1.05f) << "seam at " << seam;
  }
  // The held G rings on over the start of the next pass, under its E: both pitches are there.
  EXPECT_GT(Rms(heard, 2 * 48000, 2 * 48000 + 4800), 0.05);
  // And the first pass, with nothing before it, starts on the E alone (quieter than later passes).
  EXPECT_LT(Rms(heard, 48000 + 480, 48000 + 4800), Rms(heard, 2 * 48000 + 480, 2 * 48000 + 4800));
  // Every pass sounds the same.
  for (size_t i = 0; i < 48000; i += 997)
    EXPECT_FLOAT_EQ(heard[2 * 48000 + i], heard[3 * 48000 + i]);
}

TEST(MusicLoop, PauseFadesOutHoldsItsPlaceAndResumesWithoutAJump) {
  auto music = std::make_shared<RenderedMusic>(RenderMusic(SeamTrack()));
  MusicStream reference, paused;
  reference.Start(music, true);
  paused.Start(music, true);
  auto ref = Channel(Play(reference, 20000));
  auto before = Channel(Play(paused, 10000));
  paused.Pause();
  auto fading = Channel(Play(paused, 2000));
  auto silent = Channel(Play(paused, 5000));
  paused.Resume();
  auto after = Channel(Play(paused, 8000));

  EXPECT_EQ(Peak(silent), 0.0f);
  EXPECT_LT(LargestJump(fading), 0.02f);
  EXPECT_LT(LargestJump(std::vector<float>(after.begin(), after.begin() + 400)), 0.02f);
  // After the fades it is where it was: the same samples as an unpaused play, shifted by the
  // samples played while fading out.
  const size_t resumedAt = 10000 + 384;
  for (size_t i = 1000; i < 8000; i += 331) EXPECT_NEAR(after[i], ref[resumedAt + i], 1e-6) << i;
}

TEST(MusicLoop, ATrackThatDoesNotLoopEndsAfterItsHead) {
  auto music = std::make_shared<RenderedMusic>(RenderMusic(SeamTrack()));
  MusicStream stream;
  stream.Start(music, false);
  Play(stream, 2 * 48000 + 10);
  EXPECT_FALSE(stream.Playing());
}

// ---- rendering off the main thread ----------------------------------------------------------

// A renderer that holds every render until the test lets it go (or half a minute has passed,
// so a fault shows as a failure rather than a hang), and says when one has finished.
struct HeldRender {
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  std::atomic<int> finished{0};
  MusicRenderer::Render Render() {
    return [this](const MusicTrack& track) {
      open.wait_for(std::chrono::seconds(30));
      RenderedMusic music = RenderMusic(track);
      ++finished;
      return music;
    };
  }
};

std::shared_ptr<const MusicTrack> Shared(MusicTrack t) {
  return std::make_shared<const MusicTrack>(std::move(t));
}

TEST(MusicRender, AskingForATrackReturnsWhileItRendersAndTheStreamStartsItOnceDone) {
  HeldRender held;
  MusicRenderer renderer(held.Render());
  int loads = 0;
  auto load = [&] { return ++loads, Shared(SeamTrack()); };
  RenderedMusicFuture music = renderer.Request("audio/music/seam", load);
  EXPECT_EQ(held.finished, 0) << "the request waited for the render";
  EXPECT_NE(music.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(renderer.Request("audio/music/seam", load).wait_for(std::chrono::seconds(0)),
            std::future_status::timeout);
  EXPECT_EQ(loads, 1) << "a second ask shares the first render";

  MusicStream stream;
  stream.StartWhenReady(music, true);
  EXPECT_TRUE(stream.Playing());
  EXPECT_EQ(Peak(Play(stream, 4800)), 0.0f) << "silence while it renders, and no wait";
  EXPECT_EQ(held.finished, 0);

  held.gate.set_value();
  music.wait();
  // From its very first sample, exactly what a render on this thread gives.
  const RenderedMusic direct = RenderMusic(SeamTrack());
  EXPECT_EQ(music.get()->head, direct.head);
  EXPECT_EQ(music.get()->loop, direct.loop);
  auto heard = Play(stream, 4800);
  for (size_t i = 0; i < heard.size(); i += 37)
    ASSERT_FLOAT_EQ(heard[i], direct.head[i] / 32768.0f) << i;
}

TEST(MusicRender, APauseAskedForWhileRenderingHoldsTheMusicAtItsStart) {
  MusicRenderer renderer;
  RenderedMusicFuture music =
      renderer.Request("audio/music/seam", [] { return Shared(SeamTrack()); });
  MusicStream stream;
  stream.StartWhenReady(music, true);
  stream.Pause();
  music.wait();
  EXPECT_EQ(Peak(Play(stream, 4800)), 0.0f);
  stream.Resume();
  auto heard = Play(stream, 4800);
  const RenderedMusic direct = RenderMusic(SeamTrack());
  EXPECT_NEAR(heard[2000], direct.head[2000] / 32768.0f, 1e-6) << "from the beginning";
}

// The browser build has no threads: the track is ready when Request returns, and the same.
TEST(MusicRender, WithoutAWorkerTheRequestRendersInPlace) {
  MusicRenderer renderer(RenderMusic, false);
  RenderedMusicFuture music =
      renderer.Request("audio/music/seam", [] { return Shared(SeamTrack()); });
  ASSERT_EQ(music.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  const RenderedMusic direct = RenderMusic(SeamTrack());
  EXPECT_EQ(music.get()->head, direct.head);
  EXPECT_EQ(music.get()->loop, direct.loop);
}

TEST(MusicRender, ATrackThatDidNotLoadIsSilenceAndStopsPlaying) {
  MusicRenderer renderer;
  MusicStream stream;
  stream.StartWhenReady(renderer.Request("audio/music/missing", [] { return nullptr; }), true);
  EXPECT_EQ(Peak(Play(stream, 480)), 0.0f);
  EXPECT_FALSE(stream.Playing());
}

}  // namespace
