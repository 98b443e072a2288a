// ContentLibrary: the one rule that maps an asset path to its file (see asset_path.hpp).
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/library/library.hpp"

namespace Engine {
namespace {

// What one asset kind demands of a path: the prefix it must start with and the extensions tried in
// order, so the first one wins when several files exist. noun and example only feed the messages
// of AssetProblem.
struct AssetRule {
  const char* noun;
  const char* prefix;
  std::vector<const char*> extensions;
  const char* example;
};

const AssetRule& RuleOf(AssetKind kind) {
  static const AssetRule sprite{"sprite", "sprites/", {".svg", ".png"}, "sprites/ui/fire_idle"};
  static const AssetRule font{"font", "fonts/", {".ttf"}, "fonts/NAME"};
  static const AssetRule sound{"sound", "audio/sfx/", {".json"}, "audio/sfx/shot"};
  static const AssetRule music{"music", "audio/music/", {".json"}, "audio/music/level_1"};
  switch (kind) {
    case AssetKind::Sprite: return sprite;
    case AssetKind::Font: return font;
    case AssetKind::Sound: return sound;
    case AssetKind::Music: return music;
  }
  return sprite;
}

// A font name with no slash is looked up in the system font folder, so "DejaVuSans" is a system
// font while "fonts/NAME" goes through the font rule.
bool IsSystemFont(AssetKind kind, const std::string& path) {
  return kind == AssetKind::Font && path.find('/') == std::string::npos;
}

// The files the path may name, best first: relative to the content folder, or absolute for a
// system font. Empty when the path has the wrong shape.
std::vector<std::filesystem::path> Candidates(AssetKind kind, const std::string& path) {
  if (!IsContentPath(path)) return {};
  if (IsSystemFont(kind, path)) return {std::filesystem::path(kSystemFontFolder) / (path + ".ttf")};
  const AssetRule& rule = RuleOf(kind);
  // The bare prefix is refused as well, since "sprites/" would otherwise name a file made of an
  // extension alone, such as "sprites/.svg".
  if (!path.starts_with(rule.prefix) || path.size() == std::string_view(rule.prefix).size())
    return {};
  std::vector<std::filesystem::path> out;
  for (const char* ext : rule.extensions) out.emplace_back(path + ext);
  return out;
}

// The error_code overload keeps a failed lookup from throwing; it just counts as no file.
bool IsFile(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

// Looks on disk only: a path served by AddFile alone comes back empty here, though AssetProblem
// accepts it.
std::filesystem::path ContentLibrary::AssetFile(AssetKind kind, const std::string& path) const {
  for (const auto& c : Candidates(kind, path)) {
    std::filesystem::path file = c.is_absolute() ? c : _root / c;
    if (IsFile(file)) return file;
  }
  return {};
}

std::string ContentLibrary::AssetProblem(AssetKind kind, const std::string& path) const {
  if (path.empty()) return {};
  const AssetRule& rule = RuleOf(kind);
  auto candidates = Candidates(kind, path);
  if (candidates.empty()) {
    std::string shape = std::string("a ") + rule.noun + " path is \"" + rule.prefix +
                        "NAME\" inside the content folder, like \"" + rule.example + "\"";
    if (kind == AssetKind::Font) shape += ", or a system font name like \"DejaVuSans\"";
    return shape + "; got \"" + path + "\"";
  }
  // One candidate present is enough, in memory or on disk. A system font's absolute path is not
  // looked up in _memoryFiles.
  for (const auto& c : candidates)
    if ((!c.is_absolute() && _memoryFiles.count(c.generic_string())) ||
        !AssetFile(kind, path).empty())
      return {};
  if (IsSystemFont(kind, path))
    return "no system font \"" + path + "\" (" + candidates.front().string() + ")";
  std::string files;
  for (size_t i = 0; i < candidates.size(); ++i)
    files += (i == 0 ? "" : " or ") + candidates[i].generic_string();
  return std::string("no ") + rule.noun + " file \"" + path + "\" (" + files + ")";
}

std::optional<std::string> ContentLibrary::ReadAsset(AssetKind kind,
                                                     const std::string& path) const {
  // Memory is tried for all extensions before disk, so an added "sprites/a.png" is served even
  // when "sprites/a.svg" exists on disk.
  for (const auto& c : Candidates(kind, path))
    if (auto it = _memoryFiles.find(c.generic_string());
        !c.is_absolute() && it != _memoryFiles.end())
      return it->second;
  std::filesystem::path file = AssetFile(kind, path);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  // A file that cannot be opened gives nullopt, while an empty one gives an empty string.
  if (!in.good() && !in.eof()) return std::nullopt;
  return ss.str();
}

}  // namespace Engine
