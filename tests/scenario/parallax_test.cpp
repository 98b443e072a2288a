// The background of every level gives a sense of speed and of depth: each layer drawn in front
// of another scrolls faster across the screen than it, and the nearest layer crosses the
// screen several times faster than the farthest. Speeds are measured as a player sees them:
// screen pixels per second of the game's 1280-px layout, from where the layers are drawn.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "game/level/level_controller.hpp"
#include "game/scenery/background_controller.hpp"
#include "game/shell/game_session.hpp"
#include "support/build_levels.hpp"
#include "support/temp_folder.hpp"

namespace {

struct LayerSpeed {
  std::string name;
  float depth = 0;
  float pixelsPerSecond = 0;
};

// Each background layer's median screen speed over `seconds` of play, nearest layer first.
// The median of per-frame steps passes over a seamless layer's jump back to its start.
std::vector<LayerSpeed> MeasureLayers(Korvex::GameSession& session, double seconds) {
  Engine::World& world = session.world();
  std::vector<Engine::Transform*> layers =
      Korvex::BackgroundController::Instance()->transform().children();
  std::map<Engine::Transform*, std::vector<float>> steps;
  std::map<Engine::Transform*, Engine::Vector3> last;
  Engine::Camera* camera = Engine::Camera::main();
  for (Engine::Transform* layer : layers)
    last[layer] = camera->WorldToScreenPoint(layer->position());
  const double until = world.time().time + seconds;
  while (world.time().time < until) {
    session.Step();
    const float dt = world.time().deltaTime;
    for (Engine::Transform* layer : layers) {
      const Engine::Vector3 at = camera->WorldToScreenPoint(layer->position());
      const float moved = std::hypot(at.x - last[layer].x, at.y - last[layer].y);
      if (dt > 0) steps[layer].push_back(moved / dt);
      last[layer] = at;
    }
  }
  std::vector<LayerSpeed> out;
  for (Engine::Transform* layer : layers) {
    std::vector<float>& s = steps[layer];
    if (s.empty()) continue;
    std::nth_element(s.begin(), s.begin() + long(s.size() / 2), s.end());
    out.push_back({layer->gameObject().name, layer->position().z, s[s.size() / 2]});
  }
  std::sort(out.begin(), out.end(),
            [](const LayerSpeed& a, const LayerSpeed& b) { return a.depth < b.depth; });
  return out;
}

class Parallax : public ::testing::TestWithParam<const char*> {};

TEST_P(Parallax, NearerLayersScrollFasterAndTheNearestFeelsFast) {
  TestSupport::TempFolder data;
  Korvex::GameSession session({5, KORVEX_CONTENT_DIR, data.Path()});
  std::vector<Korvex::SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems));
  const std::string scene = std::string("scenes/levels/") + GetParam();
  ASSERT_TRUE(session.StartLevel(Testing::LevelNumber(scene), "", problems));
  Engine::World& world = session.world();
  while (!Korvex::LevelController::IsInitialize() && world.time().time < 5) session.Step();
  ASSERT_TRUE(Korvex::BackgroundController::IsInitialize());
  ASSERT_TRUE(Engine::Camera::main());
  session.Step();  // the layers' first frame sets their speeds

  const std::vector<LayerSpeed> layers = MeasureLayers(session, 2.0);
  ASSERT_GE(layers.size(), 3u) << "a main background and layers in front of it";
  std::string table;
  for (const LayerSpeed& l : layers) {
    char row[96];
    std::snprintf(row, sizeof row, "  %-22s z %5.1f  %6.1f px/s\n", l.name.c_str(), double(l.depth),
                  double(l.pixelsPerSecond));
    table += row;
  }
  SCOPED_TRACE(scene + "\n" + table);
  RecordProperty("layers", table);
  for (size_t i = 1; i < layers.size(); ++i)
    EXPECT_GT(layers[i - 1].pixelsPerSecond, layers[i].pixelsPerSecond * 1.2f)
        << layers[i - 1].name << " is drawn in front of " << layers[i].name;
  const float nearest = layers.front().pixelsPerSecond, farthest = layers.back().pixelsPerSecond;
  EXPECT_GE(nearest, 300.0f) << "the nearest layer crosses the screen in a few seconds";
  EXPECT_GE(nearest, farthest * 4) << "depth between the nearest and the farthest layer";
  EXPECT_GT(farthest, 0.0f) << "even the farthest layer moves";
}

INSTANTIATE_TEST_SUITE_P(Levels, Parallax,
                         ::testing::Values("level_1", "level_2", "level_3", "level_4", "level_5",
                                           "level_6", "level_7", "level_8", "endless"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
