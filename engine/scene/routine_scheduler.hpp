#pragma once
// Keeps the live routines and resumes them once per frame, in start order.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/routine.hpp"

namespace Engine {

struct RoutineState {
  RoutineHandle id = 0;
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  const Object* owner = nullptr;
  std::shared_ptr<LifeToken> ownerLife;
  double wakeTime = 0;
  long wakeAfterFrame = 0;
  bool running = false;
  bool cancelled = false;
  bool done = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs `routine` now up to its first wait; it then resumes in later frames.
  RoutineHandle Start(const Object& owner, Routine routine);
  void Stop(RoutineHandle id);
  void StopAll(const Object& owner);
  /// Resumes every routine whose wait is over (the world's routine step).
  void ResumeDue();
  size_t Count() const;

  const Clock& clock() const { return _clock; }
  /// The routine being resumed right now (for the awaiters).
  static RoutineScheduler* current;

 private:
  void Run(RoutineState& s);
  void DestroyFrames(RoutineState& s);
  void Compact();

  const Clock& _clock;
  std::vector<std::unique_ptr<RoutineState>> _routines;
  RoutineHandle _nextId = 1;
  int _resumeDepth = 0;
};

}  // namespace Engine
