/*
 * Specifies when components receive Awake, OnEnable, Start, the updates, OnDisable and OnDestroy
 * as objects are made, switched, moved in the tree and destroyed. Recorder components write each
 * call to a journal, and a test acts on the world, runs frames and compares the entries in order;
 * taking them empties the journal. Two rules run through the tests: switching on or off takes
 * effect inside the call that causes it, while Start waits for a frame and Destroy for the end of
 * one. Hooks such as onUpdate let a test change the world from inside a step.
 */
#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/scene/world_fixture.hpp"

namespace EngineTest {
namespace {

using Engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = WorldTest;

// Awake and OnEnable run inside the creating call, before any frame. Start comes just ahead of the
// first Update and is not repeated in the second frame.
TEST_F(LifecycleTest, ObjectCreatedActiveAwakesAtOnceAndStartsInTheNextFrame) {
  Make("A");
  EXPECT_THAT(journal.Take(), ElementsAre("A.Awake", "A.OnEnable"));
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWaitsForActivation) {
  GameObject* o = world.CreateObject("A");
  // The object has to be off before the component is added, otherwise AddComponent would run Awake
  // at once.
  o->SetActive(false);
  auto* a = o->AddComponent<Recorder>(journal, "A");
  Frames(2);
  EXPECT_THAT(journal.Take(), IsEmpty());
  EXPECT_FALSE(a->HasStarted());

  o->SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("A.Awake", "A.OnEnable"));
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));

  // Off and on again: no second Awake or Start.
  o->SetActive(false);
  // Both switches happen between frames, yet each leaves its entry, so a quick off and on is not
  // merged away.
  o->SetActive(true);
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartInTheNextFrame) {
  Recorder* spawner = Make("S");
  Frames();
  journal.Take();
  // N and C awake in the middle of S.Update but get neither Update nor LateUpdate in that frame.
  // In the next one both start before S.Update, so no update runs ahead of a pending Start.
  spawner->onUpdate = [&] {
    Make("N");
    spawner->gameObject().AddComponent<Recorder>(journal, "C");  // a component added at run time
    // Without this the spawner would make another pair in the second frame.
    spawner->onUpdate = nullptr;
  };
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("S.Update", "N.Awake", "N.OnEnable", "C.Awake",
                                          "C.OnEnable", "S.LateUpdate"));
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("N.Start", "C.Start", "S.Update", "N.Update", "C.Update",
                                          "S.LateUpdate", "N.LateUpdate", "C.LateUpdate"));
}

TEST_F(LifecycleTest, StartRunsInCreationOrderNotActivationOrder) {
  GameObject* first = world.CreateObject("A");
  first->SetActive(false);
  first->AddComponent<Recorder>(journal, "A");
  Make("B");
  // A is activated last, yet its Start and Update come before B's, because the order follows
  // creation.
  first->SetActive(true);
  journal.Take();
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("A.Start", "B.Start", "A.Update", "B.Update",
                                          "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsItsStepsAndStartWaitsForEnable) {
  Recorder* a = Make("A");
  // Disabled before its first frame, the component has awakened but not started. The pending Start
  // is kept and runs in the first frame after it is enabled again.
  a->enabled(false);
  EXPECT_THAT(journal.Take(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable"));
  Frames(2);
  EXPECT_THAT(journal.Take(), IsEmpty());

  a->enabled(true);
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));

  a->enabled(false);
  a->enabled(false);  // no second OnDisable
  Frames();
  // Enabling again brings OnEnable but no Start, as that ran before the component was disabled.
  a->enabled(true);
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentDisabledWhileItsObjectIsInactiveStaysQuietOnActivation) {
  GameObject* o = world.CreateObject("A");
  o->SetActive(false);
  Recorder* a = o->AddComponent<Recorder>(journal, "A");
  // The object is inactive, so this records nothing; it only decides that activation later gives
  // Awake without OnEnable.
  a->enabled(false);
  o->SetActive(true);
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("A.Awake"));  // Awake runs for disabled components
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeTree) {
  Recorder* parent = Make("P");
  Recorder* child = Make("C");
  Recorder* offChild = Make("Off");
  child->transform().SetParent(&parent->transform());
  offChild->transform().SetParent(&parent->transform());
  // This child is off by its own flag, so switching the parent leaves it alone in both directions:
  // it gets no second OnDisable and is not woken with the tree.
  offChild->gameObject().SetActive(false);
  Frames();
  journal.Take();

  parent->gameObject().SetActive(false);
  EXPECT_THAT(journal.Take(), ElementsAre("P.OnDisable", "C.OnDisable"));
  // The child's own flag is untouched by its parent; only the state worked out through the
  // hierarchy changes. That is how C knows to come back when P does.
  EXPECT_TRUE(child->gameObject().activeSelf());
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  Frames();
  EXPECT_THAT(journal.Take(), IsEmpty());

  parent->gameObject().SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("P.OnEnable", "C.OnEnable"));
}

TEST_F(LifecycleTest, ReparentingAcrossAnInactiveParentSwitchesTheObject) {
  GameObject* shelf = world.CreateObject("Shelf");
  shelf->SetActive(false);
  Recorder* stored = Make("X");
  journal.Take();

  // Moving an object changes whether it is active in the hierarchy, so SetParent itself sends
  // OnDisable or OnEnable. X has already awakened and gets no second Awake on the way out.
  stored->transform().SetParent(&shelf->transform());
  EXPECT_THAT(journal.Take(), ElementsAre("X.OnDisable"));
  stored->transform().SetParent(nullptr);
  EXPECT_THAT(journal.Take(), ElementsAre("X.OnEnable"));

  // Built under an inactive parent, then moved out: it awakes then.
  GameObject* pooled = world.CreateObject("Y");
  pooled->transform().SetParent(&shelf->transform());
  pooled->AddComponent<Recorder>(journal, "Y");
  EXPECT_THAT(journal.Take(), IsEmpty());
  pooled->transform().SetParent(nullptr);
  EXPECT_THAT(journal.Take(), ElementsAre("Y.Awake", "Y.OnEnable"));
  Frames();
  // No frame has run until now, so X still owes its Start. It goes before Y because it was made
  // first.
  EXPECT_THAT(journal.Take(), ElementsAre("X.Start", "Y.Start", "X.Update", "Y.Update",
                                          "X.LateUpdate", "Y.LateUpdate"));
}

TEST_F(LifecycleTest, BuildRunsNoStepUntilFinishBuild) {
  GameObject* root = world.CreateObjectForBuild("Root");
  root->AddComponent<Recorder>(journal, "Root");
  GameObject* child = world.CreateObjectForBuild("Child");
  child->transform().SetParent(&root->transform());
  child->AddComponent<Recorder>(journal, "Child");
  GameObject* off = world.CreateObjectForBuild("Off");
  off->transform().SetParent(&root->transform());
  off->SetActive(false);
  off->AddComponent<Recorder>(journal, "Off");
  GameObject* offRoot = world.CreateObjectForBuild("OffRoot");
  offRoot->SetActive(false);
  offRoot->AddComponent<Recorder>(journal, "OffRoot");

  Frames(2);
  EXPECT_THAT(journal.Take(), IsEmpty());
  // Objects still being built are hidden from searches as well as from the frame.
  EXPECT_EQ(world.FindObjectOfType<Recorder>(true), nullptr);

  // Finishing the root covers its whole tree, parent before child. Off and OffRoot stay silent
  // because they are inactive; finishing the build only allows them to awake when they are
  // switched on.
  world.FinishBuild(*root);
  world.FinishBuild(*offRoot);
  EXPECT_THAT(journal.Take(),
              ElementsAre("Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"));
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("Root.Start", "Child.Start", "Root.Update",
                                          "Child.Update", "Root.LateUpdate", "Child.LateUpdate"));
  offRoot->SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("OffRoot.Awake", "OffRoot.OnEnable"));
}

TEST_F(LifecycleTest, DestroyRunsAtTheEndOfTheFrameAndSkipsNeverAwakenedComponents) {
  Recorder* a = Make("A");
  GameObject* sleeper = world.CreateObject("Z");
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>(journal, "Z");
  Frames();
  journal.Take();

  a->onUpdate = [&] { world.Destroy(&a->gameObject()); };
  // The sleeper never awakened, so it is removed without OnDisable or OnDestroy. Only the object
  // count shows that it has gone.
  world.Destroy(sleeper);
  Frames();
  EXPECT_THAT(journal.Take(),
              ElementsAre("A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  Recorder* a = Make("A");
  Recorder* b = a->gameObject().AddComponent<Recorder>(journal, "B");
  Frames();
  journal.Take();
  // The component stays alive for the rest of the frame, so B still updates once before it is
  // removed.
  world.Destroy(b);
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate",
                                          "B.OnDisable", "B.OnDestroy"));
  EXPECT_EQ(a->gameObject().GetComponents<Recorder>().size(), 1u);
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, ChildrenGoWithTheirParentAndEveryOnDisableRunsBeforeAnyOnDestroy) {
  Recorder* p = Make("P");
  Recorder* c = Make("C");
  c->transform().SetParent(&p->transform());
  // The child is queued before its parent, yet the parent's handlers come first: removal follows
  // the tree, not the order of the requests. Both objects also get their Start and updates, since
  // the removal waits for the end of the frame.
  world.Destroy(&c->gameObject());  // asked twice through the tree: removed once
  world.Destroy(&p->gameObject());
  journal.Take();
  Frames();
  EXPECT_THAT(journal.Take(), ElementsAre("P.Start", "C.Start", "P.Update", "C.Update",
                                          "P.LateUpdate", "C.LateUpdate", "P.OnDisable",
                                          "C.OnDisable", "P.OnDestroy", "C.OnDestroy"));
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, HandlersMayDestroyAndReparentDuringRemoval) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  Recorder* kid = Make("Kid");
  Recorder* keeper = Make("Keeper");
  kid->transform().SetParent(&a->transform());
  Frames();
  journal.Take();

  // A Ref tests false once its object is gone, so it can be checked after B's removal, when a
  // plain pointer would dangle.
  Engine::Ref<GameObject> bObject = &b->gameObject();
  // While A goes: destroy B at once, move A's child to a surviving object, and adopt a survivor.
  GameObject* stray = world.CreateObject("Stray");
  // The set of objects to remove is fixed before the handlers run. Moving Kid out does not save
  // it, and moving Stray in does not doom it: Stray ends up with no parent.
  a->onDestroy = [&] {
    // Called during another removal, even DestroyImmediate is put off, which is why B is still
    // there when the outer call returns.
    world.DestroyImmediate(&b->gameObject());
    kid->transform().SetParent(&keeper->transform());
    stray->transform().SetParent(&a->transform());
  };
  world.DestroyImmediate(&a->gameObject());
  EXPECT_EQ(world.Find("Kid"), nullptr);  // it was part of A's tree when the removal began
  EXPECT_EQ(keeper->transform().childCount(), 0);
  EXPECT_EQ(stray->transform().parent(), nullptr);
  EXPECT_TRUE(bObject);  // deferred to the end of the frame
  Frames();
  EXPECT_FALSE(bObject);
  EXPECT_NE(world.Find("Stray"), nullptr);
  EXPECT_NE(world.Find("Keeper"), nullptr);
}

TEST_F(LifecycleTest, AwakeThatAddsComponentsAndChildrenSeesThemThrough) {
  GameObject* o = world.CreateObject("A");
  o->SetActive(false);
  Recorder* a = o->AddComponent<Recorder>(journal, "A");
  // Steps nest: whatever A adds during its Awake is awakened and enabled before control returns,
  // and A's own OnEnable comes last.
  a->onAwake = [&] {
    a->gameObject().AddComponent<Recorder>(journal, "B");
    GameObject* child = world.CreateObject("C");
    // Keeps C quiet while its component and parent are set, so its Awake runs only at SetActive,
    // with the parent already in place.
    child->SetActive(false);
    child->AddComponent<Recorder>(journal, "C");
    child->transform().SetParent(&a->transform());
    child->SetActive(true);
  };
  o->SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("A.Awake", "B.Awake", "B.OnEnable", "C.Awake",
                                          "C.OnEnable", "A.OnEnable"));
}

TEST(WorldTeardown, DestroysEverythingOnce) {
  // Declared outside the block because the world's destructor still writes to it through the
  // component.
  Journal journal;
  {
    Engine::World world;
    world.CreateObject("A")->AddComponent<Recorder>(journal, "A");
    world.Step(1.0f / 60.0f);
  }
  EXPECT_THAT(journal.Take(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update",
                                          "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
}

// Removal steps can tell play from tear-down: only a scene load or the world's end is one.
TEST(WorldTeardown, RemovalStepsKnowWhetherTheSceneIsTornDown) {
  struct Case {
    const char* name;
    std::function<void(Engine::World&, GameObject&)> remove;
    std::vector<bool> tornDownInDisableThenDestroy;
  } cases[] = {
      {"destroyed in play",
       [](Engine::World& w, GameObject& o) {
         // Destroy only queues the object; the step carries out the removal while the world is
         // still in play.
         w.Destroy(&o);
         w.Step(1.0f / 60.0f);
       },
       {false, false}},
      // The world's end then destroys it.
      {"switched off", [](Engine::World&, GameObject& o) { o.SetActive(false); }, {false, true}},
      {"its scene cleared by a load",
       [](Engine::World& w, GameObject&) { w.ClearScene(); },
       {true, true}},
      {"the world ends", [](Engine::World&, GameObject&) {}, {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal journal;
    std::vector<bool> seen;
    {
      Engine::World world;
      GameObject* o = world.CreateObject("A");
      auto* r = o->AddComponent<Recorder>(journal, "A");
      // One hook serves both steps, so the first value seen belongs to OnDisable and the second to
      // OnDestroy.
      r->onDisable = r->onDestroy = [&] { seen.push_back(world.TearingDownScene()); };
      world.Step(1.0f / 60.0f);
      c.remove(world, *o);
      EXPECT_FALSE(world.TearingDownScene());  // over once the removal is
    }
    // Compared after the block because the switched-off and world-ends cases get their OnDestroy
    // only when the world is destroyed. Switched off gives false from SetActive, then true from
    // the world's end.
    EXPECT_EQ(seen, c.tornDownInDisableThenDestroy);
  }
}

}  // namespace
}  // namespace EngineTest
