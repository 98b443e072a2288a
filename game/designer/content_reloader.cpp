/*
 * Runs a content reload through the session and reports its outcome to the log and, where
 * installed, to the designer tools. Poll throttles the folder watcher by elapsed real time and
 * ends in the same Reload that a direct call uses.
 */
#include "game/designer/content_reloader.hpp"

#include <string>
#include <vector>

#include "engine/content/content_watcher.hpp"
#include "engine/core/log.hpp"
#include "game/designer/designer_tools.hpp"
#include "game/shell/game_session.hpp"

namespace Korvex {

ContentReloader::ContentReloader(GameSession& session, bool watch) : _session(session) {
  if (watch) _watcher = std::make_unique<Engine::ContentWatcher>(session.content().Root());
}

// Defined here because the header only forward-declares ContentWatcher, and unique_ptr needs the
// complete type to delete it.
ContentReloader::~ContentReloader() = default;

bool ContentReloader::Reload() {
  std::vector<SessionProblem> problems;
  const bool ok = _session.ReloadContent(problems);
  DesignerTools* tools = DesignerTools::Of(_session.world());
  if (ok) {
    Engine::Log::Info("content reloaded: " + _session.world().scenes().ActiveScene().path +
                      " plays again");
    if (tools) tools->ClearProblems();
    return true;
  }
  std::vector<std::string> texts;
  for (auto& p : problems) {
    Engine::Log::Error(p.text);
    texts.push_back(p.text);
  }
  Engine::Log::Warning("content reload refused (" + std::to_string(texts.size()) +
                       " problem(s)): the running scene goes on");
  if (tools) tools->ShowProblems(std::move(texts));
  return false;
}

bool ContentReloader::Poll(double realSeconds) {
  if (!_watcher) return false;
  _sinceLook += realSeconds;
  if (_sinceLook < kPollSeconds) return false;
  // Starts from zero rather than keeping the excess, so a long stall causes one look, not several.
  _sinceLook = 0;
  if (!_watcher->Poll()) return false;
  Engine::Log::Info("content changed: " + _watcher->LastChange());
  return Reload();
}

}  // namespace Korvex
