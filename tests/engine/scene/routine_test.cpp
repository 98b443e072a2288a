/*
 * Checks when coroutine routines start, wait, resume and end, by comparing journal lines with
 * exact frame numbers. A test starts a routine through a component, which runs it up to its first
 * wait before StartRoutine returns, then steps the world with Frames to resume it. The lines come
 * from the routine bodies and from guards that report a destroyed coroutine frame. Take empties
 * the journal, so an expectation covers what was written since the previous Take, and the order of
 * Frames and Take calls matters.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/engine/scene/world_fixture.hpp"

namespace EngineTest {
namespace {

using Engine::NextFrame;
using Engine::Routine;
using Engine::WaitSeconds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "<label> gone" when the frame holding it is destroyed, however the routine ends.
struct Guard {
  Journal* journal;
  std::string label;
  ~Guard() { journal->Add(label + " gone"); }
};

// Routines name the frame they are in when they pass a point, so tests read timing directly.
std::string At(const std::string& what) {
  // The number is read from the current world at the moment of the call, so a routine started
  // before any step reports @0. Used inside an expectation, it gives the frame the test has
  // reached.
  return what + "@" + std::to_string(Engine::World::Current().time().frameCount);
}

// Owns routines and writes nothing itself.
class Host : public Engine::Component {};

class RoutineTest : public WorldTest {
 protected:
  Host* host = world.CreateObject("H")->AddComponent<Host>();
};

Routine Wait(Journal* j, float seconds) {
  co_await WaitSeconds{seconds};
  j->Add(At("woke"));
}

// The label is taken by value because a coroutine keeps its parameters in its own frame; a
// reference to a temporary passed to StartRoutine would dangle after the first wait. With n of 0
// the loop never suspends and the body runs straight to its end.
Routine Waiter(Journal* j, std::string label, int n) {
  Guard g{j, label};
  for (int i = 0; i < n; ++i) co_await NextFrame{};
  j->Add(At(label + " done"));
}

Routine Parent(Journal* j, int childFrames = 2) {
  Guard g{j, "parent"};
  j->Add(At("parent begins"));
  co_await Waiter(j, "child", childFrames);
  j->Add(At("parent resumes"));
  co_await Waiter(j, "instant", 0);  // ends without waiting: the parent goes straight on
  j->Add(At("parent ends"));
}

struct WaitCase {
  float seconds;
  float timeScale;
  int framesLater;  // after the frame it was started in
};

class WaitSecondsTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// The routine starts in frame 1 with the time scale already set. For framesLater 3 the test runs 2
// silent frames, then 1 in which the routine must wake. For framesLater 1 the first batch has no
// frames, so the empty check shows that the wait did not finish inside StartRoutine.
TEST_P(WaitSecondsTest, CountsScaledTimeAndLastsAtLeastOneFrame) {
  const WaitCase& c = GetParam();
  world.time().timeScale = c.timeScale;
  Frames(1);
  (void)host->StartRoutine(Wait(&journal, c.seconds));
  journal.Take();
  Frames(c.framesLater - 1);
  EXPECT_THAT(journal.Take(), IsEmpty());
  Frames(1);
  EXPECT_THAT(journal.Take(), ElementsAre(At("woke")));
  EXPECT_EQ(world.routines().Count(), 0u);
}

// A frame adds timeScale / 60 seconds: 0.5 s at scale 0.5 gains 1/120 s a frame and takes 60
// frames, while at scale 2 it takes 15. A zero or negative wait still costs one frame, even with
// time stopped.
INSTANTIATE_TEST_SUITE_P(Table, WaitSecondsTest,
                         ::testing::Values(WaitCase{0.0f, 1.0f, 1}, WaitCase{-1.0f, 1.0f, 1},
                                           WaitCase{1.0f / 60.0f, 1.0f, 1},
                                           WaitCase{0.05f, 1.0f, 3}, WaitCase{0.5f, 1.0f, 30},
                                           WaitCase{0.5f, 0.5f, 60}, WaitCase{0.5f, 2.0f, 15},
                                           WaitCase{0.0f, 0.0f, 1}),
                         [](const ::testing::TestParamInfo<WaitCase>& i) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so a minus sign becomes a word and fractions become whole
                           // units. 1/60 s is rounded to 17 and gives "wait17ms_scale10tenths".
                           auto ms = [](float s) {
                             return s < 0 ? "minus" + std::to_string(int(-s * 1000))
                                          : std::to_string(int(s * 1000 + 0.5f));
                           };
                           return "wait" + ms(i.param.seconds) + "ms_scale" +
                                  std::to_string(int(i.param.timeScale * 10)) + "tenths";
                         });

TEST_F(RoutineTest, TimeScaleZeroFreezesWaitsButNotNextFrame) {
  (void)host->StartRoutine(Wait(&journal, 0.1f));
  (void)host->StartRoutine(Waiter(&journal, "f", 3));
  // Both routines are already waiting when time stops. Frames are still counted, so the NextFrame
  // routine ends in frame 3 while the timed one gains nothing in 100 frames.
  world.time().timeScale = 0;
  Frames(100);
  EXPECT_THAT(journal.Take(), ElementsAre("f done@3", "f gone"));
  world.time().timeScale = 1;
  Frames(5);
  EXPECT_THAT(journal.Take(), IsEmpty());
  Frames(1);  // 0.1 s of game time is 6 frames, all after the pause
  EXPECT_THAT(journal.Take(), ElementsAre("woke@106"));
}

TEST_F(RoutineTest, AwaitedChildRunsToItsEndThenTheParentGoesOn) {
  (void)host->StartRoutine(Parent(&journal));
  EXPECT_THAT(journal.Take(), ElementsAre("parent begins@0"));
  Frames(1);
  EXPECT_THAT(journal.Take(), IsEmpty());
  // The child needs 2 frames. When it ends in frame 2, the parent resumes, runs the second child
  // and ends within that same frame, so a finished child adds no delay of its own.
  Frames(1);
  EXPECT_THAT(journal.Take(),
              ElementsAre("child done@2", "child gone", "parent resumes@2", "instant done@2",
                          "instant gone", "parent ends@2", "parent gone"));
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineThatNeverWaitsEndsInsideStartRoutine) {
  Engine::RoutineHandle h = host->StartRoutine(Waiter(&journal, "quick", 0));
  // The handle is nonzero although the routine is already over; 0 is kept for a start that was
  // refused, as on an inactive object.
  EXPECT_NE(h, 0u);
  EXPECT_THAT(journal.Take(), ElementsAre("quick done@0", "quick gone"));
  EXPECT_EQ(world.routines().Count(), 0u);
  host->StopRoutine(h);  // stopping a finished routine does nothing
}

Routine StopsItself(Engine::Component* owner, Journal* j, bool awaitChild) {
  Guard g{j, "self"};
  j->Add("before stop");
  // The routine being stopped is the one making this call, so its frame has to stay alive until
  // the body next suspends.
  owner->StopAllRoutines();
  j->Add("after stop");  // a running routine ends at its next wait, not in the middle
  // The child's guard is a local of its body, so a child that never starts leaves no "never gone"
  // line either.
  if (awaitChild) co_await Waiter(j, "never", 1);
  co_await NextFrame{};
  j->Add("resumed after stop");
}

Routine ChildThatStops(Engine::Component* owner, Journal* j) {
  owner->StopAllRoutines();
  j->Add("child ends");
  co_return;
}

Routine ParentOfStopper(Engine::Component* owner, Journal* j) {
  Guard g{j, "parent"};
  // The child ends without suspending, so the parent has no wait of its own between the stop and
  // the next line. The stop must therefore also be noticed when control comes back from a child.
  co_await ChildThatStops(owner, j);
  j->Add("parent went on");
  co_await NextFrame{};
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideEndsAtTheNextWait) {
  (void)host->StartRoutine(StopsItself(host, &journal, false));
  EXPECT_THAT(journal.Take(), ElementsAre("before stop", "after stop", "self gone"));

  // Stopped before awaiting a child: the child does not start.
  (void)host->StartRoutine(StopsItself(host, &journal, true));
  EXPECT_THAT(journal.Take(), ElementsAre("before stop", "after stop", "self gone"));

  // Stopped inside a child that then ends: the parent does not go on.
  (void)host->StartRoutine(ParentOfStopper(host, &journal));
  EXPECT_THAT(journal.Take(), ElementsAre("child ends", "parent gone"));

  // The same from the world's routine step.
  struct Later {
    static Routine Run(Engine::Component* owner, Journal* j) {
      // Waiting one frame first moves the stop out of StartRoutine and into a world step, where
      // the scheduler itself is resuming the routine.
      co_await NextFrame{};
      co_await StopsItself(owner, j, false);
    }
  };
  (void)host->StartRoutine(Later::Run(host, &journal));
  Frames(3);
  EXPECT_THAT(journal.Take(), ElementsAre("before stop", "after stop", "self gone"));
  EXPECT_EQ(world.routines().Count(), 0u);
}

// Starts a routine from a destructor, which runs while the scheduler tears a routine down.
struct StartsOnExit {
  Engine::Component* owner;
  Journal* journal;
  ~StartsOnExit() { (void)owner->StartRoutine(Waiter(journal, "follow-up", 1)); }
};

Routine EndsWithAFollowUp(Engine::Component* owner, Journal* j, int frames) {
  // Built when the body first runs and destroyed with the coroutine frame, so the follow-up starts
  // on a normal end and on a stop alike.
  StartsOnExit exit{owner, j};
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

TEST_F(RoutineTest, RoutineStartedWhileAnotherIsTornDownRuns) {
  (void)host->StartRoutine(EndsWithAFollowUp(host, &journal, 0));  // ends inside StartRoutine
  Engine::RoutineHandle h = host->StartRoutine(EndsWithAFollowUp(host, &journal, 5));
  host->StopRoutine(h);
  // The two that remain are the follow-ups: one started as the first routine ended, one as the
  // second was stopped. Each waits one frame, so both finish in frame 1.
  EXPECT_EQ(world.routines().Count(), 2u);
  Frames(1);
  EXPECT_THAT(journal.Take(), ElementsAre("follow-up done@1", "follow-up gone", "follow-up done@1",
                                          "follow-up gone"));
}

TEST_F(RoutineTest, StoppingAParentDestroysItsAwaitedChild) {
  Engine::RoutineHandle h = host->StartRoutine(Parent(&journal));
  (void)host->StartRoutine(Waiter(&journal, "other", 5));
  journal.Take();
  host->StopRoutine(h);
  // Only the parent's handle was stopped. The awaited child goes with it, and it goes first, so
  // its guard writes before the parent's.
  EXPECT_THAT(journal.Take(), ElementsAre("child gone", "parent gone"));
  EXPECT_EQ(world.routines().Count(), 1u);  // the other routine goes on
}

struct EndCase {
  const char* name;
  std::function<void(Engine::World&, Host& owner, Engine::GameObject& ownerRoot)> end;
  bool endsAtOnce;  // false: at the end of the frame
};

class RoutineEndTest : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

// The child waits 10 frames and the test steps only 5, so a "gone" line can come only from the
// owner's end and not from the routine finishing. The lines are taken once right after the action
// and once after the next frame, which separates immediate ends from deferred ones.
TEST_P(RoutineEndTest, RoutinesEndWithTheirOwner) {
  // The owner is a child component so that destroying the parent object also covers trees.
  Engine::GameObject* root = world.CreateObject("Root");
  Engine::GameObject* child = world.CreateObject("Child");
  child->transform().SetParent(&root->transform());
  Host* owner = child->AddComponent<Host>();
  (void)owner->StartRoutine(Parent(&journal, 10));
  Frames(1);
  journal.Take();

  GetParam().end(world, *owner, *root);
  Lines now = journal.Take();
  Frames(1);
  Lines later = journal.Take();
  Lines gone{"child gone", "parent gone"};
  EXPECT_EQ(now, GetParam().endsAtOnce ? gone : Lines{}) << GetParam().name;
  EXPECT_EQ(later, GetParam().endsAtOnce ? Lines{} : gone) << GetParam().name;
  Frames(3);
  EXPECT_THAT(journal.Take(), IsEmpty());
  EXPECT_EQ(world.routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineEndTest,
    ::testing::Values(
        EndCase{"component destroyed", [](auto& w, auto& o, auto&) { w.Destroy(&o); }, false},
        EndCase{"parent object destroyed", [](auto& w, auto&, auto& r) { w.Destroy(&r); }, false},
        EndCase{"destroyed at once", [](auto& w, auto&, auto& r) { w.DestroyImmediate(&r); }, true},
        EndCase{"object deactivated",
                [](auto&, auto& o, auto&) { o.gameObject().SetActive(false); }, true},
        EndCase{"parent deactivated", [](auto&, auto&, auto& r) { r.SetActive(false); }, true}),
    [](const auto& info) {
      // The case names hold spaces, which GoogleTest does not accept in a test name.
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST_F(RoutineTest, ReactivationDoesNotReviveStoppedRoutines) {
  (void)host->StartRoutine(Waiter(&journal, "r", 2));
  host->gameObject().SetActive(false);
  host->gameObject().SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("r gone"));
  // The routine needed 2 frames, so 3 are enough to show that it would have finished had it been
  // revived.
  Frames(3);
  EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST_F(RoutineTest, NoRoutineStartsOnAnInactiveObject) {
  Engine::CapturingLogSink log;
  host->gameObject().SetActive(false);
  // The refusal has three signs: a handle of 0, one log line naming the fixture's object, and no
  // routine left in the scheduler.
  EXPECT_EQ(host->StartRoutine(Waiter(&journal, "r", 1)), 0u);
  EXPECT_EQ(log.Count("routine not started: 'H' is inactive"), 1);
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
  (void)host->StartRoutine(Waiter(&journal, "r", 2));
  // Unlike deactivating the object, disabling the component leaves its routines alone, so the wait
  // still ends in frame 2.
  host->enabled(false);
  journal.Take();
  Frames(2);
  EXPECT_THAT(journal.Take(), ElementsAre("r done@2", "r gone"));
}

}  // namespace
}  // namespace EngineTest
