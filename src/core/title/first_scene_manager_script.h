#pragma once
// The first scene's screen: its start button opens the title scene.
#include "engine/object.h"

class FirstSceneManagerScript : public engine::Component {
 public:
  void StartButtonClicked();
  void GenericClicked();
};
