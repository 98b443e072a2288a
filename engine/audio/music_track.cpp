#include "engine/audio/music_track.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/audio/synth.hpp"
#include "engine/content/load_context.hpp"

namespace Engine {

namespace {

std::vector<std::string> Tokens(const std::string& notes) {
  std::vector<std::string> out;
  std::istringstream in(notes);
  for (std::string t; in >> t;)
    if (t != "|") out.push_back(t);  // bar lines are only for the reader
  return out;
}

// Keeps the power constant across the stereo field by taking both gains from a quarter circle: pan
// -1 gives 1 and 0, pan 0 gives about 0.707 on both sides, pan 1 gives 0 and 1.
void PanGains(float pan, float& left, float& right) {
  const double a = (double(std::clamp(pan, -1.0f, 1.0f)) + 1.0) * 0.25 * 3.14159265358979323846;
  left = float(std::cos(a));
  right = float(std::sin(a));
}

// Positions stay in whole steps and become samples only when needed, because a step is rarely a
// whole number of samples.
struct Timeline {
  double samplesPerStep;
  std::vector<int> entryStart;  // step of each sequence entry
  int totalSteps = 0;
};

Timeline TimelineOf(const MusicTrack& track,
                    const std::map<std::string, const MusicPattern*>& patterns) {
  Timeline t;
  // Tempo 120 with 4 steps per beat gives 6000 samples per step; tempo 132 gives about 5454.55,
  // hence the double.
  t.samplesPerStep = kAudioSampleRate * 60.0 / (double(track.Tempo) * track.StepsPerBeat);
  for (const std::string& name : track.Sequence) {
    // The start is noted before the pattern's own steps are added: lengths 16, 16 and 8 give
    // starts 0, 16 and 32 and a total of 40.
    t.entryStart.push_back(t.totalSteps);
    t.totalSteps += patterns.at(name)->Steps;
  }
  return t;
}

// Renders the entries [first, last) with step `originStep` at sample 0, into stereo `out` of at
// least `minFrames` frames. Its length is known before a note is rendered: the buffer is made
// once, never grown (a growing vector of a minute of music holds up to twice its size).
void RenderEntries(const MusicTrack& track,
                   const std::map<std::string, const MusicPattern*>& patterns, const Timeline& tl,
                   size_t first, size_t last, int originStep, size_t minFrames,
                   std::vector<float>& out) {
  struct Note {
    const MusicInstrument* inst;
    size_t start;
    float frequency, held;
  };
  std::map<std::string, const MusicInstrument*> instruments;
  for (const MusicInstrument& i : track.Instruments) instruments[i.Name] = &i;
  const double stepSeconds = tl.samplesPerStep / kAudioSampleRate;
  std::vector<Note> notes;
  size_t frames = minFrames;
  for (size_t e = first; e < last; ++e) {
    const MusicPattern& pattern = *patterns.at(track.Sequence[e]);
    for (const PatternTrack& pt : pattern.Tracks) {
      const MusicInstrument& inst = *instruments.at(pt.Instrument);
      std::vector<std::pair<size_t, std::string>> problems;
      for (const MusicNote& n : ParseNotes(pt.Notes, pattern.Steps, problems)) {
        const int step = tl.entryStart[e] + n.step - originStep;
        const size_t start = size_t(std::llround(step * tl.samplesPerStep));
        const float held = std::max(
            float(n.length * stepSeconds) - std::max(inst.Voice.Attack, 0.002f) - inst.Voice.Decay,
            0.0f);
        // As many samples as RenderVoice writes.
        const double seconds = VoiceDuration(inst.Voice, held);
        frames = std::max(frames, start + size_t(std::ceil(seconds * kAudioSampleRate)));
        notes.push_back({&inst, start, n.frequency, held});
      }
    }
  }
  out.assign(2 * frames, 0.0f);
  std::vector<float> mono;
  unsigned seed = 1;
  for (const Note& n : notes) {
    float left, right;
    PanGains(n.inst->Voice.Pan, left, right);
    mono.clear();
    RenderVoice(n.inst->Voice, mono, 0, 1, n.frequency, n.held, seed++);
    if (out.size() < 2 * (n.start + mono.size())) out.resize(2 * (n.start + mono.size()), 0.0f);
    for (size_t i = 0; i < mono.size(); ++i) {
      out[2 * (n.start + i)] += mono[i] * left;
      out[2 * (n.start + i) + 1] += mono[i] * right;
    }
  }
}

// Frames past the end of `in` become silence. Clamping comes before the conversion, as a larger
// value would not fit in 16 bits.
std::vector<int16_t> ToPcm(const std::vector<float>& in, size_t frames, float scale) {
  std::vector<int16_t> out(frames * 2);
  for (size_t i = 0; i < out.size(); ++i) {
    float s = i < in.size() ? in[i] * scale : 0.0f;
    out[i] = int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  }
  return out;
}

}  // namespace

// Counts semitones from C and converts through the MIDI note number: "A4" is (4 + 1) * 12 + 9 =
// 69, which is 440 Hz, and "Bb2" is 46, about 116.5 Hz.
float NoteFrequency(const std::string& token) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (token.size() < 2 || token.size() > 4) return 0;
  char letter = char(std::toupper(static_cast<unsigned char>(token[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  // The octave belongs to the letter, so an accidental may cross its edge: "Cb4" gives 59, the
  // same pitch as B3.
  if (token[i] == '#')
    ++semitone, ++i;
  else if (token[i] == 'b')
    --semitone, ++i;
  if (i >= token.size()) return 0;
  bool negative = token[i] == '-';
  if (negative) ++i;
  // Exactly one digit may remain, so "C10" and "C-" are both refused.
  if (i + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[i]))) return 0;
  int octave = (token[i] - '0') * (negative ? -1 : 1);
  int midi = (octave + 1) * 12 + semitone;
  return float(440.0 * std::exp2((midi - 69) / 12.0));
}

// Goes on after a bad token, so one run finds every problem. "C2 - . C2" over 4 steps gives a note
// at step 0 of length 2 and one at step 3 of length 1. Tokens beyond `steps` are not read.
std::vector<MusicNote> ParseNotes(const std::string& notes, int steps,
                                  std::vector<std::pair<size_t, std::string>>& problems) {
  std::vector<MusicNote> out;
  std::vector<std::string> tokens = Tokens(notes);
  if (int(tokens.size()) != steps)
    problems.emplace_back(tokens.size(), "expected " + std::to_string(steps) + " steps, got " +
                                             std::to_string(tokens.size()));
  bool held = false;  // a note is open that "-" may extend
  for (size_t i = 0; i < tokens.size() && int(i) < steps; ++i) {
    const std::string& t = tokens[i];
    if (t == ".") {
      held = false;
    } else if (t == "-") {
      if (held)
        ++out.back().length;
      else
        problems.emplace_back(i, "\"-\" holds no note");
    } else if (float f = NoteFrequency(t); f > 0) {
      out.push_back({int(i), 1, f});
      held = true;
    } else {
      problems.emplace_back(i, "\"" + t + "\" is not a note (C4, F#3, Bb2), \"-\" or \".\"");
      // Closing the note here means a "-" after a bad token is reported too, instead of
      // lengthening an earlier note.
      held = false;
    }
  }
  return out;
}

double MusicSeconds(const MusicTrack& track) {
  double steps = 0;
  for (const std::string& name : track.Sequence)
    for (const MusicPattern& p : track.Patterns)
      if (p.Name == name) {
        steps += p.Steps;
        break;
      }
  return steps * 60.0 / (double(track.Tempo) * track.StepsPerBeat);
}

void CheckMusicTrack(const MusicTrack& track, LoadContext& ctx, const std::string& ptr) {
  std::map<std::string, int> instruments, patterns;
  for (size_t i = 0; i < track.Instruments.size(); ++i)
    if (!instruments.emplace(track.Instruments[i].Name, 0).second)
      ctx.Error(JsonPointer(JsonPointer(JsonPointer(ptr, "Instruments"), i), "Name"),
                "instrument \"" + track.Instruments[i].Name + "\" is named twice");
  for (size_t p = 0; p < track.Patterns.size(); ++p) {
    const MusicPattern& pattern = track.Patterns[p];
    std::string pp = JsonPointer(JsonPointer(ptr, "Patterns"), p);
    if (!patterns.emplace(pattern.Name, 0).second)
      ctx.Error(JsonPointer(pp, "Name"), "pattern \"" + pattern.Name + "\" is named twice");
    for (size_t t = 0; t < pattern.Tracks.size(); ++t) {
      std::string tp = JsonPointer(JsonPointer(pp, "Tracks"), t);
      if (!instruments.count(pattern.Tracks[t].Instrument))
        ctx.Error(JsonPointer(tp, "Instrument"),
                  "no instrument \"" + pattern.Tracks[t].Instrument + "\"");
      std::vector<std::pair<size_t, std::string>> problems;
      ParseNotes(pattern.Tracks[t].Notes, pattern.Steps, problems);
      for (auto& [index, message] : problems)
        ctx.Error(JsonPointer(tp, "Notes"), "step " + std::to_string(index + 1) + ": " + message);
    }
  }
  if (track.Sequence.empty()) ctx.Error(JsonPointer(ptr, "Sequence"), "the sequence is empty");
  for (size_t s = 0; s < track.Sequence.size(); ++s)
    if (!patterns.count(track.Sequence[s]))
      ctx.Error(JsonPointer(JsonPointer(ptr, "Sequence"), s),
                "no pattern \"" + track.Sequence[s] + "\"");
  if (const double seconds = MusicSeconds(track); seconds > kMaxMusicSeconds)
    ctx.Error(JsonPointer(ptr, "Sequence"),
              "the sequence lasts " + std::to_string(int(std::ceil(seconds))) +
                  " s; music lasts at most " + std::to_string(int(kMaxMusicSeconds)) + " s");
  if (!track.Sequence.empty() && size_t(track.LoopStart) >= track.Sequence.size())
    ctx.Error(JsonPointer(ptr, "LoopStart"),
              "the loop starts after the last entry of the sequence");
}

RenderedMusic RenderMusic(const MusicTrack& track) {
  std::map<std::string, const MusicPattern*> patterns;
  for (const MusicPattern& p : track.Patterns) patterns[p.Name] = &p;
  RenderedMusic out;
  if (track.Sequence.empty() || MusicSeconds(track) > kMaxMusicSeconds) return out;
  const Timeline tl = TimelineOf(track, patterns);
  const size_t loopEntry = std::min(size_t(track.LoopStart), track.Sequence.size() - 1);
  const int loopStep = tl.entryStart[loopEntry];
  const size_t headFrames = size_t(std::llround(tl.totalSteps * tl.samplesPerStep));
  const size_t loopFrames = headFrames - size_t(std::llround(loopStep * tl.samplesPerStep));
  const size_t loopOffset = headFrames - loopFrames;

  std::vector<float> intro, body;
  RenderEntries(track, patterns, tl, 0, loopEntry, 0, 0, intro);
  RenderEntries(track, patterns, tl, loopEntry, track.Sequence.size(), loopStep, loopFrames, body);
  if (loopFrames == 0) return out;

  // The first pass is the intro with the loop laid after it. From loop frame `join` on it sounds
  // as every later pass does (the intro has stopped ringing, and a later pass's start carries
  // the loop's own ringing end, which the first pass lacks before `join`): the head holds the
  // first pass only up to there and the stream goes on in the loop from `join`.
  const size_t introFrames = intro.size() / 2, bodyFrames = body.size() / 2;
  const size_t join = std::min(
      loopFrames,
      std::max(bodyFrames - loopFrames, introFrames > loopOffset ? introFrames - loopOffset : 0));
  std::vector<float> head((loopOffset + join) * 2, 0.0f);
  for (size_t i = 0; i < head.size() && i < intro.size(); ++i) head[i] = intro[i];
  for (size_t i = 0; i < body.size() && 2 * loopOffset + i < head.size(); ++i)
    head[2 * loopOffset + i] += body[i];
  intro = {};
  // Every later pass: whatever rings past the end carries on over the start of the next pass
  // (folded in place: the loop is the body's first loopFrames).
  const size_t loopSize = 2 * loopFrames;
  for (size_t i = loopSize; i < body.size(); ++i) body[i % loopSize] += body[i];

  // However loud its voices sum, a track peaks at no more than its Volume times kMusicPeak:
  // tracks keep their levels relative to each other, and the effects mixed over them keep
  // their headroom. A quieter track plays as written.
  float peak = 0;
  for (float s : head) peak = std::max(peak, std::fabs(s));
  for (size_t i = 0; i < loopSize; ++i) peak = std::max(peak, std::fabs(body[i]));
  const float scale = track.Volume * (peak > kMusicPeak ? kMusicPeak / peak : 1.0f);
  out.head = ToPcm(head, loopOffset + join, scale);
  head = {};
  out.loop = ToPcm(body, loopFrames, scale);
  out.loopFrom = join;
  return out;
}

}  // namespace Engine
