#pragma once
// A small hero miniature filled from a hero template: name, element and class icons, the artwork and a frame by
// rarity taken from the summon screen. A minimal version for the summon screen's banner slots; its click raises
// TemplateClicked, which the hero template info popup listens to once the hero screens provide it.
#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/widgets.h"

class CardCharacter;

class HeroMiniaturePrefabScript : public engine::Component {
 public:
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Image> elementImage;
  engine::Ref<engine::Image> classImage;
  engine::Ref<engine::Image> heroImage;
  engine::Ref<engine::Image> frameImage;
  engine::Ref<engine::Button> button;
  std::shared_ptr<const CardCharacter> shownTemplate;

  engine::Event<std::shared_ptr<const CardCharacter>> TemplateClicked;

  void RefreshUI(std::shared_ptr<const CardCharacter> character);
};

// A miniature slot of rect r under parent, with its children "Hero", "Name", "Element" and "Class".
HeroMiniaturePrefabScript* MakeHeroMiniature(engine::GameObject* parent, std::string name, engine::Rect r);
