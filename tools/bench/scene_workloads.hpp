#pragma once
// Level frames: a level's opening seconds (scrolling layers, scenery, the first waves, the ship
// idle) played in a real window on each renderer, frame after frame with the draw list's
// overdraw cuts off and on in turn, so both halves see the same scenery. Each frame is timed
// whole, up to the end of the drawing (glFinish on the GL renderers), and the pixels its batches
// fill are counted, blended and solid: what the background layers cost and what the cuts save.
#include <string>
#include <vector>

#include "engine/render/fill_area.hpp"

namespace Bench {

struct SceneRun {
  std::string level;     // "level N"
  std::string renderer;  // SDL render driver name
  int width = 0, height = 0;
  int frames = 0;                        // measured, each way
  double wholeOffMs = 0, wholeOnMs = 0;  // median whole frame, cuts off and on
  Engine::FillArea filledOff, filledOn;  // mean pixels filled per frame
  double hiddenOn = 0;                   // mean items left out as hidden
};

/// Runs the level frames on each of `renderers` that can be created: `frames` measured frames
/// each way after two seconds of play.
std::vector<SceneRun> RunSceneWorkloads(const std::vector<std::string>& renderers, int frames);

}  // namespace Bench
