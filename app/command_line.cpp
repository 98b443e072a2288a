/*
 * Turns the program's arguments into one Options value, or into an error text, and builds the help
 * from the same flag table. Parsing has two stages: a loop that checks each word by itself and
 * stores its value, then tests of how the flags combine, which also settle the mode. Between the
 * stages a field's starting value, such as -1, 0 or an empty string, stands for "not given", so
 * the ranges accepted in the loop must keep clear of those marks. No path is opened here; the text
 * is stored as typed.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/std_compat.hpp"
#include "game/replay/daily_challenge.hpp"
#include "game/weapons/bullet_stress.hpp"

namespace Korvex::App {
namespace {

// The whole text is one number of T inside [low, high]; out of T's range fails too.
template <class T>
bool ParseNumber(const std::string& s, T& out, T low, T high) {
  // Half a pair can be empty: "..5" and "x960" both arrive here with no first number.
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  T value{};
  auto [p, ec] = Engine::Compat::FromChars(s.data(), end, value);
  // Parsing stops at the first character that does not fit, so "12abc" yields 12 with p at the
  // 'a'; comparing p with end is what refuses it.
  if (ec != std::errc() || p != end) return false;
  if constexpr (std::is_floating_point_v<T>) {
    // The text forms of infinity and NaN can parse as floating-point numbers. NaN compares false
    // with both bounds, so the range test below would let it through.
    if (!std::isfinite(value)) return false;
  }
  if (value < low || value > high) return false;
  // Written only once every test has passed: on failure the caller's variable keeps what it had.
  out = value;
  return true;
}

// Far beyond any build list; keeps the level's build index inside an int.
constexpr int kMaxLevel = 1'000'000;
// A year of game time: a run that long is a typo, and the frame count stays exact.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;
constexpr int kMinWindow = 160, kMaxWindow = 16384;
// As many as a level may hold (the content's own bound on counts).
constexpr int kMaxWave = 1000;

// "A..B" with A <= B; `count` more than this many seeds is refused (a typo, not a report).
constexpr uint64_t kMaxSeeds = 100000;
bool ParseSeeds(const std::string& s, uint64_t& first, uint64_t& last) {
  size_t dots = s.find("..");
  if (dots == std::string::npos) return false;
  const uint64_t top = std::numeric_limits<uint64_t>::max();
  // The order matters: A is parsed first and then serves as the lower bound for B, so A <= B holds
  // and the subtraction cannot wrap. "1..100000" differs by 99999 and passes as 100000 seeds;
  // "0..100000" is one seed too many.
  return ParseNumber(s.substr(0, dots), first, uint64_t{0}, top) &&
         ParseNumber(s.substr(dots + 2), last, first, top) && last - first < kMaxSeeds;
}

// "WxH" with both sides inside the window's limits.
bool ParseSize(const std::string& s, int& w, int& h) {
  // Only a small x separates the sides, so "540X960" is refused.
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  // A good width is already stored when the height fails; the parser then returns no Options at
  // all, so the half-set size is not used.
  return ParseNumber(s.substr(0, x), w, kMinWindow, kMaxWindow) &&
         ParseNumber(s.substr(x + 1), h, kMinWindow, kMaxWindow);
}

}  // namespace

// Built once, on the first call, so the reference stays good for later callers. A new flag needs
// both a row here and a branch in ParseCommandLine: without the row it is refused before the
// branches, and with a row alone it falls through to the last else and is refused there.
const std::vector<FlagInfo>& Flags() {
  static const std::vector<FlagInfo> flags = {
      {"--headless", "", "no window: play at fixed 1/60 s frames and print a JSON summary"},
      {"--validate", "[PATH...]", "check every content file (or these) and print each problem"},
      {"--report", "", "play each level (or --level N) with each of --seeds headless: a table"},
      {"--seeds", "A..B", "the seeds --report plays, A to B"},
      {"--jobs", "N", "how many --report runs play at once"},
      {"--level", "N", "play level N through the game's scene flow"},
      {"--scene", "PATH", "play one scene: a content path or a file"},
      {"--frames", "N", "run N frames (the window: the frame --screenshot takes)"},
      {"--seconds", "S", "run S seconds of game time (--headless)"},
      {"--seed", "S", "seed every chance roll (default 1)"},
      {"--input", "FILE", "scripted input: steps at frames or game times"},
      {"--data-dir", "DIR", "the folder for saves and logs instead of the player's own"},
      {"--content", "DIR", "the content folder to play"},
      {"--ship", "PATH[,PATH]", "the ship template, or one for vertical and one for horizontal"},
      {"--ads", "ok|fail|off", "house adverts that load, that fail to load, or none (default ok)"},
      {"--autopilot", "", "the autopilot flies the ship, headless or in the window"},
      {"--windowed", "WxH", "a window of this size (for example 540x960)"},
      {"--fullscreen", "", "start in full screen"},
      {"--screenshot", "FILE", "write frame --frames N as a PNG and exit"},
      {"--stats", "",
       "print the median and p99 of logic, draw and present time per frame, and fps"},
      {"--stress-bullets", "N",
       "keep N bullets alive in the stress scene (alone: plays scenes/stress/bullets)"},
      {"--draw-whole", "", "draw every sprite whole, the overdraw cuts off (to compare pictures)"},
      {"--start-wave", "K", "a finite level from its wave K (records no progress)"},
      {"--watch", "", "the window reloads the content when a file changes (F5 by hand)"},
      {"--overlay", "", "the window's debug overlay from the start (F3 toggles it)"},
      {"--record", "FILE", "write the run's replay (window or --headless)"},
      {"--replay", "FILE", "play a recorded run back (window or --headless)"},
      {"--verify", "", "with --replay: stop at the first frame that differs, exit 3"},
      {"--date", "YYYY-MM-DD", "the day whose challenge the main menu offers (default today)"},
      {"--version", "", "print the version and exit"},
      {"--help", "", "print this help and exit (also -h)"},
  };
  return flags;
}

std::string UsageText() {
  std::string text =
      "usage: korvex [FLAGS]                 the game in a window, on the main menu\n"
      "       korvex --headless (--level N | --scene PATH) [FLAGS]\n"
      "       korvex --validate [PATH...]\n"
      "       korvex --report [--level N] --seeds A..B [--autopilot | --input FILE] [--seconds S]\n"
      "              [--jobs N]\n"
      "       korvex [--headless] --replay FILE [--verify]\n"
      "Logs of the last runs: logs/korvex.log (then .1, .2) in the data folder.\n"
      "flags:\n";
  for (const FlagInfo& f : Flags()) {
    std::string left = "  " + std::string(f.name) + (*f.value ? " " : "") + f.value;
    // Pads the left part so the help texts line up in column 28: "  --level N" has 11 characters
    // and gets 17 spaces. A left part longer than 26 still gets two spaces before its help.
    left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
    text += left + f.help + "\n";
  }
  return text;
}

// The list must not hold the program's name, since reading starts at index 0 and a plain word
// there is refused. The first problem found ends the parse, so `error` holds one message; on
// success it is left untouched.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // Kept apart from o.mode until all words are read, so that two of them given together can be
  // noticed instead of the later one winning.
  bool headless = false, validate = false, report = false, seedsGiven = false;
  // Takes the word after a flag and moves the loop's own index onto it, so the loop's ++i then
  // steps past it. The pointer refers into args and is good as long as that list is.
  auto value = [&](size_t& i, const std::string& flag) -> const std::string* {
    // A following word that starts with two dashes is taken as the next flag: "--scene --level 3"
    // fails at --scene. One dash passes, so "--seconds -5" gets the range message of its own
    // branch.
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
      error = flag + " needs a value";
      return nullptr;
    }
    // An empty path would quietly mean "the default" (for --data-dir the player's real saves).
    if (args[i + 1].empty()) {
      error = flag + " needs a value, not an empty one";
      return nullptr;
    }
    return &args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* v = nullptr;
    // Only what the help lists is a flag: the help and the parser cannot drift apart.
    if (a.rfind('-', 0) == 0 && a != "-h" &&
        std::none_of(Flags().begin(), Flags().end(),
                     [&a](const FlagInfo& f) { return a == f.name; }))
      return error = "unknown argument \"" + a + "\"", std::nullopt;
    if (a == "--headless") {
      headless = true;
    } else if (a == "--validate") {
      validate = true;
    } else if (a == "--report") {
      report = true;
    } else if (a == "--seeds") {
      // A null here means the lambda has already set the error text; the same holds in each branch
      // that takes a value.
      if (!(v = value(i, a))) return std::nullopt;
      if (!ParseSeeds(*v, o.firstSeed, o.lastSeed))
        return error = "--seeds takes A..B, whole numbers with A <= B, at most " +
                       std::to_string(kMaxSeeds) + " seeds",
               std::nullopt;
      // The seeds themselves cannot show whether the flag was given: "0..0" is a valid range and
      // equals the defaults.
      seedsGiven = true;
    } else if (a == "--jobs") {
      if (!(v = value(i, a))) return std::nullopt;
      // The range starts at 1, which leaves 0 free to mean that no number was given.
      if (!ParseNumber(*v, o.jobs, 1, 1024))
        return error = "--jobs takes a number of runs at once, 1 to 1024", std::nullopt;
    } else if (a == "--help" || a == "-h") {
      // Help and version return at once: the words after them are not read and no combination is
      // tested. A bad word before them still fails first.
      o.mode = Mode::Help;
      return o;
    } else if (a == "--version") {
      o.mode = Mode::Version;
      return o;
    } else if (a == "--autopilot") {
      o.run.autopilot = true;
    } else if (a == "--fullscreen") {
      o.fullScreen = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--draw-whole") {
      o.drawWhole = true;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--overlay") {
      o.overlay = true;
    } else if (a == "--start-wave") {
      if (!(v = value(i, a))) return std::nullopt;
      // Later tests look for a wave above 1, so "--start-wave 1" counts there as not given.
      if (!ParseNumber(*v, o.run.startWave, 1, kMaxWave))
        return error = "--start-wave takes a wave number from 1 to " + std::to_string(kMaxWave),
               std::nullopt;
    } else if (a == "--windowed") {
      if (!(v = value(i, a))) return std::nullopt;
      if (!ParseSize(*v, o.windowWidth, o.windowHeight))
        return error = "--windowed takes a size WxH, each side from " + std::to_string(kMinWindow) +
                       " to " + std::to_string(kMaxWindow) + " (for example 540x960)",
               std::nullopt;
    } else if (a == "--screenshot") {
      if (!(v = value(i, a))) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--verify") {
      o.verify = true;
    } else if (a == "--record" || a == "--replay") {
      if (!(v = value(i, a))) return std::nullopt;
      (a == "--record" ? o.recordFile : o.replayFile) = *v;
    } else if (a == "--date") {
      if (!(v = value(i, a))) return std::nullopt;
      if (!IsChallengeDate(*v)) return error = "--date takes a date YYYY-MM-DD", std::nullopt;
      o.run.date = *v;
    } else if (a == "--scene" || a == "--input" || a == "--data-dir" || a == "--ship" ||
               a == "--content") {
      // Five flags that take a text share this branch, and the chain below picks the field. Given
      // twice, the later value replaces the earlier one.
      if (!(v = value(i, a))) return std::nullopt;
      (a == "--scene"      ? o.run.scene
       : a == "--input"    ? o.inputFile
       : a == "--data-dir" ? o.dataDir
       : a == "--ship"     ? o.run.ship
                           : o.contentDir) = *v;
    } else if (a == "--level") {
      if (!(v = value(i, a))) return std::nullopt;
      // Later tests take a level of 0 or more as given and a negative one as not given.
      if (!ParseNumber(*v, o.run.level, 1, kMaxLevel))
        return error = "--level takes a level number from 1 to " + std::to_string(kMaxLevel),
               std::nullopt;
    } else if (a == "--stress-bullets") {
      if (!(v = value(i, a))) return std::nullopt;
      // The cast is needed because ParseNumber deduces one T from the output and both bounds. Zero
      // is a real choice, apart from the -1 that means not given: "--stress-bullets 0" still
      // selects the stress scene below.
      if (!ParseNumber(*v, o.stressBullets, 0, int(BulletStress::kMaxLiveBullets)))
        return error = "--stress-bullets takes a number of bullets from 0 to " +
                       std::to_string(BulletStress::kMaxLiveBullets),
               std::nullopt;
    } else if (a == "--frames") {
      if (!(v = value(i, a))) return std::nullopt;
      // The bounds are long, as o.frames is, for the same single T.
      if (!ParseNumber(*v, o.frames, 1L, std::numeric_limits<long>::max()))
        return error = "--frames takes a whole number, 1 or more", std::nullopt;
    } else if (a == "--seconds") {
      if (!(v = value(i, a))) return std::nullopt;
      // Zero is accepted and counts as given; RunHeadless then stops before its first step.
      if (!ParseNumber(*v, o.seconds, 0.0, kMaxSeconds))
        return error = "--seconds takes a number of seconds from 0 to a year", std::nullopt;
    } else if (a == "--ads") {
      if (!(v = value(i, a))) return std::nullopt;
      if (*v == "ok")
        o.ads = AdsFlag::Ok;
      else if (*v == "fail")
        o.ads = AdsFlag::Fail;
      else if (*v == "off")
        o.ads = AdsFlag::Off;
      else
        return error = "--ads takes ok, fail or off", std::nullopt;
      // Ok is both the default and a value one can type, so o.ads alone could not tell the two
      // apart.
      o.adsGiven = true;
    } else if (a == "--seed") {
      if (!(v = value(i, a))) return std::nullopt;
      // T is unsigned, so a minus sign does not parse and "-1" is refused instead of wrapping to a
      // huge seed.
      if (!ParseNumber(*v, o.run.seed, uint64_t{0}, std::numeric_limits<uint64_t>::max()))
        return error = "--seed takes a whole number, 0 or more", std::nullopt;
    } else if (validate && a.rfind("--", 0) != 0) {
      if (a.empty()) return error = "--validate takes file paths, not an empty one", std::nullopt;
      // Plain words are paths only after --validate has been read, so the flag must come first. A
      // path that begins with a dash is refused at the top of the loop; written as "./-name" it
      // passes.
      o.validatePaths.push_back(a);
    } else {
      // Plain words with no --validate before them end here.
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  // The bools add up as 0 or 1 each, so a sum of 2 or more means a clash. With none of them set
  // the window is what remains.
  if (int(headless) + int(validate) + int(report) > 1)
    return error = "--headless, --validate and --report do not go together", std::nullopt;
  // A replay is settled in this block and returns, so the tests further down deal with runs that
  // have none.
  if (!o.replayFile.empty()) {
    // The replay says how its run started and what it was fed.
    if (validate || report)
      return error = "--replay goes with the game or --headless", std::nullopt;
    if (!o.run.scene.empty() || o.run.level >= 0 || !o.inputFile.empty() || !o.recordFile.empty() ||
        !o.run.ship.empty() || o.frames >= 0 || o.seconds >= 0 || !o.run.date.empty() ||
        o.adsGiven || o.run.startWave > 1 || o.watch || o.run.autopilot)
      return error =
                 "--replay plays the run as recorded: it takes no --scene, --level, --ship, "
                 "--input, --record, --frames, --seconds, --date, --ads, --start-wave, --watch or "
                 "--autopilot",
             std::nullopt;
    o.mode = headless ? Mode::Headless : Mode::Window;
    if (!o.screenshot.empty() && headless)
      return error = "--screenshot is for the window, not for --headless", std::nullopt;
    return o;
  }
  // A report is settled here too and returns before the window and length tests below.
  if (report) {
    o.mode = Mode::Report;
    if (!seedsGiven) return error = "--report needs --seeds A..B", std::nullopt;
    if (!o.run.scene.empty())
      return error = "--report plays levels: give --level N, not --scene", std::nullopt;
    // ChildArguments passes a limit to the runs in game seconds and has no way to pass frames.
    if (o.frames >= 0) return error = "--report takes --seconds, not --frames", std::nullopt;
    // ChildArguments hands none of these on to the runs. A width above 0 means --windowed was
    // given, as its smallest side is 160.
    if (!o.dataDir.empty() || !o.screenshot.empty() || o.windowWidth > 0 || o.fullScreen ||
        o.watch || o.overlay)
      return error =
                 "--report runs its own headless games: --data-dir and the window's flags do not "
                 "go with it",
             std::nullopt;
    if (!o.inputFile.empty() && o.run.autopilot)
      return error = "--report flies with --autopilot or --input FILE, not both", std::nullopt;
    return o;
  }
  // Reports have returned by now, so either flag here stands without one.
  if (seedsGiven || o.jobs > 0) return error = "--seeds and --jobs go with --report", std::nullopt;
  // Replays have returned by now, so no test of o.replayFile is needed.
  if (o.verify) return error = "--verify goes with --replay FILE", std::nullopt;
  // Content that changes under a run would make its replay play another game.
  if (!o.recordFile.empty() && o.watch)
    return error = "--record and --watch do not go together", std::nullopt;
  const bool windowFlags =
      o.windowWidth > 0 || o.fullScreen || !o.screenshot.empty() || o.watch || o.overlay;
  // Headless and validate cannot both be set after the sum test above, so the message names the
  // one that was given.
  if (windowFlags && (headless || validate))
    return error =
               "--windowed, --fullscreen, --screenshot, --watch and --overlay are for the "
               "window, not for " +
               std::string(headless ? "--headless" : "--validate"),
           std::nullopt;
  // Without a level or a scene the game opens on the main menu, where there is no wave to start
  // from.
  if (o.run.startWave > 1 && o.run.level < 0 && o.run.scene.empty())
    return error = "--start-wave goes with --level or --scene", std::nullopt;
  if (o.stressBullets >= 0 && (!o.recordFile.empty() || !o.replayFile.empty()))
    return error = "--stress-bullets is for measuring: replays do not keep it", std::nullopt;
  if (o.stressBullets >= 0 && o.run.level >= 0)
    return error = "--stress-bullets goes with a stress scene, not --level", std::nullopt;
  // Must stay after the --start-wave test, which wants a scene the user named, and before the
  // headless test for exactly one of scene and level: "--headless --stress-bullets N" passes that
  // test because the scene is filled in here.
  if (o.stressBullets >= 0 && o.run.scene.empty()) o.run.scene = "scenes/stress/bullets";
  // A validation plays nothing, so the scene and length tests below do not concern it.
  if (validate) {
    o.mode = Mode::Validate;
    return o;
  }
  if (headless) {
    o.mode = Mode::Headless;
    // The two sides are equal in both wrong cases: true and true when neither was given, false and
    // false when both were.
    if (o.run.scene.empty() == (o.run.level < 0))
      return error = "--headless needs exactly one of --scene and --level", std::nullopt;
    // Neither is fine: RunHeadless then stops at the level's outcome or at its own default time.
    if (o.frames >= 0 && o.seconds >= 0)
      return error = "give --frames or --seconds, not both", std::nullopt;
    return o;
  }
  // From here on the run is a window, and o.mode keeps its default. Giving neither is allowed and
  // leads to the main menu.
  if (!o.run.scene.empty() && o.run.level >= 0)
    return error = "give --scene or --level, not both", std::nullopt;
  if (o.windowWidth > 0 && o.fullScreen)
    return error = "give --windowed or --fullscreen, not both", std::nullopt;
  if (o.seconds >= 0)
    return error = "--seconds goes with --headless; the window takes --frames", std::nullopt;
  // Frames not given is -1, so this one comparison catches a missing --frames.
  if (!o.screenshot.empty() && o.frames < 1)
    return error = "--screenshot needs --frames N (the frame to take, from 1)", std::nullopt;
  return o;
}

}  // namespace Korvex::App
