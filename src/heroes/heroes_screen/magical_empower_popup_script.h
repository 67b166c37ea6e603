#pragma once
// The magical-empower popup of the hero details popup: the crystal cost of one more level of the "HP" or
// "Attack" line, what the player holds, and an OK that spends the crystals, raises the line, saves, closes and
// shows the details popup again. OK is usable only when the crystals suffice and the line is below its maximum.
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/widgets.h"

class CharacterCardInstance;

class MagicalEmpowerPopupScript : public engine::Component {
 public:
  std::shared_ptr<CharacterCardInstance> displayedCharacter;
  engine::Ref<engine::GameObject> popupGO;  // what Show and Hide switch
  engine::Ref<engine::Button> OkButton;
  std::string enhancementName = "HP";
  engine::Ref<engine::Text> magicalEmpowerText, requiredMaterialText, currentlyHeldMaterialText;
  engine::Ref<engine::GameObject> ItemHolder;
  engine::Prefab ConsumableItemPrefab;
  std::string requiredMaterial;
  int requiredMaterialAmount = 0;

  void Start() override;
  void Show(std::shared_ptr<CharacterCardInstance> hero, const std::string& line);
  void MagicalEmpowerClicked();
  void Hide();
  bool IsShown() const;

};
