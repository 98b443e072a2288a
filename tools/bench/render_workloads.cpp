// SDL is driven directly here, as Box2D is in the Box2D workloads: R1 is what our batches are
// measured against.
#include "tools/bench/render_workloads.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "engine/draw/draw_list.hpp"
#include "engine/draw/texture_store.hpp"
#include "engine/render/particle_batch.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "tools/bench/renderer_loop.hpp"
#include "tools/bench/scenario.hpp"

namespace Bench {
namespace {

using Clock = std::chrono::steady_clock;
// Times the drawing of the same moving bullets in two ways on each renderer that opens. Open
// builds a window, a backend and the bullet image in a Context, Run measures one workload at one
// size, and Close releases what Open made, even when Open failed halfway. The allocation figure is
// the difference between two readings of the C++ and SDL counters added together.
std::atomic<long> gSdlAllocations{0};

void* CountMalloc(size_t n) {
  gSdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n);
}
void* CountCalloc(size_t n, size_t s) {
  gSdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::calloc(n, s);
}
// A resize counts as one allocation, even if the block stays where it is.
void* CountRealloc(void* p, size_t n) {
  gSdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::realloc(p, n);
}
void Free(void* p) { std::free(p); }

long Allocations() { return AllocationCount() + gSdlAllocations.load(std::memory_order_relaxed); }

// A 16-pixel round bullet: white core on a hot pink ring.
const char* kBulletSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64'>"
    "<circle cx='32' cy='32' r='28' fill='#ff4f9a'/><circle cx='32' cy='32' r='16' "
    "fill='#ffffff'/></svg>";
// The literal 16 and 8 in Open and Run are this size and its half, so they must change along with
// it.
constexpr float kBulletPixels = 16;
constexpr int kWidth = 720, kHeight = 1280;

// Bullets in game pixels (y up), drifting and spinning so every frame differs.
struct Bullets {
  std::vector<float> x, y, vx, vy, size, rotation;
  std::vector<Engine::Color> color;
  explicit Bullets(int n) {
    for (int i = 0; i < n; ++i) {
      // The start depends only on the index, so R1 and R2 draw the same bullets in every run.
      const uint64_t h = Mix(uint64_t(i) * 7919u + 17u);
      x.push_back(kWidth * Unit(Mix(h + 1)));
      y.push_back(kHeight * Unit(Mix(h + 2)));
      vx.push_back(60 * (Unit(Mix(h + 3)) - 0.5f));
      vy.push_back(60 * (Unit(Mix(h + 4)) - 0.5f));
      size.push_back(kBulletPixels);
      rotation.push_back(360 * Unit(Mix(h + 5)));
      color.push_back({1, 1, 1, 1});
    }
  }
  void Move() {
    for (size_t i = 0; i < x.size(); ++i) {
      x[i] += vx[i] * kDt;
      y[i] += vy[i] * kDt;
      // A bullet past an edge turns round and its next step takes it back: 719.8 plus 0.5 gives
      // 720.3, then 719.8 again.
      if (x[i] < 0 || x[i] > kWidth) vx[i] = -vx[i];
      if (y[i] < 0 || y[i] > kHeight) vy[i] = -vy[i];
      rotation[i] += 3;
    }
  }
  // Hands out pointers into the vectors, so the view must not outlive the bullets. Only the
  // constructor grows the vectors.
  Engine::ParticleArrays View() const {
    return {x.data(), y.data(), size.data(), rotation.data(), color.data(), int(x.size())};
  }
};

// The window and R1's texture are raw handles that Close has to free. store is declared before
// atlas, which is built on it, so the atlas is destroyed first.
struct Context {
  SDL_Window* window = nullptr;
  FinishFn finish = nullptr;  // glFinish on the GL renderers
  std::unique_ptr<Engine::SdlVideoBackend> video;
  Engine::TextureStore store;
  std::unique_ptr<Engine::SpriteAtlas> atlas;
  Engine::TextureRegion region;
  SDL_Texture* texture = nullptr;  // R1's copy of the atlas page
  SDL_Rect source{};
  Engine::DrawList list;
};

bool Open(Context& c, const std::string& renderer) {
  const bool gl = renderer != "software";
  c.window = SDL_CreateWindow("korvex-bench", 0, 0, kWidth, kHeight,
                              SDL_WINDOW_SHOWN | (gl ? SDL_WINDOW_OPENGL : 0));
  if (!c.window) return false;
  c.video = std::make_unique<Engine::SdlVideoBackend>(
      c.window, Engine::SdlVideoBackend::Options{renderer, false});
  // A backend that came up with another renderer is turned down, or its times would be filed under
  // the wrong name.
  if (!c.video->ok() || c.video->rendererName() != renderer) return false;
  // The renderer's own context is current now.
  if (gl) c.finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
  // Without glFinish the whole-frame time would stop before the GPU is done.
  if (gl && !c.finish) return false;
  c.atlas = std::make_unique<Engine::SpriteAtlas>(c.store, "/nonexistent");
  c.atlas->AddSvg("sprites/bench/bullet", kBulletSvg);
  c.list.SetSources(c.atlas.get(), nullptr, &c.store);
  c.list.Begin(c.video->Target());
  if (!c.atlas->Find("sprites/bench/bullet", 16, 16, c.region)) return false;
  const Engine::TexturePage* page = c.store.Page(c.region.texture);
  // R1 gets its own texture with the same pixels and page size, so both workloads sample the same
  // image. A row is width times 4 bytes, one byte per channel.
  c.texture = SDL_CreateTexture(c.video->renderer(), SDL_PIXELFORMAT_RGBA32,
                                SDL_TEXTUREACCESS_STATIC, page->width, page->height);
  SDL_UpdateTexture(c.texture, nullptr, page->pixels.data(), page->width * 4);
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  // Turns texture coordinates back into pixels. Adding 0.5 rounds to nearest, so a product of
  // 255.9999 gives 256 where plain truncation would give 255.
  c.source = {int(c.region.u0 * float(page->width) + 0.5f),
              int(c.region.v0 * float(page->height) + 0.5f), 16, 16};
  // One frame through the backend uploads the page for R2.
  c.list.Finish();
  c.video->Present(c.list);
  return true;
}

// The texture goes while its renderer still exists, and the backend before the window it draws to.
void Close(Context& c) {
  if (c.texture) SDL_DestroyTexture(c.texture);
  c.video.reset();
  if (c.window) SDL_DestroyWindow(c.window);
}

RenderRun Run(Context& c, const std::string& renderer, const char* workload, int n, int frames) {
  RenderRun run{workload, renderer, n};
  Bullets bullets(n);
  SDL_Renderer* r = c.video->renderer();
  const Engine::DrawTarget target = c.video->Target();
  const Engine::WorldToOutput map{target.scaleX, target.offsetX, target.scaleY, target.offsetY};
  const bool r1 = workload[1] == '1';
  std::vector<double> submit, frame, whole;
  // Reserved up front, as growth during the measured frames would show up in the allocation count.
  submit.reserve(size_t(frames));
  frame.reserve(size_t(frames));
  whole.reserve(size_t(frames));
  long allocsBefore = 0;
  const auto budgetEnd = Clock::now() + std::chrono::seconds(2);
  // Frames -3 to -1 warm up: they are drawn but not recorded, and the allocation count starts
  // after them.
  for (int f = -3; f < frames; ++f) {
    if (f == 0) allocsBefore = Allocations();
    // The two seconds include the warm-up. At 500 ms a frame they are long over when f reaches 5,
    // and the run ends with frames 0 to 4 measured.
    if (f >= 5 && Clock::now() > budgetEnd) break;
    bullets.Move();
    const auto t0 = Clock::now();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Submission starts after the clear, which counts towards the frame only.
    const auto ts = Clock::now();
    if (r1) {
      for (int i = 0; i < n; ++i) {
        // Bullets have y up and a centre, SDL has y down and a top left corner: (100, 200) becomes
        // (92, 1280 - 200 - 8) = (92, 1072).
        const SDL_FRect dst{bullets.x[size_t(i)] - 8, float(kHeight) - bullets.y[size_t(i)] - 8, 16,
                            16};
        SDL_RenderCopyExF(r, c.texture, &c.source, &dst, bullets.rotation[size_t(i)], nullptr,
                          SDL_FLIP_NONE);
      }
    } else {
      c.list.Begin(target);
      // As the render pass draws round bullets (a turn changes nothing of a round one).
      Engine::AppendParticleSprites(c.list, {}, c.region, bullets.View(), map, {1, 1, 1, 1}, false,
                                    Engine::Rect{0, 0, float(kWidth), float(kHeight)});
      c.list.Finish();
      c.video->Submit(c.list);
    }
    const auto te = Clock::now();
    SDL_RenderPresent(r);
    const auto t1 = Clock::now();
    // Null on the software renderer, where the whole frame therefore ends with the present.
    if (c.finish) c.finish();
    const auto t2 = Clock::now();
    if (f < 0) continue;
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    submit.push_back(ms(te - ts));
    frame.push_back(ms(t1 - t0));
    whole.push_back(ms(t2 - t0));
  }
  run.frames = int(submit.size());
  // Read before the medians, so that anything they allocate stays out of the count.
  run.allocations = Allocations() - allocsBefore;
  run.submitMedianMs = Median(submit);
  run.frameMedianMs = Median(frame);
  run.wholeMedianMs = Median(whole);
  // 2 ms for 10000 bullets is 200 ns each.
  run.submitNs = run.submitMedianMs * 1e6 / n;
  run.frameNs = run.frameMedianMs * 1e6 / n;
  run.wholeNs = run.wholeMedianMs * 1e6 / n;
  return run;
}

}  // namespace

void CountSdlAllocations() { SDL_SetMemoryFunctions(CountMalloc, CountCalloc, CountRealloc, Free); }

std::vector<RenderRun> RunRenderWorkloads(const std::vector<int>& sizes, int frames,
                                          const std::vector<std::string>& renderers) {
  std::vector<RenderRun> out;
  ForEachRenderer(renderers, "render", [&](const std::string& renderer, const char* videoDriver) {
    Context c;
    if (!Open(c, renderer)) {
      std::fprintf(stderr, "  render: no %s renderer on %s video (%s)\n", renderer.c_str(),
                   videoDriver, SDL_GetError());
    } else {
      for (int n : sizes)
        for (const char* w : {"R1", "R2"}) {
          out.push_back(Run(c, renderer, w, n, frames));
          std::fprintf(stderr, "  %s %-9s %6d bullets on %s video: done (%d frames)\n", w,
                       renderer.c_str(), n, videoDriver, out.back().frames);
        }
    }
    Close(c);
  });
  return out;
}

}  // namespace Bench
