/*
 * Checks the damage rules and events of the base agent in a small world, without bullets or real
 * physics contacts. A bare agent takes damage by direct calls, while a listener writes down each
 * event as a word, so the order of events can be compared as a list. Damage and its events happen
 * inside the call, but start, the collision cool-down and the removal of a dead agent need frames.
 * A table covers the split between shield and health, and the later tests cover the cool-down,
 * death, subscription by key and contact with other objects.
 */
#include "game/agents/agent.hpp"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.hpp"
#include "engine/scene/world.hpp"

namespace Korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// At this step half a second is 30 frames, which the cool-down tests count on.
constexpr float kFrame = 1.0f / 60.0f;

// A bare agent kind: it keeps the base's storage and opens the protected steps to the tests.
class TestAgent : public Agent {
 public:
  // Sets how long, in seconds, further collisions are ignored after one that counted.
  void SetCollisionTime(float t) { _timeBetweenCollision = t; }
  using Agent::OnCollisionEnter2D;
};

// Writes every event it hears as one line, with the damage record when there is one.
struct Listener {
  // One word per event in the order raised, shared by all handlers, so the order between different
  // events is kept too.
  std::vector<std::string> lines;
  // Copies of the damage records, so they can be read after the event is over. Take does not clear
  // them.
  std::vector<TakeDamageArgs> health, shield;

  void Start(ZarnEventArgs*) { lines.push_back("start"); }
  void DestroyStart(ZarnEventArgs*) { lines.push_back("destroy"); }
  // The two words tell a collision event with a record from one without. The tests expect the
  // plain one.
  void Collision(ZarnEventArgs* a) { lines.push_back(a ? "collision+record" : "collision"); }
  void Health(ZarnEventArgs* a) {
    lines.push_back("health");
    // Health and shield events must carry a damage record, as the cast result is used at once.
    health.push_back(*dynamic_cast<TakeDamageArgs*>(a));
  }
  void Shield(ZarnEventArgs* a) {
    lines.push_back("shield");
    shield.push_back(*dynamic_cast<TakeDamageArgs*>(a));
  }
  void Any(ZarnEventArgs*) { lines.push_back("any"); }

  // The handlers are bound to this listener's address, so it must stay in place while the agent
  // can raise events.
  void Attach(Agent& agent) {
    agent.OnStart += Zarn<&Listener::Start>(this);
    agent.OnDestroyStart += Zarn<&Listener::DestroyStart>(this);
    agent.OnTakeCollision += Zarn<&Listener::Collision>(this);
    agent.OnTakeHealthDamage += Zarn<&Listener::Health>(this);
    agent.OnTakeShieldDamage += Zarn<&Listener::Shield>(this);
  }
  // Hands over the words and leaves the list empty, so each check sees only what happened since
  // the one before.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// The listener is attached straight after the agent is created and before any frame, so it hears
// the start event as well.
class AgentTest : public ::testing::Test {
 protected:
  AgentTest() {
    object = world.CreateObject("Agent");
    agent = object->AddComponent<TestAgent>();
    listener.Attach(*agent);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // The maxima of 100 and 50 are the ones the damage table expects back as MaxBar.
  void Set(float health, float shield) {
    agent->MaxHealth(100);
    agent->CurrentHealth(health);
    agent->MaxShield(50);
    agent->CurrentShield(shield);
  }

  Engine::World world;
  Engine::GameObject* object;
  TestAgent* agent;
  Listener listener;
};

// Three frames, and not one, show that the start event is not repeated.
TEST_F(AgentTest, StartsAtZeroAndRaisesOnStartOnceBeforeItsFirstFrame) {
  EXPECT_EQ(agent->CurrentHealth(), 0);
  EXPECT_EQ(agent->CurrentShield(), 0);
  EXPECT_EQ(agent->Side(), AgentSide::Allied);
  EXPECT_FALSE(agent->AllowCollisionDamage());
  EXPECT_THAT(listener.Take(), IsEmpty());  // not at creation
  Frames(3);
  EXPECT_THAT(listener.Take(), ElementsAre("start"));
}

// One row of the table: the state before, the hit, then the state, events and records expected
// after it. An empty optional means that event must not be raised.
struct DamageCase {
  const char* name;
  float health, shield, damage;
  DamageSource source;
  float healthAfter, shieldAfter;
  std::vector<std::string> events;
  std::optional<float> shieldDamage, healthDamage;  // Damage of the record, when raised
  bool destroyed;
};

// Joins the agent fixture with the table, so every row runs on a new world and agent.
class AgentDamageTable : public AgentTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(AgentDamageTable, SpendsTheShieldFirstThenHealth) {
  const DamageCase& c = GetParam();
  Set(c.health, c.shield);
  agent->TakeDamage(c.damage, c.source);

  // Checked before any frame has run, since the damage must apply at once. That is also why no row
  // lists a start event.
  EXPECT_FLOAT_EQ(agent->CurrentHealth(), c.healthAfter);
  EXPECT_FLOAT_EQ(agent->CurrentShield(), c.shieldAfter);
  EXPECT_EQ(listener.Take(), c.events);
  // The count is asserted first, because the record is then read by index.
  ASSERT_EQ(listener.shield.size(), c.shieldDamage ? 1u : 0u);
  if (c.shieldDamage) {
    const TakeDamageArgs& a = listener.shield[0];
    EXPECT_FLOAT_EQ(a.Damage, *c.shieldDamage);
    EXPECT_FLOAT_EQ(a.MaxBar, 50);
    EXPECT_FLOAT_EQ(a.CurrentBar, c.shieldAfter);
    EXPECT_EQ(a.Source, c.source);
  }
  ASSERT_EQ(listener.health.size(), c.healthDamage ? 1u : 0u);
  if (c.healthDamage) {
    const TakeDamageArgs& a = listener.health[0];
    EXPECT_FLOAT_EQ(a.Damage, *c.healthDamage);
    EXPECT_FLOAT_EQ(a.MaxBar, 100);
    EXPECT_FLOAT_EQ(a.CurrentBar, c.healthAfter);
    EXPECT_EQ(a.Source, c.source);
  }
  // Death is flagged within the call, but the object leaves the world only in the frame that
  // follows.
  EXPECT_EQ(agent->DestroyStarted(), c.destroyed);
  Frames(1);
  EXPECT_EQ(world.Find("Agent") == nullptr, c.destroyed);
}

// A shield of 30 hit by 50 drops to 0 and passes 20 on, so health goes from 100 to 80 and only the
// health event is raised. A hit of exactly 30 is fully absorbed, so the shield event is raised
// instead. Health may fall below zero, as in 5 - 20 = -15, and reaching exactly zero already
// kills. Zero or negative damage does nothing and raises nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentDamageTable,
    ::testing::Values(
        DamageCase{"ShieldBreaksSilently",
                   100,
                   30,
                   50,
                   DamageSource::Bullet,
                   80,
                   0,
                   {"health"},
                   {},
                   20,
                   false},
        DamageCase{"ShieldTakesAllExactly",
                   100,
                   30,
                   30,
                   DamageSource::Missile,
                   100,
                   0,
                   {"shield"},
                   30,
                   {},
                   false},
        DamageCase{
            "ShieldTakesAll", 100, 30, 10, DamageSource::Mine, 100, 20, {"shield"}, 10, {}, false},
        DamageCase{"NoShield", 100, 0, 10, DamageSource::Bullet, 90, 0, {"health"}, {}, 10, false},
        DamageCase{"HealthGoesNegative",
                   5,
                   0,
                   20,
                   DamageSource::Bullet,
                   -15,
                   0,
                   {"health", "destroy"},
                   {},
                   20,
                   true},
        DamageCase{"HealthExactlyZero",
                   10,
                   5,
                   15,
                   DamageSource::Bullet,
                   0,
                   0,
                   {"health", "destroy"},
                   {},
                   10,
                   true},
        DamageCase{"ZeroIgnored", 100, 30, 0, DamageSource::Bullet, 100, 30, {}, {}, {}, false},
        DamageCase{
            "NegativeNeverHeals", 50, 30, -40, DamageSource::Bullet, 50, 30, {}, {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A collision that counts starts a cool-down, during which further collisions are dropped but
// other sources still hurt.
TEST_F(AgentTest, CollisionCoolDownIgnoresCollisionsButNotBullets) {
  Set(100, 0);
  agent->AllowCollisionDamage(true);
  agent->SetCollisionTime(0.5f);
  // Lets the start event pass, so the lists below hold damage events only.
  Frames(1);
  listener.Take();

  agent->TakeDamage(10, DamageSource::Collision);
  // The collision is announced before the health it costs.
  EXPECT_THAT(listener.Take(), ElementsAre("collision", "health"));
  EXPECT_TRUE(agent->CollisionCoolDown());

  Frames(10);
  agent->TakeDamage(10, DamageSource::Collision);  // ignored whole: no event at all
  agent->TakeDamage(5, DamageSource::Bullet);      // still counts
  EXPECT_THAT(listener.Take(), ElementsAre("health"));
  // 100 - 10 - 5: the second collision took nothing.
  EXPECT_FLOAT_EQ(agent->CurrentHealth(), 85);

  // The ignored collision did not extend the cool-down: it ends 0.5 s after the first one.
  Frames(25);
  // 35 frames have passed since the first collision, more than the 30 needed. Had the ignored one
  // restarted the count at frame 10, it would last until frame 40.
  EXPECT_FALSE(agent->CollisionCoolDown());
  agent->TakeDamage(10, DamageSource::Collision);
  EXPECT_THAT(listener.Take(), ElementsAre("collision", "health"));
  EXPECT_FLOAT_EQ(agent->CurrentHealth(), 75);
}

// The cool-down follows scaled game time, so a paused game must not use it up.
TEST_F(AgentTest, CollisionCoolDownFreezesWhilePaused) {
  Set(100, 0);
  agent->AllowCollisionDamage(true);
  agent->SetCollisionTime(0.1f);
  agent->TakeDamage(1, DamageSource::Collision);
  world.time().timeScale = 0;
  // A full second of frames, ten times the cool-down, yet with a time scale of zero none of it
  // counts.
  Frames(60);
  EXPECT_TRUE(agent->CollisionCoolDown());
  world.time().timeScale = 1;
  // 0.1 seconds are six frames, and the seventh leaves room for rounding.
  Frames(7);
  EXPECT_FALSE(agent->CollisionCoolDown());
}

// A refused collision stops before everything else: no event, no loss of shield and no cool-down.
TEST_F(AgentTest, CollisionNeverCountsWhenNotAllowed) {
  Set(100, 20);
  agent->AllowCollisionDamage(false);
  agent->TakeDamage(10, DamageSource::Collision);
  EXPECT_THAT(listener.Take(), IsEmpty());
  EXPECT_FLOAT_EQ(agent->CurrentShield(), 20);
  EXPECT_FALSE(agent->CollisionCoolDown());
}

TEST_F(AgentTest, TwoKillingHitsInOneFrameDestroyOnce) {
  Set(10, 0);
  agent->AllowCollisionDamage(true);
  // Long enough that the routine is surely still running when the killing hit comes.
  agent->SetCollisionTime(5);
  agent->TakeDamage(1, DamageSource::Collision);  // a cool-down routine is running
  listener.Take();
  agent->TakeDamage(20, DamageSource::Bullet);
  agent->TakeDamage(20, DamageSource::Bullet);
  // Health goes 9, -11, -31. The second bullet still counts as damage, but death is announced only
  // once.
  EXPECT_THAT(listener.Take(), ElementsAre("health", "destroy", "health"));
  EXPECT_EQ(world.routines().Count(), 0u);  // its routines stopped with the death
  // The reference turns false once the object is destroyed, which a plain pointer could not show.
  Engine::Ref<Engine::GameObject> ref(object);
  EXPECT_TRUE(ref);  // removed at the end of the frame
  Frames(1);
  EXPECT_FALSE(ref);
}

// The base agent accepts five keys and must return false for the rest, so a caller can tell that
// nothing was subscribed.
TEST_F(AgentTest, SubscribeAnswersTheAgentKeysOnly) {
  struct KeyCase {
    AllAgentEvents key;
    bool answered;
  };
  const KeyCase cases[] = {
      {AllAgentEvents::Awake, true},
      {AllAgentEvents::Destroy, true},
      {AllAgentEvents::TakeHealthDamage, true},
      {AllAgentEvents::TakeShieldDamage, true},
      {AllAgentEvents::TakeCollision, true},
      {AllAgentEvents::DealCollision, false},
      {AllAgentEvents::ImmunityActivate, false},
      {AllAgentEvents::ImmunityDisabled, false},
      {AllAgentEvents::WeaponsStartFire, false},
      {AllAgentEvents::WeaponsStopFire, false},
      {AllAgentEvents::WeaponUpgrade, false},
      {AllAgentEvents::WeaponDowngrade, false},
      {AllAgentEvents::Drop, false},
      {AllAgentEvents::PickUp, false},
      {AllAgentEvents::DetonationStart, false},
  };
  for (const KeyCase& c : cases) {
    Listener l;
    // The key's number is printed on failure to show which row went wrong.
    EXPECT_EQ(agent->Subscribe(Zarn<&Listener::Any>(&l), c.key), c.answered) << int(c.key);
  }
  // Exactly two on each of the five events also proves that each key went to its own event and
  // that refused keys added nothing.
  EXPECT_EQ(agent->OnStart.Count(), 2u);  // the fixture's listener and one from the table
  EXPECT_EQ(agent->OnDestroyStart.Count(), 2u);
  EXPECT_EQ(agent->OnTakeHealthDamage.Count(), 2u);
  EXPECT_EQ(agent->OnTakeShieldDamage.Count(), 2u);
  EXPECT_EQ(agent->OnTakeCollision.Count(), 2u);
}

TEST_F(AgentTest, SubscribedKeyReachesItsEvent) {
  Listener l;
  ASSERT_TRUE(agent->Subscribe(Zarn<&Listener::Any>(&l), AllAgentEvents::TakeShieldDamage));
  // With a shield of 10, a hit of 20 breaks it and the other 10 goes to health, so the shield
  // event stays silent.
  Set(100, 10);
  agent->TakeDamage(20, DamageSource::Bullet);  // breaks the shield: no shield event
  EXPECT_THAT(l.lines, IsEmpty());
  agent->CurrentShield(10);
  // Now the shield holds, going from 10 to 5, and its event is raised.
  agent->TakeDamage(5, DamageSource::Bullet);
  EXPECT_THAT(l.lines, ElementsAre("any"));
}

// Deals a fixed collision damage to whoever touches it.
class Rammer : public Engine::Component, public IDoCollision {
 public:
  // Keeps every agent that asked, so the test can check who was passed in and how often.
  std::vector<Agent*> targets;
  void DoCollisionDamage(Agent& target) override {
    targets.push_back(&target);
    // The damage goes back through the agent's own entry point, so its collision rules still
    // decide whether it counts.
    target.TakeDamage(7, DamageSource::Collision);
  }
};

// The contact handler is called directly with records made by hand, so no bodies or physics steps
// are needed.
TEST_F(AgentTest, SolidContactAsksTheOtherSideForItsDamage) {
  Set(100, 0);
  agent->AllowCollisionDamage(true);
  Engine::GameObject* rock = world.CreateObject("Rock");
  auto* rammer = rock->AddComponent<Rammer>();
  Engine::GameObject* wall = world.CreateObject("Wall");

  Engine::Collision2D hitRock, hitWall;
  hitRock.gameObject = rock;
  hitWall.gameObject = wall;
  agent->OnCollisionEnter2D(hitRock);
  // The wall has no component that deals collision damage, so the contact must cost nothing.
  agent->OnCollisionEnter2D(hitWall);                // nothing there to ask
  agent->OnCollisionEnter2D(Engine::Collision2D{});  // no object at all
  EXPECT_THAT(rammer->targets, ElementsAre(agent));
  // 100 - 7: only the rock's contact did damage.
  EXPECT_FLOAT_EQ(agent->CurrentHealth(), 93);
}

}  // namespace
}  // namespace Korvex
