#pragma once
// The hero template info popup a banner miniature opens (economy/summon/hero_miniature_prefab_script.h): the template's
// artwork, name, class, element, rarity, skills, and its attack and health at the level cap when fully boosted,
// with a button to the hero album opened on that hero. The summon screen holds it; one per scene under Instance.
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/widgets.h"

class BattleSkillButtonScript;
class CardCharacter;

class CharacterInfoPopupScript : public engine::Component {
 public:
  static engine::Ref<CharacterInfoPopupScript> Instance;

  engine::Ref<engine::GameObject> CharacterDetailsPopupGO;
  engine::Ref<engine::GameObject> StatsAndSkillPanel;
  engine::Ref<engine::Image> characterImage;
  engine::Ref<engine::Text> nameText, maxLevelText, healthText, attackText, criticalChanceText, criticalDamageText,
      skillCriticalChanceText, ElementText, TypeText, RarityText;
  std::vector<engine::Ref<engine::GameObject>> starsList;
  std::shared_ptr<const CardCharacter> shownCharacter;
  engine::Ref<BattleSkillButtonScript> skill1Script, skill2Script, skill3Script;
  engine::Ref<engine::Image> ElementImage, TypeClassImage;

  // Registers as Instance when none is live and hides the popup.
  void Start() override;
  void Show(std::shared_ptr<const CardCharacter> hero);
  void Hide();
  void GoToHeroAlbum();
};
