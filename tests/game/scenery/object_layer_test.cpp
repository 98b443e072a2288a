/*
 * Plays object layers inside a small level scene and checks what they spawn, when, where and with
 * what looks. ObjectLayerScene does the common work: Start hands a layer's data to its component,
 * adds a main background and runs one frame, then Play steps on. After each of those frames the
 * scene records the layer's new children, and the tests compare that record with a schedule or
 * place worked out by hand. Start must return a layer before Play is called, because the recording
 * reads through that pointer. The random and the advancing layers share this path and differ in
 * their data and component types.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/motion/directional_mover.hpp"
#include "game/scenery/advance_object_layer_controller.hpp"
#include "game/scenery/random_object_layer_controller.hpp"
#include "scenery_fixture.hpp"

namespace Korvex {
namespace {

using Engine::Vector3;
using Testing::SceneryFixture;

std::string ViewName(const ::testing::TestParamInfo<LevelViewType>& info) {
  return info.param == LevelViewType::Vertical ? "Portrait" : "Landscape";
}

// A level whose field is 10 units wide and 16 high, a main background, and one object layer on
// depth index 4 (depth 40) built from a description.
class ObjectLayerScene {
 public:
  // Holds what was true in the frame an object was first seen, so later drift does not alter it.
  // The object pointer is only good while the object lives; tests that follow it keep the helpers'
  // lifetime of 100 seconds.
  struct Spawned {
    std::string name;
    double time;  // game time of the frame it appeared in
    Vector3 at;   // world position then
    Engine::GameObject* object;
  };

  explicit ObjectLayerScene(LevelViewType view = LevelViewType::Vertical) : f(view) {
    // Both fields run from -5 to 5 across the scroll and from 0 to 16 along it, with the axes
    // swapped. The far edge is therefore at 16 in either view, which lets tests share their
    // expected numbers.
    f.AddLevel(view == LevelViewType::Vertical ? Engine::Rect{-5, 0, 10, 16}
                                               : Engine::Rect{0, -5, 16, 10});
    ground = f.Tile("ground", 10, 16);
  }

  /// A one-unit sprite template; `extra` adds keys to its root (a rotation, a scale).
  Engine::TemplateRef Rock(const std::string& name, const std::string& extra = "") {
    // The extra text is pasted straight after the name, so it has to begin with a comma to keep
    // the JSON valid.
    return f.Template("templates/test/" + name,
                      R"({"name": ")" + name + "\"" + extra +
                          R"(, "components": [{"type": "SpriteRenderer", "size": [1, 1]}]})");
  }

  // Builds the layer and runs its first frame. Gives null when the background holds no object
  // layer at the data's index, so callers assert on the result before they play on.
  template <class Layers, class Data>
  ObjectLayerController* Start(const Data& data) {
    Engine::GameObject* o = f.world.CreateObject("Layers");
    // The object is inactive while its list is filled, so the creation step that comes with
    // activation already finds the data.
    o->SetActive(false);
    o->AddComponent<Layers>()->Layers.push_back(data);
    o->SetActive(true);
    // Capturing by reference is fine here, since AddBackground calls the function before it
    // returns.
    background = f.AddBackground([&](BackgroundController& b) {
      b.MainBackground.Backgrounds = {MainLayerData::BackgroundObject(1)};
      b.MainBackground.Backgrounds[0].Background = ground;
    });
    f.Step();  // start-up stages, then the layers' first frame
    // Read after the step, so it is the time of the frame an object due at once is recorded in.
    // Planned times are measured from here.
    started = f.world.time().time;
    layer = dynamic_cast<ObjectLayerController*>(background->GetLayerController(data.Index));
    // Objects that appear in the start-up frame are recorded now; otherwise the first Play would
    // note them a frame late.
    if (layer) Record();
    return layer;
  }
  // These two overloads pick the component type from the data type. Naming the template argument
  // makes the call go to the template above and not back to the overload itself.
  ObjectLayerController* Start(const RandomObjectLayerData& data) {
    return Start<RandomObjectLayers>(data);
  }
  ObjectLayerController* Start(const AdvanceObjectLayerData& data) {
    return Start<AdvanceObjectLayers>(data);
  }

  /// Plays `seconds` of game time, recording every object the frame it appears in the layer.
  void Play(float seconds) {
    // Rounds to whole frames, so 1.4 seconds gives 84 even if the float product falls just short.
    // The count is of frames, not of game time: with a time scale of 0 the same number of steps
    // still runs.
    const int frames = int(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      f.Step();
      Record();
    }
  }
  // Joins the recorded names in order of appearance, so a schedule can be compared as one string
  // such as "ABCAB". Objects already destroyed still count.
  std::string Names() const {
    std::string names;
    for (const Spawned& s : spawned) names += s.name;
    return names;
  }
  // Counts the layer's present children, unlike the record, which keeps growing.
  int Live() const { return layer ? layer->transform().childCount() : 0; }

  SceneryFixture f;
  Engine::TemplateRef ground;
  BackgroundController* background = nullptr;
  ObjectLayerController* layer = nullptr;
  double started = 0;  // game time of the frame the layers were made in
  std::vector<Spawned> spawned;

 private:
  // A copy keeps its template's name; a star marks the ones already recorded.
  void Record() {
    for (Engine::Transform* child : layer->transform().children()) {
      Engine::GameObject& o = child->gameObject();
      // The empty test comes first because back() may not be called on an empty string. An unnamed
      // object is still recorded just once, as its name becomes a star.
      if (!o.name.empty() && o.name.back() == '*') continue;
      // The name is copied before the star is added, so the record holds the template's own name.
      spawned.push_back({o.name, f.world.time().time, child->position(), &o});
      o.name += '*';
    }
  }
};

// A lifetime of 100 seconds outlasts the longest run here, 20 seconds, so nothing vanishes unless
// a test shortens it. Fields not set here keep the defaults of the data type, which some tests
// rely on.
RandomObjectLayerData RandomLayer(std::vector<Engine::TemplateRef> objects, float waitTime = 1) {
  RandomObjectLayerData data;
  data.Objects = std::move(objects);
  data.WaitTime = waitTime;
  data.ElementLifetime = 100;
  data.Index = 4;
  return data;
}

// The wait belongs to the entry it is given with and runs from that entry to the next one. The
// position is a fraction across the field, so 0.5 is its middle.
AdvanceObject Entry(Engine::TemplateRef t, float wait, float position = 0.5f) {
  AdvanceObject e;
  e.LayerObject = std::move(t);
  e.TimeForNextObject = wait;
  e.Position = position;
  return e;
}

AdvanceObjectLayerData AdvanceLayer(std::vector<AdvanceObject> entries) {
  AdvanceObjectLayerData data;
  data.Objects = std::move(entries);
  data.Lifetime = 100;
  data.Index = 4;
  return data;
}

// ---- the schedule --------------------------------------------------------------------------

struct ScheduleCase {
  const char* name;
  bool loop, useRandom;
  std::string want;  // the templates spawned in 10 seconds, one a second; "" = any three
};

class RandomObjectSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(RandomObjectSchedule, SpawnsTheListOnceOrInALoop) {
  ObjectLayerScene scene;
  RandomObjectLayerData data =
      RandomLayer({scene.Rock("A"), scene.Rock("B"), scene.Rock("C")}, 1.0f);
  data.Loop = GetParam().loop;
  data.UseRandomObject = GetParam().useRandom;
  ASSERT_NE(scene.Start(data), nullptr);
  // With one object a second from time 0, the looping list reaches its eleventh at 10 seconds,
  // hence the eleven letters wanted. The extra half second keeps that one clear of frame rounding.
  scene.Play(10.5f);
  if (!GetParam().want.empty()) {
    EXPECT_EQ(scene.Names(), GetParam().want);
    return;
  }
  // At random: one object per entry of the list, each one of the templates.
  ASSERT_EQ(scene.spawned.size(), 3u);
  for (const auto& s : scene.spawned) EXPECT_NE(std::string("ABC").find(s.name), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lists, RandomObjectSchedule,
                         ::testing::Values(ScheduleCase{"InOrderOnce", false, false, "ABC"},
                                           ScheduleCase{"InOrderLooping", true, false,
                                                        "ABCABCABCAB"},
                                           ScheduleCase{"AtRandomOnce", false, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandomObjectSchedule, KeepsToItsPlannedTimesFromTheStartTime) {
  ObjectLayerScene scene;
  // The plan is A at 2 seconds, B at 3.5, A at 5 and B at 6.5.
  RandomObjectLayerData data = RandomLayer({scene.Rock("A"), scene.Rock("B")}, 1.5f);
  data.StartTime = 2;
  data.Loop = true;
  ASSERT_NE(scene.Start(data), nullptr);
  scene.Play(8);
  // A fifth object is planned for 8 seconds, the very end of the run, and may fall on either side
  // of it. So at least four are asked for and only the first four are compared.
  ASSERT_GE(scene.spawned.size(), 4u);
  EXPECT_EQ(scene.Names().substr(0, 4), "ABAB");
  // Each within a frame of its plan: the frames' lateness does not add up.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(scene.spawned[i].time - scene.started, 2 + 1.5f * float(i), 1.0f / 60 + 1e-4) << i;
}

TEST(RandomObjectSchedule, ARandomWaitStaysInsideItsBounds) {
  ObjectLayerScene scene;
  RandomObjectLayerData data = RandomLayer({scene.Rock("A")});
  data.Loop = true;
  data.RandomWaitTime = true;
  data.MinRandomWaitTime = 0.5f;
  data.MaxRandomWaitTime = 1.0f;
  ASSERT_NE(scene.Start(data), nullptr);
  scene.Play(20);
  // Even if each wait were the longest, 1 second, 20 seconds would hold about 20 waits after the
  // first object.
  ASSERT_GE(scene.spawned.size(), 20u);
  bool varied = false;
  for (size_t i = 1; i < scene.spawned.size(); ++i) {
    const float gap = scene.spawned[i].time - scene.spawned[i - 1].time;
    // Objects can only appear on a frame, so a measured gap may differ from the drawn wait by up
    // to one frame either way.
    EXPECT_GE(gap, 0.5f - 1.0f / 60 - 1e-4) << i;
    EXPECT_LE(gap, 1.0f + 1.0f / 60 + 1e-4) << i;
    // Compares each gap with the first one. The threshold of 0.05 seconds is three frames, more
    // than frame rounding alone can make of equal waits.
    varied = varied || std::abs(gap - (scene.spawned[1].time - scene.spawned[0].time)) > 0.05f;
  }
  EXPECT_TRUE(varied);
}

TEST(AdvanceObjectSchedule, EachEntryWaitsItsOwnTimeBeforeTheNext) {
  ObjectLayerScene scene;
  // Planned at 0.5, 1.5 and 4.5 seconds: the wait of 3 set on B delays C, while C's own wait has
  // nothing after it.
  AdvanceObjectLayerData data = AdvanceLayer(
      {Entry(scene.Rock("A"), 1), Entry(scene.Rock("B"), 3), Entry(scene.Rock("C"), 1)});
  data.StartTime = 0.5f;
  ASSERT_NE(scene.Start(data), nullptr);
  scene.Play(10);
  // A fatal check, because the lines below index the second and third records.
  ASSERT_EQ(scene.Names(), "ABC");  // no loop: the list plays once
  EXPECT_NEAR(scene.spawned[1].time - scene.spawned[0].time, 1, 1.0f / 60 + 1e-4);
  EXPECT_NEAR(scene.spawned[2].time - scene.spawned[1].time, 3, 1.0f / 60 + 1e-4);
}

TEST(AdvanceObjectSchedule, ALoopingListStartsAgainAfterItsLastEntry) {
  ObjectLayerScene scene;
  AdvanceObjectLayerData data =
      AdvanceLayer({Entry(scene.Rock("A"), 1), Entry(scene.Rock("B"), 2)});
  // When looping, the last entry's wait of 2 seconds also separates it from the first entry of the
  // next pass.
  data.Loop = true;
  ASSERT_NE(scene.Start(data), nullptr);
  scene.Play(6.5f);
  EXPECT_EQ(scene.Names(), "ABABA");  // at 0, 1, 3, 4 and 6 seconds
}

// A paused game stops game time, and with it the schedule.
TEST(ObjectLayerPause, NothingAppearsWhileTheGameIsPaused) {
  ObjectLayerScene scene;
  RandomObjectLayerData data = RandomLayer({scene.Rock("A")}, 0.5f);
  data.Loop = true;
  ASSERT_NE(scene.Start(data), nullptr);
  scene.Play(1);
  const size_t before = scene.spawned.size();
  // Play still steps 300 frames here, but none of them moves game time on, so a schedule counting
  // frames or real time would fail.
  scene.f.world.time().timeScale = 0;
  scene.Play(5);
  EXPECT_EQ(scene.spawned.size(), before);
  scene.f.world.time().timeScale = 1;
  // A second is twice the wait of 0.5, so at least one object falls due once time runs again.
  scene.Play(1);
  EXPECT_GT(scene.spawned.size(), before);
}

// ---- where objects appear and how the layer moves -------------------------------------------

struct PlaceCase {
  const char* name;
  LevelViewType view;
  float position, offset;
  Vector3 want;  // world position; the layer's depth is 40
};

class ObjectLayerPlace : public ::testing::TestWithParam<PlaceCase> {};

// Just beyond the far edge (the top in portrait, the right in landscape), at the fraction of the
// field across, worked out from the field's size only.
TEST_P(ObjectLayerPlace, ObjectsAppearBeyondTheFarEdgeAtTheirFractionAcross) {
  const PlaceCase& c = GetParam();
  for (bool advance : {false, true}) {
    SCOPED_TRACE(advance ? "advancing" : "random");
    // Made anew on each pass, so the first kind's world is gone before the second kind's is built.
    ObjectLayerScene scene(c.view);
    if (advance) {
      AdvanceObjectLayerData data = AdvanceLayer({Entry(scene.Rock("A"), 1, c.position)});
      data.Offset = c.offset;
      ASSERT_NE(scene.Start(data), nullptr);
    } else {
      RandomObjectLayerData data = RandomLayer({scene.Rock("A")});
      data.Position = c.position;
      data.Offset = c.offset;
      ASSERT_NE(scene.Start(data), nullptr);
    }
    // No Play is needed: the first object appears in the start-up frame, and Start has already
    // recorded it.
    ASSERT_EQ(scene.spawned.size(), 1u);
    const Vector3 at = scene.spawned[0].at;
    EXPECT_NEAR(at.x, c.want.x, 1e-4);
    EXPECT_NEAR(at.y, c.want.y, 1e-4);
    EXPECT_FLOAT_EQ(at.z, 40);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Field10x16, ObjectLayerPlace,
    ::testing::Values(
        PlaceCase{"PortraitMiddle", LevelViewType::Vertical, 0.5f, 1, {0, 17, 40}},
        PlaceCase{"PortraitLeftEdge", LevelViewType::Vertical, 0, 1, {-5, 17, 40}},
        PlaceCase{"PortraitThreeQuarters", LevelViewType::Vertical, 0.75f, 0, {2.5f, 16, 40}},
        PlaceCase{"LandscapeMiddle", LevelViewType::Horizontal, 0.5f, 1, {17, 0, 40}},
        PlaceCase{"LandscapeBottomEdge", LevelViewType::Horizontal, 0, 2, {18, -5, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

class ObjectLayerMotion : public ::testing::TestWithParam<LevelViewType> {};

// Random places stay inside the field's band across, and every object drifts with its layer
// down (portrait) or left (landscape) at the layer's speed.
TEST_P(ObjectLayerMotion, RandomPlacesStayInTheBandAndObjectsDriftWithTheLayer) {
  const bool portrait = GetParam() == LevelViewType::Vertical;
  ObjectLayerScene scene(GetParam());
  // One object each quarter second gives about 40 in the 10 seconds played, enough for random
  // places to reach both halves of the band.
  RandomObjectLayerData data = RandomLayer({scene.Rock("A")}, 0.25f);
  data.Loop = true;
  data.RandomPosition = true;
  data.Speed = 2;
  data.Offset = 1;
  ObjectLayerController* layer = scene.Start(data);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Type(), LayerControllerType::RandomObject);
  EXPECT_EQ(dynamic_cast<Engine::Component*>(layer)->gameObject().name, "Random Object Layer");
  EXPECT_FLOAT_EQ(layer->Speed(), 2);
  scene.Play(10);
  ASSERT_GE(scene.spawned.size(), 30u);
  // Places are divided by the half width 5 and so lie between -1 and 1. Starting each value at the
  // opposite end lets the first object replace it.
  float lowest = 1, highest = -1;
  for (const auto& s : scene.spawned) {
    const float across = portrait ? s.at.x : s.at.y, along = portrait ? s.at.y : s.at.x;
    EXPECT_GE(across, -5);
    EXPECT_LE(across, 5);
    // The far edge 16 plus the offset 1. By the end the layer itself has moved some 20 units, yet
    // new objects still start at 17, so their place is set in the world and does not ride along
    // with the layer.
    EXPECT_FLOAT_EQ(along, 17);
    lowest = std::min(lowest, across / 5);
    highest = std::max(highest, across / 5);
  }
  EXPECT_LT(lowest, -0.5f);  // spread over the band, not bunched
  EXPECT_GT(highest, 0.5f);
  // The first object has drifted 2 units a second since it appeared, straight along the scroll.
  const auto& first = scene.spawned[0];
  const Vector3 now = first.object->transform().position();
  const float drifted = float(scene.f.world.time().time - first.time);
  // After 10 seconds the object is near 17 - 2 * 10 = -3. The tolerance is a little more than the
  // 0.033 units covered in one frame.
  EXPECT_NEAR(portrait ? now.y : now.x, 17 - 2 * drifted, 0.05f);
  EXPECT_FLOAT_EQ(portrait ? now.x : now.y, portrait ? first.at.x : first.at.y);
  // A new speed has to reach the mover, which is what shifts the layer.
  layer->ChangeSpeed(5);
  EXPECT_FLOAT_EQ(layer->mover->Speed, 5);
}

TEST_P(ObjectLayerMotion, AnAdvancingLayerMovesTheSameWay) {
  const bool portrait = GetParam() == LevelViewType::Vertical;
  ObjectLayerScene scene(GetParam());
  AdvanceObjectLayerData data = AdvanceLayer({Entry(scene.Rock("A"), 1)});
  data.Speed = 3;
  ObjectLayerController* layer = scene.Start(data);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Type(), LayerControllerType::AdvanceObject);
  EXPECT_EQ(dynamic_cast<Engine::Component*>(layer)->gameObject().name, "Advance Object Layer");
  const Vector3 start = layer->transform().position();
  scene.Play(1);
  const Vector3 moved = layer->transform().position() - start;
  // The scroll runs towards smaller coordinates, so the movement is negated to compare it with the
  // speed. One frame at speed 3 is 0.05 units, just inside the tolerance.
  EXPECT_NEAR(portrait ? -moved.y : -moved.x, 3, 0.06f);
  EXPECT_FLOAT_EQ(portrait ? moved.x : moved.y, 0);
}

INSTANTIATE_TEST_SUITE_P(Views, ObjectLayerMotion,
                         ::testing::Values(LevelViewType::Vertical, LevelViewType::Horizontal),
                         ViewName);

// ---- rotation, scale and lifetime ----------------------------------------------------------

TEST(RandomObjectLooks, TheTemplateOptionsKeepTheTemplatesOwnRotationAndScale) {
  ObjectLayerScene scene;
  // Neither option is set, so this also pins down that the defaults keep the template's look.
  ASSERT_NE(scene.Start(RandomLayer({scene.Rock("A", R"(, "rotation": 30, "scale": [2, 3, 1])")})),
            nullptr);
  ASSERT_EQ(scene.spawned.size(), 1u);
  const Engine::Transform& t = scene.spawned[0].object->transform();
  EXPECT_NEAR(t.eulerAngles().z, 30, 1e-3);
  EXPECT_FLOAT_EQ(t.localScale().x, 2);
  EXPECT_FLOAT_EQ(t.localScale().y, 3);
}

TEST(RandomObjectLooks, InputSetsTheGivenRotationAndScale) {
  ObjectLayerScene scene;
  // The template's own turn of 30 degrees shows that the input replaces it: adding the two would
  // give 105, not 75.
  RandomObjectLayerData data = RandomLayer({scene.Rock("A", R"(, "rotation": 30)")});
  data.rotationOption = RotationOption::Input;
  data.Rotation = {0, 0, 75};
  data.scaleOption = ScaleOption::Input;
  data.Scale = {0.5f, 1.5f, 1};
  ASSERT_NE(scene.Start(data), nullptr);
  ASSERT_EQ(scene.spawned.size(), 1u);
  const Engine::Transform& t = scene.spawned[0].object->transform();
  EXPECT_NEAR(t.eulerAngles().z, 75, 1e-3);
  EXPECT_FLOAT_EQ(t.localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(t.localScale().y, 1.5f);
}

// Random rotations differ from object to object: about the depth axis only for Random2D, any
// way for Random. Random scales are uniform and inside their bounds.
TEST(RandomObjectLooks, RandomRotationsAndScalesVaryWithinTheirOptions) {
  for (RotationOption option : {RotationOption::Random2D, RotationOption::Random}) {
    SCOPED_TRACE(int(option));
    ObjectLayerScene scene;
    // About 20 objects in 2 seconds, so that random values that all happen to be alike are very
    // unlikely.
    RandomObjectLayerData data = RandomLayer({scene.Rock("A")}, 0.1f);
    data.Loop = true;
    data.rotationOption = option;
    data.scaleOption = ScaleOption::Random;
    data.MinRandomScale = 1.5f;
    data.MaxRandomScale = 2.5f;
    ASSERT_NE(scene.Start(data), nullptr);
    scene.Play(2);
    ASSERT_GE(scene.spawned.size(), 15u);
    bool tilted = false, turned = false, rescaled = false;
    const Engine::Transform& first = scene.spawned[0].object->transform();
    for (const auto& s : scene.spawned) {
      const Engine::Transform& t = s.object->transform();
      const Engine::Quaternion q = t.rotation();
      EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-4);
      // A turn about the depth axis alone leaves x and y of the quaternion at zero, so either of
      // them being nonzero means the object is tilted out of the plane.
      tilted = tilted || std::abs(q.x) > 1e-3f || std::abs(q.y) > 1e-3f;
      turned = turned || std::abs(t.eulerAngles().z - first.eulerAngles().z) > 1;
      const Vector3 sc = t.localScale();
      EXPECT_GE(sc.x, 1.5f);
      EXPECT_LE(sc.x, 2.5f);
      EXPECT_FLOAT_EQ(sc.y, sc.x);
      EXPECT_FLOAT_EQ(sc.z, sc.x);
      rescaled = rescaled || std::abs(sc.x - first.localScale().x) > 0.05f;
    }
    // Checks both ways: with Random2D not one object may be tilted, with Random at least one must
    // be.
    EXPECT_EQ(tilted, option == RotationOption::Random);
    EXPECT_TRUE(turned);
    EXPECT_TRUE(rescaled);
  }
}

TEST(AdvanceObjectLooks, EachEntrySetsItsOwnScaleAndRotation) {
  ObjectLayerScene scene;
  // The template's scale of 5 must give way to the entry's 2; multiplying them would give 10.
  AdvanceObject a = Entry(scene.Rock("A", R"(, "scale": [5, 5, 1])"), 1);
  a.Scale = {2, 2, 1};
  a.Rotation = {0, 0, 45};
  // Leaves its rotation unset, which has to come out as no turn and not as the 45 degrees of the
  // entry before.
  AdvanceObject b = Entry(scene.Rock("B"), 1);
  b.Scale = {0.5f, 0.25f, 1};
  ASSERT_NE(scene.Start(AdvanceLayer({a, b})), nullptr);
  scene.Play(1.5f);
  ASSERT_EQ(scene.Names(), "AB");
  const Engine::Transform& ta = scene.spawned[0].object->transform();
  const Engine::Transform& tb = scene.spawned[1].object->transform();
  EXPECT_NEAR(ta.eulerAngles().z, 45, 1e-3);
  EXPECT_FLOAT_EQ(ta.localScale().x, 2);
  EXPECT_NEAR(tb.eulerAngles().z, 0, 1e-3);
  EXPECT_FLOAT_EQ(tb.localScale().y, 0.25f);
}

// Objects go away their lifetime after they appear, so a looping layer keeps a steady few.
TEST(ObjectLayerLifetime, ObjectsAreDestroyedTheirLifetimeAfterTheyAppear) {
  {
    ObjectLayerScene scene;
    RandomObjectLayerData data = RandomLayer({scene.Rock("A")}, 0.5f);
    data.Loop = true;
    data.ElementLifetime = 2;
    ASSERT_NE(scene.Start(data), nullptr);
    EXPECT_EQ(scene.Live(), 1);
    scene.Play(10);
    EXPECT_GE(scene.spawned.size(), 20u);
    // A lifetime of 2 seconds at one object per half second keeps about four alive. The bounds
    // leave room for one more or fewer at the moment of counting.
    EXPECT_GE(scene.Live(), 3);
    EXPECT_LE(scene.Live(), 5);
  }
  ObjectLayerScene scene;  // one world at a time
  AdvanceObjectLayerData once = AdvanceLayer({Entry(scene.Rock("B"), 1)});
  once.Lifetime = 1.5f;
  ASSERT_NE(scene.Start(once), nullptr);
  // The two runs end at 1.4 and 1.6 seconds, on either side of the lifetime of 1.5.
  scene.Play(1.4f);
  EXPECT_EQ(scene.Live(), 1);
  scene.Play(0.2f);
  EXPECT_EQ(scene.Live(), 0);
}

// ---- mis-set layers ------------------------------------------------------------------------

TEST(ObjectLayerMisSet, EmptyListsAndMissingTemplatesSpawnNothingAndDoNotStopTheRest) {
  {
    ObjectLayerScene scene;
    RandomObjectLayerData data = RandomLayer({});
    // Looping over nothing is the harder case: there is no entry to wait for, yet the frames must
    // go on.
    data.Loop = true;
    ASSERT_NE(scene.Start(data), nullptr);
    scene.Play(3);
    EXPECT_EQ(scene.Live(), 0);
  }
  {
    ObjectLayerScene scene;
    AdvanceObjectLayerData data = AdvanceLayer({});
    data.Loop = true;
    ASSERT_NE(scene.Start(data), nullptr);
    scene.Play(3);
    EXPECT_EQ(scene.Live(), 0);
  }
  {
    ObjectLayerScene scene;
    // The gap sits in the middle, so the test shows that the entry after it is still reached.
    // Three seconds cover all three turns, even if the empty one uses up its wait.
    RandomObjectLayerData data = RandomLayer({scene.Rock("A"), {}, scene.Rock("C")});
    ASSERT_NE(scene.Start(data), nullptr);
    scene.Play(3);
    EXPECT_EQ(scene.Names(), "AC");
  }
  {
    ObjectLayerScene scene;
    // Here the empty entry comes first, so nothing has been spawned before it is met.
    AdvanceObjectLayerData data = AdvanceLayer({Entry({}, 1), Entry(scene.Rock("B"), 1)});
    ASSERT_NE(scene.Start(data), nullptr);
    scene.Play(2);
    EXPECT_EQ(scene.Names(), "B");
  }
}

// Object layers claim their depth indices, so the main background lies behind them too.
TEST(ObjectLayerDepth, TheMainBackgroundLiesBeyondTheObjectLayers) {
  ObjectLayerScene scene;
  RandomObjectLayerData data = RandomLayer({scene.Rock("A")});
  data.Index = 7;
  ASSERT_NE(scene.Start(data), nullptr);
  // The object layer takes index 7, so the main background is looked for at the next one, 8. At
  // index 7 the layer's own depth is 70, ten units for each index.
  ILayerController* main = scene.background->GetLayerController(8);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Type(), LayerControllerType::Seamless);
  EXPECT_FLOAT_EQ(scene.layer->transform().position().z, 70);
}

}  // namespace
}  // namespace Korvex
