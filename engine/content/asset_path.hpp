#pragma once
// Asset references: a field that names a sprite, font, sound or music file by content path.
//
// Declare the member with the type of its kind and add it like any other field; the loader then
// checks that the path names a file and reports `file: /json/pointer: no sprite file ...`:
//
//   Engine::SpritePath sprite;                   // in the component
//   ENGINE_FIELD(f, Image::sprite);             // in its DeclareFields
//
// "" (the default) means none and is never checked. One rule maps a path to its file, relative
// to the content folder (ContentLibrary::AssetFile resolves it):
//   sprite  "sprites/NAME"      content/sprites/NAME.svg, else content/sprites/NAME.png
//   font    "fonts/NAME"        content/fonts/NAME.ttf
//           "NAME" (no slash)   a system font: /usr/share/fonts/truetype/dejavu/NAME.ttf
//                               ("DejaVuSans", "DejaVuSans-Bold"; package fonts-dejavu-core)
//   sound   "audio/sfx/NAME"    content/audio/sfx/NAME.json (synthesiser data)
//   music   "audio/music/NAME"  content/audio/music/NAME.json (synthesiser data)
// A path never leaves its folder ("..", "." and empty parts are refused).
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

enum class AssetKind { Sprite, Font, Sound, Music };

/// A content path naming an asset file of kind K (see the rule above); "" is none.
template <AssetKind K>
class AssetPath {
 public:
  static constexpr AssetKind kind = K;

  AssetPath() = default;
  AssetPath(std::string path) : _path(std::move(path)) {}  // NOLINT: a path reads as its text
  AssetPath(const char* path) : _path(path) {}             // NOLINT

  /// The content path as written ("sprites/ui/fire_idle"), or "".
  const std::string& Path() const { return _path; }
  bool empty() const { return _path.empty(); }
  /// Reads as its text wherever a path string is taken (draw calls, caches).
  operator const std::string&() const { return _path; }  // NOLINT
  operator std::string_view() const { return _path; }    // NOLINT

  friend bool operator==(const AssetPath&, const AssetPath&) = default;
  friend std::ostream& operator<<(std::ostream& os, const AssetPath& a) { return os << a._path; }

 private:
  std::string _path;
};

using SpritePath = AssetPath<AssetKind::Sprite>;
using FontPath = AssetPath<AssetKind::Font>;
using SoundPath = AssetPath<AssetKind::Sound>;
using MusicPath = AssetPath<AssetKind::Music>;

/// Where the system fonts named by a bare font path live.
inline constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

}  // namespace Engine
