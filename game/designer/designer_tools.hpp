#pragma once
// What a level designer sees over the running game: the debug overlay (the game field, the
// ship's bound, the destroy region, colliders by layer, wave curves with their samples, spawn
// points and patrol routes) and, after a content reload that failed, its problems on screen.
// Installed in every world; it draws nothing until asked.
#include <string>
#include <vector>

#include "engine/scene/system.hpp"

namespace Engine {
class World;
}

namespace Korvex {

class DesignerTools : public Engine::System {
 public:
  /// Adds the tools to `world` once; later calls return the same ones.
  static DesignerTools& Install(Engine::World& world);
  /// The world's tools; nullptr when not installed.
  static DesignerTools* Of(Engine::World& world);

  bool OverlayShown() const { return _overlay; }
  void ShowOverlay(bool on) { _overlay = on; }
  void ToggleOverlay() { _overlay = !_overlay; }

  /// Shows `problems` ("file: /json/pointer: message") over the game until cleared.
  void ShowProblems(std::vector<std::string> problems) { _problems = std::move(problems); }
  void ClearProblems() { _problems.clear(); }
  const std::vector<std::string>& Problems() const { return _problems; }

  void Draw(Engine::World& world) override;

 private:
  void DrawProblems(Engine::World& world) const;

  bool _overlay = false;
  std::vector<std::string> _problems;
};

}  // namespace Korvex
