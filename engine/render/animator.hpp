#pragma once
// Sprite frame animation: shows `frames` in turn on the object's sprite renderer at `frameRate`
// frames per second of game time (a pause freezes it). Enabling it starts the animation over;
// without `loop` it holds the last frame. Its one state lasts frames / frameRate seconds.
#include <string>
#include <vector>

#include "engine/content/asset_path.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;
class SpriteRenderer;

class Animator : public Component {
 public:
  /// Sprite content paths, in order.
  std::vector<SpritePath> frames;
  /// Frames per second.
  float frameRate = 12;
  bool loop = true;

  /// Seconds the current state lasts (one pass over the frames); 0 without frames.
  float CurrentStateLength() const;
  /// The frame shown now.
  int currentFrame() const { return _frame; }

  static void DeclareFields(Fields<Animator>& f);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Show();
  float _time = 0;
  int _frame = 0;
};

}  // namespace Engine
