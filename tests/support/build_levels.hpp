#pragma once
// The game's level numbers as the main menu gives them, read from the content's build list and
// the main menu's GameManager: tests name levels by scene, so a level added or moved in the list
// changes no test.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Testing {

struct BuildLevels {
  std::vector<std::string> scenes;  ///< the whole build list
  int first = 0, last = -1;         ///< the level scenes' build indices

  /// The level number of `scene` (1 is the first level), or -1 when it is no level.
  int Number(const std::string& scene) const {
    for (int i = first; i <= last && i < int(scenes.size()); ++i)
      if (scenes[size_t(i)] == scene) return i - first + 1;
    return -1;
  }
  int Count() const { return last - first + 1; }
  /// The endless level: the last of the list.
  int Endless() const { return Count(); }
  std::string Scene(int number) const { return scenes.at(size_t(first + number - 1)); }
  /// The game's answer to a level number it does not have.
  std::string NoSuchLevel(int number) const {
    return "--level " + std::to_string(number) + ": the game has levels 1 to " +
           std::to_string(Count());
  }
};

inline nlohmann::json ReadContentJson(const std::string& contentPath) {
  std::ifstream in(std::string(KORVEX_CONTENT_DIR) + "/" + contentPath + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

inline BuildLevels ReadBuildLevels() {
  BuildLevels b;
  const nlohmann::json build = ReadContentJson("build");
  if (!build.is_object()) return b;
  for (const auto& s : build["scenes"]) b.scenes.push_back(s.get<std::string>());
  if (b.scenes.empty()) return b;
  const nlohmann::json menu = ReadContentJson(b.scenes[0]);
  if (!menu.is_object()) return b;
  for (const auto& o : menu["objects"])
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "GameManager") {
        b.first = c.value("MinLevelSceneIndex", 2);
        b.last = c.value("MaxLevelSceneIndex", 2);
      }
  return b;
}

/// The level number of `scene` in the content's build list (-1 when it is not listed).
inline int LevelNumber(const std::string& scene) { return ReadBuildLevels().Number(scene); }

}  // namespace Testing
