/*
 * Checks when references to a game object, its component, an interface of that component and its
 * base class start to read as none. A test points four references at one Hull, asks the world to
 * destroy something, runs frames and counts how many still answer. Destruction is a request
 * carried out at the end of a frame, so the counts before and after Frames() differ.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "tests/engine/scene/world_fixture.hpp"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Ref;

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual int Health() const = 0;
};

class Hull : public Engine::Component, public IDamageable {
 public:
  int Health() const override { return 3; }
};

struct Refs {
  Ref<GameObject> object;
  Ref<Hull> component;
  Ref<IDamageable> face;
  Ref<Engine::Component> base;
  int Live() const { return bool(object) + bool(component) + bool(face) + bool(base); }
};

class RefTest : public WorldTest {
 protected:
  Refs Point(Hull* h) {
    // The base reference is converted from the typed one, while the interface reference is built
    // from a cast pointer, so both ways of making a Ref are covered.
    Ref<Hull> comp = h;
    return {&h->gameObject(), comp, static_cast<IDamageable*>(h), comp};
  }
};

TEST_F(RefTest, ReferencesReadAsNoneOnlyAfterTheEndOfFrameDestruction) {
  Hull* hull = world.CreateObject("Ship")->AddComponent<Hull>();
  Refs r = Point(hull);
  EXPECT_EQ(r.Live(), 4);
  EXPECT_EQ(r.face->Health(), 3);

  int seenInLateUpdate = -1;
  Recorder* watcher = Make("W");
  // The request comes in the update and the count in the late update of the same frame, which
  // shows that the target outlives the call to Destroy.
  watcher->onUpdate = [&] { world.Destroy(&hull->gameObject()); };
  watcher->onLateUpdate = [&] { seenInLateUpdate = r.Live(); };
  Frames();
  EXPECT_EQ(seenInLateUpdate, 4);  // still there for the rest of the frame
  EXPECT_EQ(r.Live(), 0);
  EXPECT_TRUE(r.face == nullptr);
  EXPECT_EQ(r.base.Get(), nullptr);
}

TEST_F(RefTest, DestroyingAComponentLeavesItsObject) {
  Hull* hull = world.CreateObject("Ship")->AddComponent<Hull>();
  Refs r = Point(hull);
  world.Destroy(hull);
  // Nothing has gone yet: the component is removed by the frame that follows.
  EXPECT_EQ(r.Live(), 4);
  Frames();
  EXPECT_TRUE(r.object);
  EXPECT_FALSE(r.component);
  EXPECT_FALSE(r.face);
  EXPECT_EQ(r.object->GetComponent<IDamageable>(), nullptr);
}

TEST_F(RefTest, ChildrenGoWithTheirParent) {
  GameObject* parent = world.CreateObject("P");
  Hull* hull = world.CreateObject("C")->AddComponent<Hull>();
  hull->transform().SetParent(&parent->transform());
  Refs r = Point(hull);
  world.Destroy(parent);
  Frames();
  EXPECT_EQ(r.Live(), 0);
}

TEST_F(RefTest, DelayedDestroyCountsGameTime) {
  Hull* hull = world.CreateObject("Ship")->AddComponent<Hull>();
  Ref<Hull> r = hull;
  world.Destroy(&hull->gameObject(), 0.5f);
  world.time().timeScale = 0;
  Frames(120);  // paused: game time stands still
  EXPECT_TRUE(r);
  world.time().timeScale = 0.5f;
  // 59 frames at half speed are 59 / 60 * 0.5 = 0.49 s of game time, just short of the 0.5 s
  // delay.
  Frames(59);
  EXPECT_TRUE(r);
  Frames(1);  // 60 frames at half speed are 0.5 s of game time
  EXPECT_FALSE(r);
}

TEST_F(RefTest, ConvertsAndComparesByTarget) {
  Hull* hull = world.CreateObject("Ship")->AddComponent<Hull>();
  Ref<Hull> a = hull;
  Ref<Engine::Component> b = a;
  Ref<Hull> none;
  EXPECT_TRUE(b == hull);
  EXPECT_TRUE(a == Ref<Hull>(hull));
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  // Clears this reference alone; b was converted from it but holds the target on its own.
  a.Reset();
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
}

}  // namespace
}  // namespace EngineTest
