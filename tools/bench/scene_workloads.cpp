/*
 * Plays a fixed set of levels on each renderer and gathers one result per level that ran.
 * RunSceneWorkloads lets the renderer loop start and stop SDL's video, and within it calls
 * RunLevel, which fills the caller's SceneRun from a fresh window and game session. A level that
 * cannot be played is reported on stderr and left out of the results.
 */
#include "tools/bench/scene_workloads.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <SDL.h>
#include <unistd.h>

#include "engine/render/sdl_video_backend.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/game_session.hpp"
#include "tools/bench/renderer_loop.hpp"

namespace Bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Level {
  int number;  // as the level list gives it
  int width, height;
};
// The four sceneries (icy, amber, ember, storm), upright and sideways.
const Level kLevels[] = {{1, 720, 1280}, {3, 1280, 720}, {5, 720, 1280}, {7, 1280, 720}};

bool RunLevel(const std::string& renderer, const Level& level, int frames, SceneRun& run) {
  const bool gl = renderer != "software";
  SDL_Window* window = SDL_CreateWindow("korvex-bench", 0, 0, level.width, level.height,
                                        SDL_WINDOW_SHOWN | (gl ? SDL_WINDOW_OPENGL : 0));
  if (!window) return false;
  // The process id keeps benchmarks running at the same time out of each other's save data.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("korvex-bench-" + std::to_string(::getpid()));
  // The inner block ends the session, and the video backend with it, before the data folder is
  // removed and the window they draw to is destroyed.
  bool ok = false;
  {
    Korvex::GameSession session({7, KORVEX_CONTENT_DIR, data.string()});
    auto video = std::make_unique<Engine::SdlVideoBackend>(
        window, Engine::SdlVideoBackend::Options{renderer, false});
    FinishFn finish = nullptr;
    if (gl) finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    std::vector<Korvex::SessionProblem> problems;
    // The backend must be running on the very renderer asked for, or its times would be filed
    // under the wrong name. The level starts only once the build list has loaded.
    if (video->ok() && video->rendererName() == renderer && (!gl || finish) &&
        session.LoadBuildList(problems) && session.StartLevel(level.number, "", problems)) {
      session.world().SetVideoBackend(std::move(video));
      Engine::DrawList& list = session.world().drawList();
      const Engine::Rect view{0, 0, float(level.width), float(level.height)};
      for (int i = 0; i < 120; ++i) session.Step();  // the layers and the first wave come in
      std::vector<double> off, on;
      // Even frames run with the cuts off and odd ones with them on, so 300 frames take 600 steps
      // and each mode gets 300 times.
      for (int f = 0; f < 2 * frames; ++f) {
        const bool cut = f % 2 == 1;
        list.SetCutOverdraw(cut);
        const auto t0 = Clock::now();
        session.Step();
        // Waiting inside the timed span charges the GPU's work to this frame instead of a later
        // one.
        if (finish) finish();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        // Counted after the clock has stopped, so the counting adds nothing to the frame time.
        const Engine::FillArea filled = Engine::FilledPixels(list, view);
        Engine::FillArea& sum = cut ? run.filledOn : run.filledOff;
        // Each mode sees exactly this many frames, so adding these shares up gives its mean per
        // frame.
        sum.blended += filled.blended / frames;
        sum.opaque += filled.opaque / frames;
        if (cut) run.hiddenOn += double(list.hiddenCount()) / frames;
        (cut ? on : off).push_back(ms);
      }
      list.SetCutOverdraw(true);
      run.frames = frames;
      run.wholeOffMs = Median(off);
      run.wholeOnMs = Median(on);
      ok = true;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  SDL_DestroyWindow(window);
  return ok;
}

}  // namespace

std::vector<SceneRun> RunSceneWorkloads(const std::vector<std::string>& renderers, int frames) {
  std::vector<SceneRun> out;
  ForEachRenderer(renderers, "levels", [&](const std::string& renderer, const char*) {
    for (const Level& level : kLevels) {
      SceneRun run;
      run.level = "level " + std::to_string(level.number);
      run.renderer = renderer;
      run.width = level.width;
      run.height = level.height;
      if (!RunLevel(renderer, level, frames, run)) {
        std::fprintf(stderr, "  levels: level %d not played on %s\n", level.number,
                     renderer.c_str());
        continue;
      }
      out.push_back(run);
      std::fprintf(stderr, "  L  %-9s %s: done (%d frames each way)\n", renderer.c_str(),
                   run.level.c_str(), frames);
    }
  });
  return out;
}

}  // namespace Bench
