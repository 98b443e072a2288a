#include "engine/audio/sdl_audio_backend.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_assets.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/limiter.hpp"
#include "engine/audio/music_renderer.hpp"
#include "engine/audio/music_stream.hpp"
#include "engine/audio/synth.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/log.hpp"

namespace Engine {

namespace {

constexpr int kMaxGroups = 16;
constexpr int kUnrouted = kMaxGroups;  // slot whose gain stays 1

// `chunk` points into `samples` without owning them, so the vector must not be resized or freed
// while the chunk is in use. A null chunk marks a sound that could not be loaded.
struct Effect {
  std::vector<float> samples;  // stereo interleaved
  Mix_Chunk* chunk = nullptr;
};

// What ChannelGain needs for one mixer channel. PlayOneShot fills it in before the channel starts.
struct ChannelState {
  std::atomic<float> volume{1};
  std::atomic<int> group{kUnrouted};
  std::atomic<bool> fresh{true};  // a new sound: start at its gain instead of gliding to it
  float applied = 1;              // audio thread only: the gain at the end of the last block
};

class SdlAudioBackend final : public IAudioBackend {
 public:
  explicit SdlAudioBackend(MusicRenderer::Render renderMusic) : _renderer(std::move(renderMusic)) {
    for (auto& g : _gains) g.store(1.0f);
    Mix_AllocateChannels(kEffectChannels);
    // The device is already running, so callbacks may arrive from here on; the gains have to be
    // set first.
    Mix_HookMusic(&SdlAudioBackend::MusicHook, this);
    Mix_SetPostMix(&SdlAudioBackend::PostMix, this);
  }

  ~SdlAudioBackend() override {
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [path, effect] : _effects)
      if (effect.chunk) Mix_FreeChunk(effect.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gBackend = nullptr;
    // The device's thread has stopped: the counts are this thread's to read. How often the
    // limiter had to act says whether the mix leaves its headroom.
    if (const uint64_t frames = _limiter.Frames(); frames > 0)
      Log::Info("audio: the limiter turned down " + std::to_string(_limiter.LimitedFrames()) +
                " of " + std::to_string(frames) + " output frames");
  }

  // Gives a new group its slot. Sounds already playing in the group follow, because the callbacks
  // read the gain again for each block.
  void SetGroupGain(const std::string& group, float gain) override {
    _gains[size_t(Slot(group, true))].store(gain);
  }

  void PlayOneShot(const std::string& clip, float volume, const std::string& group) override {
    Effect* effect = LoadEffect(clip);
    if (!effect || !effect->chunk) return;
    // Only this thread starts channels and the mixer only ends them, so a channel found idle
    // stays idle until it is started here: its gain is in place before its first block.
    int channel = -1;
    for (int i = 0; i < kEffectChannels && channel < 0; ++i)
      if (!Mix_Playing(i)) channel = i;
    if (channel < 0) {
      // Every channel is busy: the sound that has played longest gives way.
      channel = Mix_GroupOldest(-1);
      if (channel < 0) return;
      Mix_HaltChannel(channel);
    }
    ChannelState& state = _channels[size_t(channel)];
    state.volume.store(volume);
    // Looked up without creating: a group that has had no gain set yet plays through the unrouted
    // slot.
    state.group.store(Slot(group, false));
    state.fresh.store(true);
    // A second registration on the channel would apply the gain twice, so old ones are cleared.
    // Registering before the start covers the first block too.
    Mix_UnregisterAllEffects(channel);
    Mix_RegisterEffect(channel, &SdlAudioBackend::ChannelGain, nullptr, this);
    Mix_PlayChannel(channel, effect->chunk, 0);
  }

  void PlayMusic(const std::string& clip, bool loop, const std::string& group) override {
    // Returns at once: the stream starts the music when the worker has rendered it.
    RenderedMusicFuture music = LoadMusic(clip);
    // The content is read before the lock is taken, so the audio thread is not held up by it.
    // Group and music change under one lock, so no block plays the old music at the new group's
    // gain.
    std::lock_guard lock(_musicMutex);
    _musicGroup.store(Slot(group, false));
    _music.SetGain(_gains[size_t(_musicGroup.load())].load());
    _music.StartWhenReady(std::move(music), loop);
  }
  void StopMusic() override {
    Locked([this] { _music.Stop(); });
  }
  void PauseMusic() override {
    Locked([this] { _music.Pause(); });
  }
  void ResumeMusic() override {
    Locked([this] { _music.Resume(); });
  }
  // Here -1 means every mixer channel. Music comes through the hook and not through a channel, so
  // it plays on.
  void PauseEffects() override { Mix_Pause(-1); }
  void ResumeEffects() override { Mix_Resume(-1); }
  void StopEffects() override { Mix_HaltChannel(-1); }
  void Preload(const std::string& clip) override {
    if (IsMusicClip(clip))
      LoadMusic(clip);
    else
      LoadEffect(clip);
  }

 private:
  // Runs `f` with the stream locked against MusicHook. The mutex is not recursive, so `f` must not
  // call Locked again.
  template <class F>
  void Locked(F f) {
    std::lock_guard lock(_musicMutex);
    f();
  }

  // Main thread: the slot of a group name, made on first sight when `create`.
  int Slot(const std::string& group, bool create) {
    if (group.empty()) return kUnrouted;
    auto it = _slots.find(group);
    if (it != _slots.end()) return it->second;
    if (!create || int(_slots.size()) >= kMaxGroups) return kUnrouted;
    // Slots are numbered in order of arrival and never given back, so an index held by a channel
    // keeps meaning the same group. The size is read before the insertion below changes it.
    int slot = int(_slots.size());
    _slots[group] = slot;
    return slot;
  }

  Effect* LoadEffect(const std::string& clip) {
    if (auto it = _effects.find(clip); it != _effects.end()) return &it->second;
    Effect& effect = _effects[clip];  // a failed load is remembered too, and logged once
    if (!ContentSource::HasCurrent()) return &effect;
    std::vector<std::string> errors;
    auto def = LoadSoundDef(ContentSource::Current(), clip, errors);
    for (auto& e : errors) Log::Error(e);
    if (!def) return &effect;
    std::vector<float> mono = RenderSound(*def);
    effect.samples.resize(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i)
      effect.samples[2 * i] = effect.samples[2 * i + 1] = mono[i];
    effect.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(effect.samples.data()),
                                     Uint32(effect.samples.size() * sizeof(float)));
    return &effect;
  }

  // Main thread: the content is read here, the samples rendered on the renderer's worker.
  RenderedMusicFuture LoadMusic(const std::string& clip) {
    return _renderer.Request(clip, [&clip]() -> std::shared_ptr<const MusicTrack> {
      if (!ContentSource::HasCurrent()) return nullptr;
      std::vector<std::string> errors;
      auto track = LoadMusicTrack(ContentSource::Current(), clip, errors);
      for (auto& e : errors) Log::Error(e);
      return track;
    });
  }

  static void ChannelGain(int channel, void* stream, int len, void* udata) {
    auto* self = static_cast<SdlAudioBackend*>(udata);
    if (channel < 0 || channel >= kEffectChannels) return;
    ChannelState* state = &self->_channels[size_t(channel)];
    const float target = state->volume.load() * self->_gains[size_t(state->group.load())].load();
    // The exchange clears the flag, so only a sound's first block starts at its target; later ones
    // continue from where the last block ended.
    float from = state->fresh.exchange(false) ? target : state->applied;
    auto* s = static_cast<float*>(stream);
    const int frames = len / int(2 * sizeof(float));
    for (int i = 0; i < frames; ++i) {
      // Glide across the block, so a gain change never steps.
      const float g = from + (target - from) * float(i + 1) / float(frames);
      s[2 * i] *= g;
      s[2 * i + 1] *= g;
    }
    state->applied = target;
  }

  // Runs on the audio thread and holds the lock while mixing, so the music calls above may wait
  // for one block. The gain is read afresh each time, which lets group changes reach music that is
  // playing.
  static void MusicHook(void* udata, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioBackend*>(udata);
    std::lock_guard lock(self->_musicMutex);
    self->_music.SetGain(self->_gains[size_t(self->_musicGroup.load())].load());
    self->_music.Mix(reinterpret_cast<float*>(stream), size_t(len) / (2 * sizeof(float)));
  }

  static void PostMix(void* udata, Uint8* stream, int len) {
    static_cast<SdlAudioBackend*>(udata)->_limiter.Process(reinterpret_cast<float*>(stream),
                                                           size_t(len) / (2 * sizeof(float)));
  }

 public:
  // The live backend or null, not owned. The mixer's hooks and channels are global, so only one
  // backend may exist at a time; the destructor clears this so another can be opened.
  static inline SdlAudioBackend* gBackend = nullptr;

 private:
  std::array<std::atomic<float>, kMaxGroups + 1> _gains;
  std::array<ChannelState, kEffectChannels> _channels;
  std::map<std::string, int> _slots;
  std::map<std::string, Effect> _effects;
  MusicRenderer _renderer;
  std::mutex _musicMutex;  // the stream is shared with the mixer's thread
  MusicStream _music;
  std::atomic<int> _musicGroup{kUnrouted};
  PeakLimiter _limiter;
};

}  // namespace

std::unique_ptr<IAudioBackend> CreateSdlAudioBackend(MusicRenderer::Render renderMusic) {
  if (SdlAudioBackend::gBackend) {
    Log::Error("audio: a sound device is already open; this one plays silently");
    return std::make_unique<NullAudioBackend>();
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() +
              "), the game plays silently");
    return std::make_unique<NullAudioBackend>();
  }
  // The final 0 allows no change of format, so the callbacks can count on 48 kHz stereo floats
  // even if the hardware differs. A block of 1024 frames lasts about 21 ms.
  if (Mix_OpenAudioDevice(kAudioSampleRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
    Log::Info(std::string("audio: no sound device (") + Mix_GetError() +
              "), the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioBackend>();
  }
  auto backend = std::make_unique<SdlAudioBackend>(std::move(renderMusic));
  SdlAudioBackend::gBackend = backend.get();
  return backend;
}

}  // namespace Engine
