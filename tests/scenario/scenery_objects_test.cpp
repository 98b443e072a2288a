// The scenery drifting through each level: rocks, debris, gas, planets and stations come in
// beyond the far edge of the field and pass behind the fight, and their art is too dim to be
// taken for a bullet, an enemy or a pickup.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/draw/texture_store.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/wave.hpp"
#include "game/scenery/background_controller.hpp"
#include "game/scenery/object_layer_controller.hpp"
#include "game/shell/game_session.hpp"
#include "support/build_levels.hpp"
#include "support/temp_folder.hpp"

namespace {

// Plays levels for some seconds and watches the objects under the background's layers, then
// measures the art such objects are drawn with. The level test steps a session, walks the
// background controller's children after every step and checks an object's place the first time it
// is seen; depths are gathered over the whole run and compared with the ships and waves at the
// end. The art test starts no level: it goes from template to sprite name to atlas region and
// reads that region's pixels from the texture store.
struct LevelCase {
  const char* name;  // scenes/levels/NAME
  bool portrait;
};

class SceneryObjects : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SceneryObjects, DriftInFromTheFarEdgeBehindTheFight) {
  TestSupport::TempFolder data;
  Korvex::GameSession session({3, KORVEX_CONTENT_DIR, data.Path()});
  std::vector<Korvex::SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems));
  ASSERT_TRUE(session.StartLevel(
      Testing::LevelNumber(std::string("scenes/levels/") + GetParam().name), "", problems));
  // Taken only after StartLevel, since starting a level may give the session a fresh world. The
  // loop below allows up to 5 seconds of world time for the level controller to come up.
  Engine::World& world = session.world();
  while (!Korvex::LevelController::IsInitialize() && world.time().time < 5) session.Step();
  ASSERT_TRUE(Korvex::BackgroundController::IsInitialize());

  // Every object layer's objects, once each, with where they first showed.
  std::set<const Engine::GameObject*> seen;
  std::set<std::string> layersWithObjects;
  // Each starts at the far end of its range so that the first reading replaces it. If
  // farthestFight is still -1e9 at the end, no ship or wave was found and the depth comparison
  // would prove nothing.
  float nearestScenery = 1e9f, farthestFight = -1e9f;
  int objects = 0;
  const double until = world.time().time + 14;
  while (world.time().time < until) {
    session.Step();
    const Engine::Rect field = Korvex::LevelController::Instance()->GameField();
    for (Engine::Transform* layer :
         Korvex::BackgroundController::Instance()->transform().children()) {
      auto* controller = layer->gameObject().GetComponent<Korvex::ObjectLayerController>();
      // The background has children that are not object layers; those without this controller are
      // passed over.
      if (!controller) continue;
      for (Engine::Transform* child : layer->children()) {
        const Engine::Vector3 at = child->position();
        // Done before the check for objects already seen, so depth is followed on every step of an
        // object's life and not just where it first showed.
        nearestScenery = std::min(nearestScenery, at.z);
        if (!seen.insert(&child->gameObject()).second) continue;
        ++objects;
        layersWithObjects.insert(layer->gameObject().name);
        // Beyond the far edge, and across the field within its band (less a margin for size).
        const float along = GetParam().portrait ? at.y : at.x;
        const float across = GetParam().portrait ? at.x : at.y;
        const float length = GetParam().portrait ? field.height : field.width;
        const float width = GetParam().portrait ? field.width : field.height;
        EXPECT_GT(along, length) << child->gameObject().name;
        // The field is taken as centred on 0 across the flight: with a width of 10, anything from
        // -5 to 5 passes, and the small slack absorbs float rounding.
        EXPECT_LE(std::abs(across), width / 2 + 1e-3f) << child->gameObject().name;
      }
    }
    for (auto* ship : world.FindObjectsOfType<Korvex::Player>())
      farthestFight = std::max(farthestFight, ship->transform().position().z);
    for (auto* wave : world.FindObjectsOfType<Korvex::Wave>())
      farthestFight = std::max(farthestFight, wave->transform().position().z);
  }
  EXPECT_GE(objects, 6);
  // The sets must be equal, so a layer that brought nothing fails here, and so does an object from
  // a layer of another name.
  EXPECT_EQ(layersWithObjects,
            (std::set<std::string>{"Random Object Layer", "Advance Object Layer"}));
  ASSERT_GT(farthestFight, -1e9f) << "the ship and the waves came";
  // A greater z is farther behind. The nearest object must lie strictly behind the farthest ship
  // or wave; an equal depth fails.
  EXPECT_GT(nearestScenery, farthestFight);
}

INSTANTIATE_TEST_SUITE_P(Levels, SceneryObjects,
                         ::testing::Values(LevelCase{"level_1", true}, LevelCase{"level_3", false},
                                           LevelCase{"endless", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bullets and enemies are bright (a bolt's core is near white, an enemy's hull hot pink); no
// pixel of a scenery object comes near them.
TEST(SceneryArt, EveryLayerObjectIsDimAndMuted) {
  Engine::TextureStore store;
  Engine::SpriteAtlas atlas(store, KORVEX_CONTENT_DIR);
  atlas.SetRasterise(true);
  TestSupport::TempFolder data;
  Korvex::GameSession session({1, KORVEX_CONTENT_DIR, data.Path()});
  Engine::ContentLibrary& content = session.content();
  int checked = 0;
  const std::vector<std::string> names = {"asteroid_a",
                                          "asteroid_b",
                                          "asteroid_c",
                                          "debris_girder",
                                          "debris_plate",
                                          "moon",
                                          "nebula_wisp",
                                          "planet_ringed",
                                          "station",
                                          "ice/ice_rock_a",
                                          "ice/ice_rock_b",
                                          "ice/ice_rock_c",
                                          "ice/ice_shards",
                                          "ice/ice_planet",
                                          "ice/frost_wisp",
                                          "desert/mesa_rock_a",
                                          "desert/mesa_rock_b",
                                          "desert/dust_cloud",
                                          "desert/canyon_wall_low",
                                          "desert/canyon_wall_high",
                                          "desert/dune_planet"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::vector<std::string> errors;
    auto t = content.LoadTemplate("templates/scenery/" + name, errors);
    ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
    const Engine::Json* sprite = nullptr;
    // The pointer leads into the template's own data, so `t` has to outlive its use. With several
    // sprite renderers the last one would be measured.
    for (const auto& c : t->root.components)
      if (c.type && c.type->name == "SpriteRenderer") sprite = &c.fields.at("sprite");
    ASSERT_TRUE(sprite);
    Engine::TextureRegion r;
    ASSERT_TRUE(atlas.Find(sprite->get<std::string>(), 96, 96, r));
    const Engine::TexturePage* page = store.Page(r.texture);
    int brightest = 0, opaque = 0;
    // The region is given as fractions of the page: u0 = 0.25 on a page 1024 wide starts at column
    // 256. The end row and column are left out.
    for (int y = int(r.v0 * float(page->height)); y < int(r.v1 * float(page->height)); ++y)
      for (int x = int(r.u0 * float(page->width)); x < int(r.u1 * float(page->width)); ++x) {
        const uint32_t p = page->pixels[size_t(y) * size_t(page->width) + size_t(x)];
        const int a = int(p >> 24);
        // Colour sum weighted by alpha, 765 at most. A sum of 700 at alpha 128 gives 700 * 128 /
        // 255 = 351 and passes, while the same colour fully opaque would fail. As the three
        // channels are added, their order does not matter.
        const int seen = (int(p & 0xff) + int((p >> 8) & 0xff) + int((p >> 16) & 0xff)) * a / 255;
        brightest = std::max(brightest, seen);
        opaque += a > 32 ? 1 : 0;
      }
    // An empty picture has a brightness of 0 and would pass the next check, so enough pixels with
    // alpha above 32 must be found first.
    EXPECT_GT(opaque, 100) << "something is drawn";
    EXPECT_LT(brightest, 360);  // an enemy's hot pink sums to 455, a bolt's core over 600
    ++checked;
  }
  EXPECT_EQ(checked, int(names.size()));
}

}  // namespace
