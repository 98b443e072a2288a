/*
 * Sets up, steps and ends one run for whichever front end drives it. Open settles what the run
 * starts from, a replay's start or the command line's with the front end's defaults, then builds
 * the session and wires its input, recording and autopilot. Begin has to follow Open and precede
 * the first step; after each logic step AfterStep passes scripted extras on and lets the recording
 * or the playback take the step in. End writes the recording, reports and gives the exit code.
 */
#include "app/run.hpp"

#include <optional>
#include <ostream>
#include <utility>

#include "app/run_report.hpp"
#include "engine/ads/local_ads_provider.hpp"
#include "engine/input/input_script.hpp"
#include "game/pilot/pilot_input.hpp"
#include "game/replay/daily_challenge.hpp"

namespace Korvex::App {

std::unique_ptr<Run> Run::Open(const Options& o, RunFrontEnd frontEnd, std::ostream& err) {
  RunStart start = o.run;
  std::string dataDir = o.dataDir.empty() ? frontEnd.dataDir : o.dataDir;
  std::unique_ptr<ReplayRun> replay;
  if (!o.replayFile.empty()) {
    // A replay starts as its run did, on the saves that run found.
    if (!(replay = ReplayRun::Open(o.replayFile, o.verify, ContentDir(o), err))) return nullptr;
    start = replay->Start();
    dataDir = replay->DataDir();
  } else {
    // The command line wins over the front end's default. A replay skips this branch, so its
    // recorded adverts and date stand.
    start.ads = o.adsGiven ? AdsName(o.ads) : frontEnd.ads;
    if (start.date.empty()) start.date = TodayUtc();  // fixed as the run starts
  }
  std::unique_ptr<Run> run(new Run(o, std::move(start), std::move(dataDir), std::move(replay)));
  if (!run->WireInput(o, frontEnd, err)) return nullptr;
  return run;
}

// Members are initialised in the order they are declared, and this list relies on it: `_frames`
// reads `_replay`, and `_session` reads `_start`, so both must come earlier in the class.
Run::Run(const Options& o, RunStart start, std::string dataDir, std::unique_ptr<ReplayRun> replay)
    : _options(o),
      _replay(std::move(replay)),
      _start(std::move(start)),
      _frames(_replay ? _replay->Frames() : o.frames),
      _session({_start.seed, ContentDir(o), std::move(dataDir)}) {}

// Defined here because the header only forward-declares the input backend that a unique_ptr member
// deletes.
Run::~Run() = default;

bool Run::WireInput(const Options& o, RunFrontEnd& frontEnd, std::ostream& err) {
  Engine::World& world = _session.world();
  SetChallengeDate(_start.date);
  InstallAds(_start.ads, world);
  if (_replay) {
    if (frontEnd.devices) _asideDevices = frontEnd.devices();
    _replay->Install(_session);
  } else {
    if (!InstallInputScript(o, world, _script, err)) return false;
    if (!_script && frontEnd.devices) world.SetInputBackend(frontEnd.devices());
    // No recording is an error only when a file was asked for; otherwise the run simply goes on
    // unrecorded.
    _recording =
        RunRecording::Start(_start, ContentDir(o), o.recordFile, _session, frontEnd.keepRuns, err);
    if (!_recording && !o.recordFile.empty()) return false;
  }
  _session.SetAfterStep([this] { AfterStep(); });
  // Wrapped around the devices: pause and the menus stay the player's.
  if (_start.autopilot) PilotInput::Install(world, _start.seed).SetMode(PilotInput::Mode::Flying);
  return true;
}

// Extras are applied before the recording or the playback looks at the step. Both sides keep this
// order, so a replay compares its state at the same point where it was recorded.
void Run::AfterStep() {
  if (_script)
    for (auto& extras : _script->AppliedExtras()) {
      _watch.ApplyScriptExtras(extras);
      if (_recording) _recording->AddExtras(extras);
    }
  if (_replay)
    for (auto* extras : _replay->Extras(_session)) _watch.ApplyScriptExtras(*extras);
  if (_recording) _recording->AfterStep();
  if (_replay) _replay->AfterStep(_session);
}

bool Run::Begin(std::ostream& err) {
  if (!StartRun(_start, _session, err, _options.stressBullets)) return false;
  _session.RecordStats(_options.stats);
  _session.world().drawList().SetCutOverdraw(!_options.drawWhole);
  _watch.Observe();
  return true;
}

int Run::End(std::ostream& out, std::ostream& err, std::ostream& stats, bool summary) {
  // A recording that fails ends with 2 at once, before any figures or summary are printed.
  if (_recording && !_recording->Finish(err)) return 2;
  if (_options.stats) PrintStats(_session.Stats(), stats);
  const int code = _replay ? _replay->Report(err) : 0;
  if (summary)
    PrintSummary(_start, _session, _watch, out,
                 _replay ? std::optional<bool>(_replay->Verified()) : std::nullopt);
  return code;
}

}  // namespace Korvex::App
