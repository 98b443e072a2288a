/*
 * Exercises the small building blocks of the game: callback lists, singletons, observable state,
 * member lists by kind, and pausing. Singletons, PoolManager and TimeManager are reached through
 * static calls that receive no world, so their tests create a World first and expect those calls
 * to act on it. Each test builds its own world, and the state test needs none.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "game/foundation/pool_manager.hpp"
#include "game/foundation/singleton.hpp"
#include "game/foundation/state.hpp"
#include "game/foundation/time_manager.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {
namespace {

struct Note : ZarnEventArgs {
  explicit Note(int v) : value(v) {}
  int value;
};

struct Listener : Engine::Component {
  std::vector<int> heard;
  // The cast is unchecked, so whatever is raised at a Listener must be a Note or null; null is
  // recorded as -1.
  void Hear(ZarnEventArgs* a) { heard.push_back(a ? static_cast<Note*>(a)->value : -1); }
  void HearTwice(ZarnEventArgs* a) { Hear(a), Hear(a); }
};

TEST(ZarnDelegateTest, RaisesInOrderWithNullAndUnsubscribesTheLastEqualCallback) {
  Engine::World world;
  auto* l = world.CreateObject("L")->AddComponent<Listener>();
  ZarnDelegate event;
  event(nullptr);  // nobody listens: nothing happens
  // The three subscriptions add 1 + 2 + 1 entries per raise, which gives four 7s for the note and
  // then four -1s for null.
  event += Zarn<&Listener::Hear>(l);
  event += Zarn<&Listener::HearTwice>(l);
  event += Zarn<&Listener::Hear>(l);
  Note n(7);
  event(&n);
  event(nullptr);
  EXPECT_EQ(l->heard, (std::vector<int>{7, 7, 7, 7, -1, -1, -1, -1}));
  l->heard.clear();
  // A newly built callback equals the stored one when object and method match, so subscribers need
  // not keep the original. After both are removed only HearTwice is left, hence two 7s.
  event -= Zarn<&Listener::Hear>(l);  // the last of the two equal ones
  event -= Zarn<&Listener::Hear>(l);
  event -= Zarn<&Listener::Hear>(l);  // none left: no-op
  event(&n);
  EXPECT_EQ(l->heard, (std::vector<int>{7, 7}));
}

struct Manager : Singleton<Manager> {
  bool duplicate = false;
  void Awake() override {
    // The base call comes first because the duplicate check is read right after it. The result is
    // kept in a field so that the test can look at it.
    Singleton<Manager>::Awake();
    duplicate = IsDuplicate();
  }
};
struct Keeper : PersistentSingleton<Keeper> {};
struct Other : Engine::Component {};

TEST(SingletonTest, InstanceFindsOrCreatesOnceAndDuplicatesRemoveOnlyThemselves) {
  Engine::World world;
  EXPECT_FALSE(Manager::IsInitialize());  // asking never creates
  Manager* created = Manager::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(Manager::Instance(), created);
  EXPECT_TRUE(Manager::IsInitialize());

  Engine::GameObject* second = world.CreateObject("Second");
  auto* other = second->AddComponent<Other>();
  auto* dup = second->AddComponent<Manager>();
  // The flag is already set when AddComponent returns, but the component is removed only by the
  // time the step is over. After that step the pointer must not be used.
  EXPECT_TRUE(dup->duplicate);
  world.Step(1 / 60.f);
  EXPECT_EQ(second->GetComponent<Manager>(), nullptr);
  EXPECT_TRUE(second->IsAlive());
  EXPECT_EQ(second->GetComponent<Other>(), other);
  EXPECT_EQ(Manager::Instance(), created);
}

TEST(SingletonTest, SceneScopedGoesWithItsSceneAndPersistentStays) {
  Engine::World world;
  // Any scene name resolves to a builder that does nothing, so loading "next" simply yields an
  // empty scene.
  world.scenes().SetLoader([](const std::string&) { return [](Engine::World&) {}; });
  world.CreateObject("M")->AddComponent<Manager>();
  Keeper* keeper = Keeper::Instance();
  ASSERT_TRUE(Manager::IsInitialize());
  ASSERT_TRUE(world.scenes().LoadSceneNow("next"));
  EXPECT_FALSE(Manager::IsInitialize());
  EXPECT_TRUE(Keeper::IsInitialize());
  EXPECT_EQ(Keeper::Instance(), keeper);
}

enum class Mode { A, B };

TEST(StateTest, NotifiesOnlyOnChangeAfterStoring) {
  State<Mode> s;
  std::vector<Mode> seen;
  // The callback reads the state back instead of receiving a value, so a notification sent before
  // storing would record the old mode. Setting A, B, B, A from an initial A records just B and A.
  s.OnStateChange += VoidCallback::From([&] { seen.push_back(s.state()); });
  EXPECT_EQ(s.state(), Mode::A);
  s.state(Mode::A);
  s.state(Mode::B);
  s.state(Mode::B);
  s.state(Mode::A);
  EXPECT_EQ(seen, (std::vector<Mode>{Mode::B, Mode::A}));
}

struct Member : IPool {};
// The kinds are empty types that serve only as template arguments to select a list.
struct KindA {};
struct KindB {};
struct KindNever {};

TEST(PoolManagerTest, KindsListByRegistrationAndReportTheLastLeaving) {
  Engine::World world;  // the lists belong to it
  Member m1, m2, m3;
  EXPECT_EQ(PoolManager::GetList<KindNever>(), nullptr);
  // The result says whether the kind is empty afterwards, so a kind that never had members answers
  // true.
  EXPECT_TRUE(PoolManager::RemoveFromPool<KindNever>(&m1));
  PoolManager::AddToPool<KindA>(&m1);
  PoolManager::AddToPool<KindA>(&m2);
  PoolManager::AddToPool<KindA>(&m3);
  PoolManager::AddToPool<KindB>(&m1);
  EXPECT_FALSE(PoolManager::RemoveFromPool<KindA>(&m2));
  EXPECT_EQ(*PoolManager::GetList<KindA>(), (std::vector<IPool*>{&m1, &m3}));
  EXPECT_FALSE(PoolManager::RemoveFromPool<KindA>(&m1));
  EXPECT_TRUE(PoolManager::RemoveFromPool<KindA>(&m3));
  ASSERT_NE(PoolManager::GetList<KindA>(), nullptr);  // emptied, never removed
  EXPECT_TRUE(PoolManager::GetList<KindA>()->empty());
  EXPECT_EQ(PoolManager::GetList<KindB>()->size(), 1u);  // kinds are kept apart
  EXPECT_TRUE(PoolManager::RemoveFromPool<KindB>(&m1));
}

TEST(TimeManagerTest, PauseStopsTimeAndUnPauseRestoresTheDefault) {
  Engine::World world;
  // A scale other than 1 is needed here, or restoring the default would look the same as restoring
  // the earlier value.
  world.time().timeScale = 0.5f;
  TimeManager::Pause();
  world.Step(1 / 60.f);
  EXPECT_EQ(world.time().time, 0.0);
  TimeManager::UnPause();
  EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);  // not the 0.5 before the pause
}

}  // namespace
}  // namespace Korvex
