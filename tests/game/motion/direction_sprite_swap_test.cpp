// Sprite swapping by direction: the five-sprite and nine-setting swappers pick and mirror the
// sprite of the way the mover goes; the gradual one banks a frame at a time and unwinds.
#include "game/motion/direction_sprite_swap.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/motion/direction_sprite_swap_advance.hpp"
#include "game/motion/direction_sprite_swap_gradual.hpp"
#include "game/motion/mover.hpp"
#include "support/level_fixture.hpp"

namespace Korvex {
namespace {

// Goes the way the test says, at the speed the test says.
class SteeredMover : public Mover {
 public:
  Engine::Vector2 heading;
  // A speed of 0 counts as standing still whatever the heading says; the still cases rely on that.
  float Speed = 1;
  float speed() const override { return Speed; }
  void speed(float v) override { Speed = v; }

 protected:
  Engine::Vector2 UpdateDirection() override { return heading; }
};

struct Ship {
  SteeredMover* mover;
  Engine::SpriteRenderer* renderer;
};

Ship MakeShip(Engine::World& world, const char* idle = "sprites/ship") {
  Engine::GameObject* o = world.CreateObject("Ship");
  Ship s{o->AddComponent<SteeredMover>(), o->AddComponent<Engine::SpriteRenderer>()};
  s.renderer->sprite = idle;
  return s;
}

// ---- five sprites --------------------------------------------------------------------------

struct SwapCase {
  // The heading, the speed and the three flags set the scene; the sprite and the two flipped flags
  // are what the renderer must show after one frame.
  const char* name;
  Engine::Vector2 heading;
  float speed;
  bool withLeft, withIdle, flipX;
  std::string sprite;
  bool flippedX, flippedY;
};

class FiveSpriteSwap : public ::testing::TestWithParam<SwapCase> {};

TEST_P(FiveSpriteSwap, ShowsTheSpriteOfTheWayItGoes) {
  const SwapCase& c = GetParam();
  Engine::World world;
  Ship ship = MakeShip(world, "sprites/before");
  auto* swap = ship.renderer->gameObject().AddComponent<DirectionSpriteSwap>();
  swap->mover = ship.mover;
  swap->TargetRenderer = ship.renderer;
  swap->Up = "sprites/up";
  swap->Right = "sprites/right";
  if (c.withLeft) swap->Left = "sprites/left";
  if (c.withIdle) swap->Idle = "sprites/idle";
  swap->FlipX = c.flipX;
  swap->FlipY = true;           // Down is missing: it mirrors Up
  ship.renderer->flipY = true;  // left over from before: only a swap clears it
  ship.mover->heading = c.heading;
  ship.mover->Speed = c.speed;
  world.Step(1.0f / 60);
  EXPECT_EQ(ship.renderer->sprite.Path(), c.sprite);
  EXPECT_EQ(ship.renderer->flipX, c.flippedX);
  EXPECT_EQ(ship.renderer->flipY, c.flippedY);
}

// The still cases keep the heading (1, 0), so a swapper that ignored the speed would show the
// right sprite. LeftShowsLeft sets FlipX although Left is there, which shows that mirroring is
// only for a missing sprite. In StillWithoutIdleKeepsTheLastSprite nothing is swapped, so the
// flipY planted beforehand is still set at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, FiveSpriteSwap,
    ::testing::Values(
        SwapCase{"RightShowsRight", {1, 0}, 1, true, true, false, "sprites/right", false, false},
        SwapCase{"LeftShowsLeft", {-1, 0}, 1, true, true, true, "sprites/left", false, false},
        SwapCase{
            "MissingLeftMirrorsRight", {-1, 0}, 1, false, true, true, "sprites/right", true, false},
        SwapCase{"MissingLeftWithoutFlipShowsRightAsItIs",
                 {-1, 0},
                 1,
                 false,
                 true,
                 false,
                 "sprites/right",
                 false,
                 false},
        SwapCase{"MissingDownMirrorsUp", {0, -1}, 1, true, true, false, "sprites/up", false, true},
        SwapCase{"StillShowsIdle", {1, 0}, 0, true, true, false, "sprites/idle", false, false},
        SwapCase{"StillWithoutIdleKeepsTheLastSprite",
                 {1, 0},
                 0,
                 true,
                 false,
                 false,
                 "sprites/before",
                 false,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FiveSpriteSwapMisSet, WithoutAMoverItSaysSoOnceAndLeavesTheSprite) {
  Engine::World world;
  // Created before the first frame so that it catches the message; three frames with a count of
  // one show that the swapper does not repeat itself.
  Engine::CapturingLogSink log;
  Ship ship = MakeShip(world);
  auto* swap = ship.renderer->gameObject().AddComponent<DirectionSpriteSwap>();
  swap->TargetRenderer = ship.renderer;
  swap->Idle = "sprites/idle";
  for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(ship.renderer->sprite.Path(), "sprites/ship");
  EXPECT_EQ(log.Count("DirectionSpriteSwap on \"Ship\" needs a mover and a target renderer"), 1);
}

// ---- nine settings ----------------------------------------------------------------------------

TEST(NineSettingSwap, ShowsEachDirectionsSettingWithItsOwnFlips) {
  Engine::World world;
  Ship ship = MakeShip(world, "sprites/before");
  auto* swap = ship.renderer->gameObject().AddComponent<DirectionSpriteSwapAdvance>();
  swap->mover = ship.mover;
  swap->TargetRenderer = ship.renderer;
  swap->Idle.sprite = "sprites/idle";
  swap->UpRight.sprite = "sprites/up_right";
  // In these settings the first flag turns flipY and the second flipX, as the rows below show:
  // UpLeft with false, true comes out with flipX set, Down with true, false comes out with flipY
  // set.
  swap->UpLeft = {"", SpriteDirection::UpRight, false, true};  // UpRight mirrored
  swap->Down = {"", SpriteDirection::Idle, true, false};       // Idle upside down
  swap->Left = {"", SpriteDirection::Right, false, false};     // Right has no sprite
  // DownLeft follows Down in the rows, so the sprite it keeps is the idle one; another order would
  // change the expected path.
  swap->DownLeft = {"", SpriteDirection::None, true, true};    // nothing of its own
  struct Step {
    Engine::Vector2 heading;
    float speed;
    const char* sprite;
    bool flipX, flipY;
  } steps[] = {
      {{0.5f, 0.5f}, 1, "sprites/up_right", false, false},
      {{-0.5f, 0.5f}, 1, "sprites/up_right", true, false},
      {{0, -1}, 1, "sprites/idle", false, true},
      {{-0.5f, -0.5f}, 1, "sprites/idle", true, true},  // keeps the sprite, takes the flips
      {{-1, 0}, 1, "", false, false},                   // the other setting has none: nothing
      {{1, 0}, 0, "sprites/idle", false, false},        // still: Idle
  };
  // One ship goes through all the rows, so each row starts from what the one before left on the
  // renderer.
  for (const Step& s : steps) {
    ship.mover->heading = s.heading;
    ship.mover->Speed = s.speed;
    world.Step(1.0f / 60);
    EXPECT_EQ(ship.renderer->sprite.Path(), s.sprite) << s.heading.x << ", " << s.heading.y;
    EXPECT_EQ(ship.renderer->flipX, s.flipX) << s.heading.x << ", " << s.heading.y;
    EXPECT_EQ(ship.renderer->flipY, s.flipY) << s.heading.x << ", " << s.heading.y;
  }
}

// ---- gradual banking ------------------------------------------------------------------------

class GradualSwap : public ::testing::Test {
 protected:
  // Leaves the object switched off so that a test can still change the frame lists; the caller
  // activates it when they are ready. Steer works on the ship set here, so Make has to come first.
  DirectionSpriteSwapGradual* Make(Testing::LevelFixture& level) {
    ship = MakeShip(level.world, "sprites/idle");
    Engine::GameObject& o = ship.renderer->gameObject();
    o.SetActive(false);
    auto* swap = o.AddComponent<DirectionSpriteSwapGradual>();
    swap->AgentMover = ship.mover;
    swap->TargetRenderer = ship.renderer;
    swap->TimeBetweenFrames = 0.1f;
    swap->Right.Frames = {"sprites/r1", "sprites/r2", "sprites/r3"};
    swap->Left.Frames = {"sprites/l1", "sprites/l2", "sprites/l3"};
    swap->Up.Frames = {"sprites/u1", "sprites/u2"};
    swap->Down.Frames = {"sprites/d1", "sprites/d2"};
    return swap;
  }
  // Steers `heading` for `seconds`: the sprite shown before, then each one it changes to.
  std::vector<std::string> Steer(Testing::LevelFixture& level, Engine::Vector2 heading,
                                 double seconds) {
    // The heading stays set after the call and the swapper's timing runs on, so successive calls
    // make one continuous flight: 0.19 seconds followed by 0.02 ends at about 0.21.
    ship.mover->heading = heading;
    std::vector<std::string> shown{ship.renderer->sprite.Path()};
    // Time is a sum of frame steps and may land a hair short of the end; the small margin keeps
    // rounding from adding a frame.
    const double until = level.world.time().time + seconds - 1e-9;
    while (level.world.time().time < until) {
      level.Step();
      const std::string& s = ship.renderer->sprite.Path();
      // Only changes are kept, so a list of one entry means that no frame ended with a different
      // sprite.
      if (shown.back() != s) shown.push_back(s);
    }
    return shown;
  }
  Ship ship{};
};

using Frames = std::vector<std::string>;

TEST_F(GradualSwap, BanksAFrameAtATimeHoldsAndUnwindsThroughIdle) {
  Testing::LevelFixture level;
  DirectionSpriteSwapGradual* swap = Make(level);
  ship.renderer->gameObject().SetActive(true);
  // Moving right from its first frame: the first step comes at once, the third 0.2 s later.
  EXPECT_EQ(Steer(level, {1, 0}, 0.19), (Frames{"sprites/idle", "sprites/r1", "sprites/r2"}));
  // The changes are due at 0, 0.1 and 0.2 seconds, so the first 0.19 seconds show two of them and
  // the third falls into these 0.02.
  EXPECT_EQ(Steer(level, {1, 0}, 0.02), (Frames{"sprites/r2", "sprites/r3"}));
  EXPECT_EQ(Steer(level, {1, 0}, 1.0), (Frames{"sprites/r3"})) << "holds the full bank";
  // Three of three frames: the number is the depth of the bank, and the 0 checked at the end means
  // idle.
  EXPECT_EQ(swap->FrameDisplayed(), 3);
  // Turning hard left unwinds through idle before banking the other way.
  EXPECT_EQ(Steer(level, {-1, 0}, 0.65),
            (Frames{"sprites/r3", "sprites/r2", "sprites/r1", "sprites/idle", "sprites/l1",
                    "sprites/l2", "sprites/l3"}));
  // Straight ahead (no sideways part) unwinds to idle in three steps and stays there.
  EXPECT_EQ(Steer(level, {0, 1}, 0.6),
            (Frames{"sprites/l3", "sprites/l2", "sprites/l1", "sprites/idle"}));
  EXPECT_EQ(swap->FrameDisplayed(), 0);
}

TEST_F(GradualSwap, AHorizontalLevelBanksByUpAndDown) {
  // The swapper banks by the level's view, so a horizontal level makes it use the Up and Down
  // lists and ignore sideways headings.
  Testing::LevelFixture level({-8, -4, 16, 8}, LevelViewType::Horizontal);
  Make(level);
  ship.renderer->gameObject().SetActive(true);
  EXPECT_EQ(Steer(level, {1, 0}, 0.5), (Frames{"sprites/idle"})) << "sideways means nothing";
  EXPECT_EQ(Steer(level, {0, 1}, 0.5), (Frames{"sprites/idle", "sprites/u1", "sprites/u2"}));
  EXPECT_EQ(Steer(level, {0, -1}, 0.5),
            (Frames{"sprites/u2", "sprites/u1", "sprites/idle", "sprites/d1", "sprites/d2"}));
}

struct MissingCase {
  const char* name;
  Korvex::LevelViewType view;
  bool missingLeft;  // else a missing Up frame
  // The expected result: true only when the gap lies in a list the view banks with, Left or Right
  // in a vertical level, Up or Down in a horizontal one.
  bool disabled;
};

// Takes Make and Steer from the plain fixture and adds the parameter through the interface, since
// TestWithParam would bring in a second Test base.
class GradualSwapMissing : public GradualSwap, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(GradualSwapMissing, AMissingFrameOfTheViewsListsTurnsItOff) {
  const MissingCase& c = GetParam();
  Testing::LevelFixture level(
      c.view == LevelViewType::Vertical ? Engine::Rect{-4, -8, 8, 16} : Engine::Rect{-8, -4, 16, 8},
      c.view);
  // The object is still off after this, so the gap made next is in place before the swapper runs
  // for the first time.
  DirectionSpriteSwapGradual* swap = Make(level);
  (c.missingLeft ? swap->Left.Frames[1] : swap->Up.Frames[0]) = "";
  ship.renderer->gameObject().SetActive(true);
  level.Step();
  EXPECT_EQ(swap->IsMissingFrames(), c.disabled);
  // In the cases that turn off, this banks towards a side whose own frames are complete: right
  // while Left has the gap, down while Up has it. A sprite that stays put shows that one gap stops
  // the whole swapper, not only its side.
  const Engine::Vector2 bank =
      c.view == LevelViewType::Vertical ? Engine::Vector2{1, 0} : Engine::Vector2{0, -1};
  const Frames shown = Steer(level, bank, 0.5);
  EXPECT_EQ(shown.size() == 1, c.disabled) << shown.back();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradualSwapMissing,
    ::testing::Values(MissingCase{"VerticalMissingLeft", LevelViewType::Vertical, true, true},
                      MissingCase{"VerticalMissingUp", LevelViewType::Vertical, false, false},
                      MissingCase{"HorizontalMissingUp", LevelViewType::Horizontal, false, true},
                      MissingCase{"HorizontalMissingLeft", LevelViewType::Horizontal, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvex
