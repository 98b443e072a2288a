#pragma once
// Music as data (content/audio/music/NAME.json): instruments made with the synthesiser, patterns
// of notes for them, and the order the patterns play in with the point the music loops back to.
//
//   {"Tempo": 132, "StepsPerBeat": 4,
//    "Instruments": [{"Name": "bass", "Voice": {"Wave": "Saw", "LowPass": 900, ...}}],
//    "Patterns": [{"Name": "a", "Steps": 16,
//                  "Tracks": [{"Instrument": "bass", "Notes": "C2 - . C2  G1 - . . ..."}]}],
//    "Sequence": ["intro", "a", "a", "b"], "LoopStart": 1}
//
// Notes: one token per step, separated by spaces: a pitch (C4, F#3, Bb2: A4 is 440 Hz) starts a
// note, "-" holds the one before for another step, "." is a rest.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/synth_voice.hpp"

namespace Engine {

struct MusicInstrument {
  std::string Name;
  SynthVoice Voice;
  static void DeclareFields(Fields<MusicInstrument>& f) {
    ENGINE_FIELD(f, MusicInstrument::Name);
    ENGINE_FIELD(f, MusicInstrument::Voice);
  }
};

struct PatternTrack {
  std::string Instrument;
  std::string Notes;
  static void DeclareFields(Fields<PatternTrack>& f) {
    ENGINE_FIELD(f, PatternTrack::Instrument);
    ENGINE_FIELD(f, PatternTrack::Notes);
  }
};

struct MusicPattern {
  std::string Name;
  int Steps = 16;
  std::vector<PatternTrack> Tracks;
  static void DeclareFields(Fields<MusicPattern>& f) {
    ENGINE_FIELD(f, MusicPattern::Name);
    ENGINE_FIELD(f, MusicPattern::Steps).Min(1).Max(256);
    ENGINE_FIELD(f, MusicPattern::Tracks);
  }
};

struct MusicTrack {
  /// Beats per minute.
  float Tempo = 120;
  int StepsPerBeat = 4;
  std::vector<MusicInstrument> Instruments;
  std::vector<MusicPattern> Patterns;
  /// Pattern names in playing order.
  std::vector<std::string> Sequence;
  /// Index in Sequence that the music returns to after the last entry.
  int LoopStart = 0;
  float Volume = 1;

  static void DeclareFields(Fields<MusicTrack>& f) {
    ENGINE_FIELD(f, MusicTrack::Tempo).Min(20).Max(400);
    ENGINE_FIELD(f, MusicTrack::StepsPerBeat).Min(1).Max(16);
    ENGINE_FIELD(f, MusicTrack::Instruments);
    ENGINE_FIELD(f, MusicTrack::Patterns);
    ENGINE_FIELD(f, MusicTrack::Sequence);
    ENGINE_FIELD(f, MusicTrack::LoopStart).Min(0);
    ENGINE_FIELD(f, MusicTrack::Volume).Min(0).Max(1);
  }
};

/// The longest music played: it is rendered whole into memory (about 90 MB a minute while it
/// is made), so longer tracks are refused by the check and never rendered.
inline constexpr double kMaxMusicSeconds = 6 * 60;
/// How long one pass of the sequence lasts, in seconds (names not in `Patterns` count 0).
double MusicSeconds(const MusicTrack& track);

/// One note of a pattern track: its step, length in steps and pitch.
struct MusicNote {
  int step;
  int length;
  float frequency;
};

/// Hz of a pitch token ("A4" = 440, "C#5", "Bb2"); 0 when it is not one.
float NoteFrequency(const std::string& token);
/// Reads a Notes text; reports bad tokens and a wrong step count (one token per step) through
/// `problems` as (token index, message).
std::vector<MusicNote> ParseNotes(const std::string& notes, int steps,
                                  std::vector<std::pair<size_t, std::string>>& problems);
/// Checks what field limits cannot: instruments and patterns named, notes readable, the loop
/// start inside the sequence. Reports through ctx at the JSON pointers of `ptr`.
void CheckMusicTrack(const MusicTrack& track, LoadContext& ctx, const std::string& ptr);

/// A track rendered for gapless looping, stereo interleaved 16-bit at kAudioSampleRate. `head`
/// plays once, then `loop` from its frame `loopFrom` to its end, then `loop` repeats for ever.
/// Notes that ring past the loop's end are folded into the loop's start, so the seam is as
/// smooth as any other moment of the music. The head is the first pass only as far as it
/// differs from the loop (the intro and what rings out of it): a minute of music is kept once.
struct RenderedMusic {
  std::vector<int16_t> head;
  std::vector<int16_t> loop;
  /// The loop frame the first pass goes on from after the head (the loop's end: none of it).
  size_t loopFrom = 0;
  /// Frames of the first pass: the head and the rest of the loop after it.
  size_t FirstPassFrames() const {
    return head.size() / 2 + (loop.size() / 2 - std::min(loopFrom, loop.size() / 2));
  }
};

/// Peak of a loud track whose Volume is 1 (the loudest a track can be): -4.4 dBFS, which leaves
/// the effects played over it room below the limiter.
inline constexpr float kMusicPeak = 0.6f;

/// Renders a checked track at its Volume, turned down so that it peaks at Volume x kMusicPeak
/// at most; nothing for one longer than kMaxMusicSeconds.
RenderedMusic RenderMusic(const MusicTrack& track);

}  // namespace Engine
