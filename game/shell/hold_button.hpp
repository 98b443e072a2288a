#pragma once
// The on-screen fire button: held between press and release.
#include "engine/content/asset_path.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace Korvex {

class HoldButton : public Engine::Component,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler {
 public:
  /// Sprites shown while idle and while pressed.
  Engine::SpritePath Idle;
  Engine::SpritePath Hold;
  bool Holding() const { return _holding; }

  void OnPointerDown(const Engine::PointerEventData&) override;
  void OnPointerUp(const Engine::PointerEventData&) override;

  static void DeclareFields(Engine::Fields<HoldButton>& f);

 protected:
  void Start() override;

 private:
  void Show(const Engine::SpritePath& sprite);
  bool _holding = false;
  Engine::Ref<Engine::Image> _image;
};

}  // namespace Korvex
