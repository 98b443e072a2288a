// Recording the input and playing it back: every frame reads back as it was, what belongs to
// one frame (presses, wheel, typed digits, a lost focus) stays in that frame, and a recording
// keeps only the frames where something changed.
#include "engine/input/input_recording.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.hpp"

namespace Engine {
namespace {

// A device whose state each frame is given by a script of (frame, what to do).
class ScriptedDevice final : public IInputBackend {
 public:
  using Step = std::function<void(Input&)>;
  std::vector<std::pair<long, Step>> steps;
  // What it holds between frames, as a device would.
  float horizontal = 0;
  std::vector<Touch> touches;
  bool fire = false;
  std::optional<Vector2> mouse;

  void Poll(Input& input, const Clock& clock) override {
    for (auto& [frame, step] : steps)
      if (frame == clock.frameCount) step(input);
    input.SetAxis("Horizontal", horizontal);
    input.SetKey(Key::Fire, fire);
    input.SetTouches(touches);
    if (mouse)
      input.SetMousePosition(*mouse);
    else
      input.ClearMousePosition();
  }
};

std::string Describe(const Input& in) {
  std::string s = "h=" + std::to_string(in.GetAxisRaw("Horizontal")) +
                  " fire=" + std::to_string(in.GetKey(Key::Fire)) +
                  " fireDown=" + std::to_string(in.GetKeyDown(Key::Fire)) +
                  " touches=" + std::to_string(in.touchCount());
  for (int i = 0; i < in.touchCount(); ++i)
    s += "(" + std::to_string(in.GetTouch(i).fingerId) + ":" +
         std::to_string(in.GetTouch(i).position.x) + ")";
  s += " pointers=" + std::to_string(in.PointerEvents().size());
  s += " wheel=" + std::to_string(in.mouseScrollDelta().y);
  s += " typed=" + in.TypedText();
  s += " focusLost=" + std::to_string(in.FocusLost());
  s += " mouse=" + (in.mousePresent() ? std::to_string(in.mousePosition().x) : "none");
  return s;
}

// Plays `frames` frames of `backend` into a fresh input and describes each.
std::vector<std::string> Play(IInputBackend& backend, long frames) {
  Input input;
  Clock clock;
  std::vector<std::string> out;
  for (long f = 1; f <= frames; ++f) {
    clock.Advance(1.0f / 60);
    input.BeginFrame();
    backend.Poll(input, clock);
    out.push_back(Describe(input));
  }
  return out;
}

TEST(InputRecordingTest, PlaybackGivesEveryFrameAsRecorded) {
  auto device = std::make_unique<ScriptedDevice>();
  ScriptedDevice& d = *device;
  d.steps = {
      {2, [&d](Input&) { d.horizontal = -1, d.fire = true; }},
      {3,
       [](Input& in) {
         in.AddPointerEvent({PointerPhase::Down, 0, {10, 20}});
       }},
      {4,
       [&d](Input& in) {
         in.AddPointerEvent({PointerPhase::Up, 0, {10, 20}});
         d.touches = {{0, {10, 20}}, {1, {300, 400}}};
       }},
      {5,
       [&d](Input& in) {
         d.touches[1].position.x = 310;  // one finger slides
         in.AddScrollDelta({0, 2});
         in.AddTypedText("12");
       }},
      {6,
       [&d](Input& in) {
         d.touches.clear();
         d.fire = false;
         in.SetFocusLost(true);
         d.mouse = Vector2{5, 6};
       }},
      {8, [&d](Input&) { d.mouse.reset(); }},
  };
  RecordingInputBackend recording(std::move(device));
  const std::vector<std::string> live = Play(recording, 10);

  ReplayInputBackend replay(recording.Changes());
  const std::vector<std::string> played = Play(replay, 10);
  ASSERT_EQ(played.size(), live.size());
  for (size_t i = 0; i < live.size(); ++i) EXPECT_EQ(played[i], live[i]) << "frame " << i + 1;

  // Frame 1 (the first state), 2 to 6 and 8 changed; 7, 9 and 10 held still.
  std::vector<long> frames;
  for (const auto& c : recording.Changes()) frames.push_back(c.frame);
  EXPECT_EQ(frames, (std::vector<long>{1, 2, 3, 4, 5, 6, 8}));
}

TEST(InputRecordingTest, AFrameOnlyPartStaysInItsFrame) {
  // One press with the wheel and digits in frame 3, nothing after: frame 4 holds none of it.
  InputChange press;
  press.frame = 3;
  press.pointers = {{PointerPhase::Down, 1, {1, 1}}};
  press.scroll = {0, 1};
  press.typed = "7";
  press.focusLost = true;
  ReplayInputBackend replay({press});
  const auto frames = Play(replay, 4);
  EXPECT_NE(frames[2].find("pointers=1"), std::string::npos) << frames[2];
  EXPECT_NE(frames[2].find("typed=7"), std::string::npos) << frames[2];
  EXPECT_NE(frames[2].find("focusLost=1"), std::string::npos) << frames[2];
  EXPECT_NE(frames[3].find("pointers=0 wheel=0.000000 typed= focusLost=0"), std::string::npos)
      << frames[3];
}

}  // namespace
}  // namespace Engine
