// The synthesiser heard: pitch by zero crossings, envelope by loudness over time, filters by
// how much of the signal changes from sample to sample.
#include "engine/audio/synth.hpp"

#include <gtest/gtest.h>

#include "support/audio_analysis.hpp"

namespace {

using Engine::RenderSound;
using Engine::SoundDef;
using Engine::SynthVoice;
using Engine::Waveform;
using namespace TestSupport;

// Windows in these tests are fractions of this: kRate / 20 is the sample index at 50 ms, and kRate
// / 2 the one at half a second.
constexpr int kRate = Engine::kAudioSampleRate;

// A plain held note that each test then alters. With no decay and full sustain the level is
// constant from 10 ms, when the attack ends, to 510 ms, when the release begins. A change to these
// times moves the windows the tests measure in.
SynthVoice Tone(Waveform wave, float frequency) {
  SynthVoice v;
  v.Wave = wave;
  v.Frequency = frequency;
  v.Attack = 0.01f;
  v.Decay = 0;
  v.Sustain = 1;
  v.Hold = 0.5f;
  v.Release = 0.01f;
  v.Volume = 0.5f;
  return v;
}

// Renders the voice as the one layer of a sound at Volume 1, so the levels measured are the
// voice's own.
std::vector<float> Render(const SynthVoice& v) { return RenderSound(SoundDef{{v}, 1}); }

struct PitchCase {
  const char* name;
  Waveform wave;
  float frequency;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }

class SynthPitch : public testing::TestWithParam<PitchCase> {};

TEST_P(SynthPitch, ANoteIsHeardAtItsFrequency) {
  auto s = Render(Tone(GetParam().wave, GetParam().frequency));
  // From 50 ms to 500 ms: past the attack and before the release at 510 ms. At 55 Hz that still
  // spans about 24 periods, enough for counted crossings to come within 1%.
  double heard = PitchFromZeroCrossings(s, kRate / 20, kRate / 2);
  EXPECT_NEAR(heard, GetParam().frequency, GetParam().frequency * 0.01);
}

// The lambda makes the case's name part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Waves, SynthPitch,
                         testing::Values(PitchCase{"Square440", Waveform::Square, 440},
                                         PitchCase{"Saw220", Waveform::Saw, 220},
                                         PitchCase{"Triangle880", Waveform::Triangle, 880},
                                         PitchCase{"Sine1000", Waveform::Sine, 1000},
                                         PitchCase{"SquareLow55", Waveform::Square, 55}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Synth, SlideAndArpeggioMoveThePitchAsWritten) {
  SynthVoice up = Tone(Waveform::Sine, 400);
  up.Slide = 12;  // an octave a second
  auto s = Render(up);
  // The pitch keeps rising inside the window, so the crossings give about the pitch at its middle:
  // 25 ms is 0.025 octaves up, near 407 Hz.
  EXPECT_NEAR(PitchFromZeroCrossings(s, 0, kRate / 20), 400 * std::exp2(0.025), 8);
  // The same half a second in: the window from 450 to 500 ms has its middle at 475 ms, which makes
  // about 556 Hz.
  EXPECT_NEAR(PitchFromZeroCrossings(s, kRate * 9 / 20, kRate / 2), 400 * std::exp2(0.475), 12);

  SynthVoice arp = Tone(Waveform::Sine, 300);
  // Offsets in semitones from the voice's frequency, so 12 doubles 300 Hz to 600.
  arp.Arpeggio = {0, 12};
  arp.ArpeggioStep = 0.1f;
  auto a = Render(arp);
  // Each window starts 20 ms into its 100 ms step, which keeps the attack and the change of note
  // out of the count.
  EXPECT_NEAR(PitchFromZeroCrossings(a, kRate / 50, kRate / 10), 300, 6);
  EXPECT_NEAR(PitchFromZeroCrossings(a, kRate / 10 + kRate / 50, kRate / 5), 600, 12);
}

struct EnvelopeCase {
  const char* name;
  float attack, release;
};
void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.name; }

class SynthEnvelope : public testing::TestWithParam<EnvelopeCase> {};

TEST_P(SynthEnvelope, LoudnessRisesOverTheAttackAndFallsOverTheRelease) {
  SynthVoice v = Tone(Waveform::Sine, 1000);
  v.Attack = GetParam().attack;
  v.Release = GetParam().release;
  v.Hold = 0.2f;
  auto s = Render(v);
  // At 48 samples it is also one whole period of the 1000 Hz tone, so the loudness of a window
  // doesn't depend on where in the wave it starts. An index into level is then a time in
  // milliseconds.
  const size_t window = kRate / 1000;  // 1 ms
  auto level = Loudness(s, window);
  // The RMS of a sine that peaks at the voice's Volume of 0.5, about 0.354.
  const double full = 0.5 / std::sqrt(2.0);
  // Reaches 90% of full at 90% of the attack (give or take a window).
  size_t reached = 0;
  while (reached < level.size() && level[reached] < 0.9 * full) ++reached;
  // 90% of the attack in milliseconds: an attack of 0.1 s should get there at window 90.
  EXPECT_NEAR(double(reached), GetParam().attack * 900, 2);
  // Held, then gone by the end of the release and half way at its middle.
  const double releaseStart = (v.Attack + v.Hold) * 1000;
  // Two windows early, so that none of the release is in it.
  EXPECT_NEAR(level[size_t(releaseStart) - 2], full, full * 0.05);
  // release * 500 is half the release in milliseconds. For LongTail the release starts at 220 and
  // its middle is window 370. Half the level there means a straight fall, not an exponential one.
  EXPECT_NEAR(level[size_t(releaseStart + GetParam().release * 500)], full / 2, full * 0.1);
  EXPECT_NEAR(double(s.size()), (v.Attack + v.Hold + v.Release) * kRate, 1.0);
  EXPECT_LT(std::fabs(s.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SynthEnvelope,
                         testing::Values(EnvelopeCase{"Quick", 0.01f, 0.02f},
                                         EnvelopeCase{"Swell", 0.1f, 0.05f},
                                         EnvelopeCase{"LongTail", 0.02f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Synth, ASoundWithNoAttackOrReleaseStillStartsAndEndsWithoutAClick) {
  for (Waveform w : {Waveform::Square, Waveform::Saw, Waveform::Noise}) {
    SynthVoice v = Tone(w, 300);
    v.Attack = 0;
    v.Release = 0;
    v.Volume = 1;
    auto s = Render(v);
    // A click is the whole amplitude switched on or off between two samples; a ramp of a few
    // milliseconds keeps the edges quiet.
    std::vector<float> start(s.begin(), s.begin() + 12), end(s.end() - 24, s.end());
    // The 12 samples at the start are a quarter of a millisecond and the 24 at the end half of
    // one. At Volume 1 a square wave switched on at once would peak near 1 here.
    EXPECT_LT(Peak(start), 0.15f) << int(w);
    EXPECT_LT(Peak(end), 0.15f) << int(w);
    EXPECT_LT(std::fabs(s.back()), 0.02f) << int(w);
  }
}

TEST(Synth, LowPassTakesTheEdgeOffAndHighPassTheBody) {
  // The RMS of the steps between samples over the RMS of the signal. The division takes loudness
  // out, so a filter that merely turned the sound down would not pass.
  auto roughness = [](const std::vector<float>& s) {
    std::vector<float> d(s.size());
    for (size_t i = 1; i < s.size(); ++i) d[i] = s[i] - s[i - 1];
    return Rms(d) / Rms(s);
  };
  SynthVoice open = Tone(Waveform::Saw, 110);
  SynthVoice dull = open;
  dull.LowPass = 400;
  // The 400 Hz cutoff leaves the 110 Hz saw little beyond its first three harmonics, and the steep
  // edge is made of the ones above.
  EXPECT_LT(roughness(Render(dull)), roughness(Render(open)) * 0.3);

  SynthVoice thin = Tone(Waveform::Sine, 100);
  thin.HighPass = 2000;
  // The sine lies far below the cutoff, so here the level itself must drop.
  EXPECT_LT(Rms(Render(thin)), Rms(Render(Tone(Waveform::Sine, 100))) * 0.15);
}

TEST(Synth, LayersStartAtTheirDelaysAndTheSameDataRendersTheSameSound) {
  SynthVoice first = Tone(Waveform::Noise, 2000), second = Tone(Waveform::Sine, 500);
  // The noise is over by about 70 ms and the sine starts at 300, which leaves a gap to measure
  // silence in.
  first.Hold = 0.05f;
  second.Delay = 0.3f;
  SoundDef sound{{first, second}, 0.5f};
  auto a = RenderSound(sound), b = RenderSound(sound);
  // Exact equality, with noise among the layers: the noise has to repeat from one render to the
  // next.
  EXPECT_EQ(a, b);
  // The layer that ends last sets the length: its delay plus its duration, rounded up to whole
  // samples.
  EXPECT_EQ(a.size(),
            size_t(0.3 * kRate) + size_t(std::ceil(Engine::VoiceDuration(second) * kRate)));
  EXPECT_LT(Rms(a, size_t(0.1 * kRate), size_t(0.29 * kRate)), 1e-6);
  EXPECT_NEAR(PitchFromZeroCrossings(a, size_t(0.35 * kRate), size_t(0.6 * kRate)), 500, 5);
  EXPECT_NEAR(Peak(a), 0.25f, 0.03f);  // the sound's Volume scales every layer
}

struct CentreCase {
  const char* name;
  Waveform wave;
  float duty;
  float frequency;
};
void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }

class SynthCentre : public testing::TestWithParam<CentreCase> {};

// An offset in a voice is inaudible but takes headroom from everything mixed with it, and a
// narrow pulse's is most of its level: every wave swings about zero.
TEST_P(SynthCentre, AHeldVoiceAveragesZero) {
  SynthVoice v = Tone(GetParam().wave, GetParam().frequency);
  v.Duty = GetParam().duty;
  // Long enough for the window measured below, 0.1 to 0.9 s, to lie wholly in the held part.
  v.Hold = 1;
  auto s = Render(v);
  // Whole periods of the held part: 200 Hz is 240 samples, 3 kHz 16.
  const size_t from = kRate / 10, to = from + size_t(0.8 * kRate);
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += s[i];
  const double mean = sum / double(to - from);
  // A tenth-wide pulse that swung between +1 and -1 would average -0.8, far outside this bound.
  EXPECT_LT(std::fabs(mean), 0.01 * v.Volume) << "mean " << mean;
  EXPECT_GT(Rms(s, from, to), 0.2 * v.Volume);  // still a full voice
}

INSTANTIATE_TEST_SUITE_P(Waves, SynthCentre,
                         testing::Values(CentreCase{"PulseQuarter", Waveform::Square, 0.25f, 200},
                                         CentreCase{"PulseTenth", Waveform::Square, 0.1f, 200},
                                         CentreCase{"PulseWide", Waveform::Square, 0.8f, 200},
                                         CentreCase{"SquareHalf", Waveform::Square, 0.5f, 200},
                                         CentreCase{"Saw", Waveform::Saw, 0.5f, 200},
                                         CentreCase{"Triangle", Waveform::Triangle, 0.5f, 200},
                                         CentreCase{"Noise", Waveform::Noise, 0.5f, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
