/*
 * Turns the end of one window session into the start state and options of the next. Both option
 * sets begin from the same stripped copy of the player's options, and LastProblem cuts captured
 * error output down to one line fit to show.
 */
#include "app/window_turns.hpp"

#include <cctype>
#include <string_view>
#include <utility>

#include "engine/core/clock.hpp"
#include "engine/input/sdl_input_backend.hpp"

namespace Korvex::App {

PlayTurn WatchTurn(const PlayEnd& asked) {
  PlayTurn turn;
  turn.watching = true;
  turn.settingsPath = asked.settingsPath;
  return turn;
}

PlayTurn ReturnTurn(const PlayEnd& asked, std::string problem) {
  PlayTurn turn;
  turn.challengeSeed = asked.seed;
  turn.problem = std::move(problem);
  return turn;
}

Options WatchOptions(const Options& o, const std::string& replay) {
  // ReturnOptions also clears replayFile, so the replay can only be set after it.
  Options w = ReturnOptions(o);
  w.replayFile = replay;
  w.verify = false;  // watching shows the run; a difference is reported, it does not stop it
  return w;
}

Options ReturnOptions(const Options& o) {
  Options r = o;
  r.inputFile.clear();
  r.recordFile.clear();
  r.screenshot.clear();
  r.replayFile.clear();
  r.run.scene.clear();
  r.run.level = -1;
  r.run.startWave = 1;
  r.run.ship.clear();
  return r;
}

// Newlines at the end are skipped, and text with nothing else in it gives "". For example
// "first\nkorvex: bad file\n" becomes "Bad file".
std::string LastProblem(const std::string& written) {
  size_t end = written.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  size_t start = written.rfind('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  std::string line = written.substr(start, end - start + 1);
  constexpr std::string_view kPrefix = "korvex: ";
  if (line.starts_with(kPrefix)) line.erase(0, kPrefix.size());
  if (!line.empty()) line[0] = char(std::toupper(static_cast<unsigned char>(line[0])));
  return line;
}

bool WatchCancel::Pressed(Engine::SdlInputBackend& devices) {
  devices.Poll(_input, Engine::Clock{});
  return _input.GetKey(Engine::Key::Cancel) || _input.GetKey(Engine::Key::Pause);
}

}  // namespace Korvex::App
