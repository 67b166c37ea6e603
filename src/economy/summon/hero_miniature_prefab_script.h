#pragma once
// A banner's hero as a small miniature of its template: the name, element and class icons, the artwork and a
// frame in the rarity colour the summon screen holds. A click opens the hero template info popup of the scene on
// that template; a miniature drawn again for another hero opens only the new one.
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/widgets.h"

class CardCharacter;

class HeroMiniaturePrefabScript : public engine::Component {
 public:
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Image> HeroImage, ElementImage, TypeImage, BackgroundSprite;
  engine::Ref<engine::Button> button;  // the miniature's own button

  // Draws the template and binds the miniature's click to the info popup (one listener, for this template).
  void RefreshUI(std::shared_ptr<const CardCharacter> character);
};

// A miniature slot of rect r under parent, with its children "Hero", "Name", "Element" and "Class".
HeroMiniaturePrefabScript* MakeHeroMiniature(engine::GameObject* parent, std::string name, engine::Rect r);
