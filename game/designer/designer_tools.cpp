/*
 * Draws the debug overlay and the panel of reload problems for one world, from state that callers
 * set on its DesignerTools system. Install looks the system up through Of before adding one, so
 * later callers share the same flag and problem list. Draw tests the two separately, so either can
 * show without the other.
 */
#include "game/designer/designer_tools.hpp"

#include <algorithm>
#include <memory>

#include "engine/draw/draw_list.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/world.hpp"
#include "game/designer/debug_overlay.hpp"

namespace Korvex {
namespace {

// Enough lines to see what is wrong; the log has them all.
constexpr size_t kShownProblems = 12;
constexpr float kLine = 24;
constexpr float kMargin = 12;

}  // namespace

DesignerTools& DesignerTools::Install(Engine::World& world) {
  // Without this lookup a second call would add another system with its own flag and list.
  if (DesignerTools* tools = Of(world)) return *tools;
  return *world.AddSystem(std::make_unique<DesignerTools>());
}

DesignerTools* DesignerTools::Of(Engine::World& world) { return world.GetSystem<DesignerTools>(); }

void DesignerTools::Draw(Engine::World& world) {
  if (_overlay) DrawDebugOverlay(world, world.drawList());
  if (!_problems.empty()) DrawProblems(world);
}

void DesignerTools::DrawProblems(Engine::World& world) const {
  Engine::DrawList& list = world.drawList();
  const size_t shown = std::min(_problems.size(), kShownProblems);
  // The header always takes a line, the "more" line only past the cap: 3 problems give 4 lines, 15
  // give 12 + 1 + 1 = 14.
  const size_t lines = shown + 1 + (_problems.size() > shown ? 1 : 0);
  const float w = float(Engine::Screen::Current().width),
              h = float(Engine::Screen::Current().height);
  const float panel = kMargin * 2 + kLine * float(lines);
  // Above the whole HUD: the game under it goes on, but the designer must read this first.
  const Engine::DrawKey back{Engine::DrawLayer::Ui, 0, 1 << 20};
  // One step above the backing, so the panel does not cover its own text.
  const Engine::DrawKey text{Engine::DrawLayer::Ui, 0, (1 << 20) + 1};
  list.DrawSolid({0, h - panel, w, panel}, {0.25f, 0.02f, 0.04f, 0.88f}, back);
  // The header sits next to the h edge and each line lowers y by kLine. With 4 lines the panel
  // starts at h - 120 and the last line at h - 108, which leaves kMargin.
  float y = h - kMargin - kLine;
  auto line = [&](const std::string& s, Engine::Color c, bool bold) {
    list.DrawText({.text = s,
                   .fontSize = kLine * 0.8f,
                   .color = c,
                   .rect = {kMargin, y, w - 2 * kMargin, kLine},
                   .align = Engine::TextAlign::MiddleLeft,
                   .bold = bold,
                   .key = text});
    y -= kLine;
  };
  line("Content reload refused: " + std::to_string(_problems.size()) +
           " problem(s); the level keeps running",
       {1, 0.85f, 0.3f, 1}, true);
  for (size_t i = 0; i < shown; ++i) line(_problems[i], {1, 1, 1, 1}, false);
  if (_problems.size() > shown)
    line("... and " + std::to_string(_problems.size() - shown) + " more (see the log)",
         {1, 1, 1, 0.8f}, false);
}

}  // namespace Korvex
