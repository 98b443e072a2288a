// Objects driven by agent events: each action on its object (or on a copy where the agent
// stands), the parenting choices, timed destruction, pickups of one kind only, mis-set entries.
#include "game/fx/objects_control.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "game/fx/pick_up_fx_controller.hpp"
#include "game/level/point_constrain.hpp"
#include "tests/game/fx/fx_fixture.hpp"

namespace Korvex {
namespace {

using Control = ObjectSettings::ControlOption;
using Parenting = ObjectSettings::ParentOption;

// The tests share one idle agent with its control and one idle spark. A test hands its entries to
// Start, which wakes the agent, then raises events by hand and looks at what became of the spark
// or of the copies of Boom.
class ObjectsControlTest : public ::testing::Test {
 protected:
  ObjectsControlTest() {
    // Boom is turned 30 degrees so that a copy whose rotation was cleared differs from one that
    // kept its template's.
    boom = run.Template("templates/fx/boom", R"({"name": "Boom", "rotation": 30})");
    Engine::GameObject* o = run.world.CreateObject("Enemy");
    o->transform().position({2, 3, 10});
    // The object sleeps while it is built, because ObjectsControl looks for its agent as soon as
    // it is activated and its entries should be there by then.
    o->SetActive(false);
    agent = o->AddComponent<Testing::HandAgent>();
    control = o->AddComponent<ObjectsControl>();
    spark = run.world.CreateObject("Spark");
    spark->transform().position({-1, -1, 0});
    // Idle at first, so that an Enable entry has something visible to change.
    spark->SetActive(false);
  }
  static ObjectsControl::AgentObjectControlSettings Entry(AllAgentEvents e, EffectTarget target,
                                                          Control action,
                                                          Parenting parenting = Parenting::None,
                                                          float destroyAfter = 0) {
    ObjectSettings s;
    s.TargetObject = std::move(target);
    s.OnEventAction = action;
    s.ParentingOption = parenting;
    s.DestroyAfterTime = destroyAfter;
    ObjectsControl::AgentObjectControlSettings entry(std::move(s));
    entry.Event = e;
    return entry;
  }
  // A target has an object side and a template side: Spark fills the first, Boom the second, and a
  // test passing {} neither.
  EffectTarget Spark() const { return {spark, {}}; }
  EffectTarget Boom() const { return {nullptr, boom}; }
  void Start(std::vector<ObjectsControl::AgentObjectControlSettings> entries) {
    control->ObjectControlSettings = std::move(entries);
    agent->gameObject().SetActive(true);
    run.Step();
  }
  // Searches only the root of the world, so a copy parented to the agent is not found here.
  // Objects already marked for destruction are left out.
  std::vector<Engine::GameObject*> Named(const std::string& name) {
    std::vector<Engine::GameObject*> out;
    for (auto* o : run.world.RootObjects())
      if (o->name == name && !o->IsDestroying()) out.push_back(o);
    return out;
  }

  Testing::LevelFixture run;
  Engine::TemplateRef boom;
  Testing::HandAgent* agent = nullptr;
  ObjectsControl* control = nullptr;
  Engine::GameObject* spark = nullptr;
};

TEST_F(ObjectsControlTest, EnableAndDisableSwitchTheirObjectOnEachEvent) {
  // Both entries drive the same spark from different events, so the last event raised decides its
  // state.
  Start({Entry(AllAgentEvents::TakeHealthDamage, Spark(), Control::Enable),
         Entry(AllAgentEvents::TakeShieldDamage, Spark(), Control::Disable)});
  agent->Hit();
  EXPECT_TRUE(spark->activeSelf());
  agent->OnTakeShieldDamage(nullptr);
  EXPECT_FALSE(spark->activeSelf());
  agent->Hit();
  EXPECT_TRUE(spark->activeSelf());
}

TEST_F(ObjectsControlTest, InstantiateCopiesATemplateOrAnObjectWhereTheAgentStands) {
  Start({Entry(AllAgentEvents::Destroy, Boom(), Control::Instantiate),
         Entry(AllAgentEvents::TakeHealthDamage, Boom(), Control::Instantiate)});
  // This raises the Destroy event without destroying the agent, so the hit after it still works
  // and makes the second copy.
  agent->OnDestroyStart(nullptr);
  agent->Hit();
  auto made = Named("Boom");
  ASSERT_EQ(made.size(), 2u);
  for (auto* m : made) {
    EXPECT_TRUE(m->activeInHierarchy());
    EXPECT_EQ(m->transform().position().x, 2);
    EXPECT_EQ(m->transform().position().y, 3);
    EXPECT_EQ(m->transform().position().z, 10) << "at the agent's depth";
  }
  // A scene object not built from content cannot be copied: said, nothing made.
  Engine::CapturingLogSink log;
  // These settings are driven directly, without an entry or an event: Initialize takes the control
  // as owner and has to come before Start.
  ObjectSettings copySpark;
  copySpark.TargetObject = Spark();
  copySpark.OnEventAction = Control::Instantiate;
  copySpark.Initialize(control);
  copySpark.Start(nullptr);
  EXPECT_EQ(log.Count("\"Spark\" cannot be copied"), 1);
  EXPECT_EQ(Named("Spark").size(), 1u);
}

TEST_F(ObjectsControlTest, DestroyImmediateRemovesTheObjectAndSchedulesNothing) {
  // Parent and the delay of 3 seconds are there to be ignored: the checks below would catch either
  // being applied after the destroy.
  Start({Entry(AllAgentEvents::Destroy, Spark(), Control::DestroyImmediate, Parenting::Parent, 3)});
  agent->OnDestroyStart(nullptr);
  EXPECT_EQ(spark->transform().parent(), nullptr) << "no parenting after a destroy";
  run.Step();
  EXPECT_TRUE(Named("Spark").empty());
  // Four seconds go past the delay of 3, so a destruction wrongly scheduled on the agent would
  // have struck before the check.
  run.RunSeconds(4);  // no timed destruction of anything left behind
  EXPECT_TRUE(agent->IsAlive());
}

struct ParentCase {
  // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  Parenting option;
  bool child;            // ends up the agent's child
  bool follows;          // moves with the agent
  bool rotationCleared;  // its rotation reset
};

class ObjectsControlParenting : public ObjectsControlTest,
                                public ::testing::WithParamInterface<ParentCase> {};

TEST_P(ObjectsControlParenting, TiesTheCopyToTheAgentAsAsked) {
  const ParentCase& c = GetParam();
  Start({Entry(AllAgentEvents::Destroy, Boom(), Control::Instantiate, c.option)});
  // The agent is at 45 degrees and the template at 30, so a copy reading 0 took its rotation from
  // neither.
  agent->transform().rotation(Engine::Quaternion::Euler(0, 0, 45));
  agent->OnDestroyStart(nullptr);
  Engine::GameObject* copy = nullptr;
  // The choice under test decides whether the copy sits at the root or under the agent, so both
  // places are searched.
  for (auto* o : run.world.RootObjects())
    if (o->name == "Boom") copy = o;
  for (Engine::Transform* t : agent->transform().children())
    if (t->gameObject().name == "Boom") copy = &t->gameObject();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent() == &agent->transform(), c.child);
  EXPECT_EQ(copy->GetComponent<PointConstrain>() != nullptr, c.option == Parenting::PointConstrain);
  if (c.rotationCleared) {
    EXPECT_NEAR(copy->transform().eulerAngles().z, 0, 1e-3);
  }
  run.Step();
  // The agent moves from x 2 to x 5: a copy that follows ends at 5, and one left alone stays at 2.
  agent->transform().position({5, 3, 10});
  run.Step(2);
  EXPECT_NEAR(copy->transform().position().x, c.follows ? 5 : 2, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectsControlParenting,
    ::testing::Values(ParentCase{"None", Parenting::None, false, false, false},
                      ParentCase{"PointConstrain", Parenting::PointConstrain, false, true, false},
                      ParentCase{"Parent", Parenting::Parent, true, true, false},
                      ParentCase{"Unparent", Parenting::Unparent, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectsControlTest, UnparentDetachesAnObjectFromItsParent) {
  // The spark hangs under the agent and is turned 90 degrees, so both the detaching and the
  // clearing of its rotation have something to undo.
  spark->transform().SetParent(&agent->transform(), true);
  spark->transform().rotation(Engine::Quaternion::Euler(0, 0, 90));
  Start({Entry(AllAgentEvents::Destroy, Spark(), Control::Enable, Parenting::Unparent, 0.5f)});
  agent->OnDestroyStart(nullptr);
  EXPECT_EQ(spark->transform().parent(), nullptr);
  EXPECT_NEAR(spark->transform().eulerAngles().z, 0, 1e-3);
  EXPECT_TRUE(spark->activeInHierarchy());
  // The agent goes at the end of the frame; the spark, free of it, lives its half second.
  run.world.Destroy(&agent->gameObject());
  // 0.4 seconds stop short of the 0.5 second delay; the 0.2 added below make 0.6, past it.
  run.RunSeconds(0.4);
  EXPECT_EQ(Named("Spark").size(), 1u);
  run.RunSeconds(0.2);
  EXPECT_TRUE(Named("Spark").empty());
}

TEST_F(ObjectsControlTest, MisSetEntriesAreLoggedOrIgnoredAndTheRestStillWork) {
  // The sink has to exist before Start, since the complaints come while the entries are set up.
  Engine::CapturingLogSink log;
  // In order: an event HandAgent does not answer, an empty target, a template with an action other
  // than Instantiate, and a good entry. The good one stands last, so a set-up that stopped at a
  // bad entry would leave the spark off.
  Start({Entry(AllAgentEvents::WeaponUpgrade, Spark(), Control::Enable),
         Entry(AllAgentEvents::TakeHealthDamage, {}, Control::Enable),
         Entry(AllAgentEvents::TakeHealthDamage, Boom(), Control::Enable),
         Entry(AllAgentEvents::TakeHealthDamage, Spark(), Control::Enable)});
  EXPECT_EQ(log.Count("Subscribe failed"), 1);
  EXPECT_EQ(log.Count("a template can only be instantiated: \"templates/fx/boom\" is left alone"),
            1);
  agent->Hit();
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_TRUE(Named("Boom").empty());
}

TEST_F(ObjectsControlTest, WithoutAnAgentItSaysSoAndDoesNothing) {
  Engine::CapturingLogSink log;
  Engine::GameObject* o = run.world.CreateObject("Loose");
  o->SetActive(false);
  auto* loose = o->AddComponent<ObjectsControl>();
  // No agent is named and none sits on the object; the complaint comes during activation, with no
  // step run.
  loose->ObjectControlSettings = {Entry(AllAgentEvents::Destroy, Spark(), Control::Enable)};
  o->SetActive(true);
  EXPECT_EQ(log.Count("you don't have agent"), 1);
  // An empty agent field takes the agent of its own object.
  log.Clear();
  // The fixture's control has no agent set either, so the empty log shows that it found the
  // HandAgent beside it. The earlier complaint had to be cleared for this check.
  Start({Entry(AllAgentEvents::TakeHealthDamage, Spark(), Control::Enable)});
  EXPECT_TRUE(log.Lines().empty());
  agent->Hit();
  EXPECT_TRUE(spark->activeSelf());
}

// ---- pickups ----------------------------------------------------------------------------------

TEST_F(ObjectsControlTest, APickupEffectShowsOnlyForItsKindAndAppearsOnTheShip) {
  Engine::GameObject* o = run.world.CreateObject("Effects");
  o->SetActive(false);
  auto* fx = o->AddComponent<PickUpFXController>();
  fx->agent = agent;
  PickUpFXController::PickUpFX shield;
  shield.Event = PickUpType::Shield;
  shield.Settings.TargetObject = Boom();
  shield.Settings.OnEventAction = Control::Instantiate;
  shield.Settings.ParentingOption = Parenting::PointConstrain;
  fx->FX = {shield};
  o->SetActive(true);
  agent->gameObject().SetActive(true);
  // Both kinds arrive through the one PickUp event, so the kind in the arguments has to decide
  // whether the effect plays.
  agent->Pick(PickUpType::Heal);
  EXPECT_TRUE(Named("Boom").empty()) << "a heal is not a shield";
  agent->Pick(PickUpType::Shield);
  auto made = Named("Boom");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->transform().position().x, 2) << "where the ship is";
  run.Step();
  agent->transform().position({0, 0, 10});
  run.Step(2);
  EXPECT_NEAR(made[0]->transform().position().x, 0, 1e-4) << "and it rides with the ship";
}

TEST_F(ObjectsControlTest, APickupControllerOnAnAgentWithoutPickupsOrWithoutAgentSaysSo) {
  Engine::CapturingLogSink log;
  // Keeps Agent's own Subscribe, without the PickUp answer that HandAgent adds, so both blank
  // effects below fail to subscribe.
  struct NoPickups : Agent {};
  Engine::GameObject* o = run.world.CreateObject("Enemy Effects");
  o->SetActive(false);
  auto* fx = o->AddComponent<PickUpFXController>();
  fx->agent = o->AddComponent<NoPickups>();
  fx->FX.resize(2);
  o->SetActive(true);
  EXPECT_EQ(log.Count("Subscribe failed"), 2);
  Engine::GameObject* bare = run.world.CreateObject("Bare");
  bare->SetActive(false);
  bare->AddComponent<PickUpFXController>()->FX.resize(1);
  bare->SetActive(true);
  EXPECT_EQ(log.Count("you don't have agent"), 1);
}

// ---- content ---------------------------------------------------------------------------------

TEST_F(ObjectsControlTest, ContentNamesAnObjectOrATemplateAndReportsAnythingElse) {
  auto good = run.Template("templates/test/fx_enemy", R"({
    "name": "Fx Enemy",
    "components": [
      {"type": "Enemy"},
      {"type": "ObjectsControl", "ObjectControlSettings": [
        {"Event": "Destroy", "Settings": {"TargetObject": {"template": "templates/fx/boom"},
                                          "OnEventAction": "Instantiate"}},
        {"Event": "TakeHealthDamage", "Settings": {"TargetObject": "Spark"}}]}
    ],
    "children": [{"name": "Spark", "active": false}]
  })");
  ASSERT_TRUE(good);
  Engine::GameObject* enemy = Engine::Instantiate(good);
  auto* c = enemy->GetComponent<ObjectsControl>();
  ASSERT_EQ(c->ObjectControlSettings.size(), 2u);
  EXPECT_EQ(c->ObjectControlSettings[0].Settings.TargetObject.Template, boom);
  EXPECT_EQ(c->ObjectControlSettings[1].Settings.TargetObject.Object->name, "Spark");
  // The fixture has a root object named Spark too, so the parent is checked: the path must lead to
  // the new enemy's own child.
  EXPECT_EQ(c->ObjectControlSettings[1].Settings.TargetObject.Object->transform().parent(),
            &enemy->transform());

  // The entries hold different mistakes: a template that does not exist, a target of the wrong
  // shape, and an unknown object together with an unknown action. One load must report them all,
  // so reading goes on after the first error.
  run.content.AddFile("templates/test/fx_bad", R"({
    "name": "Bad",
    "components": [
      {"type": "Enemy"},
      {"type": "ObjectsControl", "ObjectControlSettings": [
        {"Settings": {"TargetObject": {"template": "templates/fx/none"}}},
        {"Settings": {"TargetObject": {"object": "Spark"}}},
        {"Settings": {"TargetObject": "Nowhere", "OnEventAction": "Explode"}}]}
    ]
  })");
  std::vector<std::string> errors;
  EXPECT_FALSE(run.content.LoadTemplate("templates/test/fx_bad", errors));
  // Looks for part of a message. The messages carry a JSON path counted from 0, so /components/1
  // is the ObjectsControl after the Enemy.
  auto has = [&](const std::string& text) {
    for (auto& e : errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(
      has("/components/1/ObjectControlSettings/0/Settings/TargetObject/template: "
          "template \"templates/fx/none\" cannot be used"));
  EXPECT_TRUE(
      has("/components/1/ObjectControlSettings/1/Settings/TargetObject: expected an "
          "object path or {\"template\": template path}"));
  EXPECT_TRUE(
      has("/components/1/ObjectControlSettings/2/Settings/TargetObject: no object "
          "\"Nowhere\" in this file"));
  EXPECT_TRUE(has("/components/1/ObjectControlSettings/2/Settings/OnEventAction: bad enum"));
}

}  // namespace
}  // namespace Korvex
