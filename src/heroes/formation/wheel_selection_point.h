#pragma once
// The formation wheel's selection point without a physics engine: on the wheel's scroll view, it watches the
// children of the scroll content and reports a child entering when its rect comes to cover the point and
// leaving when it no longer does (scrolled past, scaled or hidden), as a collider fixed at the point would. A
// destroyed child just drops out, with nothing to report it to.
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/render.h"

class WheelSelectionPoint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> content;  // whose children are watched
  engine::Vec2 point;                       // in canvas coordinates
  engine::Event<engine::GameObject*> collisionEnter;
  engine::Event<engine::GameObject*> collisionExit;

  void Update(float dt) override;
  // Compares now (also called by Update every frame).
  void Check();

 private:
  std::vector<engine::Ref<engine::GameObject>> touching_;
};
