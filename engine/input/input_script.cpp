/*
 * Reads a JSON input script into a list of steps and plays those steps into the input state.
 * Parsing gathers the problems of all the steps and yields a script only if it added none to the
 * caller's list. On playback each step fires once, in the first poll where its frame or time has
 * come. Direction, fire and touch are kept between polls and written out again each time, while
 * taps, clicks and pointer events reach the input only in the poll that fires them.
 */
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/json_text.hpp"
#include "engine/content/load_context.hpp"
#include "engine/core/clock.hpp"
#include "engine/platform/storage.hpp"

namespace Engine {
namespace {

// The file's "back" is Key::Cancel; the match is exact, and an unknown name gives nullopt so that
// the caller can report it.
std::optional<Key> KeyNamed(const std::string& name) {
  static const std::pair<const char*, Key> kNames[] = {
      {"left", Key::Left},     {"right", Key::Right}, {"up", Key::Up},     {"down", Key::Down},
      {"submit", Key::Submit}, {"back", Key::Cancel}, {"fire", Key::Fire}, {"pause", Key::Pause},
  };
  for (auto& [n, key] : kNames)
    if (name == n) return key;
  return std::nullopt;
}

// A run lasts at most a year of game time (the front end's --seconds bound), so no step can
// lie beyond it; frames count at 60 a second.
constexpr double kMaxTime = 365.0 * 24 * 3600;
// This is 1,892,160,000, which still fits a 32-bit long, so the cast to the step's frame number
// cannot overflow on platforms where long is that small.
constexpr long long kMaxFrame = 365LL * 24 * 3600 * 60;
// Screen positions are pixels: anything beyond this is no screen.
constexpr double kMaxPixels = 1e6;

// A number inside [lo, hi], and never a non-finite one (the JSON reader refuses those, but
// not a double like 1e300 that no float holds).
bool InRange(const nlohmann::json& j, double lo, double hi) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  return std::isfinite(d) && d >= lo && d <= hi;
}

// `out` is written only when both parts pass: with a limit of 1, [0.5, 2] returns false and leaves
// it untouched.
bool ReadVec(const nlohmann::json& j, Vector2& out, double limit) {
  if (!j.is_array() || j.size() != 2 || !InRange(j[0], -limit, limit) ||
      !InRange(j[1], -limit, limit))
    return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

bool ReadPixels(const nlohmann::json& j, Vector2& out) { return ReadVec(j, out, kMaxPixels); }

}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path,
                                             const std::vector<std::string>& extraKeys,
                                             std::vector<std::string>& errors) {
  FileReadResult read = ReadWholeFile(path, MaxFileBytes);
  const char* why = nullptr;
  switch (read.Status) {
    case ReadStatus::Ok: return Parse(read.Text, path, extraKeys, errors);
    case ReadStatus::Missing: why = "file not found"; break;
    case ReadStatus::TooLarge: why = "larger than 1 MiB"; break;
    case ReadStatus::Failed: why = "not a readable regular file"; break;
  }
  // Reached only when the read failed, since the Ok case returns from inside the switch; `why` is
  // therefore set by one of the other statuses.
  errors.push_back(ProblemText(path, "", std::string("cannot read the input script: ") + why));
  return std::nullopt;
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& file,
                                              const std::vector<std::string>& extraKeys,
                                              std::vector<std::string>& errors) {
  // The caller's list may already hold problems from elsewhere, so success is judged by whether it
  // grew past this size, not by whether it is empty.
  size_t start = errors.size();
  auto err = [&](const std::string& p, const std::string& m) {
    errors.push_back(ProblemText(file, p, m));
  };
  // A script's steps nest three deep; anything far deeper is refused before parsing.
  Json j;
  if (!ParseJsonText(text, file, errors, j, 16)) return std::nullopt;
  if (!j.is_object() || !j.contains("steps") || !j["steps"].is_array()) {
    err("", "an input script is an object with an array \"steps\"");
    return std::nullopt;
  }
  InputScript script;
  const auto& steps = j["steps"];
  // A bad step does not end the loop: its problem is noted and the next one is read, so one run
  // reports the faults of the whole script.
  for (size_t i = 0; i < steps.size(); ++i) {
    std::string p = JsonPointer("/steps", i);
    const auto& s = steps[i];
    if (!s.is_object()) {
      err(p, "expected an object");
      continue;
    }
    InputScriptStep step;
    for (auto it = s.begin(); it != s.end(); ++it) {
      const std::string& k = it.key();
      std::string kp = JsonPointer(p, k);
      const auto& v = *it;
      if (k == "frame") {
        // A whole number: 2.0 is frame 2, 2.5 is no frame.
        if (!InRange(v, 1, double(kMaxFrame)) || std::floor(v.get<double>()) != v.get<double>())
          err(kp, "expected a frame number from 1 to " + std::to_string(kMaxFrame) +
                      " (a year of frames)");
        else
          step.frame = long(v.get<double>());
      } else if (k == "time") {
        if (!InRange(v, 0, kMaxTime))
          err(kp, "expected a time in seconds from 0 to " +
                      std::to_string(static_cast<long long>(kMaxTime)) + " (a year)");
        else
          step.time = v.get<double>();
      } else if (k == "direction") {
        Vector2 d;
        if (!ReadVec(v, d, 1))
          err(kp, "expected [x, y], each from -1 to 1");
        else
          step.direction = d;
      } else if (k == "fire" || k == "pause") {
        if (!v.is_boolean())
          err(kp, "expected true or false");
        else
          (k == "fire" ? step.fire : step.pause) = v.get<bool>();
      } else if (k == "touch") {
        // Three cases are kept apart: no "touch" key leaves the outer optional empty (no change),
        // null sets it to an empty inner one (lift the finger), and a position sets both.
        Vector2 t;
        if (v.is_null())
          step.touch = std::optional<Vector2>{};
        else if (ReadPixels(v, t))
          step.touch = std::optional<Vector2>{t};
        else
          err(kp, "expected [x, y] in screen pixels, or null");
      } else if (k == "pointer") {
        // A value that is not a string becomes "", which matches no phase and so ends in the same
        // error as a misspelt one.
        std::string phase = v.is_string() ? v.get<std::string>() : "";
        PointerEvent e;
        if (phase == "down")
          e.phase = PointerPhase::Down;
        else if (phase == "drag")
          e.phase = PointerPhase::Drag;
        else if (phase == "up")
          e.phase = PointerPhase::Up;
        else {
          err(kp, "expected \"down\", \"drag\" or \"up\"");
          continue;
        }
        // The position is looked up in the step itself, so "at" may stand before or after
        // "pointer" in the file.
        if (!s.contains("at") || !ReadPixels(s["at"], e.position))
          err(JsonPointer(p, "at"), "a pointer step needs \"at\": [x, y] in screen pixels");
        step.pointer = e;
      } else if (k == "click") {
        Vector2 at;
        if (!ReadPixels(v, at))
          err(kp, "expected [x, y] in screen pixels");
        else
          step.click = at;
      } else if (k == "key") {
        std::optional<Key> key = v.is_string() ? KeyNamed(v.get<std::string>()) : std::nullopt;
        if (!key)
          err(kp,
              "expected one of \"left\", \"right\", \"up\", \"down\", \"submit\", \"back\", "
              "\"fire\", \"pause\"");
        else
          step.key = key;
      } else if (k == "at") {
        // The pointer branch reads and checks the value; here only an "at" without its "pointer"
        // is an error.
        if (!s.contains("pointer")) err(kp, "\"at\" goes with \"pointer\"");
      } else if (std::find(extraKeys.begin(), extraKeys.end(), k) != extraKeys.end()) {
        // Only names the caller listed get this far; the range check comes first so that the
        // conversion to float cannot overflow.
        if (!InRange(v, -double(std::numeric_limits<float>::max()),
                     double(std::numeric_limits<float>::max())))
          err(kp, "expected a number within the range of a float");
        else
          step.extras[k] = v.get<float>();
      } else {
        err(kp, "unknown field \"" + k + "\"");
      }
    }
    // By the keys given: a bad frame is reported once, at its own place.
    if (s.contains("frame") == s.contains("time"))
      err(p, "a step needs exactly one of \"frame\" and \"time\"");
    script._steps.push_back(std::move(step));
  }
  // Steps with errors were still added to the script, so it must not be handed out once a problem
  // was found.
  if (errors.size() != start) return std::nullopt;
  return script;
}

void ScriptedInputBackend::Poll(Input& input, const Clock& clock) {
  // The extras describe this poll alone, so the previous poll's are dropped even when no step
  // fires now.
  _applied.clear();
  std::vector<Key> tapped;
  // Sized at the first poll, one flag per step. Later polls find the sizes equal and keep the
  // flags, otherwise the steps would fire again.
  if (_done.size() != _script.Steps().size()) _done.assign(_script.Steps().size(), false);
  const auto& steps = _script.Steps();
  // Paused frames move no game time: they count by their own length, so a step after a pause
  // (the resume) still comes.
  if (clock.timeScale == 0) _pausedTime += clock.unscaledDeltaTime;
  // Steps run in script order, not sorted by frame or time. When two that set the direction fall
  // due in one poll, the one later in the file wins.
  for (size_t i = 0; i < steps.size(); ++i) {
    const InputScriptStep& s = steps[i];
    if (_done[i]) continue;
    // A step with a frame ignores the time; the frame stays -1 when the script gave none. For
    // timed steps, 10 s of game time after 2 s of pause reaches a step at 12. The 1e-9 lets a sum
    // of frame lengths that rounds just below the mark still count.
    bool due =
        s.frame >= 0 ? clock.frameCount >= s.frame : clock.time + _pausedTime + 1e-9 >= s.time;
    if (!due) continue;
    _done[i] = true;
    if (s.direction) _direction = *s.direction;
    if (s.fire) _fire = *s.fire;
    // The pause key toggles: a change of the held state is one press, so true pauses the game
    // and a later false resumes it.
    if (s.pause && *s.pause != _pause) {
      // Remembering the state makes a repeated value harmless: true, true, false taps the key
      // twice, at the first and the last.
      _pause = *s.pause;
      tapped.push_back(Key::Pause);
    }
    if (s.touch) _touch = *s.touch;
    if (s.pointer) input.AddPointerEvent(*s.pointer);
    if (s.click) {
      // Both events go into the same frame as finger 0, down before up, and `_touch` is left
      // alone, so a click does not show up as a held contact.
      input.AddPointerEvent({PointerPhase::Down, 0, *s.click});
      input.AddPointerEvent({PointerPhase::Up, 0, *s.click});
    }
    if (s.key) tapped.push_back(*s.key);
    if (!s.extras.empty()) _applied.push_back(s.extras);
  }
  input.SetAxis("Horizontal", _direction.x);
  input.SetAxis("Vertical", _direction.y);
  auto taps = [&tapped](Key k) {
    return std::find(tapped.begin(), tapped.end(), k) != tapped.end();
  };
  // Fire can be held by an earlier step or tapped for one frame. Pause comes from taps alone, so
  // it drops back to 0 at the next poll even while `_pause` stays true.
  const bool fire = _fire || taps(Key::Fire), pause = taps(Key::Pause);
  input.SetAxis("Fire1", fire ? 1.0f : 0.0f);
  input.SetAxis("Cancel", pause ? 1.0f : 0.0f);
  // A direction also holds the arrow keys: [0, 1] gives Vertical 1 and Key::Up down, until a later
  // step changes it.
  input.SetKey(Key::Left, _direction.x < 0 || taps(Key::Left));
  input.SetKey(Key::Right, _direction.x > 0 || taps(Key::Right));
  input.SetKey(Key::Up, _direction.y > 0 || taps(Key::Up));
  input.SetKey(Key::Down, _direction.y < 0 || taps(Key::Down));
  input.SetKey(Key::Fire, fire);
  input.SetKey(Key::Pause, pause);
  input.SetKey(Key::Submit, taps(Key::Submit));
  input.SetKey(Key::Cancel, taps(Key::Cancel));
  std::vector<Touch> touches;
  if (_touch) touches.push_back({0, *_touch});
  // Set even when empty, which is how a lifted finger disappears from the input.
  input.SetTouches(std::move(touches));
}

}  // namespace Engine
