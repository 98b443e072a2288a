#pragma once
// Render workloads: live bullets drawn into a 720x1280 SDL window, side by side in one process.
// R1 is one SDL_RenderCopyEx per bullet; R2 is ours: one batch built straight from the bullet
// arrays by the engine's particle builder, as the render pass draws round bullets, and handed to
// SDL through the video backend.
// Submission is timed from the first draw call to just before the flush and present; the frame
// from the clear to the end of the present; the whole frame on to the end of a finish that waits
// until the drawing is done (glFinish on the GL renderers; the software renderer draws as it is
// called), which is what a player waits for.
#include <string>
#include <vector>

namespace Bench {

struct RenderRun {
  std::string workload;  // "R1" or "R2"
  std::string renderer;  // SDL render driver name
  int bullets = 0;
  int frames = 0;       // measured
  double submitNs = 0;  // median ns per bullet
  double frameNs = 0;   // median ns per bullet
  double wholeNs = 0;   // median ns per bullet
  double submitMedianMs = 0, frameMedianMs = 0, wholeMedianMs = 0;
  long allocations = 0;  // C++ and SDL allocations during the measured frames
};

/// The renderers measured: software (SDL's dummy video driver), opengl and opengles2 (under an
/// X display when there is one, else SDL's offscreen video driver through EGL).
inline const std::vector<std::string> kRenderers = {"software", "opengl", "opengles2"};

/// Runs R1 and R2 for every size on each of `renderers` that can be created (the others are
/// named on stderr). `frames` measured frames each (fewer when a frame is slow: each run stops
/// after about two seconds, with at least five frames).
std::vector<RenderRun> RunRenderWorkloads(const std::vector<int>& sizes, int frames,
                                          const std::vector<std::string>& renderers = kRenderers);

/// Installs the counting allocator into SDL; call before SDL allocates anything.
void CountSdlAllocations();

}  // namespace Bench
