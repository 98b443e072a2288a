#pragma once
// Scenes by build index, loaded asynchronously: the load happens in the scene step of the frame
// it was asked in; the operation then reads done and OnSceneLoaded has been raised.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.hpp"

namespace Engine {

class World;

struct Scene {
  int handle = 0;
  int buildIndex = -1;
  std::string path;
  std::string name;
};

struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  /// True when the scene could not be loaded (bad index or content); the old scene stays.
  bool failed = false;
};

/// Handle of the pseudo-scene that holds objects kept across loads.
inline constexpr int kPersistentScene = -1;

class SceneManager {
 public:
  /// Reads and checks the scene file at `path`; returns what builds its objects into the
  /// world, or an empty function when the file cannot be used (the old scene then stays).
  using Builder = std::function<void(World&)>;
  using Loader = std::function<Builder(const std::string& path)>;

  explicit SceneManager(World& world) : _world(world) {}

  void SetBuildList(std::vector<std::string> paths) { _buildList = std::move(paths); }
  const std::vector<std::string>& BuildList() const { return _buildList; }
  int sceneCountInBuildSettings() const { return int(_buildList.size()); }
  void SetLoader(Loader loader) { _loader = std::move(loader); }

  /// Called once the old scene is gone and before the new one's objects are built (a level
  /// that starts from a chosen seed reseeds the random generator here).
  using BeforeBuild = std::function<void()>;

  /// Asks for the scene at `buildIndex`; it replaces the current scene in this frame's scene step.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, BeforeBuild beforeBuild = {});
  /// Loads the scene file at `path` now, replacing the current scene; false when it failed.
  bool LoadSceneNow(const std::string& path, int buildIndex = -1, BeforeBuild beforeBuild = {});
  const Scene& ActiveScene() const { return _active; }

  /// Raised after every completed load, with the new scene.
  Delegate<const Scene&> OnSceneLoaded;

  /// The world's scene step.
  void ProcessPending();

 private:
  World& _world;
  std::vector<std::string> _buildList;
  Loader _loader;
  Scene _active;
  int _nextHandle = 1;
  struct Pending {
    int buildIndex;
    std::shared_ptr<AsyncOperation> op;
    BeforeBuild beforeBuild;
  };
  std::vector<Pending> _pending;
};

}  // namespace Engine
