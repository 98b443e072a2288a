#pragma once
// Shared pieces of the scene tests: a journal of what ran, a component that writes every
// lifecycle step into it (with optional hooks), and a fixture owning a fresh world.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"

namespace EngineTest {

using Lines = std::vector<std::string>;

struct Journal {
  Lines lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  /// Everything written since the last Take.
  Lines Take() { return std::exchange(lines, {}); }
};

class Recorder : public Engine::Component {
 public:
  Recorder(Journal& journal, std::string label) : _journal(journal), _label(std::move(label)) {}

  std::function<void()> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
  const std::string& label() const { return _label; }
  int updates = 0;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override {
    ++updates;
    Note("Update", onUpdate);
  }
  void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* step, const std::function<void()>& hook) {
    _journal.Add(_label + "." + step);
    if (hook) hook();
  }
  Journal& _journal;
  std::string _label;
};

class WorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void Frames(int n = 1, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  /// A new active root object carrying one Recorder labelled `label`.
  Recorder* Make(const std::string& label) {
    return world.CreateObject(label)->AddComponent<Recorder>(journal, label);
  }

  // Declared before the world: the world's teardown still writes OnDestroy lines.
  Journal journal;
  Engine::World world;
};

}  // namespace EngineTest
