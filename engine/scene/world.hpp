#pragma once
// The world owns every scene object, the clock, the random generator, the routines, the input
// state, the scenes and the systems, and runs the frame (see frame_order.hpp).
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/backends.hpp"
#include "engine/platform/haptics.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/routine_scheduler.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/system.hpp"

namespace Engine {

class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world the game runs in: the newest one, or the one last made current (a session makes
  /// its own current whenever it is used, so two sessions may live side by side).
  static World& Current();
  static bool HasCurrent();
  /// Makes this world, and its screen, the current ones.
  void MakeCurrent();

  /// This world's screen (Screen::Current() while the world is current).
  Screen& screen() { return _screen; }

  Clock& time() { return _clock; }
  Random& random() { return _random; }
  Input& input() { return _input; }
  SceneManager& scenes() { return _scenes; }
  RoutineScheduler& routines() { return _routines; }

  void SetInputBackend(std::unique_ptr<IInputBackend> b) { _inputBackend = std::move(b); }
  /// Hands the input backend over (to wrap it in another) and leaves a null one in its place.
  std::unique_ptr<IInputBackend> TakeInputBackend() {
    auto taken = std::move(_inputBackend);
    _inputBackend = std::make_unique<NullInputBackend>();
    return taken;
  }
  void SetVideoBackend(std::unique_ptr<IVideoBackend> b) { _videoBackend = std::move(b); }
  IVideoBackend& video() { return *_videoBackend; }
  /// The frame's drawing; filled by the systems' Draw steps (engine/draw/draw_list.hpp).
  DrawList& drawList() { return _drawList; }
  IInputBackend& inputBackend() { return *_inputBackend; }
  void SetAudioBackend(std::unique_ptr<IAudioBackend> b) { _audioBackend = std::move(b); }
  IAudioBackend& audio() { return *_audioBackend; }
  void SetAdsBackend(std::unique_ptr<IAdsBackend> b) { _adsBackend = std::move(b); }
  IAdsBackend& ads() { return *_adsBackend; }
  void SetHapticsBackend(std::unique_ptr<IHapticsBackend> b) { _hapticsBackend = std::move(b); }
  /// Rumble and vibration (engine/platform/haptics.hpp); feels nothing unless a front end set one.
  IHapticsBackend& haptics() { return *_hapticsBackend; }

  /// A new empty object in the active scene (root level).
  GameObject* CreateObject(std::string name = "GameObject");
  /// Builds a tree without running any lifecycle step; call FinishBuild(root) when it is set up.
  GameObject* CreateObjectForBuild(std::string name);
  /// Ends a build: the tree's objects run their creation steps if active.
  void FinishBuild(GameObject& root);

  /// Destroys the object and its children at the end of this frame, or `delay` seconds of
  /// game time later.
  void Destroy(GameObject* object, float delay = 0);
  /// Removes one component at the end of this frame; its object stays.
  void Destroy(Component* component);
  /// Removes the object now (lifecycle steps included). Not during physics callbacks.
  void DestroyImmediate(GameObject* object);
  /// Keeps the object's root across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  /// One frame of `realDelta` seconds (headless: 1/60): StepLogic, then Draw.
  void Step(float realDelta);
  /// The frame without its drawing: clock, input, physics, updates, routines, destruction and
  /// scene loads. The window runs whole 1/60 s logic steps and draws once per display frame.
  void StepLogic(float realDelta);
  /// Fills the draw list through every system's Draw step and presents it: BuildDrawList,
  /// then Present.
  void Draw();
  /// The systems' Draw steps fill the draw list for the video backend's target.
  void BuildDrawList();
  /// Hands the finished draw list to the video backend.
  void Present();

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) {
    for (auto& o : _objects)
      if (o && !o->_building && (includeInactive || o->activeInHierarchy()))
        for (auto& c : o->_components)
          if (!c->_destroyed && (includeInactive || c->_enabled))
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto& o : _objects)
      if (o && !o->_building && (includeInactive || o->activeInHierarchy()))
        for (auto& c : o->_components)
          if (!c->_destroyed && (includeInactive || c->_enabled))
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First active object named `name` (root or child).
  GameObject* Find(std::string_view name);
  std::vector<GameObject*> RootObjects() const;
  size_t ObjectCount() const;

  template <class T>
  T* AddSystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    _systems.push_back(std::move(s));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : _systems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  /// State of type T that belongs to this world, not to the process (the game's single
  /// instances, its pools): default-made on first use, destroyed after every object of the
  /// world, so a new world starts with none of the last one's.
  template <class T>
  T& Local() {
    static const size_t id = _localTypes++;
    if (_locals.size() <= id) _locals.resize(id + 1);
    if (!_locals[id]) _locals[id] = std::make_shared<T>();
    return *static_cast<T*>(_locals[id].get());
  }

  /// Destroys every object not kept across loads, now (used by scene loads).
  void ClearScene();
  /// True while a scene is torn down: a scene load clearing the old scene, or the world ending.
  /// The OnDisable and OnDestroy steps that run then are not play (see frame_order.hpp).
  bool TearingDownScene() const { return _tearingDown > 0; }
  /// The scene handle new objects go into.
  int currentSceneHandle() const { return _currentScene; }
  void SetCurrentSceneHandle(int h) { _currentScene = h; }

 private:
  friend class GameObject;
  friend class Component;

  void Register(GameObject* o);
  void OnAttached(Component& c);
  void Activate(GameObject& o);
  void Deactivate(GameObject& o);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RunStarts();
  void RunUpdates(bool late);
  void ProcessDestroys();
  void DestroyTrees(const std::vector<GameObject*>& roots);
  void DeleteObject(GameObject& o);

  static inline size_t _localTypes = 0;
  std::vector<std::shared_ptr<void>> _locals;
  Screen _screen;
  Clock _clock;
  Random _random;
  Input _input;
  RoutineScheduler _routines;
  SceneManager _scenes;
  std::unique_ptr<IInputBackend> _inputBackend;
  std::unique_ptr<IVideoBackend> _videoBackend;
  DrawList _drawList;
  std::unique_ptr<IAudioBackend> _audioBackend = std::make_unique<NullAudioBackend>();
  std::unique_ptr<IAdsBackend> _adsBackend = std::make_unique<NullAdsBackend>();
  std::unique_ptr<IHapticsBackend> _hapticsBackend = std::make_unique<NullHapticsBackend>();
  std::vector<std::unique_ptr<System>> _systems;

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _components;  // creation order; nulled on removal
  std::vector<Ref<Component>> _startQueue;
  std::vector<Ref<GameObject>> _destroyQueue;
  std::vector<Ref<Component>> _componentDestroyQueue;
  struct Delayed {
    Ref<GameObject> object;
    double at;
  };
  std::vector<Delayed> _delayed;
  double _physicsAccumulator = 0;
  int _destroyDepth = 0;  // inside DestroyTrees
  int _tearingDown = 0;   // inside ClearScene or the destructor
  int _currentScene = 0;
  bool _compactComponents = false;
};

}  // namespace Engine
