/*
 * Runs waves in a small test level and checks which events they raise, in which frame, and where
 * their enemies end up. In the WaveTest tests a JSON string becomes a template,
 * LevelController::CreateWave turns it into a live wave, and the log subscribes before the wave's
 * first frame, so no event is missed. The test then steps the world and reads the log. A wave is
 * gone once its last enemy has spawned, so whatever a test needs from the wave object must be
 * taken before that. AllWaveDestroyed is static and is recorded apart from the log.
 */
#include "game/level/wave.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/level/curve_wave.hpp"
#include "game/level/organized_wave.hpp"
#include "game/level/random_wave.hpp"
#include "game/motion/curve_mover.hpp"
#include "support/level_fixture.hpp"

namespace Korvex {
namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::TemplateRef;
using Engine::Vector2;
using Engine::Vector3;

// What a wave did, frame by frame.
struct WaveLog {
  // One raised event. The enemy, its position and the upgrade are filled only when the event
  // carries WaveSpawnArgs; start and end entries leave them at their defaults.
  struct Entry {
    std::string what;
    long frame = 0;
    double time = 0;
    GameObject* enemy = nullptr;
    Vector3 positionWhenRaised;
    StreamUpgrade* upgrade = nullptr;
  };
  // In the order the events were raised. Of() hands out pointers into this vector, so they hold
  // only until the next event is logged or the log is cleared.
  std::vector<Entry> entries;

  // Subscribes to the wave's three events. The callbacks keep references to this log and to the
  // world, so both must still exist whenever the wave raises something.
  void Watch(Engine::World& world, IWave& wave) {
    auto add = [this, &world](const char* what) {
      return ZarnCallback::From([this, &world, what](ZarnEventArgs* a) {
        Entry e;
        e.what = what;
        e.frame = world.time().frameCount;
        e.time = world.time().time;
        // The cast gives null for arguments of another kind, which is how one callback body serves
        // all three events.
        if (auto* spawn = dynamic_cast<WaveSpawnArgs*>(a)) {
          e.enemy = spawn->EnemyObject;
          // Copied now because the wave moves the enemy to its entry point only after raising the
          // event; read later, the transform would show the final place.
          e.positionWhenRaised = spawn->EnemyObject->transform().position();
          e.upgrade = spawn->streamUpgrade;
        }
        entries.push_back(e);
      });
    };
    wave.WaveCreationStart += add("start");
    wave.WaveSpawn += add("spawn");
    wave.WaveCreationEnd += add("end");
  }
  // Step the world as far as needed before calling this, since a later event may move the entries
  // the result points to.
  std::vector<const Entry*> Of(const std::string& what) const {
    std::vector<const Entry*> out;
    for (auto& e : entries)
      if (e.what == what) out.push_back(&e);
    return out;
  }
  // Reads where the enemies stand at the time of the call, not where they spawned. The two agree
  // only for enemies that nothing moves, such as the scout.
  std::vector<Vector3> SpawnPositions() const {
    std::vector<Vector3> out;
    for (auto* e : Of("spawn")) out.push_back(e->enemy->transform().position());
    return out;
  }
};

// Notes where its object stands when it starts, before any mover of the object has run.
struct StartProbe : Engine::Component {
  Vector3 startedAt;
  void Start() override { startedAt = transform().position(); }
};

// Gives each test a level, two enemy templates without components, a log for the waves it creates
// and the frames in which AllWaveDestroyed was raised.
class WaveTest : public ::testing::Test {
 protected:
  WaveTest() {
    auto& registry = Engine::ComponentRegistry::Instance();
    ENGINE_REGISTER(registry, RandomWave);
    ENGINE_REGISTER(registry, OrganizedWave);
    ENGINE_REGISTER(registry, CurveWave);
    ENGINE_REGISTER(registry, CurveMover);
    ENGINE_REGISTER(registry, StartProbe);
    // The scout's position is far outside the field, so a test can tell an enemy still at its
    // template's place from one the wave has placed.
    scout = f.Template("templates/test/scout", R"({"name": "Scout", "position": [100, 100, 100]})");
    brute = f.Template("templates/test/brute", R"({"name": "Brute"})");
    allWavesGone = ZarnCallback::From(
        [this](ZarnEventArgs*) { allGoneFrames.push_back(f.world.time().frameCount); });
    Wave::AllWaveDestroyed += allWavesGone;
  }
  // The event is static and outlives the fixture while the callback captures this, so it has to be
  // removed here. That is why the callback is kept as a member.
  ~WaveTest() override { Wave::AllWaveDestroyed -= allWavesGone; }

  // Creates a wave the way the level drivers do and watches it.
  template <class W>
  W* Create(const std::string& json, int layer = 0) {
    // Gives each call its own template path. The counter is separate for each W and runs on from
    // test to test.
    static int n = 0;
    TemplateRef t = f.Template("templates/test/wave" + std::to_string(++n), json);
    IWave* wave = LevelController::CreateWave(t, layer);
    EXPECT_NE(wave, nullptr);
    // EXPECT_NE records a failure but does not leave the function, so the null is returned before
    // Watch would dereference it.
    if (!wave) return nullptr;
    log.Watch(f.world, *wave);
    // Null when the template holds another kind of wave than W. Tests that mix kinds ask for the
    // base class Wave.
    return dynamic_cast<W*>(wave);
  }

  Testing::LevelFixture f;  // field x -4..4, y -8..8
  TemplateRef scout, brute;
  WaveLog log;
  ZarnCallback allWavesGone;
  // One entry for each time AllWaveDestroyed was raised, so its size is also the number of raises.
  std::vector<long> allGoneFrames;
};

// Three enemies with a wait of 1 are due 0, 1 and 2 seconds after the start event: the first comes
// without a wait, and no wait follows the last. Running 3 seconds leaves room to spare.
TEST_F(WaveTest, RandomWaveSpawnsOnScheduleAndEndsWithTheLastSpawn) {
  auto* wave = Create<RandomWave>(R"({"components": [{"type": "RandomWave",
      "enemy": ["templates/test/scout"], "Number": 3, "TimeBetween": 1}]})");
  // Taken while the wave still exists. The reference turns false once the object is destroyed,
  // which a plain pointer could not show.
  Engine::Ref<GameObject> waveObject = &wave->gameObject();
  EXPECT_TRUE(log.entries.empty());  // nothing before the wave's first frame
  f.RunSeconds(3);

  auto starts = log.Of("start"), spawns = log.Of("spawn"), ends = log.Of("end");
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(spawns.size(), 3u);
  ASSERT_EQ(ends.size(), 1u);
  // A spawn can only happen on a frame, so it may come slightly after its due time; one and a half
  // frames allow for that.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(spawns[size_t(i)]->time - starts[0]->time, i, 1.5 * f.kFrame) << i;
  EXPECT_EQ(spawns[0]->frame, starts[0]->frame);
  // The wave ends, leaves and is gone in the frame of its last spawn.
  EXPECT_EQ(ends[0]->frame, spawns[2]->frame);
  EXPECT_EQ(allGoneFrames, std::vector<long>{spawns[2]->frame});
  EXPECT_FALSE(waveObject);
  // Enemies outlive their wave, under the level's "Enemy" object.
  for (auto* s : spawns) {
    ASSERT_TRUE(s->enemy->IsAlive());
    EXPECT_EQ(s->enemy->transform().parent(), &f.level->EnemyParent()->transform());
  }
}

TEST_F(WaveTest, SpawnEventComesBeforePlacementAndCarriesTheUpgrade) {
  auto* wave = Create<OrganizedWave>(R"({"components": [{"type": "OrganizedWave",
      "enemy": "templates/test/scout", "Number": 1}]})",
                                     3);
  auto* upgrade = reinterpret_cast<StreamUpgrade*>(0x1234);  // only handed on, never read
  // Set before the first step, because the first enemy spawns in that step and its event already
  // carries the upgrade.
  wave->streamUpgrade(upgrade);
  f.Step();
  auto spawns = log.Of("spawn");
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0]->upgrade, upgrade);
  // Raised while the enemy still stands where its template puts it.
  EXPECT_EQ(spawns[0]->positionWhenRaised, (Vector3{100, 100, 100}));
  // Placed at the top-left entry point, at the wave's depth (layer 3 x SpaceBetween 10).
  EXPECT_EQ(spawns[0]->enemy->transform().position(), (Vector3{-4, 10, 30}));
}

// start and space are fractions of the side's length, not units: along the top, 8 wide, a space of
// 0.25 is 2 units. expected lists the entry points in spawn order.
struct OrganizedCase {
  const char* name;
  RectSides side;
  float start, space;
  int number;
  std::vector<Vector2> expected;
};

TEST_F(WaveTest, OrganizedWaveEntryPoints) {
  // Field x -4..4, y -8..8, offset 2.
  const OrganizedCase cases[] = {
      {"top quarters",
       RectSides::Top,
       0,
       0.25f,
       5,
       {{-4, 10}, {-2, 10}, {0, 10}, {2, 10}, {4, 10}}},
      {"stops at the end", RectSides::Top, 0.8f, 0.5f, 3, {{2.4f, 10}, {4, 10}, {4, 10}}},
      {"bottom", RectSides::Bottom, 0.5f, 0.25f, 2, {{0, -10}, {2, -10}}},
      {"left counts from the top", RectSides::Left, 0, 0.5f, 3, {{-6, 8}, {-6, 0}, {-6, -8}}},
      {"right, stepping back", RectSides::Right, 0.25f, -0.25f, 3, {{6, 4}, {6, 8}, {6, 8}}},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so the spawns of the previous case must go before this one is
    // counted.
    log.entries.clear();
    char json[512];
    std::snprintf(json, sizeof json,
                  R"({"components": [{"type": "OrganizedWave", "enemy": "templates/test/scout",
                      "Number": %d, "StartPosition": %g, "SpaceBetween": %g, "SpawnSide": %d}]})",
                  c.number, c.start, c.space, int(c.side));
    Create<OrganizedWave>(json);
    f.Step(c.number + 1);  // TimeBetween 0: one enemy a frame
    auto at = log.SpawnPositions();
    ASSERT_EQ(at.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < at.size(); ++i)
      EXPECT_EQ(at[i].XY(), c.expected[i])
          << c.name << " #" << i << " at " << at[i].x << ", " << at[i].y;
  }
}

// The left side is at x -4, so an offset of 3 puts the entry line at -7, and layer 1 gives a depth
// of 10. Height and candidate are random; forty spawns make it very unlikely that one candidate
// never appears.
TEST_F(WaveTest, RandomWaveEntersAlongItsSideFromItsCandidates) {
  Create<RandomWave>(R"({"components": [{"type": "RandomWave", "SpawnSide": "Left",
      "enemy": ["templates/test/scout", "templates/test/brute"], "Number": 40, "Offset": 3}]})",
                     1);
  f.Step(41);
  auto spawns = log.Of("spawn");
  ASSERT_EQ(spawns.size(), 40u);
  int scouts = 0, brutes = 0;
  float lowest = 1e9f, highest = -1e9f;
  for (auto* s : spawns) {
    scouts += s->enemy->name == "Scout";
    brutes += s->enemy->name == "Brute";
    Vector3 p = s->enemy->transform().position();
    EXPECT_FLOAT_EQ(p.x, -7);
    EXPECT_FLOAT_EQ(p.z, 10);
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  EXPECT_EQ(scouts + brutes, 40);
  EXPECT_GT(scouts, 0);
  EXPECT_GT(brutes, 0);
  EXPECT_GE(lowest, -8);
  EXPECT_LE(highest, 8);
  // More than half of the side's length of 16.
  EXPECT_GT(highest - lowest, 8);  // spread along the side, not bunched
}

TEST(WaveViewTest, RandomRotationStaysWithinHalfATurnOfTheView) {
  // Whole degrees from 0 to 179 in a vertical level, from -90 to 89 in a horizontal one: never
  // 180, never 90.
  const struct {
    LevelViewType view;
    int lowest, highest;
  } cases[] = {{LevelViewType::Vertical, 0, 179}, {LevelViewType::Horizontal, -90, 89}};
  for (const auto& c : cases) {
    Testing::LevelFixture f({-4, -8, 8, 16}, c.view);
    f.Template("templates/test/scout", R"({"name": "Scout", "rotation": [10, 20, 30]})");
    TemplateRef wave = f.Template("templates/test/wave", R"({"components": [{"type": "RandomWave",
        "enemy": ["templates/test/scout"], "Number": 300, "RandomRotation": true}]})");
    ASSERT_NE(LevelController::CreateWave(wave, 0), nullptr);
    f.Step(301);
    // Both start beyond any angle the wave can give, so the first enemy replaces them.
    int lo = 999, hi = -999;
    for (Engine::Transform* enemy : f.level->EnemyParent()->transform().children()) {
      // The other two angles stay the template's.
      Vector3 e = enemy->eulerAngles();
      EXPECT_NEAR(e.x, 10, 1e-3) << int(c.view);
      EXPECT_NEAR(e.y, 20, 1e-3) << int(c.view);
      // Angles above 180 are turned into their negative equivalent, so that 270 counts as -90 and
      // can be compared with the horizontal range.
      float z = e.z > 180 ? e.z - 360 : e.z;
      EXPECT_NEAR(z, std::round(z), 1e-3) << int(c.view);
      lo = std::min(lo, int(std::lround(z)));
      hi = std::max(hi, int(std::lround(z)));
    }
    EXPECT_EQ(f.level->EnemyParent()->transform().childCount(), 300) << int(c.view);
    EXPECT_GE(lo, c.lowest) << int(c.view);
    EXPECT_LE(hi, c.highest) << int(c.view);
    // With 300 even draws from 180 values, the chance of missing all five at one end is about 1 in
    // 5000.
    EXPECT_LT(lo, c.lowest + 5) << int(c.view);  // the whole range is used
    EXPECT_GT(hi, c.highest - 5) << int(c.view);
  }
}

// TimeBetween is set to 10 to show that RandomTime overrules it: a single such wait would already
// break the upper bound. Five waits of at most 1.5 seconds take 7.5, so all six enemies arrive
// within the 9 seconds run.
TEST_F(WaveTest, RandomWaitsStayWithinTheirBounds) {
  Create<RandomWave>(
      R"({"components": [{"type": "RandomWave", "enemy": ["templates/test/scout"],
      "Number": 6, "RandomTime": true, "MinTime": 0.5, "MaxTime": 1.5, "TimeBetween": 10}]})");
  f.RunSeconds(9);
  auto spawns = log.Of("spawn");
  ASSERT_EQ(spawns.size(), 6u);
  for (size_t i = 1; i < spawns.size(); ++i) {
    double gap = spawns[i]->time - spawns[i - 1]->time;
    // A spawn may not come early, so only rounding is allowed below the minimum, while above the
    // maximum it may have to wait for the next frame.
    EXPECT_GE(gap, 0.5 - 1e-6) << i;
    EXPECT_LE(gap, 1.5 + 1.5 * f.kFrame) << i;
  }
}

// Covers missing enemies, a count of zero, a negative count and a curve with a single point. Each
// wave must still raise its start and end events once and remove itself, or a level waiting for it
// would not go on.
TEST_F(WaveTest, WavesWithNothingToSpawnEndAtOnce) {
  // In place before the waves run, so that it catches what they log.
  Engine::CapturingLogSink sink;
  const char* waves[] = {
      R"({"components": [{"type": "RandomWave", "Number": 4}]})",
      R"({"components": [{"type": "RandomWave", "enemy": ["templates/test/scout"], "Number": 0}]})",
      R"({"components": [{"type": "OrganizedWave", "enemy": "templates/test/scout", "Number": 0}]})",
      R"({"components": [{"type": "OrganizedWave", "enemy": "templates/test/scout", "Number": -2}]})",
      R"({"components": [{"type": "OrganizedWave", "Number": 3}]})",
      R"({"components": [{"type": "CurveWave", "enemy": "templates/test/scout", "Number": 3,
                          "Points": [[0, 0]]}]})",
  };
  for (const char* json : waves) {
    log.entries.clear();
    allGoneFrames.clear();
    IWave* wave = Create<Wave>(json);
    Engine::Ref<GameObject> object = &dynamic_cast<Wave*>(wave)->gameObject();
    f.Step(2);
    EXPECT_EQ(log.Of("start").size(), 1u) << json;
    EXPECT_EQ(log.Of("spawn").size(), 0u) << json;
    EXPECT_EQ(log.Of("end").size(), 1u) << json;
    // Each wave is alone in the pool when it leaves, so each one raises the event, exactly once.
    EXPECT_EQ(allGoneFrames.size(), 1u) << json;
    EXPECT_FALSE(object) << json;
  }
  // A wave without its enemy or its curve would never end and hold the level open: it says why.
  EXPECT_EQ(sink.Count("the organized wave has no enemy template"), 1);
  EXPECT_EQ(sink.Count("the curve wave needs at least two points"), 1);
}

// The short wave spawns at 0 and 1 seconds and leaves with the second enemy; the long one spawns
// at 0, 1, 2 and 3. After 2 seconds only the long one is left, and the event must wait for it.
TEST_F(WaveTest, WavePoolRaisesAllWaveDestroyedOnlyWhenTheLastWaveLeaves) {
  Create<OrganizedWave>(
      R"({"components": [{"type": "OrganizedWave", "enemy": "templates/test/scout",
      "Number": 2, "TimeBetween": 1}]})");
  Create<OrganizedWave>(
      R"({"components": [{"type": "OrganizedWave", "enemy": "templates/test/scout",
      "Number": 4, "TimeBetween": 1}]})");
  ASSERT_NE(PoolManager::GetList<Wave>(), nullptr);
  EXPECT_EQ(PoolManager::GetList<Wave>()->size(), 2u);
  f.RunSeconds(2);
  EXPECT_EQ(PoolManager::GetList<Wave>()->size(),
            1u);  // the short wave has gone
  EXPECT_TRUE(allGoneFrames.empty());
  f.RunSeconds(2);
  EXPECT_TRUE(PoolManager::GetList<Wave>()->empty());
  EXPECT_EQ(allGoneFrames.size(), 1u);
  EXPECT_EQ(log.Of("spawn").size(), 6u);
}

// The wait between spawns runs on scaled time. With the scale at 0, 120 frames bring no second
// enemy; once it is back at 1, the wait of 0.5 ends within the next 0.6 seconds.
TEST_F(WaveTest, PauseHoldsTheWave) {
  Create<RandomWave>(
      R"({"components": [{"type": "RandomWave", "enemy": ["templates/test/scout"],
      "Number": 2, "TimeBetween": 0.5}]})");
  f.Step();
  f.world.time().timeScale = 0;
  f.Step(120);
  EXPECT_EQ(log.Of("spawn").size(), 1u);
  f.world.time().timeScale = 1;
  f.RunSeconds(0.6);
  EXPECT_EQ(log.Of("spawn").size(), 2u);
}

// The template's own position is replaced on all three axes: x and y become 0, and the depth is
// layer 3 times 10.
TEST_F(WaveTest, CreateWavePlacesAtTheLayerDepthOrReturnsNone) {
  auto* wave =
      Create<RandomWave>(R"({"position": [5, 6, 7], "components": [{"type": "RandomWave"}]})", 3);
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->transform().position(), (Vector3{0, 0, 30}));
  EXPECT_EQ(LevelController::CreateWave(scout, 1),
            nullptr);  // a scene object, but no wave
  EXPECT_EQ(LevelController::CreateWave(TemplateRef(), 1), nullptr);
}

// The number is read from the template without creating a wave. The variant has no components of
// its own, so its 7 comes from the template it builds on; a template without a wave and an empty
// reference both count as 0.
TEST_F(WaveTest, TemplateEnemyNumberReadsTheWaveData) {
  TemplateRef organized = f.Template("templates/test/o", R"({"components": [
      {"type": "OrganizedWave", "Number": 7}]})");
  TemplateRef variant = f.Template("templates/test/v", R"({"template": "templates/test/o"})");
  EXPECT_EQ(Wave::TemplateEnemyNumber(organized), 7);
  EXPECT_EQ(Wave::TemplateEnemyNumber(variant), 7);
  EXPECT_EQ(Wave::TemplateEnemyNumber(scout), 0);
  EXPECT_EQ(Wave::TemplateEnemyNumber(TemplateRef()), 0);
}

// A snapped coordinate goes the offset beyond its edge and the other one is kept: Left gives x =
// -4 - 1 = -5 with y still 2. Corners replace both. A value outside the enum, here 42, leaves the
// point as it is.
TEST(WaveSnapPointTest, EdgesAndCorners) {
  const Rect area{-4, -8, 8, 16};
  const Vector2 p{1, 2};
  const struct {
    PointSnapOptions snap;
    Vector2 expected;
  } cases[] = {
      {PointSnapOptions::None, {1, 2}},       {PointSnapOptions::Left, {-5, 2}},
      {PointSnapOptions::Right, {5, 2}},      {PointSnapOptions::Up, {1, 9}},
      {PointSnapOptions::Down, {1, -9}},      {PointSnapOptions::UpperLeft, {-5, 9}},
      {PointSnapOptions::UpperRight, {5, 9}}, {PointSnapOptions::DownLeft, {-5, -9}},
      {PointSnapOptions::DownRight, {5, -9}}, {PointSnapOptions(42), {1, 2}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Wave::SnapPoint(p, area, 1, c.snap), c.expected) << int(c.snap);
}

TEST_F(WaveTest, CurveWaveStartsEveryEnemyAtTheSnappedFirstPointOnOneSharedCurve) {
  // The mover's speed of 99 is there to be overwritten by the wave's 2.
  f.Template("templates/test/follower", R"({"name": "Follower",
      "components": [{"type": "StartProbe"}, {"type": "CurveMover", "Speed": 99}]})");
  auto* wave = Create<CurveWave>(R"({"components": [{"type": "CurveWave",
      "enemy": "templates/test/follower", "Number": 3, "TimeBetween": 0.5, "Speed": 2,
      "Loop": true, "FollowPath": true, "Points": [[0, 3], [0, 0], [2, -3]], "Smooth": 0.5,
      "FirstPointSnap": "Left", "LastPointSnap": "DownRight", "Offset": 1}]})",
                                 2);
  f.Step();
  // The wave is gone after its last spawn; keep what it built.
  ASSERT_NE(wave->Sampler(), nullptr);
  auto sampler = wave->Sampler();
  // A copy, because the wave writes the snapped end points back into its own list and that list
  // goes with it.
  std::vector<Vector2> points = wave->Points;
  f.RunSeconds(1.1);
  EXPECT_EQ(points.front(), (Vector2{-5, 3}));
  EXPECT_EQ(points.back(), (Vector2{5, -9}));
  ASSERT_EQ(sampler->Samples().size(), 30u);
  EXPECT_EQ(sampler->Samples().back().Point, (Vector2{5, -9}));
  auto spawns = log.Of("spawn");
  ASSERT_EQ(spawns.size(), 3u);
  for (auto* s : spawns) {
    EXPECT_EQ(s->enemy->GetComponent<StartProbe>()->startedAt, (Vector3{-5, 3, 20}));
    EXPECT_EQ(s->enemy->GetComponents<CurveMover>().size(),
              1u);  // the template's own, not another
    auto* mover = s->enemy->GetComponent<CurveMover>();
    ASSERT_NE(mover->SamplerManger(), nullptr);
    EXPECT_EQ(mover->SamplerManger()->Sampler(), sampler);
    EXPECT_FLOAT_EQ(mover->Speed, 2);
    EXPECT_TRUE(mover->Loop);
    EXPECT_TRUE(mover->FollowPath);
  }
  // Each has its own cursor: the first is about a second of travel ahead of the last.
  float first = spawns[0]->enemy->GetComponent<CurveMover>()->SamplerManger()->Distance;
  float last = spawns[2]->enemy->GetComponent<CurveMover>()->SamplerManger()->Distance;
  // The first and third enemies spawn two waits of 0.5 apart, and one second at speed 2 is 2
  // units.
  EXPECT_NEAR(first - last, 2.0f, 0.1f);
}

// The scout template has no components, so the mover found here must come from the wave, set up
// with the wave's speed and curve. Two points 4 apart give a straight curve of length 4.
TEST_F(WaveTest, CurveWaveAddsACurveMoverWhenTheEnemyHasNone) {
  Create<CurveWave>(
      R"({"components": [{"type": "CurveWave", "enemy": "templates/test/scout",
      "Number": 1, "Speed": 3, "Points": [[0, 0], [4, 0]]}]})");
  f.Step();
  auto spawns = log.Of("spawn");
  ASSERT_EQ(spawns.size(), 1u);
  auto* mover = spawns[0]->enemy->GetComponent<CurveMover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_FLOAT_EQ(mover->Speed, 3);
  EXPECT_FALSE(mover->Loop);
  EXPECT_NEAR(mover->SamplerManger()->CurveLength(), 4, 1e-4);
}

}  // namespace
}  // namespace Korvex
