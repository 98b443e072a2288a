#pragma once
// The designer's loop: content read again from disk and the running scene played again with it,
// by hand (F5) or whenever a content file changes (--watch). A reload that finds problems keeps
// the running scene and shows them over the game until a later reload succeeds.
#include <memory>

namespace Engine {
class ContentWatcher;
}

namespace Korvex {

class GameSession;

class ContentReloader {
 public:
  /// How often the content folder is looked at with --watch, in seconds of real time.
  static constexpr double kPollSeconds = 0.5;

  ContentReloader(GameSession& session, bool watch);
  ~ContentReloader();

  /// Reloads now. True when the scene plays again with the new content.
  bool Reload();
  /// With watching on: after `realSeconds` more of real time, looks for changed files when a
  /// poll is due and reloads when there are. True when a reload succeeded.
  bool Poll(double realSeconds);

 private:
  GameSession& _session;
  std::unique_ptr<Engine::ContentWatcher> _watcher;
  double _sinceLook = 0;
};

}  // namespace Korvex
