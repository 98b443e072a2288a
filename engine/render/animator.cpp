/*
 * Turns elapsed game time into a frame index and hands that frame's path to the object's sprite
 * renderer, on enabling and then when the index changes; OnEnable rewinds time and index before
 * showing.
 */
#include "engine/render/animator.hpp"

#include <cmath>

#include "engine/content/fields.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace Engine {

float Animator::CurrentStateLength() const {
  return frameRate > 0 && !frames.empty() ? float(frames.size()) / frameRate : 0;
}

void Animator::OnEnable() {
  _time = 0;
  _frame = 0;
  Show();
}

void Animator::Update() {
  if (frames.empty() || frameRate <= 0) return;
  _time += world().time().deltaTime;
  const int n = int(frames.size());
  if (loop && _time >= CurrentStateLength()) _time = std::fmod(_time, CurrentStateLength());
  int frame = int(std::floor(_time * frameRate));
  // The remainder catches a time just under the full length whose product rounds up to n; without
  // looping, time runs on and the index stays at n - 1.
  frame = loop ? frame % n : std::min(frame, n - 1);
  if (frame == _frame) return;
  _frame = frame;
  Show();
}

void Animator::Show() {
  if (frames.empty()) return;
  if (auto* renderer = gameObject().GetComponent<SpriteRenderer>())
    renderer->sprite = frames[size_t(_frame)];
}

void Animator::DeclareFields(Fields<Animator>& f) {
  ENGINE_FIELD(f, Animator::frames);
  ENGINE_FIELD(f, Animator::frameRate).Min(0);
  ENGINE_FIELD(f, Animator::loop);
}

}  // namespace Engine
