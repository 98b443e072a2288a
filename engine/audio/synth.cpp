/*
 * Turns voice descriptions into mono float samples. RenderSound calls RenderVoice once per layer
 * on one shared buffer; there each sample passes through pitch, oscillator, low-pass, high-pass
 * and envelope in that order and is added to what the buffer already holds. The envelope sets the
 * length as well as the loudness, so VoiceDuration and RenderVoice agree on when a voice ends.
 * Oscillator, filter and noise state start afresh in every RenderVoice call.
 */
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Below these a sound would start or stop on a step that the ear hears as a click.
constexpr float kMinAttack = 0.002f;
constexpr float kMinRelease = 0.005f;

// Band-limits the jumps of square and saw waves (polynomial step correction).
double PolyBlep(double t, double dt) {
  // Just after a jump the correction runs from -1 to 0, just before it from 0 to 1: a square at
  // phase 0 becomes 1 - 1 = 0, the middle of its step.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Each stage subtracts its length from t, so the next one counts from its own start. A zero decay
// or hold fails its test and never divides. With attack 0.004, decay 0.05 and sustain 0.7, time
// 0.029 is halfway down the decay: 0.85.
struct Envelope {
  float attack, decay, sustain, hold, release;
  float Level(float t) const {
    if (t < attack) return t / attack;
    t -= attack;
    if (t < decay) return 1.0f - (1.0f - sustain) * (t / decay);
    t -= decay;
    if (t < hold) return sustain;
    t -= hold;
    if (t < release) return sustain * (1.0f - t / release);
    return 0.0f;
  }
};

Envelope EnvelopeOf(const SynthVoice& v, float hold) {
  return {std::max(v.Attack, kMinAttack), v.Decay, v.Sustain, hold < 0 ? v.Hold : hold,
          std::max(v.Release, kMinRelease)};
}

// Zavalishin's state-variable low-pass: stable at any cutoff, so sweeps cannot blow up.
struct LowPassFilter {
  double ic1 = 0, ic2 = 0, a1 = 1, a2 = 0, a3 = 0;
  void Set(double cutoff, double resonance) {
    // The upper limit, 21600 Hz, keeps the tangent below its pole at half the sample rate.
    cutoff = std::clamp(cutoff, 10.0, 0.45 * kAudioSampleRate);
    double g = std::tan(kPi * cutoff / kAudioSampleRate);
    double k = 2.0 - 2.0 * resonance;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  double Process(double v0) {
    double v3 = v0 - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    // Set leaves these two states alone, so a sweep can change the cutoff mid-sound without a
    // restart.
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return v2;
  }
};

}  // namespace

float VoiceDuration(const SynthVoice& voice, float hold) {
  Envelope e = EnvelopeOf(voice, hold);
  return e.attack + e.decay + e.hold + e.release;
}

void RenderVoice(const SynthVoice& v, std::vector<float>& out, size_t offset, float gain,
                 float frequency, float hold, unsigned seed) {
  const Envelope env = EnvelopeOf(v, hold);
  const double rate = kAudioSampleRate;
  const size_t count = size_t(std::ceil((env.attack + env.decay + env.hold + env.release) * rate));
  if (out.size() < offset + count) out.resize(offset + count, 0.0f);

  const double baseFreq = frequency > 0 ? frequency : v.Frequency;
  const double duty = std::clamp(double(v.Duty), 0.02, 0.98);
  const bool lowPass = v.LowPass > 0;
  const double hpA = v.HighPass > 0 ? 1.0 / (1.0 + 2.0 * kPi * v.HighPass / rate) : 0.0;
  LowPassFilter lp;
  if (lowPass) lp.Set(v.LowPass, v.Resonance);
  double hpPrevIn = 0, hpOut = 0;
  double phase = 0;
  uint32_t noiseState = seed * 2654435761u + 12345u;
  float noiseValue = 0;
  int noiseSlot = -1;
  auto nextNoise = [&noiseState] {
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    // The low 24 bits map to -1 up to just under 1.
    return float(noiseState & 0xffffff) / float(0x800000) - 1.0f;
  };

  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / rate;
    double semis = v.Slide * t;
    if (v.VibratoDepth > 0 && v.VibratoRate > 0)
      semis += v.VibratoDepth * std::sin(2 * kPi * v.VibratoRate * t);
    if (!v.Arpeggio.empty()) {
      // With steps of 0.06 s and three offsets, time 0.2 is step 3, which wraps to the first
      // offset.
      size_t step = size_t(t / std::max(v.ArpeggioStep, 0.005f));
      semis += v.Arpeggio[step % v.Arpeggio.size()];
    }
    double f = std::clamp(baseFreq * std::exp2(semis / 12.0), double(v.MinFrequency),
                          double(v.MaxFrequency));
    const double dt = f / rate;

    double s = 0;
    switch (v.Wave) {
      case Waveform::Square:
        s = phase < duty ? 1.0 : -1.0;
        s += PolyBlep(phase, dt);
        // The falling edge sits at phase = duty; the shift moves it to 0, where PolyBlep expects a
        // jump.
        s -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
        // A pulse that is not half high averages 2 x duty - 1: taken off, it swings about zero,
        // so narrow pulses add no offset that eats the mix's headroom.
        s -= 2.0 * duty - 1.0;
        break;
      case Waveform::Saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
      case Waveform::Triangle: s = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
      case Waveform::Sine: s = std::sin(2 * kPi * phase); break;
      case Waveform::Noise: {
        // Sixteen fresh values per period: the pitch sets how bright the noise is.
        int slot = int(phase * 16.0);
        if (slot != noiseSlot) {
          noiseSlot = slot;
          noiseValue = nextNoise();
        }
        s = noiseValue;
        break;
      }
    }
    phase += dt;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      noiseSlot = -1;
    }

    if (lowPass) {
      // Recomputing the tangent is costly, so a sweep moves the cutoff every 32 samples, about
      // 0.67 ms.
      if (v.LowPassSweep != 0 && i % 32 == 0)
        lp.Set(v.LowPass * std::exp2(v.LowPassSweep * t), v.Resonance);
      s = lp.Process(s);
    }
    if (v.HighPass > 0) {
      hpOut = hpA * (hpOut + s - hpPrevIn);
      hpPrevIn = s;
      s = hpOut;
    }
    out[offset + i] += float(s * env.Level(float(t)) * v.Volume * gain);
  }
}

std::vector<float> RenderSound(const SoundDef& sound) {
  std::vector<float> out;
  // Each layer gets its own seed, otherwise noise layers would repeat the same sequence.
  unsigned seed = 1;
  for (const SynthVoice& layer : sound.Layers)
    RenderVoice(layer, out, size_t(std::lround(layer.Delay * kAudioSampleRate)), sound.Volume, 0,
                -1, seed++);
  return out;
}

}  // namespace Engine
