/*
 * Feeds small JSON step lists to the input script parser and checks either the parsed steps, the
 * exact error text, or what a game would read from the input while they play. Playback moves the
 * parsed script into a scripted backend, then repeats one order per frame: advance the clock,
 * begin the input frame, poll the backend, read the input. The clock goes first because the steps
 * are matched against its frame count and time, so the first polled frame is 1.
 */
#include "engine/input/input_script.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.hpp"

namespace {

using Engine::Key;

// Wraps a bare step array into a whole script, so each test writes only its steps. The name
// "s.json" is what the expected errors start with, and "damage" is the one extra step field these
// tests use. The wrapper counts in reported columns: its 10 characters plus the 10 of `[{"time": `
// put 1e999 at column 21.
std::optional<Engine::InputScript> Parse(const std::string& steps,
                                         std::vector<std::string>& errors) {
  return Engine::InputScript::Parse(R"({"steps": )" + steps + "}", "s.json", {"damage"}, errors);
}

// Menus are driven by one-frame presses: a click is a press and a release at one place in one
// frame, a key is down for its frame only, while held keys stay.
TEST(InputScriptTest, ClicksAndKeysLastOneFrameAndHeldKeysStay) {
  std::vector<std::string> errors;
  // No later step changes the direction, so the horizontal axis has to read 1 in all five frames.
  auto script = Parse(R"([{"frame": 1, "direction": [1, 0]},
                          {"frame": 2, "click": [360, 640]}, {"frame": 2, "key": "submit"},
                          {"frame": 3, "key": "fire"}, {"frame": 4, "key": "back"}])",
                      errors);
  // The message is built only when the assertion fails, so front() is not called on the empty list
  // of a successful parse.
  ASSERT_TRUE(script) << errors.front();
  Engine::ScriptedInputBackend backend(std::move(*script));
  Engine::Input input;
  Engine::Clock clock;
  // Row i holds what frame i + 1 must show. Frame 5 has no step of its own and proves that the key
  // of frame 4 was let go.
  struct Frame {
    size_t pointerEvents;
    bool submitDown, fire, cancelDown;
  } want[] = {{0, false, false, false},
              {2, true, false, false},
              {0, false, true, false},
              {0, false, false, true},
              {0, false, false, false}};
  for (const Frame& w : want) {
    clock.Advance(1 / 60.0f);
    SCOPED_TRACE("frame " + std::to_string(clock.frameCount));
    input.BeginFrame();
    backend.Poll(input, clock);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
    // Stops the test on a wrong count, since the checks below index into the events.
    ASSERT_EQ(input.PointerEvents().size(), w.pointerEvents);
    if (w.pointerEvents == 2) {
      EXPECT_EQ(input.PointerEvents()[0].phase, Engine::PointerPhase::Down);
      EXPECT_EQ(input.PointerEvents()[1].phase, Engine::PointerPhase::Up);
      EXPECT_EQ(input.PointerEvents()[1].position, (Engine::Vector2{360, 640}));
    }
    EXPECT_EQ(input.GetKeyDown(Key::Submit), w.submitDown);
    EXPECT_EQ(input.GetAxisRaw("Fire1") > 0, w.fire);
    EXPECT_EQ(input.GetKey(Key::Fire), w.fire);
    EXPECT_EQ(input.GetKeyDown(Key::Cancel), w.cancelDown);
  }
}

// The pause key toggles the game: "pause": true presses it once, false presses it again; the
// game's time stands still between, so times count the paused frames by their length.
TEST(InputScriptTest, PauseAndResumeStepsEachPressThePauseKeyOnceAndComeWhilePaused) {
  std::vector<std::string> errors;
  // The third step asks to resume a game that already runs by then, so it must press nothing.
  auto script = Parse(R"([{"time": 0.5, "pause": true}, {"time": 1.0, "pause": false},
                          {"time": 1.5, "pause": false}])",
                      errors);
  ASSERT_TRUE(script) << errors.front();
  Engine::ScriptedInputBackend backend(std::move(*script));
  Engine::Input input;
  Engine::Clock clock;
  std::vector<long> presses;
  // 180 frames are three seconds of real time, enough to pass the last step at 1.5 s.
  while (clock.frameCount < 180) {
    clock.Advance(1 / 60.0f);
    input.BeginFrame();
    backend.Poll(input, clock);
    const bool pressed = input.GetAxisRaw("Cancel") > 0;
    EXPECT_EQ(input.GetKey(Key::Pause), pressed);
    if (!pressed) continue;
    presses.push_back(clock.frameCount);
    // Poll only presses the key, so the loop has to stop and restart the clock itself. This
    // happens after the frame's Advance, so frame 30 still counts as game time and frames 31 to 60
    // do not.
    clock.timeScale = clock.timeScale == 0 ? 1 : 0;  // as the level's pause screen does
  }
  // Paused at 0.5 s of game time; 0.5 s of paused frames later, resumed; a false again is none.
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0], 30);
  EXPECT_EQ(presses[1], 60);
  // 30 frames before the pause and 120 after it give 150 / 60 = 2.5 s; the tolerance absorbs the
  // rounding of many small additions.
  EXPECT_NEAR(clock.time, (180 - 30) / 60.0, 1e-4);
}

TEST(InputScriptTest, BadStepsAreReportedWithTheirPlace) {
  // The two limits agree at 60 frames a second: 31536000 s * 60 = 1892160000, which still fits a
  // signed 32-bit integer.
  const std::string frame = "expected a frame number from 1 to 1892160000 (a year of frames)";
  const std::string time = "expected a time in seconds from 0 to 31536000 (a year)";
  // The numbers fail at different stages. 1e300 is a valid double but too large for a float, so
  // the error names the step's field; 1e999 overflows even a double, so the JSON itself is refused
  // and the place is just "/".
  struct Case {
    const char* name;
    const char* steps;
    std::string error;
  } cases[] = {
      {"frame 0", R"([{"frame": 0}])", "s.json: /steps/0/frame: " + frame},
      {"a frame between frames", R"([{"frame": 2.5}])", "s.json: /steps/0/frame: " + frame},
      {"a frame after a year", R"([{"frame": 1892160001}])", "s.json: /steps/0/frame: " + frame},
      {"a frame past every integer", R"([{"frame": 18446744073709551615}])",
       "s.json: /steps/0/frame: " + frame},
      {"a frame past every float", R"([{"frame": 1e300}])", "s.json: /steps/0/frame: " + frame},
      {"a negative time", R"([{"time": -0.5}])", "s.json: /steps/0/time: " + time},
      {"a time after a year", R"([{"time": 31536000.5}])", "s.json: /steps/0/time: " + time},
      {"an infinite time", R"([{"time": 1e999}])",
       "s.json: /: malformed JSON at line 1, column 21: number overflow parsing '1e999'"},
      {"steps nested past any script",
       R"([{"frame": 1, "direction": [[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]}])",
       "s.json: /: malformed JSON: nested deeper than 16 levels"},
      {"a direction past every float", R"([{"frame": 1, "direction": [1e300, 0]}])",
       "s.json: /steps/0/direction: expected [x, y], each from -1 to 1"},
      {"a direction beyond the stick", R"([{"frame": 1, "direction": [0, -2]}])",
       "s.json: /steps/0/direction: expected [x, y], each from -1 to 1"},
      {"a touch past every float", R"([{"frame": 1, "touch": [-1e300, 5]}])",
       "s.json: /steps/0/touch: expected [x, y] in screen pixels, or null"},
      {"a click far off any screen", R"([{"frame": 1, "click": [5e6, 0]}])",
       "s.json: /steps/0/click: expected [x, y] in screen pixels"},
      {"a pointer far off any screen", R"([{"frame": 1, "pointer": "down", "at": [0, 1e9]}])",
       "s.json: /steps/0/at: a pointer step needs \"at\": [x, y] in screen pixels"},
      {"an extra past every float", R"([{"frame": 1, "damage": 1e300}])",
       "s.json: /steps/0/damage: expected a number within the range of a float"},
      {"a step with both", R"([{"frame": 1, "time": 2}])",
       "s.json: /steps/0: a step needs exactly one of \"frame\" and \"time\""},
      {"a click without a place", R"([{"frame": 1, "click": true}])",
       "s.json: /steps/0/click: expected [x, y] in screen pixels"},
      {"a key no one has", R"([{"frame": 1, "key": "jump"}])",
       "s.json: /steps/0/key: expected one of \"left\", \"right\", \"up\", \"down\", \"submit\", "
       "\"back\", \"fire\", \"pause\""},
      {"a key that is not a name", R"([{"time": 1, "key": 3}])",
       "s.json: /steps/0/key: expected one of \"left\", \"right\", \"up\", \"down\", \"submit\", "
       "\"back\", \"fire\", \"pause\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    EXPECT_FALSE(Parse(c.steps, errors));
    // Comparing the whole list also fails a case that reports a second error besides the expected
    // one.
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
  }
}

TEST(InputScriptTest, NumbersAtTheEdgesOfTheirRangesAreKept) {
  std::vector<std::string> errors;
  // A whole number written as 2.0 is a valid frame, a step may carry nothing but its frame, and
  // both ends of the time range are allowed.
  auto script = Parse(R"([{"frame": 2.0, "direction": [-1, 1]}, {"frame": 1892160000},
                          {"time": 31536000, "touch": [0, 1000000]}, {"time": 0, "damage": -3.5}])",
                      errors);
  ASSERT_TRUE(script) << errors.front();
  ASSERT_EQ(script->Steps().size(), 4u);
  // Steps are read back in the order written, not sorted by when they happen: time 31536000 stays
  // ahead of time 0.
  EXPECT_EQ(script->Steps()[0].frame, 2);
  EXPECT_EQ(script->Steps()[0].direction, (Engine::Vector2{-1, 1}));
  EXPECT_EQ(script->Steps()[1].frame, 1892160000);
  EXPECT_EQ(script->Steps()[2].time, 31536000);
  // -3.5 has an exact float value, so plain equality is enough.
  EXPECT_EQ(script->Steps()[3].extras.at("damage"), -3.5f);
}

}  // namespace
