#pragma once
// Data of our synthesiser: one voice is an oscillator (square with duty, saw, triangle, sine or
// noise) whose pitch starts somewhere, slides, wobbles and may step through an arpeggio, shaped
// by an attack-decay-sustain-release envelope, a resonant low-pass and a high-pass filter. A
// sound effect is a few voices started together or staggered by their delays; a music
// instrument is one voice played at each note's pitch for the note's length.
#include <vector>

#include "engine/content/fields.hpp"

namespace Engine {

enum class Waveform { Square = 0, Saw = 1, Triangle = 2, Sine = 3, Noise = 4 };

/// Output rate of everything the synthesiser renders and the device plays (Hz).
inline constexpr int kAudioSampleRate = 48000;

struct SynthVoice {
  Waveform Wave = Waveform::Square;
  /// Square only: fraction of each period spent high.
  float Duty = 0.5f;
  /// Pitch at the start, Hz (music notes replace it).
  float Frequency = 440;
  /// Pitch change, semitones per second (negative falls).
  float Slide = 0;
  /// Slides stop at these pitches, Hz.
  float MinFrequency = 20;
  float MaxFrequency = 12000;
  /// Vibrato depth in semitones and rate in Hz.
  float VibratoDepth = 0;
  float VibratoRate = 0;
  /// Semitone offsets stepped through in turn, ArpeggioStep seconds each (empty: none).
  std::vector<float> Arpeggio;
  float ArpeggioStep = 0.06f;
  /// Envelope, seconds and the sustain level (0..1). Hold is the time at the sustain level
  /// (music notes replace it with the note's length). Attack and release never go below a few
  /// milliseconds, so a sound never starts or ends on a jump.
  float Attack = 0.004f;
  float Decay = 0.05f;
  float Sustain = 0.7f;
  float Hold = 0.1f;
  float Release = 0.08f;
  /// Resonant low-pass cutoff in Hz (0: open), its sweep in octaves per second and its
  /// resonance (0..0.95).
  float LowPass = 0;
  float LowPassSweep = 0;
  float Resonance = 0;
  /// High-pass cutoff in Hz (0: none).
  float HighPass = 0;
  /// Peak level of this voice, 0..1.
  float Volume = 0.5f;
  /// Seconds after the sound starts before this voice does (layers of one effect).
  float Delay = 0;
  /// Stereo place, -1 left to 1 right (music instruments).
  float Pan = 0;

  static void DeclareFields(Fields<SynthVoice>& f) {
    ENGINE_FIELD(f, SynthVoice::Wave);
    ENGINE_FIELD(f, SynthVoice::Duty).Min(0.02).Max(0.98);
    ENGINE_FIELD(f, SynthVoice::Frequency).Min(1).Max(20000);
    ENGINE_FIELD(f, SynthVoice::Slide).Min(-480).Max(480);
    ENGINE_FIELD(f, SynthVoice::MinFrequency).Min(1).Max(20000);
    ENGINE_FIELD(f, SynthVoice::MaxFrequency).Min(1).Max(20000);
    ENGINE_FIELD(f, SynthVoice::VibratoDepth).Min(0).Max(24);
    ENGINE_FIELD(f, SynthVoice::VibratoRate).Min(0).Max(100);
    ENGINE_FIELD(f, SynthVoice::Arpeggio);
    ENGINE_FIELD(f, SynthVoice::ArpeggioStep).Min(0.005).Max(10);
    ENGINE_FIELD(f, SynthVoice::Attack).Min(0).Max(10);
    ENGINE_FIELD(f, SynthVoice::Decay).Min(0).Max(10);
    ENGINE_FIELD(f, SynthVoice::Sustain).Min(0).Max(1);
    ENGINE_FIELD(f, SynthVoice::Hold).Min(0).Max(30);
    ENGINE_FIELD(f, SynthVoice::Release).Min(0).Max(10);
    ENGINE_FIELD(f, SynthVoice::LowPass).Min(0).Max(20000);
    ENGINE_FIELD(f, SynthVoice::LowPassSweep).Min(-40).Max(40);
    ENGINE_FIELD(f, SynthVoice::Resonance).Min(0).Max(0.95);
    ENGINE_FIELD(f, SynthVoice::HighPass).Min(0).Max(20000);
    ENGINE_FIELD(f, SynthVoice::Volume).Min(0).Max(1);
    ENGINE_FIELD(f, SynthVoice::Delay).Min(0).Max(10);
    ENGINE_FIELD(f, SynthVoice::Pan).Min(-1).Max(1);
  }
};

/// A sound effect file (content/audio/sfx/NAME.json).
struct SoundDef {
  std::vector<SynthVoice> Layers;
  /// Scales every layer.
  float Volume = 1;

  static void DeclareFields(Fields<SoundDef>& f) {
    ENGINE_FIELD(f, SoundDef::Layers);
    ENGINE_FIELD(f, SoundDef::Volume).Min(0).Max(1);
  }
};

}  // namespace Engine

template <>
struct Engine::EnumInfo<Engine::Waveform> {
  static constexpr EnumValue values[] = {
      {"Square", 0}, {"Saw", 1}, {"Triangle", 2}, {"Sine", 3}, {"Noise", 4}};
};
