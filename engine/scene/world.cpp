/*
 * Runs a world's frame and carries its objects and components through creation, enabling, start,
 * update and removal. Attaching a component to an active object, or switching an object on, leads
 * to EnableComponent, which queues the first Start; RunStarts empties that queue before the
 * frame's updates. Ordinary destruction is queued too, and ProcessDestroys carries it out after
 * the late updates, through DestroyTrees for whole objects. Objects and components remember their
 * index in the world's lists, and removal leaves null entries there, so indexes hold until
 * StepLogic packs the lists at the start of a later frame.
 */
#include "engine/scene/world.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/log.hpp"

namespace Engine {
namespace {
// Not owning: the constructor and MakeCurrent set it, and a world's destructor clears it only when
// it still points to that world.
World* gCurrent = nullptr;
// With a step of 0.02 s, a frame delta of 1 s runs 8 steps (0.16 s) and StepLogic drops the other
// 0.84 s.
constexpr int kMaxPhysicsStepsPerFrame = 8;

// Lists a parent before everything below it; DestroyTrees relies on this order when it frees the
// list backwards.
void CollectTree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* c : o.transform().children()) CollectTree(c->gameObject(), out);
}
}  // namespace

// ---- Component -------------------------------------------------------------------------------

Transform& Component::transform() const { return _owner->transform(); }
World& Component::world() const { return _owner->world(); }

// The flag is stored in every case, but callbacks run only for an awakened component on an active
// object. Otherwise Activate or OnAttached reads the flag when the object comes on.
void Component::enabled(bool on) {
  if (on == _enabled) return;
  _enabled = on;
  if (_destroyed || !_awakened || _owner->_dying || !_owner->activeInHierarchy()) return;
  if (on)
    world().EnableComponent(*this);
  else
    world().DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return _enabled && !_destroyed && _owner && _owner->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Deactivation stops routines, so none may begin on an inactive object: it would outlive the
  // switch-off that should have ended it.
  if (!_owner || !_owner->activeInHierarchy() || _destroyed) {
    Log::Warning("routine not started: '" + (_owner ? _owner->name : std::string()) +
                 "' is inactive");
    // The scheduler numbers its routines from 1, so 0 can stand for no routine.
    return 0;
  }
  return world().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Component::StopAllRoutines() { world().routines().StopAll(*this); }
void Component::OnParticleCollision(GameObject&, const ParticleHit&) {}

// ---- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), _world(world), _transform(*this) {}

GameObject::~GameObject() = default;

// One switched-off ancestor is enough to make the object inactive. An object still being built
// counts as off too, which holds back its creation steps until FinishBuild.
bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!o._activeSelf || o._building) return false;
  }
  return true;
}

// Compares the state of the whole chain before and after: under an inactive parent the switch
// changes but no callback runs, and the parent's own activation picks it up later.
void GameObject::SetActive(bool active) {
  if (active == _activeSelf) return;
  bool was = activeInHierarchy();
  _activeSelf = active;
  bool now = activeInHierarchy();
  if (!was && now) _world.Activate(*this);
  if (was && !now) _world.Deactivate(*this);
}

// The owner and the list entry are set before OnAttached, because Awake may run inside it and
// already use both.
Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->_owner = this;
  _components.push_back(std::move(c));
  _world.OnAttached(*raw);
  return raw;
}

// The caller passes the state from before the parent changed; only a real change of state runs
// callbacks.
void GameObject::HierarchyActiveChanged(bool wasActive) {
  if (_dying) return;
  const bool now = activeInHierarchy();
  if (!wasActive && now) _world.Activate(*this);
  if (wasActive && !now) _world.Deactivate(*this);
}

// The root's scene decides for the whole tree, so a child's own _scene value has no effect while
// it has a parent.
int GameObject::scene() const {
  const Transform* t = &_transform;
  while (t->parent()) t = t->parent();
  return t->gameObject()._scene;
}

// ---- World -----------------------------------------------------------------------------------

World::World(uint64_t seed)
    : _random(seed),
      _routines(_clock),
      _scenes(*this),
      _inputBackend(std::make_unique<NullInputBackend>()),
      _videoBackend(std::make_unique<NullVideoBackend>()) {
  MakeCurrent();
}

void World::MakeCurrent() {
  gCurrent = this;
  Screen::SetCurrent(&_screen);
}

World::~World() {
  // Stays raised to the end, so the callbacks run by the removal below see TearingDownScene() as
  // true.
  ++_tearingDown;
  std::vector<GameObject*> roots = RootObjects();
  DestroyTrees(roots);
  // Systems go after the objects, since DestroyTrees still reports each removed object to them.
  _systems.clear();
  if (gCurrent == this) {
    gCurrent = nullptr;
    Screen::SetCurrent(nullptr);
  }
}

World& World::Current() {
  assert(gCurrent);
  return *gCurrent;
}
bool World::HasCurrent() { return gCurrent != nullptr; }

void World::Register(GameObject* o) {
  o->_slot = _objects.size();
  o->_scene = _currentScene;
  _objects.emplace_back(o);
}

GameObject* World::CreateObject(std::string name) {
  auto* o = new GameObject(*this, std::move(name));
  Register(o);
  return o;
}

GameObject* World::CreateObjectForBuild(std::string name) {
  GameObject* o = CreateObject(std::move(name));
  o->_building = true;
  return o;
}

// All flags are cleared before the first Awake, so creation steps see the whole tree as built. If
// the root is inactive, Awake waits for a later Activate.
void World::FinishBuild(GameObject& root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  for (GameObject* o : tree) o->_building = false;
  if (root.activeInHierarchy()) Activate(root);
}

// On an inactive object the component is only listed, and Activate wakes it later. The state is
// read again after Awake, which may have disabled or destroyed the component or switched its
// object off.
void World::OnAttached(Component& c) {
  c._slot = _components.size();
  _components.push_back(&c);
  if (c._owner->_dying || !c._owner->activeInHierarchy()) return;
  c._awakened = true;
  c.Awake();
  if (c._enabled && !c._destroyed && c._owner->activeInHierarchy()) EnableComponent(c);
}

void World::Activate(GameObject& o) {
  if (o._dying) return;
  // By index, because Awake or OnEnable may attach components and grow the list.
  for (size_t i = 0; i < o._components.size(); ++i) {
    Component& c = *o._components[i];
    if (c._destroyed) continue;
    if (!c._awakened) {
      c._awakened = true;
      c.Awake();
      if (!o.activeInHierarchy()) return;  // the creation step switched its object off
    }
    // A component attached during this loop was already enabled by OnAttached; _enableCalled keeps
    // it from a second OnEnable.
    if (c._enabled && !c._enableCalled && !c._destroyed) EnableComponent(c);
    if (!o.activeInHierarchy()) return;
  }
  // Weak: a creation step may destroy a sibling at once.
  std::vector<Ref<GameObject>> children;
  for (Transform* t : o._transform.children()) children.emplace_back(&t->gameObject());
  // Each child is checked afresh, since callbacks run so far may have removed it, moved it
  // elsewhere or switched it off.
  for (auto& ref : children) {
    GameObject* child = ref.Get();
    if (child && child->_activeSelf && child->activeInHierarchy() && o.activeInHierarchy() &&
        child->transform().parent() == &o._transform)
      Activate(*child);
  }
}

void World::Deactivate(GameObject& o) {
  for (size_t i = 0; i < o._components.size(); ++i) {
    Component& c = *o._components[i];
    DisableComponent(c);
    _routines.StopAll(c);
  }
  std::vector<Ref<GameObject>> children;
  for (Transform* t : o._transform.children()) children.emplace_back(&t->gameObject());
  for (auto& ref : children) {
    GameObject* child = ref.Get();
    // A child whose own switch was off was inactive already, so it and its subtree need no
    // callbacks now.
    if (child && child->_activeSelf && !child->activeInHierarchy() &&
        child->transform().parent() == &o._transform)
      Deactivate(*child);
  }
}

// _enableCalled is set before OnEnable, so a component that disables itself there still gets its
// OnDisable. It is queued for Start even then; RunStarts checks its state again.
void World::EnableComponent(Component& c) {
  c._enableCalled = true;
  c.OnEnable();
  if (!c._started && !c._startQueued) {
    c._startQueued = true;
    _startQueue.emplace_back(&c);
  }
}

// Pairs each OnDisable with an earlier OnEnable. The flag drops before the callback, so a repeated
// request from inside OnDisable does nothing.
void World::DisableComponent(Component& c) {
  if (!c._enableCalled) return;
  c._enableCalled = false;
  c.OnDisable();
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (delay > 0) {
    // At time 10 a delay of 2.5 gives 12.5; the first ProcessDestroys at or past that time queues
    // the object. Until then it is not marked, so Find still returns it.
    _delayed.push_back({object, _clock.time + double(delay)});
    return;
  }
  if (object->_destroyRequested) return;
  object->_destroyRequested = true;
  _destroyQueue.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || !component->IsAlive() || component->_destroyRequested) return;
  component->_destroyRequested = true;
  _componentDestroyQueue.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (!object || !object->IsAlive() || object->_dying) return;
  // Asked from inside another removal's callbacks: freeing now would pull objects from under
  // that removal, so it waits for the end of the frame.
  if (_destroyDepth > 0) {
    Destroy(object);
    return;
  }
  DestroyTrees({object});
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* t = &object->transform();
  while (t->parent()) t = t->parent();
  // Marks the root, because scene() reads the handle there; the whole tree is kept, not just this
  // object.
  t->gameObject()._scene = kPersistentScene;
}

void World::DestroyTrees(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> all;
  for (GameObject* r : roots)
    if (r && r->IsAlive() && !r->_dying) CollectTree(*r, all);
  if (all.empty()) return;
  ++_destroyDepth;
  // Marked before any callback, so handlers cannot enable, activate or remove these objects a
  // second time.
  for (GameObject* o : all) o->_destroyRequested = o->_dying = true;
  // Every callback runs before anything is freed, so handlers may still look at each other.
  // Indexes, not iterators: a handler may add a component to an object that is going.
  for (GameObject* o : all)
    for (size_t i = 0; i < o->_components.size(); ++i) DisableComponent(*o->_components[i]);
  for (GameObject* o : all)
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      if (c._destroyed) continue;
      // Set before OnDestroy, so the component no longer counts as active while its handler runs.
      // One that never had Awake gets no OnDestroy.
      c._destroyed = true;
      if (c._awakened) c.OnDestroy();
    }
  for (GameObject* o : all) {
    for (size_t i = 0; i < o->_components.size(); ++i) _routines.StopAll(*o->_components[i]);
    for (auto& s : _systems) s->OnObjectDestroyed(*o);
  }
  // Cut every link between a going object and a staying one (the roots' parents, and whatever
  // the handlers re-parented across the boundary) before anything is freed.
  for (GameObject* o : all) {
    Transform& t = o->transform();
    if (t.parent() && !t.parent()->gameObject()._dying) t.SetParent(nullptr, true);
    // A copy, because SetParent changes the child list being walked.
    std::vector<Transform*> children = t.children();
    for (Transform* c : children)
      if (!c->gameObject()._dying) c->SetParent(nullptr, true);
  }
  // Backwards, so children collected after their parent are freed before it.
  for (auto it = all.rbegin(); it != all.rend(); ++it) DeleteObject(**it);
  --_destroyDepth;
}

// Slots are nulled, not erased, so the indexes held by other components and by running loops stay
// right. The last line frees the object, so nothing may use it afterwards.
void World::DeleteObject(GameObject& o) {
  for (auto& c : o._components) {
    _components[c->_slot] = nullptr;
    c->MarkDead();
  }
  _compactComponents = true;
  o.MarkDead();
  _objects[o._slot].reset();
}

void World::ProcessDestroys() {
  for (auto& d : _delayed)
    if (d.object && d.at <= _clock.time) {
      Destroy(d.object.Get());
      d.object.Reset();
    }
  std::erase_if(_delayed, [](const Delayed& d) { return !d.object; });

  // Handlers may ask for more removals, so this repeats until both queues are empty. Each round
  // takes the queues away first, and new requests land in fresh ones.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    auto comps = std::move(_componentDestroyQueue);
    _componentDestroyQueue.clear();
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      DisableComponent(*c);
      c->_destroyed = true;
      if (c->_awakened) c->OnDestroy();
      _routines.StopAll(*c);
      // Nulled before the erase below frees the component, so RunUpdates never meets a dangling
      // pointer.
      _components[c->_slot] = nullptr;
      _compactComponents = true;
      auto& list = c->_owner->_components;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    auto objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    std::vector<GameObject*> roots;
    for (auto& ref : objects)
      if (GameObject* o = ref.Get()) roots.push_back(o);
    // Children of a destroyed parent go with it; do not visit them twice.
    std::erase_if(roots, [&](GameObject* o) {
      // With A, its child B and B's child C all queued, only A stays as a root; DestroyTrees
      // reaches the other two through it.
      for (Transform* p = o->transform().parent(); p; p = p->parent())
        if (p->gameObject()._destroyRequested &&
            std::find(roots.begin(), roots.end(), &p->gameObject()) != roots.end())
          return true;
      return false;
    });
    DestroyTrees(roots);
  }
}

void World::ClearScene() {
  std::vector<GameObject*> roots;
  for (GameObject* r : RootObjects())
    if (r->scene() != kPersistentScene) roots.push_back(r);
  // A counter, not a flag, so a clear inside an outer teardown does not end that teardown's mark.
  ++_tearingDown;
  DestroyTrees(roots);
  --_tearingDown;
}

void World::RunStarts() {
  // Components queue when enabled, which is not creation order once objects are switched on
  // later; each batch runs sorted by creation. Starts may enable more: they run in this step too.
  while (!_startQueue.empty()) {
    std::vector<Ref<Component>> batch = std::move(_startQueue);
    _startQueue.clear();
    std::erase_if(batch, [](const Ref<Component>& r) { return !r; });
    std::stable_sort(
        batch.begin(), batch.end(),
        [](const Ref<Component>& a, const Ref<Component>& b) { return a->_slot < b->_slot; });
    for (auto& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      // Cleared even when Start is skipped below, so a component that is off now can be queued
      // again by its next EnableComponent.
      c->_startQueued = false;
      if (c->_started || !c->isActiveAndEnabled()) continue;
      c->_started = true;
      c->Start();
    }
  }
}

void World::RunUpdates(bool late) {
  // Fixed up front: components added during the pass are not visited. The loop goes by index
  // because such additions may move the list's storage.
  size_t count = _components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _components[i];
    if (!c || !c->_started || !c->isActiveAndEnabled()) continue;
    if (late)
      c->LateUpdate();
    else
      c->Update();
  }
}

void World::Step(float realDelta) {
  StepLogic(realDelta);
  _clock.drawnFrameSeconds = realDelta;
  Draw();
}

void World::StepLogic(float realDelta) {
  // Packed here, before any of the frame's loops run. The order is kept, so _slot still sorts
  // components by creation in RunStarts.
  if (_compactComponents) {
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_slot = i;
    std::erase_if(_objects, [](auto& o) { return !o; });
    for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_slot = i;
    _compactComponents = false;
  }
  _clock.Advance(realDelta);
  _input.BeginFrame();
  _inputBackend->Poll(_input, _clock);

  // With a frame of 0.05 s and a step of 0.02 s, two steps run and 0.01 s carries over to the next
  // frame.
  _physicsAccumulator += _clock.deltaTime;
  const double step = _clock.fixedDeltaTime;
  int steps = 0;
  // The small tolerance keeps rounding error from pushing a step that is due into the next frame.
  while (_physicsAccumulator + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
    for (auto& s : _systems) s->FixedStep(*this, _clock.fixedDeltaTime);
    for (auto& s : _systems) s->DeliverCallbacks(*this);
    _physicsAccumulator -= step;
    ++steps;
  }
  if (steps == kMaxPhysicsStepsPerFrame) _physicsAccumulator = 0;  // do not spiral after a stall

  // Comes before the updates, so a component has its Start before its first Update. One enabled
  // later in the frame waits for the next frame's pass.
  RunStarts();
  // By index: a handler run here may add a system.
  for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->BeforeUpdate(*this);
  RunUpdates(false);
  _routines.ResumeDue();
  RunUpdates(true);
  ProcessDestroys();
  _scenes.ProcessPending();
}

void World::Draw() {
  BuildDrawList();
  Present();
}

void World::BuildDrawList() {
  _drawList.Begin(_videoBackend->Target());
  for (auto& s : _systems) s->Draw(*this);
  _drawList.Finish();
}

void World::Present() { _videoBackend->Present(_drawList); }

// Returns the earliest created match. Objects already queued for removal are passed over, and so
// are those still being built, as they count as inactive.
GameObject* World::Find(std::string_view name) {
  for (auto& o : _objects)
    if (o && o->name == name && !o->_destroyRequested && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// Includes inactive objects and unfinished builds, so teardown reaches them too.
std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : _objects)
    if (o && !o->transform().parent()) out.push_back(o.get());
  return out;
}

// Counts live entries, as the list's size also includes removed slots until the next packing.
size_t World::ObjectCount() const {
  return size_t(std::count_if(_objects.begin(), _objects.end(), [](auto& o) { return bool(o); }));
}

}  // namespace Engine
