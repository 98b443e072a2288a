#pragma once
// Clips are content paths: a sound effect "audio/sfx/NAME" (content/audio/sfx/NAME.json) or a
// music track "audio/music/NAME" (content/audio/music/NAME.json), both synthesiser data.
#include <string>

#include "engine/content/asset_path.hpp"

namespace Engine {

/// Checked by the loader: the path must name a file of its kind.
using SoundClip = SoundPath;
using MusicClip = MusicPath;

template <AssetKind K>
const std::string& ClipPath(const AssetPath<K>& clip) {
  return clip.Path();
}
inline const std::string& ClipPath(const std::string& clip) { return clip; }

/// True for a music track's path (it plays on the music stream); effects are everything else.
inline bool IsMusicClip(const std::string& path) { return path.rfind("audio/music/", 0) == 0; }

}  // namespace Engine
