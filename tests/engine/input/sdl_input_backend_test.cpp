// The SDL input backend through SDL's real event queue, under the dummy video driver: pushed
// finger, mouse, key and window events, and a virtual game controller.
#include "engine/input/sdl_input_backend.hpp"

#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/haptics.hpp"
#include "engine/platform/screen.hpp"

namespace {

using Engine::Key;
using Engine::PointerPhase;
using Engine::Vector2;

// Drives the SDL input backend through SDL's event queue and checks what it writes into the
// engine's input state. Tests push events or change a virtual pad, then call Step, which drains
// the queue into the backend and lets it fill the input for one logic step; the assertions read
// that input. Backend, input and clock live as long as one test, so held keys, touches and changed
// bindings carry over between its steps. Pads have to be attached and picked up by a Step before a
// test can look up their joystick handle.
class SdlInputTest : public ::testing::Test {
 protected:
  // The window is 1000x1280 drawable pixels and the game image 720x1280: black bars of 140 px
  // on the left and right.
  static constexpr int kDrawableW = 1000, kDrawableH = 1280;

  // SDL picks its video driver while it initialises, so the hint has to be set before SDL_Init. No
  // window is created; the backend learns the sizes only from SetOutput.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0)
        << SDL_GetError();
    // Initialisation can queue events of its own, such as device-added notices for controllers
    // already connected. Dropping them keeps the pad counts in the tests down to the virtual pads.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Engine::DrawTarget target;
    // Drawable pixel = game pixel * scale + offset, with a negative y scale because SDL counts y
    // downwards and the game upwards. The backend applies the inverse: drawable (200, 1180)
    // becomes x = 200 - 140 = 60 and y = 1280 - 1180 = 100.
    target.scaleX = 1, target.offsetX = 140, target.scaleY = -1, target.offsetY = 1280;
    backend.SetOutput(target, kDrawableW, kDrawableH);
  }
  void TearDown() override { SDL_Quit(); }

  // One logic step: the queue is pumped into the backend, which fills the input state.
  void Step() {
    SDL_Event e;
    // Pumping also reads the virtual pads' current state and turns changes into events, so a pad
    // change made before Step is seen in that same step.
    SDL_PumpEvents();
    while (SDL_PollEvent(&e)) backend.HandleEvent(e);
    // HandleEvent runs before the new frame begins and is not given the input, so the backend has
    // to remember what it heard until Poll writes it out. Poll comes after BeginFrame so that its
    // results belong to the new step.
    input.BeginFrame();
    backend.Poll(input, clock);
  }

  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    // SDL reports touches as fractions of the window from 0 to 1, so the pixel position is divided
    // by the window size here and the backend has to scale it back up.
    e.tfinger.x = x / float(kDrawableW);
    e.tfinger.y = y / float(kDrawableH);
    SDL_PushEvent(&e);
  }
  // The keycode stays 0, so only the scancode and modifiers identify the key. Pushing an event
  // doesn't alter SDL's own keyboard state table, so these tests work only through the events.
  static void KeyEvent(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  static void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  // Flattens the step's pointer events to "phase id x,y" in the order they were reported, so one
  // comparison checks phase, id, position and order. Coordinates are cut to whole pixels.
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (auto& e : input.PointerEvents()) {
      const char* phase = e.phase == PointerPhase::Down   ? "down"
                          : e.phase == PointerPhase::Drag ? "drag"
                                                          : "up";
      out.push_back(std::string(phase) + " " + std::to_string(e.pointerId) + " " +
                    std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y)));
    }
    return out;
  }

  Engine::SdlInputBackend backend;
  Engine::Input input;
  Engine::Clock clock;
};

TEST_F(SdlInputTest, FingersMapThroughTheBarsIntoGamePixels) {
  Finger(SDL_FINGERDOWN, 7, 500, 640);   // the image's centre
  Finger(SDL_FINGERDOWN, 9, 200, 1180);  // near its top-left corner
  Finger(SDL_FINGERDOWN, 11, 60, 640);   // on the left bar: at the image's left edge
  Step();
  ASSERT_EQ(input.touchCount(), 3);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).position, (Vector2{360, 640}));
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).position, (Vector2{60, 100}));
  EXPECT_EQ(input.GetTouch(2).position, (Vector2{0, 640}));
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"down 0 360,640", "down 1 60,100", "down 2 0,640"}));

  // Drawable x 40 would be game x -100; a finger keeps its touch and is clamped to 0 instead of
  // being dropped.
  Finger(SDL_FINGERMOTION, 7, 40, 640);  // slides onto the bar: held at the image's edge
  Finger(SDL_FINGERUP, 9, 200, 1180);
  Finger(SDL_FINGERMOTION, 11, 500, 640);  // the bar's finger moves into the image
  Step();
  // Touch indices close up when a finger lifts but ids do not: index 1 is now SDL finger 11, which
  // still has id 2. The lift of finger 9 is reported as a drag to the final position followed by
  // the up, even though it had not moved.
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).position, (Vector2{0, 640}));
  EXPECT_EQ(input.GetTouch(1).position, (Vector2{360, 640}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"drag 0 0,640", "drag 1 60,100", "up 1 60,100",
                                                "drag 2 360,640"}));

  // Id 1 was freed by finger 9, and the new touch is listed between ids 0 and 2. Drawable (860, 0)
  // maps to (720, 1280), so the far edges of the image count as inside.
  Finger(SDL_FINGERDOWN, 12, 860, 0);  // a new finger takes the lowest free id
  Step();
  ASSERT_EQ(input.touchCount(), 3);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).position, (Vector2{720, 1280}));
}

TEST_F(SdlInputTest, TheMouseIsOneMoreFingerAndTouchCopiesAreIgnored) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 500, e.button.y = 1000;
  SDL_PushEvent(&e);
  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch
  e.button.x = 300;
  SDL_PushEvent(&e);
  Step();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"down 0 360,280"}));
  // The button is released 20 pixels further right with no motion event in between. The move must
  // still show, so a drag to 520 - 140 = 380 comes before the up.
  e.type = SDL_MOUSEBUTTONUP;
  e.button.which = 0;
  e.button.x = 520;
  SDL_PushEvent(&e);
  Step();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"drag 0 380,280", "up 0 380,280"}));
  ASSERT_TRUE(input.mousePresent());  // still hovering where it was let go
  EXPECT_EQ(input.mousePosition(), (Vector2{380, 280}));

  // SDL_Event is a union, so the old button fields must be cleared: the left button's number
  // shares memory with the wheel's horizontal amount and could be read as a sideways scroll.
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 20, e.motion.y = 500;  // over the left bar
  SDL_PushEvent(&e);
  Step();
  EXPECT_EQ(input.mouseScrollDelta(), (Vector2{0, 2}));
  // Unlike a finger, a hovering mouse isn't clamped to the image: x = 20 is left of the image's
  // start at 140, so it counts as absent.
  EXPECT_FALSE(input.mousePresent());
  EXPECT_EQ(input.touchCount(), 0);
}

// Checks the default bindings one key at a time. Each row lists the four axis values and the
// complete set of engine keys expected, so an extra key fails as well as a missing one.
TEST_F(SdlInputTest, KeysSteerFireAndPauseAndATapLastsOneStep) {
  struct Case {
    const char* name;
    SDL_Scancode code;
    float horizontal, vertical, fire, cancel;
    std::vector<Key> keys;
  } cases[] = {
      {"left arrow", SDL_SCANCODE_LEFT, -1, 0, 0, 0, {Key::Left}},
      {"D", SDL_SCANCODE_D, 1, 0, 0, 0, {Key::Right}},
      {"W", SDL_SCANCODE_W, 0, 1, 0, 0, {Key::Up}},
      {"down arrow", SDL_SCANCODE_DOWN, 0, -1, 0, 0, {Key::Down}},
      {"space", SDL_SCANCODE_SPACE, 0, 0, 1, 0, {Key::Fire, Key::Submit}},
      {"Z", SDL_SCANCODE_Z, 0, 0, 1, 0, {Key::Fire}},
      {"escape", SDL_SCANCODE_ESCAPE, 0, 0, 0, 1, {Key::Pause, Key::Cancel}},
      {"P", SDL_SCANCODE_P, 0, 0, 0, 1, {Key::Pause}},
      {"enter", SDL_SCANCODE_RETURN, 0, 0, 0, 0, {Key::Submit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyEvent(SDL_KEYDOWN, c.code);
    KeyEvent(SDL_KEYUP, c.code);  // released before the step: still one step held
    Step();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
    EXPECT_EQ(input.GetAxisRaw("Fire1"), c.fire);
    EXPECT_EQ(input.GetAxisRaw("Cancel"), c.cancel);
    for (int k = 0; k < int(Key::Count); ++k) {
      bool want = std::find(c.keys.begin(), c.keys.end(), Key(k)) != c.keys.end();
      EXPECT_EQ(input.GetKeyDown(Key(k)), want) << "key " << k;
    }
    // With no new events the tap must be over; this also leaves nothing held for the next case.
    Step();
    for (int k = 0; k < int(Key::Count); ++k) EXPECT_FALSE(input.GetKey(Key(k))) << "key " << k;
  }
  // Two keys on one direction: letting one go keeps the other's hold.
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  // A is a second key for steering left. Its press and release both land in one step while the
  // left arrow stays down, so the direction must be tracked per physical key, not cleared by any
  // release.
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A);
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_A);
  Step();
  // The second step moves past the one in which the press was new, so the axis still reads -1
  // while GetKeyDown is already false.
  Step();
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1);
  EXPECT_FALSE(input.GetKeyDown(Key::Left));
  // Alt+Enter belongs to the window (full screen), not to the menus.
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
  Step();
  EXPECT_FALSE(input.GetKey(Key::Submit));
}

TEST_F(SdlInputTest, DigitsOfTheKeyboardAndKeypadAreTypedTextForOneStep) {
  // Fills in the keycode and the repeat flag, which KeyEvent leaves at 0.
  auto digit = [](SDL_Keycode sym, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  };
  digit(SDLK_4, SDL_SCANCODE_4);
  digit(SDLK_KP_2, SDL_SCANCODE_KP_2);
  digit(SDLK_KP_0, SDL_SCANCODE_KP_0);
  digit(SDLK_4, SDL_SCANCODE_4, 1);  // a held key's repeats type nothing
  digit(SDLK_a, SDL_SCANCODE_A);     // letters are steering, not text
  Step();
  // Text follows the order of the presses, mixing the number row and the keypad. Had the repeat
  // counted, it would read "4204".
  EXPECT_EQ(input.TypedText(), "420");
  // No key was released, yet the text is gone: it belongs to the step of the press, not to the
  // time a key is held.
  Step();
  EXPECT_EQ(input.TypedText(), "");
}

TEST_F(SdlInputTest, LosingFocusReleasesEverythingAndIsSeenForOneStep) {
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
  Finger(SDL_FINGERDOWN, 3, 500, 640);
  Step();
  ASSERT_EQ(input.GetAxisRaw("Horizontal"), 1);
  EXPECT_FALSE(input.FocusLost());
  // No key-up or finger-up event is pushed, so the backend itself has to let go of the right key
  // and end the touch. The touch gets an up where it last was, with no drag before it.
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  EXPECT_TRUE(input.FocusLost());
  EXPECT_EQ(input.GetAxisRaw("Cancel"), 1);  // the pause key's axis
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"up 0 360,640"}));
  Step();
  EXPECT_FALSE(input.FocusLost());
  EXPECT_EQ(input.GetAxisRaw("Cancel"), 0);
  EXPECT_TRUE(backend.Running());
  Window(SDL_WINDOWEVENT_CLOSE);
  Step();
  EXPECT_FALSE(backend.Running());
}

TEST_F(SdlInputTest, AGameControllerSteersFiresAndPausesAndMayComeAndGo) {
  const int device = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  Step();
  ASSERT_EQ(backend.ControllerCount(), 1);
  // SDL finds a joystick by instance id only once it has been opened. The backend opens the pad
  // during the Step above, so this lookup would give null if it came earlier.
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(pad, nullptr);
  // Each row moves one axis or one button, with -1 for the unused one. SDL's stick y grows
  // downwards, so -32767 is full up and must read as vertical +1.
  struct Case {
    const char* name;
    int axis;
    Sint16 value;
    int button;  // -1: none
    float horizontal, vertical, fire, cancel;
  } cases[] = {
      {"stick inside the dead zone", SDL_CONTROLLER_AXIS_LEFTX, 6000, -1, 0, 0, 0, 0},
      {"stick full right", SDL_CONTROLLER_AXIS_LEFTX, 32767, -1, 1, 0, 0, 0},
      {"stick full up", SDL_CONTROLLER_AXIS_LEFTY, -32767, -1, 0, 1, 0, 0},
      {"right trigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, -1, 0, 0, 1, 0},
      {"A", -1, 0, SDL_CONTROLLER_BUTTON_A, 0, 0, 1, 0},
      {"d-pad left", -1, 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0, 0, 0},
      {"start", -1, 0, SDL_CONTROLLER_BUTTON_START, 0, 0, 0, 1},
      {"B", -1, 0, SDL_CONTROLLER_BUTTON_B, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, c.value);
    if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, SDL_PRESSED);
    Step();
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), c.horizontal, 1e-4);
    EXPECT_NEAR(input.GetAxisRaw("Vertical"), c.vertical, 1e-4);
    EXPECT_EQ(input.GetAxisRaw("Fire1"), c.fire);
    EXPECT_EQ(input.GetAxisRaw("Cancel"), c.cancel);
    // Centre the control and run a step so that the next row starts from a pad at rest.
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, 0);
    if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, SDL_RELEASED);
    Step();
  }
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);  // held while pulled out
  Step();
  ASSERT_EQ(input.GetAxisRaw("Horizontal"), -1);
  // The stick was never centred, so steering must go with the pad; otherwise the ship would keep
  // turning at -1.
  SDL_JoystickDetachVirtual(device);
  Step();
  EXPECT_EQ(backend.ControllerCount(), 0);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
}

TEST_F(SdlInputTest, TheBindingTableDecidesWhatEachKeyAndButtonDoes) {
  const int device = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  Step();
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(pad, nullptr);
  Engine::InputBindings& b = input.Bindings();
  // Setting a list replaces the old one for that action only. Steering and the menu's Key::Right
  // are bound separately, so the right arrow stops steering but still presses Key::Right, while L
  // steers and presses no engine key.
  b.SetKeys(Engine::InputAction::SteerRight, {SDL_SCANCODE_L});
  b.SetKeys(Engine::InputAction::Submit, {SDL_SCANCODE_F});
  // Only the pad's side of Fire changes. The trigger is an axis in SDL, but the bindings and
  // PressedPadButton treat it as a button through kPadLeftTrigger. Pad A still presses Submit,
  // because only Submit's keys were replaced.
  b.SetButtons(Engine::InputAction::Fire, {SDL_CONTROLLER_BUTTON_X, Engine::kPadLeftTrigger});
  struct Case {
    const char* name;
    int key;     // -1: none
    int button;  // -1: none
    int axis;    // a trigger pushed all the way; -1: none
    float horizontal, fire;
    std::vector<Key> keys;
  } cases[] = {
      {"the new right key steers", SDL_SCANCODE_L, -1, -1, 1, 0, {}},
      {"the old right key does nothing", SDL_SCANCODE_RIGHT, -1, -1, 0, 0, {Key::Right}},
      {"the new submit key presses", SDL_SCANCODE_F, -1, -1, 0, 0, {Key::Submit}},
      {"enter no longer presses", SDL_SCANCODE_RETURN, -1, -1, 0, 0, {}},
      {"pad X fires", -1, SDL_CONTROLLER_BUTTON_X, -1, 0, 1, {Key::Fire}},
      {"pad A no longer fires but still presses",
       -1,
       SDL_CONTROLLER_BUTTON_A,
       -1,
       0,
       0,
       {Key::Submit}},
      {"the left trigger fires", -1, -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, 1, {Key::Fire}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.key >= 0) {
      KeyEvent(SDL_KEYDOWN, SDL_Scancode(c.key));
      KeyEvent(SDL_KEYUP, SDL_Scancode(c.key));
    }
    // Key events wait in the queue, so a tap survives until the step. A virtual pad has only a
    // current state, so its button or trigger must stay down until Step has read it.
    if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, SDL_PRESSED);
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, 32767);
    Step();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(input.GetAxisRaw("Fire1"), c.fire);
    for (int k = 0; k < int(Key::Count); ++k) {
      bool want = std::find(c.keys.begin(), c.keys.end(), Key(k)) != c.keys.end();
      EXPECT_EQ(input.GetKey(Key(k)), want) << "key " << k;
    }
    // Whatever it is bound to, the first press is passed on for a controls screen to learn.
    EXPECT_EQ(input.PressedKey(), c.key);
    EXPECT_EQ(input.PressedPadButton(), c.button >= 0 ? c.button
                                        : c.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                            ? Engine::kPadLeftTrigger
                                            : -1);
    if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, SDL_RELEASED);
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, 0);
    Step();
    EXPECT_EQ(input.PressedKey(), -1);
  }
  SDL_JoystickDetachVirtual(device);
}

// The haptics backend rumbles the pads the input backend has open, both motors at the pulse's
// strength, and leaves a pad alone once it is pulled out.
TEST_F(SdlInputTest, AHapticPulseRumblesEveryPadThatIsPluggedIn) {
  struct Motors {
    std::vector<std::pair<int, int>> heard;  // (low, high) per rumble asked of the pad
  };
  // SDL keeps pointers to these records as the pads' user data, so they must outlive both pads.
  Motors first, second;
  auto virtualPad = [](Motors& motors) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = &motors;
    // The callback is a plain function pointer and cannot capture, so the pad's record reaches it
    // through userdata. Returning 0 reports success to SDL.
    desc.Rumble = [](void* data, Uint16 low, Uint16 high) {
      static_cast<Motors*>(data)->heard.emplace_back(low, high);
      return 0;
    };
    return SDL_JoystickAttachVirtualEx(&desc);
  };
  const int one = virtualPad(first);
  ASSERT_GE(one, 0) << SDL_GetError();
  const int two = virtualPad(second);
  ASSERT_GE(two, 0) << SDL_GetError();
  Step();
  ASSERT_EQ(backend.ControllerCount(), 2);
  auto haptics = Engine::CreateSdlHapticsBackend();
  haptics->Pulse(0.5f, 0.1f);
  for (Motors* pad : {&first, &second}) {
    ASSERT_FALSE(pad->heard.empty());
    // Half strength on the 16-bit motor scale is 0.5 * 65535 = 32767.5, rounded up to 0x8000. Only
    // the last rumble is compared, so earlier calls do not matter.
    EXPECT_EQ(pad->heard.back(), std::make_pair(0x8000, 0x8000));
  }
  // The later device goes first: removing an earlier one would shift the indices after it, and the
  // other stored index would no longer fit.
  SDL_JoystickDetachVirtual(two);
  Step();
  ASSERT_EQ(backend.ControllerCount(), 1);
  // Counted after the pad has been closed, since closing may itself send a final motor stop. From
  // here only the next pulse could add to it.
  const size_t secondHeard = second.heard.size();
  haptics->Pulse(1, 0.1f);
  EXPECT_EQ(first.heard.back(), std::make_pair(0xffff, 0xffff));
  EXPECT_EQ(second.heard.size(), secondHeard) << "a pad pulled out feels nothing";
  SDL_JoystickDetachVirtual(one);
  Step();  // closed while its motors' record still exists
}

TEST_F(SdlInputTest, WithFocusPauseOffLosingTheFocusOnlyReleasesTheKeys) {
  input.Bindings().FocusLossPauses = false;
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
  Step();
  ASSERT_EQ(input.GetAxisRaw("Horizontal"), 1);
  // The same event as in the focus test above, but with the setting off neither FocusLost nor the
  // Cancel axis may react, while the held key must still be released.
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  EXPECT_FALSE(input.FocusLost());
  EXPECT_EQ(input.GetAxisRaw("Cancel"), 0);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0) << "released all the same";
}

}  // namespace
