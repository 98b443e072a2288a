/*
 * Converts a Replay to one compact JSON text and back. Writing trusts the Replay it is given;
 * reading trusts nothing and checks type, range, order and size of each value before it is stored.
 * ReadReplay goes from the outside in: size, JSON syntax, format and version, then the header,
 * whose frame count bounds the lists that follow. Problems gather as lines in the caller's
 * `errors`, and a single new one means that no replay is returned. Writer and reader share key
 * names, array positions and the state hash, so a change to one side needs the same change on the
 * other.
 */
#include "game/replay/replay_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/content_path.hpp"
#include "engine/content/json_text.hpp"
#include "engine/platform/storage.hpp"
#include "game/replay/daily_challenge.hpp"
#include "game/replay/replay_limits.hpp"
#include "game/shell/save_format.hpp"

namespace Korvex {
namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// One FNV-1a step per byte, with wanted wraparound of the unsigned product. The hash carries over
// from call to call, so the order of the calls is part of the result.
void Mix(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
}
// Hashes the value's bytes as they lie in memory, so its width counts: the same number as int32_t
// and as int64_t gives different hashes. Callers cast to a fixed width for that reason.
template <class T>
void MixValue(uint64_t& h, T v) {
  Mix(h, &v, sizeof v);
}

// Padded to 16 lowercase digits, plus the terminator: 255 becomes "00000000000000ff". ReadCheck
// compares this text exactly, so its form is part of the file format.
std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

OJson Point(Engine::Vector2 v) { return OJson::array({v.x, v.y}); }

// Writes only the parts that are set, and ReadChange leaves an absent part at its default. For
// touches, absent and empty differ: a list that is set but holds no finger is still written, as
// [].
OJson InputToJson(const Engine::InputChange& c) {
  OJson j;
  j["f"] = c.frame;
  if (!c.axes.empty()) {
    OJson a = OJson::object();
    for (const auto& [name, value] : c.axes) a[name] = value;
    j["a"] = a;
  }
  if (c.keys) j["k"] = *c.keys;
  if (c.touches) {
    OJson t = OJson::array();
    for (const auto& touch : *c.touches)
      t.push_back(OJson::array({touch.fingerId, touch.position.x, touch.position.y}));
    j["t"] = t;
  }
  // Two optionals, three cases: the outer one unset writes no "m", the outer set with an empty
  // inner writes null, and a position writes [x, y].
  if (c.mouse) j["m"] = *c.mouse ? Point(**c.mouse) : OJson(nullptr);
  if (!c.pointers.empty()) {
    OJson p = OJson::array();
    for (const auto& e : c.pointers)
      p.push_back(OJson::array({int(e.phase), e.pointerId, e.position.x, e.position.y}));
    j["p"] = p;
  }
  if (c.scroll.x != 0 || c.scroll.y != 0) j["s"] = Point(c.scroll);
  if (!c.typed.empty()) j["y"] = c.typed;
  if (c.focusLost) j["l"] = true;
  return j;
}

// ---- reading ----------------------------------------------------------------------------------

// Collects problems as "file: /pointer: message"; each reader returns false on its first fault
// inside one value so that one damaged value is one line.
class Reader {
 public:
  Reader(const std::string& file, std::vector<std::string>& errors)
      : _file(file), _errors(errors) {}

  bool Fail(const std::string& at, const std::string& message) {
    _errors.push_back(Engine::ProblemText(_file, at, message));
    return false;
  }

  // Reads a whole number within [low, high]. The final cast to T is unchecked, so callers must
  // pass bounds that fit T.
  template <class T>
  bool Whole(const Json& j, const std::string& at, long long low, long long high, T& out) {
    long long v = 0;
    if (j.is_number_unsigned()) {
      // Tested before the cast to signed: 18446744073709551615 would otherwise turn into -1, which
      // some callers accept.
      if (j.get<uint64_t>() > uint64_t(std::numeric_limits<long long>::max()))
        return Fail(at, "must be a whole number from " + std::to_string(low) + " to " +
                            std::to_string(high));
      v = (long long)j.get<uint64_t>();
    } else if (j.is_number_integer()) {
      v = j.get<long long>();
    } else {
      return Fail(
          at, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    if (v < low || v > high)
      return Fail(
          at, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    out = T(v);
    return true;
  }

  bool Number(const Json& j, const std::string& at, double limit, float& out) {
    if (!j.is_number()) return Fail(at, "must be a number");
    const double v = j.get<double>();
    // A NaN would slip through the comparison alone, as every comparison with it is false. The
    // check is made on the double, before it is narrowed to float.
    if (!std::isfinite(v) || std::fabs(v) > limit)
      return Fail(at, "must be a number from " + Short(-limit) + " to " + Short(limit));
    out = float(v);
    return true;
  }

  bool Text(const Json& j, const std::string& at, size_t maxLength, std::string& out) {
    if (!j.is_string()) return Fail(at, "must be a text");
    // Taken by reference, so an overlong text is refused before it is copied. The length is
    // counted in bytes.
    const auto& s = j.get_ref<const std::string&>();
    if (s.size() > maxLength)
      return Fail(at, "must be at most " + std::to_string(maxLength) + " characters");
    out = s;
    return true;
  }

  bool Point(const Json& j, const std::string& at, Engine::Vector2& out) {
    if (!j.is_array() || j.size() != 2) return Fail(at, "must be a point [x, y]");
    return Number(j[0], at + "/0", ReplayLimits::kCoordinate, out.x) &&
           Number(j[1], at + "/1", ReplayLimits::kCoordinate, out.y);
  }

 private:
  static std::string Short(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
  }
  // Both are only references: the file name and the error list must outlive the Reader.
  const std::string& _file;
  std::vector<std::string>& _errors;
};

// An empty list is valid here and means that no finger is down, unlike axes and pointer events,
// which the writer leaves out when there are none.
bool ReadTouches(Reader& r, const Json& j, const std::string& at, std::vector<Engine::Touch>& out) {
  if (!j.is_array() || j.size() > ReplayLimits::kTouches)
    return r.Fail(at, "must be a list of at most " + std::to_string(ReplayLimits::kTouches) +
                          " fingers [id, x, y]");
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string here = at + "/" + std::to_string(i);
    const Json& t = j[i];
    if (!t.is_array() || t.size() != 3) return r.Fail(here, "must be a finger [id, x, y]");
    Engine::Touch touch;
    if (!r.Whole(t[0], here + "/0", 0, ReplayLimits::kPointerId, touch.fingerId) ||
        !r.Number(t[1], here + "/1", ReplayLimits::kCoordinate, touch.position.x) ||
        !r.Number(t[2], here + "/2", ReplayLimits::kCoordinate, touch.position.y))
      return false;
    out.push_back(touch);
  }
  return true;
}

bool ReadPointers(Reader& r, const Json& j, const std::string& at,
                  std::vector<Engine::PointerEvent>& out) {
  if (!j.is_array() || j.empty() || j.size() > ReplayLimits::kPointerEvents)
    return r.Fail(at, "must be a list of 1 to " + std::to_string(ReplayLimits::kPointerEvents) +
                          " pointer events [phase, id, x, y]");
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string here = at + "/" + std::to_string(i);
    const Json& p = j[i];
    if (!p.is_array() || p.size() != 4)
      return r.Fail(here, "must be a pointer event [phase, id, x, y]");
    Engine::PointerEvent e;
    int phase = 0;
    // The phase is limited to 0 to 2 before it is cast to the enum, which would itself take any
    // number.
    if (!r.Whole(p[0], here + "/0", 0, 2, phase) ||
        !r.Whole(p[1], here + "/1", -ReplayLimits::kPointerId, ReplayLimits::kPointerId,
                 e.pointerId) ||
        !r.Number(p[2], here + "/2", ReplayLimits::kCoordinate, e.position.x) ||
        !r.Number(p[3], here + "/3", ReplayLimits::kCoordinate, e.position.y))
      return false;
    e.phase = Engine::PointerPhase(phase);
    out.push_back(e);
  }
  return true;
}

// Reads one entry of "input" into `c`, stopping at the first fault. The caller passes the frame of
// the entry before, which makes the frames strictly increasing. After a false return `c` may be
// half filled and must not be used.
bool ReadChange(Reader& r, const Json& j, const std::string& at, long lastFrame, long frames,
                Engine::InputChange& c) {
  if (!j.is_object()) return r.Fail(at, "must be an object");
  // A key that is not listed is an error, not ignored, so a new part of the input must be added
  // here as well as in InputToJson.
  static const char* const kKeys[] = {"f", "a", "k", "t", "m", "p", "s", "y", "l"};
  for (const auto& item : j.items()) {
    const std::string& key = item.key();  // a named reference: clang 14 cannot capture a binding
    if (std::find_if(std::begin(kKeys), std::end(kKeys),
                     [&key](const char* k) { return key == k; }) == std::end(kKeys))
      return r.Fail(at + "/" + key, "is not a part of a frame's input");
  }
  if (!j.contains("f")) return r.Fail(at, "needs its frame \"f\"");
  // With the last entry at frame 120 of 600, this one must lie from 121 to 600. After an entry at
  // frame 600 the range is empty and any further entry fails.
  if (!r.Whole(j["f"], at + "/f", lastFrame + 1, frames, c.frame)) return false;
  if (j.contains("a")) {
    const Json& a = j["a"];
    if (!a.is_object() || a.empty() || a.size() > ReplayLimits::kAxes)
      return r.Fail(at + "/a", "must name 1 to " + std::to_string(ReplayLimits::kAxes) + " axes");
    for (const auto& [name, value] : a.items()) {
      if (name.empty() || name.size() > ReplayLimits::kAxisName)
        return r.Fail(at + "/a", "an axis name must have 1 to " +
                                     std::to_string(ReplayLimits::kAxisName) + " characters");
      float v = 0;
      if (!r.Number(value, at + "/a/" + name, 1.0, v)) return false;
      c.axes[name] = v;
    }
  }
  if (j.contains("k")) {
    uint32_t keys = 0;
    // One bit for each key: if Count were 8, the highest mask would be (1 << 8) - 1 = 255, and a
    // bit beyond the known keys is refused.
    if (!r.Whole(j["k"], at + "/k", 0, (1ll << int(Engine::Key::Count)) - 1, keys)) return false;
    c.keys = keys;
  }
  if (j.contains("t")) {
    std::vector<Engine::Touch> touches;
    if (!ReadTouches(r, j["t"], at + "/t", touches)) return false;
    c.touches = std::move(touches);
  }
  if (j.contains("m")) {
    if (j["m"].is_null()) {
      // Sets the outer optional to an empty inner one, "the mouse has no position now". Assigning
      // nullopt would clear the outer one, which means "no change".
      c.mouse = std::optional<Engine::Vector2>();
    } else {
      Engine::Vector2 m;
      if (!r.Point(j["m"], at + "/m", m)) return false;
      c.mouse = std::optional<Engine::Vector2>(m);
    }
  }
  if (j.contains("p") && !ReadPointers(r, j["p"], at + "/p", c.pointers)) return false;
  if (j.contains("s") && !r.Point(j["s"], at + "/s", c.scroll)) return false;
  if (j.contains("y")) {
    if (!r.Text(j["y"], at + "/y", ReplayLimits::kTyped, c.typed)) return false;
    for (char ch : c.typed)
      if (ch < '0' || ch > '9') return r.Fail(at + "/y", "typed text holds only digits");
  }
  if (j.contains("l")) {
    // The writer puts the key in only when focus was lost, so false is not a form this format has.
    if (!j["l"].is_boolean() || !j["l"].get<bool>()) return r.Fail(at + "/l", "must be true");
    c.focusLost = true;
  }
  return true;
}

// The ten values are known by position alone, in the order ReplayToText writes them. The frame
// must be later than that of the check before.
bool ReadCheck(Reader& r, const Json& j, const std::string& at, long lastFrame, long frames,
               StateCheck& c) {
  if (!j.is_array() || j.size() != 10)
    return r.Fail(at, "must be [frame, ship, x, y, score, lives, enemies, bullets, waves, hash]");
  // As long long, so that -kInt - 1 reaches the lowest int without overflow.
  constexpr long long kInt = std::numeric_limits<int>::max();
  int ship = 0;
  if (!r.Whole(j[0], at + "/0", lastFrame + 1, frames, c.frame) ||
      !r.Whole(j[1], at + "/1", 0, 1, ship) ||
      !r.Number(j[2], at + "/2", ReplayLimits::kCoordinate, c.shipX) ||
      !r.Number(j[3], at + "/3", ReplayLimits::kCoordinate, c.shipY) ||
      !r.Whole(j[4], at + "/4", -kInt - 1, kInt, c.score) ||
      !r.Whole(j[5], at + "/5", -kInt - 1, kInt, c.lives) ||
      !r.Whole(j[6], at + "/6", 0, kInt, c.enemies) ||
      !r.Whole(j[7], at + "/7", 0, kInt, c.bullets) || !r.Whole(j[8], at + "/8", 0, kInt, c.waves))
    return false;
  c.ship = ship == 1;
  std::string hash;
  if (!r.Text(j[9], at + "/9", 16, hash)) return false;
  // The hash is computed again from the values just read. That works because a float written
  // through double comes back with the same bits, so any difference means the entry was altered or
  // damaged.
  if (hash != Hex(c.Hash())) return r.Fail(at + "/9", "does not match the state beside it");
  return true;
}

// Goes on after a fault so that one reading reports every problem of the header. That is why the
// reader call stands before `&& ok`: the other way round, the first fault would skip the calls
// after it and their messages.
bool ReadHeader(Reader& r, const Json& j, Replay& out) {
  bool ok = true;
  // Gives the value, or notes the missing key and gives null. `j` is const here, and operator[] on
  // a const object requires that the key exists, so contains() must come first.
  auto need = [&](const char* key) -> const Json* {
    if (j.contains(key)) return &j[key];
    ok = r.Fail("", std::string("needs \"") + key + "\"");
    return nullptr;
  };
  if (const Json* v = need("game")) ok = r.Text(*v, "/game", 64, out.gameVersion) && ok;
  if (const Json* v = need("content")) {
    ok = r.Text(*v, "/content", 16, out.contentHash) && ok;
    if (out.contentHash.size() != 16 ||
        out.contentHash.find_first_not_of("0123456789abcdef") != std::string::npos)
      ok = r.Fail("/content", "must be 16 hexadecimal digits");
  }
  if (const Json* v = need("seed")) {
    // A negative seed has to be caught here, as get<uint64_t>() would wrap it into a huge one.
    if (!v->is_number_unsigned() && !(v->is_number_integer() && v->get<long long>() >= 0))
      ok = r.Fail("/seed", "must be a whole number, 0 or more");
    else
      out.seed = v->get<uint64_t>();
  }
  if (const Json* v = need("start")) {
    if (!v->is_object()) {
      ok = r.Fail("/start", "must be an object");
    } else {
      // The parts of "start" are optional: a missing one keeps the default of Replay.
      if (v->contains("level"))
        ok = r.Whole((*v)["level"], "/start/level", -1, ReplayLimits::kLevel, out.level) && ok;
      if (v->contains("scene")) ok = r.Text((*v)["scene"], "/start/scene", 512, out.scene) && ok;
      // 1025 leaves room for two paths of 512 and the comma between them.
      if (v->contains("ship")) ok = r.Text((*v)["ship"], "/start/ship", 1025, out.ship) && ok;
      if (v->contains("wave"))
        ok = r.Whole((*v)["wave"], "/start/wave", 1, ReplayLimits::kLevel, out.startWave) && ok;
      if (v->contains("autopilot")) {
        if ((*v)["autopilot"].is_boolean())
          out.autopilot = (*v)["autopilot"].get<bool>();
        else
          ok = r.Fail("/start/autopilot", "must be true or false");
      }
      // Content paths only: a replay may not lead the game to a file outside its content.
      if (!out.scene.empty() && !Engine::IsContentPath(out.scene))
        ok = r.Fail("/start/scene", "must be a content path");
      if (!out.ship.empty()) {
        // Without a comma this is npos, and substr(0, npos) checks the whole text as a single
        // path.
        const size_t comma = out.ship.find(',');
        if (!Engine::IsContentPath(out.ship.substr(0, comma)) ||
            (comma != std::string::npos && !Engine::IsContentPath(out.ship.substr(comma + 1))))
          ok = r.Fail("/start/ship", "must be a content path, or two joined by a comma");
      }
      // The range above already starts at -1, so the only value caught here is 0.
      if (out.level >= 0 && out.level < 1) ok = r.Fail("/start/level", "must be -1 or from 1");
      if (out.level > 0 && !out.scene.empty())
        ok = r.Fail("/start", "holds a level and a scene; a run starts from one");
    }
  }
  if (const Json* v = need("ads")) {
    ok = r.Text(*v, "/ads", 4, out.ads) && ok;
    if (out.ads != "ok" && out.ads != "fail" && out.ads != "off")
      ok = r.Fail("/ads", "must be ok, fail or off");
  }
  if (const Json* v = need("date")) {
    ok = r.Text(*v, "/date", 10, out.date) && ok;
    if (!IsChallengeDate(out.date)) ok = r.Fail("/date", "must be a date YYYY-MM-DD");
  }
  if (j.contains("saves")) {
    const Json& s = j["saves"];
    if (!s.is_object()) {
      ok = r.Fail("/saves", "must be an object");
    } else {
      for (const auto& [name, text] : s.items()) {
        const auto& names = Replay::SaveNames();
        if (std::find(names.begin(), names.end(), name) == names.end()) {
          ok = r.Fail("/saves/" + name, "is not a save file a replay carries");
          // Goes on to the next name, so each wrong one gets its own line.
          continue;
        }
        std::string t;
        if (r.Text(text, "/saves/" + name, ReplayLimits::kSaveBytes, t))
          out.saves[name] = std::move(t);
        else
          ok = false;
      }
    }
  }
  if (const Json* v = need("frames"))
    ok = r.Whole(*v, "/frames", 0, ReplayLimits::kFrames, out.frames) && ok;
  return ok;
}

}  // namespace

const std::vector<std::string>& Replay::SaveNames() {
  // The accessibility settings change play (assists); key bindings do not: the recorded input
  // is what they gave.
  static const std::vector<std::string> names{"Save Data", "Game Settings", "Challenge Scores",
                                              "Accessibility Settings"};
  return names;
}

// Fields are hashed one by one, not as a whole struct, whose padding bytes are undefined. The
// order and widths here are part of the file format: changing them makes the checks of existing
// replays fail.
uint64_t StateCheck::Hash() const {
  uint64_t h = 0xcbf29ce484222325ull;
  // Widened because long has 32 bits on some platforms and 64 on others.
  MixValue(h, int64_t(frame));
  MixValue(h, uint8_t(ship));
  uint32_t bits = 0;
  // The exact bits are hashed, so the smallest difference in position shows, and 0.0 and -0.0
  // count as different.
  std::memcpy(&bits, &shipX, sizeof bits);
  MixValue(h, bits);
  std::memcpy(&bits, &shipY, sizeof bits);
  MixValue(h, bits);
  for (int v : {score, lives, enemies, bullets, waves}) MixValue(h, int32_t(v));
  return h;
}

size_t InputChangeTextBytes(const Engine::InputChange& change) {
  // Must dump with the same settings as ReplayToText for the size to be right. The extra byte is
  // for the comma between entries.
  return InputToJson(change).dump(-1, ' ', false, OJson::error_handler_t::replace).size() + 1;
}

std::string ReplayToText(const Replay& replay) {
  OJson j;
  j["format"] = "korvex replay";
  // A replay of the old seeding stays one: read and written again, it plays as it did.
  j["version"] = replay.emittersFollowSeed ? Replay::kFormatVersion : 1;
  j["game"] = replay.gameVersion;
  j["content"] = replay.contentHash;
  j["seed"] = replay.seed;
  j["start"] = {{"level", replay.level},
                {"scene", replay.scene},
                {"ship", replay.ship},
                {"wave", replay.startWave},
                {"autopilot", replay.autopilot}};
  j["ads"] = replay.ads;
  j["date"] = replay.date;
  OJson saves = OJson::object();
  for (const auto& [name, text] : replay.saves) saves[name] = text;
  j["saves"] = saves;
  j["frames"] = replay.frames;
  OJson input = OJson::array();
  for (const auto& c : replay.input) input.push_back(InputToJson(c));
  j["input"] = input;
  OJson extras = OJson::array();
  for (const auto& e : replay.extras) {
    OJson v = OJson::object();
    for (const auto& [name, value] : e.values) v[name] = value;
    extras.push_back({{"f", e.frame}, {"v", v}});
  }
  j["extras"] = extras;
  OJson checks = OJson::array();
  // An array without names, to keep the file small; ReadCheck expects these ten positions.
  for (const auto& c : replay.checks)
    checks.push_back({c.frame, int(c.ship), c.shipX, c.shipY, c.score, c.lives, c.enemies,
                      c.bullets, c.waves, Hex(c.Hash())});
  j["checks"] = checks;
  // One text without separators, 8 digits a frame: 0x1a2b is written "00001a2b", and the hash of
  // frame n starts at (n - 1) * 8.
  std::string hashes;
  hashes.reserve(replay.frameHashes.size() * 8);
  char buf[9];
  for (uint32_t h : replay.frameHashes) {
    std::snprintf(buf, sizeof buf, "%08x", h);
    hashes += buf;
  }
  j["frame_hashes"] = hashes;
  // A save file read from disk may hold bytes that are no UTF-8: replaced, never thrown.
  return j.dump(-1, ' ', false, OJson::error_handler_t::replace) + "\n";
}

std::optional<Replay> ReadReplay(std::string_view text, const std::string& file,
                                 std::vector<std::string>& errors) {
  Reader r(file, errors);
  // The caller's list may already hold problems from elsewhere, so only growth from here on counts
  // as failure.
  const size_t before = errors.size();
  if (text.size() > Replay::kMaxFileBytes) {
    r.Fail("", "is larger than " + std::to_string(Replay::kMaxFileBytes) + " bytes");
    return std::nullopt;
  }
  Json j;
  if (!Engine::ParseJsonText(text, file, errors, j, ReplayLimits::kNesting)) return std::nullopt;
  if (!j.is_object()) {
    r.Fail("", "is not a replay (not a JSON object)");
    return std::nullopt;
  }
  // contains() comes first because operator[] on this non-const object would insert a missing key
  // as null.
  if (!j.contains("format") || j["format"] != "korvex replay") {
    r.Fail("/format", "must be \"korvex replay\"");
    return std::nullopt;
  }
  int version = 0;
  if (!j.contains("version")) {
    r.Fail("", "needs \"version\"");
    return std::nullopt;
  }
  // The range is far wider than the known formats, so that a replay of a later format gets the
  // message below naming what can be read.
  if (!r.Whole(j["version"], "/version", 1, 1'000'000, version)) return std::nullopt;
  if (version < Replay::kOldestFormatVersion || version > Replay::kFormatVersion) {
    r.Fail("/version", "is format " + std::to_string(version) + "; this game reads formats " +
                           std::to_string(Replay::kOldestFormatVersion) + " to " +
                           std::to_string(Replay::kFormatVersion));
    return std::nullopt;
  }
  Replay out;
  out.emittersFollowSeed = version >= 2;
  // Must come before the lists, whose sizes and frame numbers are checked against `out.frames`. A
  // damaged header therefore ends the reading, while a damaged list still lets the next ones be
  // looked at.
  if (!ReadHeader(r, j, out)) return std::nullopt;

  // Gives the list under `key`, or null once the problem is noted; the comma operator discards the
  // result of Fail. A null only skips that list, and the error count at the end rejects the
  // replay.
  auto list = [&](const char* key, size_t max) -> const Json* {
    if (!j.contains(key)) return r.Fail("", std::string("needs \"") + key + "\""), nullptr;
    const Json& v = j[key];
    if (!v.is_array() || v.size() > max)
      return r.Fail(std::string("/") + key, "must be a list of at most " + std::to_string(max)),
             nullptr;
    return &v;
  };
  // Input and checks have at most one entry per frame, so a longer list cannot be valid and is
  // refused before any entry is read.
  const size_t maxEntries = size_t(out.frames);
  if (const Json* input = list("input", maxEntries)) {
    long last = 0;
    for (size_t i = 0; i < input->size(); ++i) {
      Engine::InputChange c;
      // Stops at the first bad entry: `last` would no longer be right for the ones after it, and
      // they could report false problems.
      if (!ReadChange(r, (*input)[i], "/input/" + std::to_string(i), last, out.frames, c)) break;
      last = c.frame;
      out.input.push_back(std::move(c));
    }
  }
  if (const Json* extras = list("extras", maxEntries)) {
    long last = 0;
    for (size_t i = 0; i < extras->size(); ++i) {
      const std::string at = "/extras/" + std::to_string(i);
      const Json& e = (*extras)[i];
      ScriptedExtras x;
      if (!e.is_object() || !e.contains("f") || !e.contains("v") || !e["v"].is_object() ||
          e["v"].empty() || e["v"].size() > ReplayLimits::kAxes) {
        r.Fail(at, "must be {\"f\": frame, \"v\": {name: number}}");
        break;
      }
      // Unlike input and checks, the frame may repeat: after an entry at 40 another at 40 is
      // accepted and 39 is not. The first entry starts from 1.
      if (!r.Whole(e["f"], at + "/f", std::max(1L, last), out.frames, x.frame)) break;
      bool good = true;
      for (const auto& [name, value] : e["v"].items()) {
        float v = 0;
        good = name.size() <= ReplayLimits::kAxisName
                   ? r.Number(value, at + "/v/" + name, ReplayLimits::kCoordinate, v)
                   : r.Fail(at + "/v", "a name must have at most " +
                                           std::to_string(ReplayLimits::kAxisName) + " characters");
        if (!good) break;
        x.values[name] = v;
      }
      // The break above leaves only the loop over the names; this one ends the list.
      if (!good) break;
      last = x.frame;
      out.extras.push_back(std::move(x));
    }
  }
  if (const Json* checks = list("checks", maxEntries)) {
    long last = 0;
    for (size_t i = 0; i < checks->size(); ++i) {
      StateCheck c;
      if (!ReadCheck(r, (*checks)[i], "/checks/" + std::to_string(i), last, out.frames, c)) break;
      last = c.frame;
      out.checks.push_back(c);
    }
  }
  if (!j.contains("frame_hashes") || !j["frame_hashes"].is_string()) {
    r.Fail("", "needs \"frame_hashes\", a text");
  } else {
    const auto& hashes = j["frame_hashes"].get_ref<const std::string&>();
    // 3 frames need exactly 24 characters. The loops below rely on this, as they step by 8 without
    // checking for the end of the text.
    if (hashes.size() != size_t(out.frames) * 8) {
      r.Fail("/frame_hashes", "must hold 8 hexadecimal digits for each of the " +
                                  std::to_string(out.frames) + " frames");
    } else {
      out.frameHashes.reserve(size_t(out.frames));
      for (size_t i = 0; i < hashes.size(); i += 8) {
        uint32_t h = 0;
        for (size_t k = i; k < i + 8; ++k) {
          const char c = hashes[k];
          // Lowercase only, the way "%08x" writes them.
          const int digit = c >= '0' && c <= '9'   ? c - '0'
                            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                   : -1;
          if (digit < 0) {
            r.Fail("/frame_hashes",
                   "frame " + std::to_string(i / 8 + 1) + " is not 8 hexadecimal digits");
            return std::nullopt;
          }
          // Each digit moves the earlier ones up four bits: "1f" gives 1, then 1 * 16 + 15 = 31.
          h = h << 4 | uint32_t(digit);
        }
        out.frameHashes.push_back(h);
      }
    }
  }
  // The lists above note their faults without returning, so this is where they count: a partly
  // filled replay does not leave this function.
  if (errors.size() != before) return std::nullopt;
  return out;
}

// Adds a line to `errors` on each way to a missing result. The size limit is given to the read
// itself, so an oversized file is refused there, before ReadReplay applies the same limit to the
// text.
std::optional<Replay> LoadReplay(const std::string& path, std::vector<std::string>& errors) {
  auto read = Engine::ReadWholeFile(path, Replay::kMaxFileBytes);
  switch (read.Status) {
    case Engine::ReadStatus::Ok: break;
    case Engine::ReadStatus::Missing:
      errors.push_back(path + ": no such file");
      return std::nullopt;
    case Engine::ReadStatus::TooLarge:
      errors.push_back(path + ": is larger than " + std::to_string(Replay::kMaxFileBytes) +
                       " bytes");
      return std::nullopt;
    case Engine::ReadStatus::Failed:
      errors.push_back(path + ": cannot be read (not a regular file, or refused)");
      return std::nullopt;
  }
  return ReadReplay(read.Text, path, errors);
}

// Nothing here checks the limits ReadReplay applies on the way back, so keeping within them is up
// to whoever fills the replay.
bool SaveReplay(const std::string& path, const Replay& replay) {
  return Engine::WriteWholeFileAtomic(path, ReplayToText(replay));
}

}  // namespace Korvex
