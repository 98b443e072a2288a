/*
 * Loads component templates from JSON text held in memory, instantiates them and checks the fields
 * that arrive, or the exact error when the text is refused. Every test goes through the fixture's
 * Load, which stores the text under one fixed name, so messages start with that file and the path
 * of the bad value inside it. Errors gather in a shared list, which a test empties before it
 * expects particular messages.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/particle_system_renderer.hpp"
#include "engine/scene/world.hpp"

namespace Engine {
namespace {

// Holds a world, a library and the error list, built afresh for each test; the component registry
// is the one shared instance.
class PhysicsFieldsTest : public ::testing::Test {
 protected:
  // The root folder does not exist, so the tests depend only on files added in memory.
  PhysicsFieldsTest() : library("/nonexistent-content-root") {
    RegisterEngineComponents(ComponentRegistry::Instance());
    // Puts a file in the library under the path that the renderer's material names without its
    // extension.
    library.AddFile("sprites/bullets/blue.svg", "<svg/>");
  }
  // Returns null when the template does not load, with the reasons in errors. Each call stores its
  // text under the same path, so the newest text is the one that gets loaded.
  GameObject* Load(const char* text) {
    library.AddFile("templates/t", text);
    auto t = library.LoadTemplate("templates/t", errors);
    return t ? Instantiate(TemplateRef(t)) : nullptr;
  }
  World world;
  ContentLibrary library;
  std::vector<std::string> errors;
};

TEST_F(PhysicsFieldsTest, BodiesCollidersAndEmittersReadTheirFields) {
  GameObject* o = Load(R"({"components": [
    {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "velocity": [1, 2]},
    {"type": "BoxCollider2D", "isTrigger": true, "size": [3, 4], "offset": [0.5, 0]},
    {"type": "CircleCollider2D", "radius": 0.25},
    {"type": "ParticleSystem",
     "main": {"startSize": [0.5, 1], "startSpeedMultiplier": 8, "maxParticles": 200},
     "shape": {"shapeType": "Edge", "radius": 0.01},
     "velocityOverLifetime": {"enabled": true, "x": [{"time": 0, "value": 1}], "space": "World"},
     "trails": {"enabled": true, "lifetime": 0.2},
     "collision": {"enabled": true, "collidesWith": ["Enemy", "Player"], "radiusScale": 0.5}},
    {"type": "ParticleSystemRenderer", "material": "sprites/bullets/blue"}
  ]})");
  ASSERT_NE(o, nullptr) << (errors.empty() ? "" : errors.front());
  auto* body = o->GetComponent<Rigidbody2D>();
  EXPECT_EQ(body->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_EQ(body->gravityScale, 0);
  EXPECT_EQ(body->velocity, Vector2(1, 2));
  auto* box = o->GetComponent<BoxCollider2D>();
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, Vector2(3, 4));
  EXPECT_EQ(box->offset, Vector2(0.5f, 0));
  EXPECT_EQ(o->GetComponent<CircleCollider2D>()->radius, 0.25f);
  auto* ps = o->GetComponent<ParticleSystem>();
  // A two-element array fills a range as minimum and maximum.
  EXPECT_EQ(ps->main.startSize.min, 0.5f);
  EXPECT_EQ(ps->main.startSize.max, 1);
  EXPECT_EQ(ps->main.startSpeedMultiplier, 8);
  EXPECT_EQ(ps->main.startLifetimeMultiplier, 5);  // left out: the default
  EXPECT_EQ(ps->main.maxParticles, 200);
  EXPECT_EQ(ps->shape.shapeType, ParticleShapeType::Edge);
  EXPECT_EQ(ps->velocityOverLifetime.space, ParticleSpace::World);
  // The curve has a single key at time 0, and its value must hold at later times too.
  EXPECT_EQ(ps->velocityOverLifetime.x.Evaluate(0.5f), 1);
  EXPECT_TRUE(ps->trails.enabled);
  // The names in the file must give the same mask as the same names looked up in code.
  EXPECT_EQ(ps->collision.collidesWith, Layers::GetMask({"Enemy", "Player"}));
  EXPECT_EQ(o->GetComponent<ParticleSystemRenderer>()->material, "sprites/bullets/blue");
}

// Names each set one bit: Enemy is layer 8, so its mask is 256. A number is taken as the mask
// itself, so 768 sets bits 8 and 9 and -1 sets all 32. One unknown name refuses the whole template
// instead of being left out of the mask.
TEST_F(PhysicsFieldsTest, LayerMasksTakeNamesOrANumberAndReportUnknownNames) {
  struct Case {
    // Raw JSON pasted in as the value of collidesWith, so it carries its own quotes and brackets.
    const char* mask;
    uint32_t value;
    // Null means the template must load and value is compared; otherwise loading must fail with
    // this message and value is not looked at.
    const char* error;
  } cases[] = {
      {R"(["Enemy"])", 1u << 8, nullptr},
      {"-1", 0xFFFFFFFFu, nullptr},
      {"768", 768, nullptr},
      {"[]", 0, nullptr},
      {R"(["Enemy", "Ghosts"])", 0,
       "templates/t.json: /components/0/collision/collidesWith/1: unknown layer \"Ghosts\""},
      {R"("Enemy")", 0,
       "templates/t.json: /components/0/collision/collidesWith: expected an array of layer names "
       "or a number, got a string"},
      {"99999999999", 0,
       "templates/t.json: /components/0/collision/collidesWith: number out of range"},
      // Not -1 read through a wrapped 64-bit integer.
      {"18446744073709551615", 0,
       "templates/t.json: /components/0/collision/collidesWith: number out of range: "
       "18446744073709551615 is outside -9223372036854775808 to 9223372036854775807"},
  };
  for (const Case& c : cases) {
    // Without this, a message left by an earlier case could satisfy the search below.
    errors.clear();
    std::string text =
        std::string(
            R"({"components": [{"type": "ParticleSystem", "collision": {"collidesWith": )") +
        c.mask + "}}]}";
    GameObject* o = Load(text.c_str());
    if (c.error) {
      EXPECT_EQ(o, nullptr) << c.mask;
      // Looks for the message anywhere in the list, so further errors beside it do not fail the
      // case.
      EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
          << c.mask << " got: " << (errors.empty() ? "nothing" : errors.front());
    } else {
      ASSERT_NE(o, nullptr) << c.mask << ": " << (errors.empty() ? "" : errors.front());
      EXPECT_EQ(o->GetComponent<ParticleSystem>()->collision.collidesWith.value, c.value) << c.mask;
    }
  }
}

// The arrays grow to maxParticles at the first shot: a huge count took all memory.
TEST_F(PhysicsFieldsTest, ParticleCountsHaveAnUpperBound) {
  auto text = [](const std::string& count) {
    return R"({"components": [{"type": "ParticleSystem", "main": {"maxParticles": )" + count +
           "}}]}";
  };
  // The limit itself must still be accepted; only counts above it are refused.
  GameObject* o =
      Load(text(std::to_string(ParticleSystem::MainModule::kMaxParticlesLimit)).c_str());
  ASSERT_NE(o, nullptr) << (errors.empty() ? "" : errors.front());
  errors.clear();
  // Two billion still fits a signed 32-bit integer, so it is the field's own maximum that refuses
  // it and not the number's type.
  EXPECT_EQ(Load(text("2000000000").c_str()), nullptr);
  // Compares the whole list, so the count must be reported once and with nothing else.
  EXPECT_EQ(errors, std::vector<std::string>{"templates/t.json: /components/0/main/maxParticles: "
                                             "value 2000000000 is above the maximum 20000"});
}

}  // namespace
}  // namespace Engine
