/*
 * Draws a frames-per-second counter in a screen corner, averaged over spans of at least half a
 * second so the number stays readable. Install gives a world one overlay and returns that same one
 * when called again; Draw both counts the frame and paints the box.
 */
#include "engine/render/frame_rate_overlay.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "engine/draw/draw_list.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/world.hpp"

namespace Engine {

FrameRateOverlay& FrameRateOverlay::Install(World& world) {
  if (auto* existing = world.GetSystem<FrameRateOverlay>()) return *existing;
  return *world.AddSystem(std::make_unique<FrameRateOverlay>());
}

void FrameRateOverlay::Draw(World& world) {
  if (!Display::Current().ShowFrameRate) {
    // Hiding drops the running span, so time spent hidden does not lower the next rate.
    _frames = 0;
    _spanStart = {};
    return;
  }
  const Clock::time_point now = Clock::now();
  if (_spanStart == Clock::time_point{}) _spanStart = now;
  ++_frames;
  const double span = std::chrono::duration<double>(now - _spanStart).count();
  if (span >= 0.5) {
    // 30 frames in 0.5 seconds show as 60; until a span ends the previous rate stays up.
    _rate = int(std::lround(_frames / span));
    _frames = 0;
    _spanStart = now;
  }
  constexpr float kW = 116, kH = 34;
  const Rect box{float(Screen::Current().width) - kW, float(Screen::Current().height) - kH, kW, kH};
  // Above every canvas: the UI layer's largest order.
  const DrawKey key{DrawLayer::Ui, 0, 1 << 30};
  DrawList& list = world.drawList();
  // Box and text share one key, so call order decides and the box must come first.
  list.DrawSolid(box, Color{0.04f, 0.06f, 0.15f, 0.8f}, key);
  const std::string text = std::to_string(_rate) + " fps";
  list.DrawText({.text = text,
                 .fontSize = 24,
                 .color = Color{1, 1, 1, 1},
                 .rect = {box.x + 6, box.y, kW - 12, kH},
                 .align = TextAlign::MiddleRight,
                 .bold = true,
                 .key = key});
}

}  // namespace Engine
