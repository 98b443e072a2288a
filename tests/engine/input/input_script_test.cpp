#include "engine/input/input_script.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.hpp"

namespace {

using Engine::Key;

std::optional<Engine::InputScript> Parse(const std::string& steps,
                                         std::vector<std::string>& errors) {
  return Engine::InputScript::Parse(R"({"steps": )" + steps + "}", "s.json", {}, errors);
}

// Menus are driven by one-frame presses: a click is a press and a release at one place in one
// frame, a key is down for its frame only, while held keys stay.
TEST(InputScriptTest, ClicksAndKeysLastOneFrameAndHeldKeysStay) {
  std::vector<std::string> errors;
  auto script = Parse(R"([{"frame": 1, "direction": [1, 0]},
                          {"frame": 2, "click": [360, 640]}, {"frame": 2, "key": "submit"},
                          {"frame": 3, "key": "fire"}, {"frame": 4, "key": "back"}])",
                      errors);
  ASSERT_TRUE(script) << errors.front();
  Engine::ScriptedInputBackend backend(std::move(*script));
  Engine::Input input;
  Engine::Clock clock;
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

TEST(InputScriptTest, BadClicksAndKeysAreReportedWithTheirPlace) {
  struct Case {
    const char* name;
    const char* steps;
    const char* error;
  } cases[] = {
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
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
  }
}

}  // namespace
