// korvex-bench: bullets as Box2D bodies (W1), as plain arrays with a Box2D query each (W2), as
// the game's particle system (W3) and the bare memory traffic (W4), side by side in one run.
//
// Render workloads (R1 one SDL_RenderCopyEx per bullet, R2 our batch) follow on the software,
// opengl and opengles2 renderers (GL under an X display, else through SDL's offscreen driver):
// submission and the whole frame, up to the end of the drawing. The headline ratio, R1 over R2,
// is the whole frame's.
//
//   korvex-bench [--quick] [--json FILE] [--seed N] [--render-only | --no-render]
//                [--renderers software,opengl,opengles2]
//   korvex-bench --only W3 BULLETS COLLIDERS     one workload, for profiling
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <tuple>

#include <nlohmann/json.hpp>

#include "tools/bench/render_workloads.hpp"
#include "tools/bench/scenario.hpp"
#include "tools/bench/scene_workloads.hpp"

namespace {
using Bench::RunConfig;
using Bench::RunResult;
using Json = nlohmann::ordered_json;

// Turns the command line into a series of benchmark runs, then into tables on stdout and one JSON
// document. The physics sweep comes first and gathers its results in rows; the tables, the hit
// comparison and the ratios are all worked out from those rows. The render and scene runs follow
// and append to the same JSON array of runs. The document copies that array and the ratios, so it
// is built last. Progress lines go to stderr and stay out of the tables.
struct Row {
  std::string workload;
  int bullets, colliders;
  RunResult result;
  double median = 0, p99 = 0;
};

// Nearest-rank percentile: the smallest sample with at least a share q of all samples at or below
// it. With 30 samples the median is rank 15, the lower of the two middle ones, and q = 0.99 gives
// ceil(29.7) = 30, the slowest frame. The clamp keeps q = 0 on the first sample. The vector is
// taken by value, so sorting leaves the caller's frames in order of time.
double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t rank = size_t(std::ceil(q * double(v.size())));
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

// Takes the first "model name" line and cuts it two characters after the colon's position, past
// the colon and the space. A file that cannot be opened yields no lines and ends in "unknown".
std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown";
}

// Keeps the first three fields, the averages over 1, 5 and 15 minutes. If the file cannot be read
// they stay empty and the result is two spaces.
std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}
}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a broken benchmark may end with the exception's text.
int main(int argc, char** argv) {
  Bench::CountSdlAllocations();  // before SDL allocates anything
  bool quick = false;
  bool physics = true, render = true;
  std::string jsonPath;
  uint64_t seed = 1;
  std::vector<std::string> renderers = Bench::kRenderers;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--quick")) {
      quick = true;
    } else if (!std::strcmp(argv[i], "--render-only")) {
      physics = false;
    } else if (!std::strcmp(argv[i], "--no-render")) {
      render = false;
    } else if (!std::strcmp(argv[i], "--json") && i + 1 < argc) {
      jsonPath = argv[++i];
    } else if (!std::strcmp(argv[i], "--renderers") && i + 1 < argc) {
      // The option replaces the default list instead of adding to it.
      renderers.clear();
      std::string list = argv[++i];
      // Splits at commas and drops empty names. For "software,opengl" the first comma is at 8; the
      // second search finds none and is capped at the length, 15, which yields "opengl" and moves
      // on to 16, past the end.
      for (size_t at = 0; at <= list.size();) {
        const size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at) renderers.push_back(list.substr(at, comma - at));
        at = comma + 1;
      }
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      seed = std::stoull(argv[++i]);
    } else if (!std::strcmp(argv[i], "--only") && i + 3 < argc) {
      // This option runs its workload as soon as it is parsed and then returns, so arguments after
      // its own are not read and no JSON is written.
      const std::string w = argv[i + 1];
      RunConfig cfg;
      cfg.bullets = std::stoi(argv[i + 2]);
      cfg.colliders = std::stoi(argv[i + 3]);
      // A fourth value, if present, sets the measured frames; one that starts with '-' is taken
      // for another option and leaves the default of 2000.
      cfg.measuredFrames = i + 4 < argc && argv[i + 4][0] != '-' ? std::stoi(argv[i + 4]) : 2000;
      cfg.fullFeatures = w != "W3c";  // W3c: the particle system with the curve and extras off
      // Names other than W1, W2 and W4 all end up in W3, which is how W3c gets there.
      const RunResult r = w == "W1"   ? Bench::RunW1(cfg)
                          : w == "W2" ? Bench::RunW2(cfg)
                          : w == "W4" ? Bench::RunW4(cfg)
                                      : Bench::RunW3(cfg);
      // For W3 the state is a hash over the final positions and rotations, mixed with the hit
      // total, so two builds given the same arguments can be compared by this one value.
      std::printf("%s median %.4f ms, live %.0f, allocations %ld, hits %ld, state %016llx\n",
                  w.c_str(), Percentile(r.frameMs, 0.5), r.liveBullets, r.allocations, r.hitsTotal,
                  static_cast<unsigned long long>(r.state));
      return 0;
    } else {
      // Reached by an unknown option and also by a known one that lacks its value. Status 2 sets
      // this apart from status 1, an output file that cannot be opened.
      std::fprintf(stderr,
                   "usage: korvex-bench [--quick] [--json FILE] [--seed N] [--render-only | "
                   "--no-render] [--renderers software,opengl,opengles2] | --only W1..W4 "
                   "BULLETS COLLIDERS\n");
      return 2;
    }
  }
  // The ratios further down look up 5000, 10000 and 100000 bullets at 64 colliders. The quick
  // sizes lack 100000, so a quick run reports the two ratios that need it as n/a. The sizes must
  // stay in ascending order for the W1 cut-off below.
  const std::vector<int> bulletSizes = quick ? std::vector<int>{1000, 5000, 10000}
                                             : std::vector<int>{1000, 5000, 10000, 50000, 100000};
  const std::vector<int> colliderSizes =
      quick ? std::vector<int>{64} : std::vector<int>{16, 64, 256};
  const int measured = quick ? 30 : 300;

  std::vector<Row> rows;
  // Hit totals of W1, W2 and W3 for one pair of sizes, recorded only where W1 ran to its end.
  struct Check {
    int bullets, colliders;
    long w1, w2, w3;
  };
  std::vector<Check> checks;
  // With physics off the list is empty: no rows, no checks, and the physics ratios come out as
  // null.
  for (int colliders : physics ? colliderSizes : std::vector<int>{}) {
    // Once W1 is too slow, the larger bullet counts are not tried with it for this collider count.
    // If it gives up at 10000, that size still gets a row marked skipped, while 50000 and 100000
    // get no W1 row at all. The next collider count starts afresh.
    bool w1Skipped = false;
    for (int bullets : bulletSizes) {
      RunConfig cfg;
      cfg.bullets = bullets;
      cfg.colliders = colliders;
      cfg.measuredFrames = measured;
      cfg.seed = seed;
      auto add = [&](const char* name, RunResult r) {
        Row row{name, bullets, colliders, std::move(r)};
        row.median = Percentile(row.result.frameMs, 0.5);
        row.p99 = Percentile(row.result.frameMs, 0.99);
        rows.push_back(std::move(row));
        std::fprintf(stderr, "  %s %6d bullets %3d colliders: %s\n", name, bullets, colliders,
                     rows.back().result.skipped ? "skipped" : "done");
        // The pointer leads into rows and lasts only until the next add, since a growing vector
        // may move its elements.
        return &rows.back().result;
      };
      add("W4", Bench::RunW4(cfg));
      add("W3", Bench::RunW3(cfg));
      const RunResult* w2 = add("W2", Bench::RunW2(cfg));
      // Copied out now because adding the W1 row below may leave w2 dangling.
      const long w2Hits = w2->hitsTotal;
      if (!w1Skipped) {
        RunConfig w1cfg = cfg;
        // Only W1 gets a time limit for a step, set on a copy so that the W3 rerun below does not
        // inherit it.
        w1cfg.abortStepMs = 100;
        const RunResult* w1 = add("W1", Bench::RunW1(w1cfg));
        w1Skipped = w1->skipped;
        if (!w1Skipped) {
          // W3 runs a second time with the velocity curve, bullet radius, rotation and trails off,
          // so its hits can be held against those of W1 and W2. Only the hit total is kept; the
          // timing row comes from the first run.
          RunConfig common = cfg;
          common.fullFeatures = false;
          checks.push_back(
              {bullets, colliders, w1->hitsTotal, w2Hits, Bench::RunW3(common).hitsTotal});
        }
      }
    }
  }

  // Skipped rows count as absent, so a run that was cut short never enters a ratio. The pointers
  // stay good because rows no longer grows from here on.
  auto find = [&](const std::string& w, int b, int c) -> const Row* {
    for (const Row& r : rows)
      if (r.workload == w && r.bullets == b && r.colliders == c && !r.result.skipped) return &r;
    return nullptr;
  };
  // Divides two medians, both at 64 colliders, and gives JSON null if either row is missing or the
  // divisor is not positive. scale allows for different bullet counts: 6 ms at 100000 against 0.5
  // ms at 10000 with scale 10 is 6 / 5 = 1.2, where 1 would mean that the cost per bullet stayed
  // the same.
  auto ratio = [&](const char* a, int ba, const char* b, int bb, double scale = 1) -> Json {
    const Row* x = find(a, ba, 64);
    const Row* y = find(b, bb, 64);
    if (!x || !y || y->median <= 0) return nullptr;
    return x->median / (scale * y->median);
  };

  std::printf("%-4s %8s %9s %10s %10s %9s %10s %7s\n", "work", "bullets", "colliders", "median ms",
              "p99 ms", "ns/bullet", "hits/frame", "allocs");
  Json runs = Json::array();
  for (const Row& r : rows) {
    // A skipped run shows up in the table but is left out of the JSON runs.
    if (r.result.skipped) {
      std::printf("%-4s %8d %9d %10s\n", r.workload.c_str(), r.bullets, r.colliders,
                  "skipped (a step took over 100 ms)");
      continue;
    }
    // The average number of live bullets can be below one, even zero, so the divisor is held at 1
    // or more.
    const double live = std::max(r.result.liveBullets, 1.0);
    // Milliseconds times 1e6 are nanoseconds: 0.5 ms over 10000 live bullets is 50 ns each.
    const double ns = r.median * 1e6 / live;
    const double hpf = double(r.result.hitsMeasured) / double(r.result.frameMs.size());
    std::printf("%-4s %8d %9d %10.3f %10.3f %9.2f %10.1f %7ld\n", r.workload.c_str(), r.bullets,
                r.colliders, r.median, r.p99, ns, hpf, r.result.allocations);
    runs.push_back({{"workload", r.workload},
                    {"bullets", r.bullets},
                    {"colliders", r.colliders},
                    {"median_ms", r.median},
                    {"p99_ms", r.p99},
                    {"ns_per_bullet", ns},
                    {"hits_per_frame", hpf},
                    {"allocations", r.result.allocations},
                    {"live_bullets", r.result.liveBullets}});
  }

  // Without a single check this starts out false, so a run that compared nothing, such as one with
  // --render-only, does not report a match. After that one differing row is enough to make it
  // false.
  bool match = !checks.empty();
  std::printf("\nSame hits with the curve off (total over every frame of the run):\n");
  for (const Check& c : checks) {
    const bool same = c.w1 == c.w2 && c.w2 == c.w3;
    match = match && same;
    std::printf("  %6d bullets %3d colliders: W1 %ld  W2 %ld  W3 %ld  %s\n", c.bullets, c.colliders,
                c.w1, c.w2, c.w3, same ? "same" : "DIFFERENT");
  }

  Json ratios = {{"w1_over_w3_5k", ratio("W1", 5000, "W3", 5000)},
                 {"w2_over_w3_5k", ratio("W2", 5000, "W3", 5000)},
                 {"w3_over_w4_10k", ratio("W3", 10000, "W4", 10000)},
                 {"w3_over_w4_100k", ratio("W3", 100000, "W4", 100000)},
                 {"scaling_w3", ratio("W3", 100000, "W3", 10000, 10)}};
  std::printf("\nRatios at 64 colliders:\n");
  for (auto& [k, v] : ratios.items())
    std::printf("  %-16s %s\n", k.c_str(), v.is_null() ? "n/a" : std::to_string(double(v)).c_str());
  std::printf("hits_match: %s\n", match ? "true" : "false");

  // When rendering is off an empty list stands in, and the loops over it below do nothing.
  const std::vector<Bench::RenderRun> renderRuns =
      render ? Bench::RunRenderWorkloads({1000, 10000, 100000}, quick ? 20 : 120, renderers)
             : std::vector<Bench::RenderRun>{};
  if (!renderRuns.empty()) {
    std::printf(
        "\nRendering into 720x1280 (16-px sprites, one atlas), ns per bullet; whole = up to the "
        "end of the drawing:\n");
    std::printf("%-4s %-9s %8s %10s %10s %10s %10s %10s %10s %7s %7s\n", "work", "renderer",
                "bullets", "submit ns", "frame ns", "whole ns", "submit ms", "frame ms", "whole ms",
                "frames", "allocs");
  }
  for (const Bench::RenderRun& r : renderRuns) {
    std::printf("%-4s %-9s %8d %10.2f %10.2f %10.2f %10.3f %10.3f %10.3f %7d %7ld\n",
                r.workload.c_str(), r.renderer.c_str(), r.bullets, r.submitNs, r.frameNs, r.wholeNs,
                r.submitMedianMs, r.frameMedianMs, r.wholeMedianMs, r.frames, r.allocations);
    runs.push_back({{"workload", r.workload},
                    {"renderer", r.renderer},
                    {"bullets", r.bullets},
                    {"ns_per_bullet", r.submitNs},
                    {"frame_ns_per_bullet", r.frameNs},
                    {"submit_median_ms", r.submitMedianMs},
                    {"frame_median_ms", r.frameMedianMs},
                    {"measured_frames", r.frames},
                    {"allocations", r.allocations},
                    {"whole_ns_per_bullet", r.wholeNs},
                    {"whole_median_ms", r.wholeMedianMs}});
  }
  // R1 over R2 per renderer and size, whole frame and submission. The headline,
  // r1_over_r2_10k, is the whole frame's: on opengl when it ran, else on the first renderer.
  auto renderAt = [&](const char* w, const std::string& renderer,
                      int bullets) -> const Bench::RenderRun* {
    for (const Bench::RenderRun& r : renderRuns)
      if (r.workload == w && r.renderer == renderer && r.bullets == bullets) return &r;
    return nullptr;
  };
  Json renderRatios = Json::object();
  if (!renderRuns.empty()) std::printf("\nR1 over R2 (whole frame; submission):\n");
  for (const std::string& renderer : renderers)
    for (int bullets : {1000, 10000, 100000}) {
      const Bench::RenderRun *r1 = renderAt("R1", renderer, bullets),
                             *r2 = renderAt("R2", renderer, bullets);
      // A pair is left out if either side did not run or if R2's medians are zero, which would
      // make the division meaningless.
      if (!r1 || !r2 || r2->wholeNs <= 0 || r2->submitNs <= 0) continue;
      const double whole = r1->wholeNs / r2->wholeNs, submit = r1->submitNs / r2->submitNs;
      // Indexing creates the nested objects as needed, so 10000 bullets on opengl land under
      // "opengl", then "10k".
      renderRatios[renderer][std::to_string(bullets / 1000) + "k"] = {{"whole", whole},
                                                                      {"submit", submit}};
      std::printf("  %-9s %6d bullets: whole %.2f; submit %.2f\n", renderer.c_str(), bullets, whole,
                  submit);
    }
  const std::vector<Bench::SceneRun> sceneRuns =
      render ? Bench::RunSceneWorkloads(renderers, quick ? 20 : 60)
             : std::vector<Bench::SceneRun>{};
  if (!sceneRuns.empty())
    std::printf(
        "\nLevel frames (the first seconds, the ship idle), overdraw cuts off / on: median whole "
        "frame and the pixels filled per frame, in screens:\n%-9s %-8s %9s %9s %10s %10s %10s "
        "%7s\n",
        "renderer", "level", "off ms", "on ms", "off blend", "on blend", "on solid", "hidden");
  for (const Bench::SceneRun& r : sceneRuns) {
    // Pixel counts are divided by the area of the frame: 2.00 means that as many pixels were
    // filled as two full screens hold. The first factor is a double, so the area is computed in
    // floating point.
    const double screen = double(r.width) * r.height;
    std::printf("%-9s %-8s %9.3f %9.3f %10.2f %10.2f %10.2f %7.1f\n", r.renderer.c_str(),
                r.level.c_str(), r.wholeOffMs, r.wholeOnMs, r.filledOff.blended / screen,
                r.filledOn.blended / screen, r.filledOn.opaque / screen, r.hiddenOn);
    runs.push_back({{"workload", "L"},
                    {"renderer", r.renderer},
                    {"level", r.level},
                    {"measured_frames", r.frames},
                    {"whole_median_ms_cuts_off", r.wholeOffMs},
                    {"whole_median_ms_cuts_on", r.wholeOnMs},
                    {"blended_screens_cuts_off", r.filledOff.blended / screen},
                    {"solid_screens_cuts_off", r.filledOff.opaque / screen},
                    {"blended_screens_cuts_on", r.filledOn.blended / screen},
                    {"solid_screens_cuts_on", r.filledOn.opaque / screen},
                    {"hidden_items_cuts_on", r.hiddenOn}});
  }

  // opengl is tried first even if it was not asked for, in which case it has no runs and is passed
  // over. It may also appear twice; the repeat fails the same test again, and the first usable
  // renderer ends the loop.
  std::vector<std::string> headline = {"opengl"};
  headline.insert(headline.end(), renderers.begin(), renderers.end());
  for (const std::string& renderer : headline) {
    const Bench::RenderRun *r1 = renderAt("R1", renderer, 10000),
                           *r2 = renderAt("R2", renderer, 10000);
    if (!r1 || !r2 || r2->wholeNs <= 0 || r2->submitNs <= 0) continue;
    ratios["r1_over_r2_10k"] = r1->wholeNs / r2->wholeNs;
    ratios["r1_over_r2_10k_renderer"] = renderer;
    ratios["r1_over_r2_10k_submit"] = r1->submitNs / r2->submitNs;
    std::printf("r1_over_r2_10k (%s, whole frame): %.2f\n", renderer.c_str(),
                r1->wholeNs / r2->wholeNs);
    break;
  }
  // Render ratios are added only when there are some, so their keys can be absent, whereas the
  // physics ratios are always present and may be null.
  if (!renderRatios.empty()) ratios["r1_over_r2"] = renderRatios;

  // The machine block records the conditions the times depend on. hardware_concurrency may give 0
  // when the count is unknown.
  Json doc = {{"machine",
               {{"cpu", CpuModel()},
                {"hardware_threads", std::thread::hardware_concurrency()},
                {"threads_used", 1},
                {"load_average", LoadAverage()},
                {"compiler", __VERSION__},
                {"mode", quick ? "quick" : "full"},
                {"measured_frames", measured},
                {"seed", seed}}},
              {"runs", runs},
              {"ratios", ratios},
              {"hits_match", match}};
  // With a path the document goes to that file only; otherwise it follows the tables on stdout. By
  // this point the tables are already printed, so a file that cannot be opened costs only the
  // JSON.
  if (!jsonPath.empty()) {
    std::ofstream out(jsonPath);
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", jsonPath.c_str());
      return 1;
    }
    out << doc.dump(2) << "\n";
  } else {
    std::printf("\n%s\n", doc.dump(2).c_str());
  }
  return 0;
}
