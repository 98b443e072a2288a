/*
 * Checks which contact callbacks each object receives, and when, for touching, parting, disabling,
 * destroying, resizing and changing layer. Objects made with a ContactLog write lines such as "A
 * TriggerEnter B" into one shared log; Steps advances the simulation and Take returns the log and
 * empties it, so each expectation covers just what happened since the last Take. Order within a
 * step is mostly left open by UnorderedElementsAre. Handlers hooked onto a ContactLog let a test
 * change the world in the middle of delivery. Two parameterised suites repeat the checks over
 * combinations of body kinds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics_fixture.hpp"

namespace EngineTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A and B sit on different layers, so ignoring this one pair in the matrix is enough to part them.
constexpr int kLayerA = 8, kLayerB = 9;

// One row of the pair table: the kind of each side, which of them is a trigger, and whether their
// layers interact.
struct PairCase {
  BodyKind a, b;
  bool triggerA, triggerB;
  bool layersCollide;
};

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so every
// field of the case has its part in the name.
std::string CaseName(const ::testing::TestParamInfo<PairCase>& info) {
  const PairCase& c = info.param;
  return std::string(Name(c.a)) + (c.triggerA ? "Trigger" : "Solid") + "_" + Name(c.b) +
         (c.triggerB ? "Trigger" : "Solid") + (c.layersCollide ? "" : "_ignoredLayers");
}

// 4 kinds x 4 kinds x 3 trigger choices x 2 layer settings = 96 cases. The trigger choices are
// neither, A only and B only; two triggers together are not in this table. Both orders of a mixed
// pair are present, since B is the one that moves.
std::vector<PairCase> AllPairs() {
  const BodyKind kinds[] = {BodyKind::Dynamic, BodyKind::Kinematic, BodyKind::Static,
                            BodyKind::TransformOnly};
  std::vector<PairCase> out;
  for (BodyKind a : kinds)
    for (BodyKind b : kinds)
      for (int trig = 0; trig < 3; ++trig)
        for (bool layers : {true, false}) out.push_back({a, b, trig == 1, trig == 2, layers});
  return out;
}

// An object with a collider but no Rigidbody2D counts as static, just like one whose body is
// static.
bool IsStatic(BodyKind k) { return k == BodyKind::Static || k == BodyKind::TransformOnly; }

// Joins the physics fixture with the parameter, so that one test body can use both Make and
// GetParam.
class PairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// Every pair of body kinds, trigger or solid, on layers that do or do not interact: the
// callbacks each side gets when B moves onto A, while they stay, and when B moves away.
TEST_P(PairTest, EnterOnceThenExitOnMovingApart) {
  const PairCase& c = GetParam();
  if (!c.layersCollide) physics.IgnoreLayerCollision(kLayerA, kLayerB);
  Make("A", c.a, c.triggerA, 0, 0, false, kLayerA);
  // B is a circle of radius 0.5 at x 3, well clear of A's box, which ends at 0.5.
  Engine::GameObject* b = Make("B", c.b, c.triggerB, 3, 0, true, kLayerB);
  Steps(2);
  ASSERT_THAT(Take(), IsEmpty());

  // B's left edge is now at 0.1, inside A.
  Place(b, 0.6f);
  Steps(1);
  // Two solid static colliders are the one pairing of kinds that stays silent; as soon as either
  // is a trigger, the pair reports even though neither has a moving body.
  const bool interacts =
      c.layersCollide && !(IsStatic(c.a) && IsStatic(c.b) && !c.triggerA && !c.triggerB);
  // One trigger is enough to make both sides receive the Trigger callbacks instead of the
  // Collision ones.
  const std::string kind = c.triggerA || c.triggerB ? "Trigger" : "Collision";
  if (!interacts) {
    Steps(3);
    EXPECT_THAT(Take(), IsEmpty());
    return;
  }
  EXPECT_THAT(Take(), UnorderedElementsAre("A " + kind + "Enter B", "B " + kind + "Enter A"));
  Steps(3);
  EXPECT_THAT(Take(), IsEmpty()) << "reported once while they stay together";

  Place(b, 6);
  // Being pushed out of A may have left a dynamic B with some speed; clearing it lets B stay where
  // it was placed.
  if (auto* rb = b->GetComponent<Engine::Rigidbody2D>()) rb->velocity = {};
  Steps(1);
  EXPECT_THAT(Take(), UnorderedElementsAre("A " + kind + "Exit B", "B " + kind + "Exit A"));
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(BodyKinds, PairTest, ::testing::ValuesIn(AllPairs()), CaseName);

// ---- delivery -------------------------------------------------------------------------------

TEST_F(PhysicsTest, CallbacksRunAfterTheStepWithTheStepsResults) {
  Engine::GameObject* ship = Make("Ship", BodyKind::Dynamic, false, -3);
  auto* rb = ship->GetComponent<Engine::Rigidbody2D>();
  rb->velocity = {30, 0};
  Make("Wall", BodyKind::TransformOnly, false, 0);
  float xSeen = 0;
  bool queried = false;
  auto* shipLog = ship->GetComponent<ContactLog>();
  shipLog->onCollisionEnter = [&](const Engine::Collision2D& c) {
    xSeen = ship->transform().position().x;
    // Creating bodies inside Box2D's step aborts; a query syncs (and creates) bodies.
    Engine::GameObject* extra = world.CreateObject("Extra");
    extra->AddComponent<Engine::CircleCollider2D>();
    // Nothing is near (50, 50), so null is the right answer; the point is that the query can run
    // inside a callback.
    queried = physics.OverlapPoint({50, 50}) == nullptr;
    // The collision is described from the receiver's side: otherCollider is the ship's own
    // collider, while gameObject and rigidbody belong to the wall, which has no body.
    EXPECT_EQ(c.otherCollider, ship->GetComponent<Engine::Collider2D>());
    EXPECT_EQ(c.gameObject->name, "Wall");
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_NEAR(c.normal.x, -1, 1e-3) << "points from the wall towards the ship";
    // The wall's velocity minus the ship's: 0 - 30.
    EXPECT_NEAR(c.relativeVelocity.x, -30, 1.0);
  };
  Steps(8);
  EXPECT_THAT(Take(), UnorderedElementsAre("Ship CollisionEnter Wall", "Wall CollisionEnter Ship"));
  EXPECT_TRUE(queried);
  EXPECT_GT(xSeen, -3.0f) << "the transform already holds the step's pose";
}

// The hull is a child with a collider but no body, so its contacts go both to itself and to the
// ship that owns the body. The rock gets a single callback, naming the hull, not one for each
// receiver on the other side.
TEST_F(PhysicsTest, ReceiversIncludeTheBodysObjectForAChildCollider) {
  Engine::GameObject* ship = world.CreateObject("Ship");
  ship->AddComponent<Engine::Rigidbody2D>()->bodyType = Engine::RigidbodyType2D::Kinematic;
  ship->AddComponent<ContactLog>(log);
  Engine::GameObject* hull = world.CreateObject("Hull");
  hull->transform().SetParent(&ship->transform(), false);
  hull->transform().localPosition({2, 0, 0});
  hull->AddComponent<Engine::BoxCollider2D>()->isTrigger = true;
  hull->AddComponent<ContactLog>(log);
  Make("Rock", BodyKind::TransformOnly, false, 2);
  Steps(1);
  EXPECT_THAT(Take(), UnorderedElementsAre("Hull TriggerEnter Rock", "Ship TriggerEnter Rock",
                                           "Rock TriggerEnter Hull"));
}

// ---- ends caused by disabling and destroying ------------------------------------------------

struct EndCase {
  const char* name;
  BodyKind region, visitor;
  bool visitorTrigger;
};

// Runs each ending test once for every EndCase listed in the instantiation below.
class EndTest : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

// The destroyed visitor gets no exit callback, but the region does, and can still read the
// visitor's name at that moment. Destroying the visitor a second time from the handler must add no
// further callback.
TEST_P(EndTest, DestroyingOneSideEndsTheOverlapForTheOtherOnly) {
  const EndCase& c = GetParam();
  Engine::GameObject* region = Make("Region", c.region, true, 0);
  // Spans -5 to 5, so the visitor at 1 is well inside.
  region->GetComponent<Engine::BoxCollider2D>()->size = {10, 10};
  Engine::GameObject* visitor = Make("Visitor", c.visitor, c.visitorTrigger, 1);
  Steps(1);
  ASSERT_THAT(Take(),
              UnorderedElementsAre("Region TriggerEnter Visitor", "Visitor TriggerEnter Region"));
  std::string seenName;
  region->GetComponent<ContactLog>()->onTriggerExit = [&](Engine::Collider2D& other) {
    seenName = other.gameObject().name;  // still there to be looked at
    world.Destroy(&other.gameObject());  // like the play-field clean-up does
  };
  world.Destroy(visitor);
  Steps(1);
  EXPECT_THAT(Take(), ElementsAre("Region TriggerExit Visitor"));
  EXPECT_EQ(seenName, "Visitor");
  Steps(3);
  EXPECT_THAT(Take(), IsEmpty());
}

// Unlike destroying, disabling leaves both objects alive, so both hear the exit. Enabling the
// collider again while it is still inside counts as a new entry for both sides.
TEST_P(EndTest, DisablingAColliderEndsTheOverlapForBothAndEnablingStartsItAgain) {
  const EndCase& c = GetParam();
  Engine::GameObject* region = Make("Region", c.region, true, 0);
  region->GetComponent<Engine::BoxCollider2D>()->size = {10, 10};
  Engine::GameObject* visitor = Make("Visitor", c.visitor, c.visitorTrigger, 1);
  Steps(1);
  Take();
  visitor->GetComponent<Engine::Collider2D>()->enabled(false);
  Steps(1);
  EXPECT_THAT(Take(),
              UnorderedElementsAre("Region TriggerExit Visitor", "Visitor TriggerExit Region"));
  visitor->GetComponent<Engine::Collider2D>()->enabled(true);
  Steps(1);
  EXPECT_THAT(Take(),
              UnorderedElementsAre("Region TriggerEnter Visitor", "Visitor TriggerEnter Region"));
}

// Both are gone before the next step delivers anything, so neither is left to be told.
TEST_P(EndTest, DestroyingBothSidesInOneFrameReportsNothing) {
  const EndCase& c = GetParam();
  Engine::GameObject* region = Make("Region", c.region, true, 0);
  Engine::GameObject* visitor = Make("Visitor", c.visitor, c.visitorTrigger, 0.2f);
  Steps(1);
  Take();
  world.Destroy(visitor);
  world.Destroy(region);
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty());
}

// Two visitors arrive in one step; the region's enter handler for the first one destroys the
// second (as a pickup's does with what it collects): the second is announced neither entering
// nor, when it goes, leaving.
TEST_P(EndTest, AVisitorDestroyedByAnEarlierEnterHandlerIsNeverAnnounced) {
  const EndCase& c = GetParam();
  Engine::GameObject* region = Make("Region", c.region, true, 0);
  region->GetComponent<Engine::BoxCollider2D>()->size = {10, 10};
  Engine::GameObject* first = Make("First", c.visitor, c.visitorTrigger, 2);
  // The visitors at 2 and -2 are both inside the region but do not touch each other, so only the
  // region's overlaps reach the log.
  Engine::GameObject* second = Make("Second", c.visitor, c.visitorTrigger, -2);
  std::string destroyed;
  region->GetComponent<ContactLog>()->onTriggerEnter = [&](Engine::Collider2D& other) {
    // Only the first call destroys; without this check a later enter could remove the remaining
    // visitor too.
    if (!destroyed.empty()) return;
    // Which visitor is announced first is not fixed, so the victim is whichever one this call is
    // not about, and the expected lines are built from the name of the survivor.
    Engine::GameObject* victim = &other.gameObject() == first ? second : first;
    destroyed = victim->name;
    world.Destroy(victim);
  };
  Steps(1);
  const std::string kept = destroyed == "First" ? "Second" : "First";
  EXPECT_THAT(Take(),
              UnorderedElementsAre("Region TriggerEnter " + kept, kept + " TriggerEnter Region"));
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty()) << destroyed << " never entered, so it never leaves";
}

// The region destroys itself in its enter handler: the visitor hears nothing of it, then or
// when the region goes.
TEST_P(EndTest, AReceiverDestroyingItselfOnEnterGivesTheOtherSideNoCallback) {
  const EndCase& c = GetParam();
  Engine::GameObject* region = Make("Region", c.region, true, 0);
  Make("Visitor", c.visitor, c.visitorTrigger, 1);
  region->GetComponent<ContactLog>()->onTriggerEnter = [&](Engine::Collider2D&) {
    world.Destroy(region);
  };
  Steps(1);
  // This also fixes the order of delivery: if the visitor were told first, its own line would be
  // in the log.
  EXPECT_THAT(Take(), ElementsAre("Region TriggerEnter Visitor"));
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty());
}

// Regions and visitors of differing kinds, including sides without any body. In the last case both
// sides are triggers, a combination the pair table leaves out.
INSTANTIATE_TEST_SUITE_P(
    Pairs, EndTest,
    ::testing::Values(
        EndCase{"kinematicRegion_kinematicVisitor", BodyKind::Kinematic, BodyKind::Kinematic,
                false},
        EndCase{"kinematicRegion_staticVisitor", BodyKind::Kinematic, BodyKind::TransformOnly,
                false},
        EndCase{"kinematicRegion_dynamicVisitor", BodyKind::Kinematic, BodyKind::Dynamic, false},
        EndCase{"staticRegion_triggerVisitor", BodyKind::TransformOnly, BodyKind::Kinematic, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- things Box2D alone gets wrong ----------------------------------------------------------

TEST_F(PhysicsTest, BodiesThatWouldSleepStillSeeBodiesMovedByTheirTransform) {
  Make("Ship", BodyKind::Dynamic, false, 0);
  Engine::GameObject* enemy = Make("Enemy", BodyKind::Kinematic, false, 8);
  Engine::GameObject* rock = Make("Rock", BodyKind::TransformOnly, false, -8);
  Steps(120);  // two seconds at rest: long enough to fall asleep
  ASSERT_THAT(Take(), IsEmpty());
  Place(rock, -0.5f);
  Steps(1);
  EXPECT_THAT(Take(), UnorderedElementsAre("Ship CollisionEnter Rock", "Rock CollisionEnter Ship"));
  Place(rock, -30);
  // Lets the ship come to rest and fall asleep again after the push from the rock; the events of
  // parting are dropped.
  Steps(120);
  Take();
  // Moves the enemy 0.1 to the left each step and stops at the first callback. The limit of 100
  // steps takes it from 8 to about -2, so a missed contact fails the test instead of looping for
  // ever.
  for (int i = 0; i < 100 && log.empty(); ++i) {
    Place(enemy, enemy->transform().position().x - 0.1f);
    Steps(1);
  }
  EXPECT_THAT(Take(),
              UnorderedElementsAre("Ship CollisionEnter Enemy", "Enemy CollisionEnter Ship"));
}

// Growing the region from 4 x 4 to 14 x 24 keeps both visitors inside, so nothing may be reported
// even if the shape has to change underneath.
TEST_F(PhysicsTest, ResizingATriggerDoesNotEndOrRestartItsOverlaps) {
  Engine::GameObject* region = Make("Region", BodyKind::Kinematic, true, 0);
  region->GetComponent<Engine::BoxCollider2D>()->size = {4, 4};
  Make("Inside", BodyKind::Kinematic, false, 1.2f);
  Make("Dyn", BodyKind::Dynamic, false, -1.2f, 0, true);
  Steps(1);
  // Two overlaps with two receivers each. The visitors are too far apart to touch each other.
  ASSERT_EQ(Take().size(), 4u);
  region->GetComponent<Engine::BoxCollider2D>()->size = {14, 24};
  region->GetComponent<Engine::BoxCollider2D>()->offset = {0.5f, 0};
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty());
  // Half of 14 x 24 around (0.5, 0): x from 0.5 - 7 to 0.5 + 7, y from -12 to 12.
  EXPECT_EQ(region->GetComponent<Engine::Collider2D>()->bounds(),
            Engine::Rect::MinMax(-6.5f, -12, 7.5f, 12));
}

// Both start on layer A, which still interacts with itself, so they overlap at first. Changing the
// layer field alone, with no move, must end the contact for both.
TEST_F(PhysicsTest, MovingAnObjectToAnIgnoredLayerEndsItsContacts) {
  physics.IgnoreLayerCollision(kLayerA, kLayerB);
  Make("A", BodyKind::Dynamic, false, 0, 0, false, kLayerA);
  Engine::GameObject* b = Make("B", BodyKind::Kinematic, true, 0.5f, 0, false, kLayerA);
  Steps(1);
  ASSERT_EQ(Take().size(), 2u);
  b->layer = kLayerB;
  Steps(2);
  EXPECT_THAT(Take(), UnorderedElementsAre("A TriggerExit B", "B TriggerExit A"));
}

// The box from Make and the added circle share a centre and so overlap. That is checked without a
// body and with a kinematic one.
TEST_F(PhysicsTest, CollidersOfOneObjectNeverTouchEachOther) {
  Engine::GameObject* a = Make("A", BodyKind::TransformOnly, true, 0);
  a->AddComponent<Engine::CircleCollider2D>();
  Engine::GameObject* k = Make("K", BodyKind::Kinematic, true, 10);
  k->AddComponent<Engine::CircleCollider2D>();
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace EngineTest
