/*
 * Checks when two callbacks count as equal, and what a delegate does as entries are added,
 * removed, called or outlived by their target. Removal finds an entry by equality, so the
 * unsubscribe tests build on the equality ones. Handlers append lines to a shared list, which the
 * tests compare to see who ran, with what argument and in which order.
 */
#include "engine/core/delegate.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/scene/world_fixture.hpp"

namespace EngineTest {
namespace {

using Engine::Callback;
using Engine::Delegate;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Calls = std::vector<std::string>;

struct Listener {
  std::string name;
  Calls* calls;
  void Hit(int v) { calls->push_back(name + ".Hit " + std::to_string(v)); }
  void Miss(int v) { calls->push_back(name + ".Miss " + std::to_string(v)); }
};

using IntCallback = Callback<int>;

TEST(CallbackEquality, BindComparesTargetAndMethod) {
  Calls calls;
  Listener a{"a", &calls}, b{"b", &calls};
  struct Case {
    IntCallback left, right;
    bool equal;
  };
  const Case cases[] = {
      {IntCallback::Bind<&Listener::Hit>(&a), IntCallback::Bind<&Listener::Hit>(&a), true},
      {IntCallback::Bind<&Listener::Hit>(&a), IntCallback::Bind<&Listener::Miss>(&a), false},
      {IntCallback::Bind<&Listener::Hit>(&a), IntCallback::Bind<&Listener::Hit>(&b), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal);
}

TEST(CallbackEquality, LambdasEqualOnlyTheirCopies) {
  int n = 0;
  auto lambda = [&n](int) { ++n; };
  IntCallback first = IntCallback::From(lambda);
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested.
  IntCallback copy = first;
  EXPECT_TRUE(first == copy);
  EXPECT_FALSE(first == IntCallback::From(lambda));  // same code, new wrapping
  // Lambdas of different types each start their own sequence of ids; they must still differ.
  IntCallback other = IntCallback::From([](int) {});
  IntCallback another = IntCallback::From([](int) {});
  EXPECT_FALSE(other == another);
  EXPECT_FALSE(first == other);

  // Removal goes by the same equality: two lambdas with equal bodies are still two callbacks, so
  // taking away the one never added leaves the count at 1.
  Delegate<int> d;
  d += other;
  d -= another;
  EXPECT_EQ(d.Count(), 1u);
}

class DelegateTest : public ::testing::Test {
 protected:
  Calls calls;
  Listener a{"a", &calls}, b{"b", &calls};
  Delegate<int> event;
};

TEST_F(DelegateTest, UnsubscribeRemovesTheLastEqualEntry) {
  event += IntCallback::Bind<&Listener::Hit>(&a);
  event += IntCallback::Bind<&Listener::Hit>(&b);
  event += IntCallback::Bind<&Listener::Hit>(&a);
  // Of the entries a, b, a the last goes, leaving a, b. Were the first one taken, the calls would
  // come out as b, a.
  event -= IntCallback::Bind<&Listener::Hit>(&a);
  event(1);
  EXPECT_THAT(calls, ElementsAre("a.Hit 1", "b.Hit 1"));

  calls.clear();
  event -= IntCallback::Bind<&Listener::Miss>(&b);  // not subscribed: nothing happens
  event -= IntCallback::Bind<&Listener::Hit>(&a);
  event(2);
  EXPECT_THAT(calls, ElementsAre("b.Hit 2"));
}

TEST_F(DelegateTest, ChangesDuringInvokeTakeEffectNextTime) {
  IntCallback hitB = IntCallback::Bind<&Listener::Hit>(&b);
  event += IntCallback::From([&](int) {
    event -= hitB;
    event += IntCallback::Bind<&Listener::Miss>(&a);
  });
  event += hitB;
  event(1);
  EXPECT_THAT(calls, ElementsAre("b.Hit 1"));  // still called this time, Miss not yet
  calls.clear();
  // The lambda runs again: hitB is no longer there to remove, and the second Miss it adds waits
  // for a later call, so one Miss line appears, not two.
  event(2);
  EXPECT_THAT(calls, ElementsAre("a.Miss 2"));
}

TEST_F(DelegateTest, HandlerMayDestroyTheDelegateItRuns) {
  // The first handler deletes the delegate, so the test must not touch it after the call, yet the
  // second entry still has to run within that call.
  auto* owned = new Delegate<int>;
  *owned += IntCallback::From([&](int) { delete owned; });
  *owned += IntCallback::Bind<&Listener::Hit>(&a);
  (*owned)(3);
  EXPECT_THAT(calls, ElementsAre("a.Hit 3"));
}

// Callbacks whose target is a destroyed component are skipped; run under ASan this also shows
// that nothing reaches the freed memory.
class IScoreListener {
 public:
  virtual ~IScoreListener() = default;
  virtual void OnScore(int) = 0;
};

// IScoreListener is not itself a Component, so a callback bound through that base must still
// notice when the whole object is gone.
class ScoreSink : public Engine::Component, public IScoreListener {
 public:
  explicit ScoreSink(Calls* c) : calls(c) {}
  void OnScore(int v) override { calls->push_back("score " + std::to_string(v)); }
  void Plain(int v) { calls->push_back("plain " + std::to_string(v)); }
  Calls* calls;
};

using DestroyedTargetTest = WorldTest;

TEST_F(DestroyedTargetTest, CallbacksOnADestroyedComponentAreSkipped) {
  Calls calls;
  auto* sink = world.CreateObject("S")->AddComponent<ScoreSink>(&calls);
  Delegate<int> event;
  event += IntCallback::Bind<&ScoreSink::Plain>(sink);
  event += IntCallback::Bind<&IScoreListener::OnScore>(static_cast<IScoreListener*>(sink));
  // The captured pointer cannot tell that its object has died; passing *sink is what ties the
  // lambda to the component's life.
  event += IntCallback::From(*sink, [sink](int v) { sink->Plain(v * 10); });
  event(1);
  EXPECT_THAT(calls, ElementsAre("plain 1", "score 1", "plain 10"));
  EXPECT_TRUE(event.HasListeners());

  world.Destroy(&sink->gameObject());
  event(2);  // destruction waits for the end of the frame
  // Three lines from each of the two calls.
  EXPECT_EQ(calls.size(), 6u);
  // From here on sink dangles and must not be used.
  Frames();
  calls.clear();
  event(3);
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_FALSE(event.HasListeners());

  event += IntCallback::From([](int) {});
  EXPECT_EQ(event.Count(), 1u);  // the dead entries went when a new one came
}

}  // namespace
}  // namespace EngineTest
