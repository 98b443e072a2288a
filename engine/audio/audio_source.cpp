/*
 * Forwards a scene object's sound requests to the world's audio backend, choosing the music stream
 * or a one-shot by the clip's path. Flags remember which kinds this source has started, so
 * pausing, resuming and destruction reach only those.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/platform/backends.hpp"
#include "engine/scene/world.hpp"

namespace Engine {

std::string AudioSource::GroupName() const {
  return outputAudioMixerGroup ? outputAudioMixerGroup->name() : std::string();
}

void AudioSource::Play() {
  if (clip.empty()) return;
  IAudioBackend& backend = world().audio();
  _paused = false;
  if (IsMusicClip(clip)) {
    backend.PlayMusic(clip, loop, GroupName());
    _playingMusic = true;
  } else {
    backend.PlayOneShot(clip, volume, GroupName());
    _playedEffects = true;
  }
}

// Ends music only; effects already started are left to play out.
void AudioSource::Stop() {
  if (_playingMusic) world().audio().StopMusic();
  _playingMusic = false;
  _paused = false;
}

void AudioSource::Pause() {
  if (_paused) return;
  _paused = true;
  if (_playingMusic) world().audio().PauseMusic();
  if (_playedEffects) world().audio().PauseEffects();
}

void AudioSource::UnPause() {
  if (!_paused) return;
  _paused = false;
  if (_playingMusic) world().audio().ResumeMusic();
  if (_playedEffects) world().audio().ResumeEffects();
}

void AudioSource::PlayOneShot(const std::string& effect, float volumeScale) {
  if (effect.empty()) return;
  // The two scales multiply: 0.5 on a source at volume 0.5 plays at 0.25.
  world().audio().PlayOneShot(effect, volumeScale * volume, GroupName());
  // Stays set for the source's lifetime, since nothing here learns when an effect ends.
  _playedEffects = true;
}

void AudioSource::OnDestroy() {
  if (_playingMusic) world().audio().StopMusic();
  if (_playedEffects) world().audio().StopEffects();
}

}  // namespace Engine
