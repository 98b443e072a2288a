/*
 * Checks the physics component against numbers worked out by hand: motion of bodies, mass, which
 * body a collider belongs to, spatial queries, bounds and layer rules. The fixture tests build
 * objects with Make, set plain fields on their components, advance time with Steps at 1/60 s each,
 * and then read the transform, velocity or query result. Contact callbacks gather in a log that
 * Take returns and empties, so a test calls it once to drop set-up events before looking for new
 * ones. The layer test stands apart: it uses static name tables and a world of its own.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/layers.hpp"
#include "tests/engine/physics_fixture.hpp"

namespace EngineTest {
namespace {

using ::testing::UnorderedElementsAre;

Engine::Rigidbody2D* Body(Engine::GameObject* o) { return o->GetComponent<Engine::Rigidbody2D>(); }

// Sixty steps make one second, so the speed is 10 x 1 = 10 downwards. Adding the velocity once a
// step would give about -5.08 rather than the exact -5, which the 0.1 tolerance allows for. The
// other two must match exactly: a gravity scale of 0 and a kinematic body both mean no drift at
// all.
TEST_F(PhysicsTest, GravityMovesDynamicBodiesByTheirScaleAndWritesTheTransformBack) {
  physics.gravity({0, -10});
  Engine::GameObject* falling = Make("Falling", BodyKind::Dynamic, false, 0, 0);
  Engine::GameObject* floating = Make("Floating", BodyKind::Dynamic, false, 5, 0);
  Body(floating)->gravityScale = 0;
  Engine::GameObject* kinematic = Make("Kinematic", BodyKind::Kinematic, false, 10, 0);
  Steps(60);
  EXPECT_NEAR(Body(falling)->velocity.y, -10, 1e-3);
  EXPECT_NEAR(falling->transform().position().y, -5, 0.1);  // about g t^2 / 2
  EXPECT_EQ(floating->transform().position(), Engine::Vector3(5, 0, 0));
  EXPECT_EQ(kinematic->transform().position(), Engine::Vector3(10, 0, 0));
}

// Thirty steps are half a second: 6 x 0.5 = 3 units and 90 x 0.5 = 45, so angularVelocity is in
// degrees. The static body is given the same velocity to show that it is ignored.
TEST_F(PhysicsTest, KinematicVelocityMovesTheTransformAndStaticBodiesStay) {
  Engine::GameObject* k = Make("K", BodyKind::Kinematic, false, 0);
  Body(k)->velocity = {6, 0};
  Body(k)->angularVelocity = 90;
  Engine::GameObject* s = Make("S", BodyKind::Static, false, 20);
  Body(s)->velocity = {6, 0};
  Steps(30);
  EXPECT_NEAR(k->transform().position().x, 3, 1e-3);
  EXPECT_NEAR(k->transform().eulerAngles().z, 45, 0.01);
  EXPECT_EQ(s->transform().position(), Engine::Vector3(20, 0, 0));
}

// The 2 x 1 box weighs its area, 2. The impulse of 4 changes the speed by 4 / 2 = 2 at once, while
// the force of 120 gives 120 / 2 / 60 = 1 in one step.
TEST_F(PhysicsTest, MassComesFromTheShapesAndForcesChangeVelocityByIt) {
  Engine::GameObject* o = Make("Box", BodyKind::Dynamic, false, 0);
  o->GetComponent<Engine::BoxCollider2D>()->size = {2, 1};
  Engine::Rigidbody2D* rb = Body(o);
  EXPECT_NEAR(rb->mass(), 2, 1e-4);
  rb->AddForce({4, 0}, Engine::ForceMode2D::Impulse);
  Steps(1);
  EXPECT_NEAR(rb->velocity.x, 2, 1e-4);
  rb->AddForce({0, 120});  // over one 1/60 s step: dv = F / m x dt
  Steps(1);
  EXPECT_NEAR(rb->velocity.y, 1, 1e-4);
  // A further step with no new AddForce: a force that was kept would bring the speed to 2.
  Steps(1);
  EXPECT_NEAR(rb->velocity.y, 1, 1e-4) << "a force lasts one step";

  Engine::GameObject* ball = Make("Ball", BodyKind::Dynamic, false, 10, 0, true);
  // A circle of radius 0.5 has area pi x 0.25; a kinematic body reports 0 whatever its shape.
  EXPECT_NEAR(Body(ball)->mass(), 3.14159265f * 0.25f, 1e-4);
  EXPECT_EQ(Body(Make("K", BodyKind::Kinematic, false, 20))->mass(), 0);
}

// The wing has a collider but no body, so the search goes up to its parent. Ship and wing are 1 x
// 1 boxes, hence a mass of 2, and after half a second at 6 the wing's centre is at (1.5, 3),
// outside the ship's own box. With no body on the object or above it the result is null.
TEST_F(PhysicsTest, ACollidersBodyIsTheNearestOneAboveIt) {
  Engine::GameObject* ship = Make("Ship", BodyKind::Dynamic, false, 0);
  Engine::GameObject* wing = world.CreateObject("Wing");
  wing->transform().SetParent(&ship->transform(), false);
  wing->transform().localPosition({1.5f, 0, 0});
  auto* wingBox = wing->AddComponent<Engine::BoxCollider2D>();
  EXPECT_EQ(wingBox->attachedRigidbody(), Body(ship));
  EXPECT_NEAR(Body(ship)->mass(), 2, 1e-4) << "the wing adds its area to the ship";
  Body(ship)->velocity = {0, 6};
  Steps(30);
  EXPECT_NEAR(wing->transform().position().y, 3, 1e-3);
  EXPECT_EQ(physics.OverlapPoint({1.5f, 3}), wingBox);
  EXPECT_EQ(Make("Loose", BodyKind::TransformOnly, false, 50)
                ->GetComponent<Engine::Collider2D>()
                ->attachedRigidbody(),
            nullptr);
}

// Only the Rigidbody2D component is destroyed, not the object. The collider must move to a static
// body without its overlap with the probe ending and starting again, which would show up as an
// exit and an enter.
TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersAsStaticOnes) {
  Engine::GameObject* o = Make("O", BodyKind::Dynamic, false, 0);
  Make("Probe", BodyKind::Kinematic, true, 0.2f);
  Steps(1);
  Take();
  world.Destroy(Body(o));
  Steps(2);
  EXPECT_EQ(o->GetComponent<Engine::Collider2D>()->attachedRigidbody(), nullptr);
  // The probe spans x from -0.3 to 0.7 and so holds this point as well; the query is expected to
  // give O's collider.
  EXPECT_EQ(physics.OverlapPoint({0.4f, 0.4f}, Engine::LayerMask::All()),
            o->GetComponent<Engine::Collider2D>());
  EXPECT_TRUE(Take().empty()) << "the overlap with the probe carries on";
}

// ---- queries and bounds -------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapQueriesHonourTheLayerMask) {
  Engine::GameObject* enemy = Make("Enemy", BodyKind::TransformOnly, false, 0, 0, false, 8);
  Engine::GameObject* ship = Make("Ship", BodyKind::Kinematic, true, 3, 0, true, 9);
  const Engine::LayerMask enemies = Engine::Layers::GetMask({"Enemy"});
  const Engine::LayerMask both = Engine::Layers::GetMask({"Enemy", "Player"});
  auto* enemyCol = enemy->GetComponent<Engine::Collider2D>();
  auto* shipCol = ship->GetComponent<Engine::Collider2D>();
  // Near the corner, about 0.57 from the centre: inside the box but outside a circle of radius
  // 0.5.
  EXPECT_EQ(physics.OverlapPoint({0.4f, -0.4f}, enemies), enemyCol);
  EXPECT_EQ(physics.OverlapPoint({3, 0}, enemies), nullptr);
  EXPECT_EQ(physics.OverlapPoint({3, 0}, both), shipCol) << "triggers are found too";
  // Reaches from x 0.4 to 2.6, just past the enemy's edge at 0.5 and the ship's at 2.5. With
  // radius 0.5 below it covers 1 to 2 and touches neither.
  EXPECT_EQ(physics.OverlapCircle({1.5f, 0}, 1.1f, enemies), enemyCol);
  std::vector<Engine::Collider2D*> found;
  EXPECT_EQ(physics.OverlapCircleAll({1.5f, 0}, 1.1f, both, found), 2);
  EXPECT_THAT(found, UnorderedElementsAre(enemyCol, shipCol));
  EXPECT_EQ(physics.OverlapCircleAll({1.5f, 0}, 0.5f, both, found), 0);
  // Queries see moves made since the last step.
  Place(enemy, 20);
  EXPECT_EQ(physics.OverlapPoint({20, 0}, enemies), enemyCol);
}

// Scale 2 applies to size and offset alike: a 4 x 2 box centred at (1 + 2, 2), so x 1 to 5 and y 1
// to 3. Turning by 90 degrees swings the offset too, moving the centre to (1, 4) and giving x 0 to
// 2 and y 2 to 6.
TEST_F(PhysicsTest, BoundsAndOverlapPointFollowOffsetScaleAndRotation) {
  Engine::GameObject* o = Make("O", BodyKind::TransformOnly, false, 1, 2);
  auto* box = o->GetComponent<Engine::BoxCollider2D>();
  box->size = {2, 1};
  box->offset = {1, 0};
  o->transform().localScale({2, 2, 1});
  EXPECT_EQ(box->bounds(), Engine::Rect::MinMax(1, 1, 5, 3));
  o->transform().eulerAngles({0, 0, 90});
  const Engine::Rect b = box->bounds();
  EXPECT_NEAR(b.xMin(), 0, 1e-4);
  EXPECT_NEAR(b.xMax(), 2, 1e-4);
  EXPECT_NEAR(b.yMin(), 2, 1e-4);
  EXPECT_NEAR(b.yMax(), 6, 1e-4);
  EXPECT_TRUE(box->OverlapPoint({1, 5.5f}));
  // This point was inside before the turn.
  EXPECT_FALSE(box->OverlapPoint({4, 2}));
  Engine::GameObject* c = Make("C", BodyKind::TransformOnly, false, 0, 0, true);
  // A circle stays a circle under uneven scale and takes the larger factor: 0.5 x 3 = 1.5.
  c->transform().localScale({1, 3, 1});
  EXPECT_EQ(c->GetComponent<Engine::Collider2D>()->bounds(),
            Engine::Rect::MinMax(-1.5f, -1.5f, 1.5f, 1.5f));
}

// ---- layers
// ---------------------------------------------------------------------------------------

TEST(LayersTest, NamesMasksAndTheCollisionMatrix) {
  // Layer names are static and outlive a test, so they are reset here and again after the change
  // below.
  Engine::Layers::ResetNames();
  EXPECT_EQ(Engine::Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Engine::Layers::NameToLayer("Enemy"), 8);
  EXPECT_EQ(Engine::Layers::NameToLayer("Player"), 9);
  EXPECT_EQ(Engine::Layers::NameToLayer("Nope"), -1);
  EXPECT_EQ(Engine::Layers::NameToLayer(""), -1);
  EXPECT_EQ(Engine::Layers::LayerToName(9), "Player");
  // Layer 31 exists but has no name and 40 is out of range; both give an empty string.
  EXPECT_EQ(Engine::Layers::LayerToName(31), "");
  EXPECT_EQ(Engine::Layers::LayerToName(40), "");
  // An unknown name adds no bit to the mask.
  EXPECT_EQ(Engine::Layers::GetMask({"Enemy", "Nope", "Player"}).value, (1u << 8) | (1u << 9));
  EXPECT_TRUE(Engine::Layers::SetName(12, "Pickup"));
  EXPECT_FALSE(Engine::Layers::SetName(32, "Out"));
  EXPECT_EQ(Engine::Layers::GetMask(std::vector<std::string>{"Pickup"}), Engine::LayerMask::Of(12));
  Engine::Layers::ResetNames();
  EXPECT_EQ(Engine::Layers::NameToLayer("Pickup"), -1);

  Engine::World world;
  Engine::Physics2D& p = Engine::Physics2D::Install(world);
  EXPECT_EQ(&Engine::Physics2D::Install(world), &p);
  EXPECT_FALSE(p.GetIgnoreLayerCollision(8, 9));
  p.IgnoreLayerCollision(8, 9);
  // The matrix is symmetric: set as (8, 9), read as (9, 8).
  EXPECT_TRUE(p.GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(p.GetLayerCollisionMask(8).Contains(9));
  EXPECT_TRUE(p.GetLayerCollisionMask(8).Contains(8));
  p.IgnoreLayerCollision(8, 9, false);
  EXPECT_FALSE(p.GetIgnoreLayerCollision(8, 9));
}

}  // namespace
}  // namespace EngineTest
