#pragma once
// Where the main camera draws a world point in a window picture (origin top-left), for tests that
// check screenshot pixels.
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/render/sdl_video_backend.hpp"

namespace Testing {

struct Pixel {
  int x, y;
};

inline Pixel PixelOf(const Engine::SdlVideoBackend& video, Engine::Vector3 world) {
  const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
  const Engine::Letterbox& box = video.letterbox();
  return {int(std::lround(box.x + s.x * box.scale)),
          int(std::lround(box.y + box.height - s.y * box.scale))};
}

}  // namespace Testing
