/*
 * Reads sounds, music tracks and mixers through one shared template: parse the JSON, fill the
 * struct from its declared fields, then run the check for that type. The folder in the content
 * path decides which type a file is validated as. Paths are passed without an extension, and
 * ".json" is added at loading.
 */
#include "engine/audio/audio_assets.hpp"

#include <cctype>

#include "engine/audio/audio_mixer.hpp"
#include "engine/content/content_source.hpp"
#include "engine/content/load_context.hpp"

namespace Engine {

namespace {

// `check` may be null for a type with no rules beyond its fields. Callers get either a complete,
// checked object or null, never a partly filled one.
template <class T>
std::shared_ptr<const T> LoadData(ContentSource& content, const std::string& path,
                                  std::vector<std::string>& errors,
                                  void (*check)(const T&, LoadContext&, const std::string&)) {
  LoadContext ctx(content, path + ".json", errors);
  Json j;
  if (!content.ReadDataFile(path, j, ctx)) return nullptr;
  auto out = std::make_shared<T>();
  Fields<T>::Of().Read(*out, j, ctx, "");
  // Skipped when reading the fields already reported errors, so the check does not work on
  // half-read values.
  if (check && !ctx.HasErrors()) check(*out, ctx, "");
  return ctx.HasErrors() ? nullptr : out;
}

void CheckSound(const SoundDef& sound, LoadContext& ctx, const std::string& ptr) {
  if (sound.Layers.empty())
    ctx.Error(JsonPointer(ptr, "Layers"), "a sound needs at least one layer");
}

}  // namespace

// Adds neither "content/" nor an extension. A run of capitals is split letter by letter:
// "UI/SFXTest" becomes "u_i/s_f_x_test".
std::string ResourceContentPath(const std::string& resourcePath) {
  std::string out;
  bool partStart = true;
  for (char c : resourcePath) {
    if (c == '/') {
      out += c;
      partStart = true;
      continue;
    }
    if (std::isupper(static_cast<unsigned char>(c))) {
      // `partStart` is true for the first character, so `back()` is not reached on an empty
      // string. The underscore test keeps "Big_Ship" as "big_ship" without doubling it.
      if (!partStart && out.back() != '_') out += '_';
      out += char(std::tolower(static_cast<unsigned char>(c)));
    } else {
      out += c;
    }
    partStart = false;
  }
  return out;
}

std::shared_ptr<const SoundDef> LoadSoundDef(ContentSource& content, const std::string& path,
                                             std::vector<std::string>& errors) {
  return LoadData<SoundDef>(content, path, errors, &CheckSound);
}

std::shared_ptr<const MusicTrack> LoadMusicTrack(ContentSource& content, const std::string& path,
                                                 std::vector<std::string>& errors) {
  return LoadData<MusicTrack>(content, path, errors, &CheckMusicTrack);
}

std::shared_ptr<const MixerDef> LoadMixerDef(ContentSource& content, const std::string& path,
                                             std::vector<std::string>& errors) {
  return LoadData<MixerDef>(content, path, errors, &CheckMixerDef);
}

bool IsAudioContent(const std::string& contentPath) { return contentPath.rfind("audio/", 0) == 0; }

// The loaded objects are dropped; only what was added to `errors` counts. A path outside the three
// folders is itself an error.
void ValidateAudioFile(ContentSource& content, const std::string& contentPath,
                       std::vector<std::string>& errors) {
  if (contentPath.rfind("audio/sfx/", 0) == 0)
    LoadSoundDef(content, contentPath, errors);
  else if (contentPath.rfind("audio/music/", 0) == 0)
    LoadMusicTrack(content, contentPath, errors);
  else if (contentPath.rfind("audio/mixers/", 0) == 0)
    LoadMixerDef(content, contentPath, errors);
  else
    errors.push_back(contentPath +
                     ".json: /: audio files live in audio/sfx, audio/music or audio/mixers");
}

}  // namespace Engine
