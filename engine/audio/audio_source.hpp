#pragma once
// A sound source on a scene object: one clip to play (music tracks play on the music stream,
// effects as sounds of their own), routed to a mixer group, plus one-shots that overlap freely.
// Everything goes to the world's audio backend; with the null backend nothing is heard and the
// game runs the same.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

class AudioSource : public Component {
 public:
  /// What Play plays: a music track ("audio/music/NAME") or an effect ("audio/sfx/NAME").
  std::string clip;
  /// Music only: repeat from the track's loop point.
  bool loop = false;
  /// Scale of Play's effect and of every one-shot (linear).
  float volume = 1;
  /// Null plays unrouted, at full gain.
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  /// Starts `clip`: music replaces the music playing; an effect plays once.
  void Play();
  void Stop();
  /// Holds what this source plays (its music, or every effect when it plays effects).
  void Pause();
  void UnPause();
  /// Plays an effect once at `volumeScale` × volume, over anything already playing.
  void PlayOneShot(const std::string& effect, float volumeScale = 1);
  /// True from Play of a music clip until Stop (paused counts).
  bool isPlaying() const { return _playingMusic; }
  bool isPaused() const { return _paused; }

 protected:
  /// The source's sounds end with it, so a scene never leaves music or held effects behind.
  void OnDestroy() override;

 private:
  std::string GroupName() const;
  bool _playingMusic = false;
  bool _playedEffects = false;
  bool _paused = false;
};

}  // namespace Engine
