#include "engine/scene/routine.hpp"

#include <algorithm>

#include "engine/scene/routine_scheduler.hpp"

namespace Engine {

RoutineScheduler* RoutineScheduler::current = nullptr;

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // A stopped routine goes no further: its parent is not resumed, it is destroyed from the top.
  if (p.continuation && !(p.state && p.state->cancelled)) return p.continuation;
  if (p.state && !p.continuation) p.state->done = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = _handle.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  if (!child.state) return _handle;
  // Stopped while running: end here instead of starting the child.
  if (child.state->cancelled) return std::noop_coroutine();
  child.state->leaf = _handle;
  return _handle;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  const Clock& c = RoutineScheduler::current->clock();
  s->leaf = h;
  s->wakeTime = c.time + double(std::max(0.0f, seconds));
  s->wakeAfterFrame = c.frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  const Clock& c = RoutineScheduler::current->clock();
  s->leaf = h;
  s->wakeTime = c.time;
  s->wakeAfterFrame = c.frameCount;
}

RoutineScheduler::~RoutineScheduler() {
  ++_resumeDepth;
  for (size_t i = 0; i < _routines.size(); ++i) DestroyFrames(*_routines[i]);
}

RoutineHandle RoutineScheduler::Start(const Object& owner, Routine routine) {
  if (!routine.Valid()) return 0;
  auto state = std::make_unique<RoutineState>();
  state->id = _nextId++;
  state->root = routine.Release();
  state->root.promise().state = state.get();
  state->leaf = state->root;
  state->owner = &owner;
  state->ownerLife = owner.Life();
  const RoutineHandle id = state->id;
  RoutineState& s = *state;
  _routines.push_back(std::move(state));
  // The routine may end before its first wait, and then `s` is gone after Run.
  Run(s);
  return id;
}

void RoutineScheduler::Run(RoutineState& s) {
  RoutineScheduler* previous = current;
  current = this;
  s.running = true;
  ++_resumeDepth;
  s.leaf.resume();
  s.running = false;
  current = previous;
  // Still inside the guard: locals destroyed here may start or stop other routines.
  if (s.done || s.cancelled) DestroyFrames(s);
  --_resumeDepth;
  if (_resumeDepth == 0) Compact();
}

void RoutineScheduler::DestroyFrames(RoutineState& s) {
  s.done = true;
  // Destroying the top frame destroys the awaited child routines with it.
  if (auto root = std::exchange(s.root, {})) root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle id) {
  ++_resumeDepth;
  for (size_t i = 0; i < _routines.size(); ++i) {
    RoutineState& s = *_routines[i];
    if (s.id != id || s.done) continue;
    if (s.running)
      s.cancelled = true;  // destroyed once it reaches its next wait
    else
      DestroyFrames(s);
    break;
  }
  --_resumeDepth;
  if (_resumeDepth == 0) Compact();
}

void RoutineScheduler::StopAll(const Object& owner) {
  ++_resumeDepth;  // no compaction while walking the list
  for (size_t i = 0; i < _routines.size(); ++i)
    if (_routines[i]->owner == &owner && !_routines[i]->done) Stop(_routines[i]->id);
  --_resumeDepth;
  if (_resumeDepth == 0) Compact();
}

void RoutineScheduler::ResumeDue() {
  ++_resumeDepth;
  // Routines started during this step first run at their start; they are not resumed again here.
  size_t count = _routines.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *_routines[i];
    if (s.done || s.running) continue;
    if (!s.ownerLife->alive) {
      Stop(s.id);
      continue;
    }
    if (_clock.frameCount > s.wakeAfterFrame && _clock.time >= s.wakeTime) Run(s);
  }
  --_resumeDepth;
  Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(_routines, [](const std::unique_ptr<RoutineState>& s) { return s->done; });
}

size_t RoutineScheduler::Count() const {
  return size_t(
      std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->done; }));
}

}  // namespace Engine
