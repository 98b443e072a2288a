/*
 * Replaces the current scene, either at once from a path or, for requests by build index, when
 * ProcessPending drains the queue through that same immediate load.
 */
#include "engine/scene/scene_manager.hpp"

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace Engine {

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex,
                                                             BeforeBuild beforeBuild) {
  auto op = std::make_shared<AsyncOperation>();
  _pending.push_back({buildIndex, op, std::move(beforeBuild)});
  return op;
}

bool SceneManager::LoadSceneNow(const std::string& path, int buildIndex, BeforeBuild beforeBuild) {
  if (!_loader) {
    Log::Error("no scene loader is set");
    return false;
  }
  // The loader runs before ClearScene, so a file it rejects leaves the old scene untouched.
  Builder build = _loader(path);
  if (!build) return false;
  _world.ClearScene();
  _active = Scene{_nextHandle++, buildIndex, path, std::filesystem::path(path).stem().string()};
  _world.SetCurrentSceneHandle(_active.handle);
  if (beforeBuild) beforeBuild();
  build(_world);
  OnSceneLoaded(_active);
  return true;
}

void SceneManager::ProcessPending() {
  // Moving the queue out first means a load requested from a callback inside this loop goes into
  // the emptied _pending and waits for the next call.
  auto pending = std::move(_pending);
  _pending.clear();
  for (auto& p : pending) {
    bool ok = false;
    if (p.buildIndex < 0 || p.buildIndex >= int(_buildList.size())) {
      Log::Error("no scene with build index " + std::to_string(p.buildIndex));
    } else {
      ok = LoadSceneNow(_buildList[size_t(p.buildIndex)], p.buildIndex, std::move(p.beforeBuild));
    }
    p.op->failed = !ok;
    p.op->progress = 1;
    p.op->isDone = true;
  }
}

}  // namespace Engine
