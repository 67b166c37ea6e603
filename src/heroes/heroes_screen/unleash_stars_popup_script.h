#pragma once
// The unleash-stars popup of the hero details popup: the shard cost of the hero's next unleashed star, what the
// player holds, and an OK that spends the shards, unleashes the star, saves, closes and shows the details popup
// again. OK is usable only when the shards suffice.
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/widgets.h"

class CharacterCardInstance;

class UnleashStarsPopupScript : public engine::Component {
 public:
  std::shared_ptr<CharacterCardInstance> displayedCharacter;
  engine::Ref<engine::GameObject> popupGO;  // what Show and Hide switch
  engine::Ref<engine::Button> OkButton;
  engine::Ref<engine::Text> firstTitleText, unleashStarsTitleText, requiredMaterialText, currentlyHeldMaterialText;
  engine::Ref<engine::GameObject> ItemHolder;
  engine::Prefab ConsumableItemPrefab;
  std::string requiredMaterial;
  int requiredMaterialAmount = 0;

  void Start() override;
  void Show(std::shared_ptr<CharacterCardInstance> hero);
  void UnleashStarClicked();
  void Hide();
  bool IsShown() const;

};
