/*
 * Shows the details of a hero template, not of an owned hero, in one popup reached through
 * Instance. Show keeps the hero it was given, and GoToHeroAlbum later passes that same hero on to
 * the album scene.
 */
#include "heroes/pieces/hero_info/character_info_popup_script.h"

#include <string>
#include <utility>

#include "base/combat_types.h"
#include "base/constants.h"
#include "battle/pieces/skill_button/battle_skill_button_script.h"
#include "core/game_manager_script.h"
#include "heroes/card_character.h"
#include "heroes/hero_screen_rules.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

using engine::SetShown;
using engine::SetText;

engine::Ref<CharacterInfoPopupScript> CharacterInfoPopupScript::Instance;

namespace {
// The element and class icons of the navigation service's lookups; kept as they are without the service.
void SetIcons(const CardCharacter& t, const engine::Ref<engine::Image>& element, const engine::Ref<engine::Image>& type) {
  const GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!gm) return;
  if (element) element->sprite = gm->GetElementSprite(t.element);
  if (type) type->sprite = gm->GetCharacterClassSprite(t.characterClass);
}
}  // namespace

void CharacterInfoPopupScript::Start() {
  // The first popup to start stays the shared one; a later one returns here without touching its
  // own panel.
  if (Instance) return;
  Instance = this;
  if (CharacterDetailsPopupGO) CharacterDetailsPopupGO->SetActive(false);
}

void CharacterInfoPopupScript::Show(std::shared_ptr<const CardCharacter> hero) {
  if (!hero) return;
  // The argument is empty after the move, so everything below reads through shownCharacter, which
  // also keeps the hero alive while the popup refers to it.
  shownCharacter = std::move(hero);
  const CardCharacter& t = *shownCharacter;
  if (skill1Script) skill1Script->SetSkill(shownCharacter, t.Skill1);
  if (skill2Script) skill2Script->SetSkill(shownCharacter, t.Skill2);
  if (skill3Script) skill3Script->SetSkill(shownCharacter, t.Skill3);
  if (characterImage) characterImage->sprite = t.artwork;
  SetText(nameText, t.name);
  SetText(TypeText, std::string(ToString(t.characterClass)));
  SetText(ElementText, std::string(ToString(t.element)));
  SetIcons(t, ElementImage, TypeClassImage);
  // All stars are lit to agree with the numbers below, which are the hero's fully boosted attack
  // and health beside the highest level.
  for (const auto& star : starsList)
    if (star) star->SetActive(true);
  if (StatsAndSkillPanel)
    for (const auto& child : StatsAndSkillPanel->children()) child->SetActive(true);
  SetText(maxLevelText, "Level " + std::to_string(Constants::CURRENT_HERO_MAX_LEVEL));
  SetText(attackText, std::to_string(GameManagerScript::GetFullyBoostedAttackOfHero(t)));
  SetText(healthText, std::to_string(GameManagerScript::GetFullyBoostedHealthOfHero(t)));
  // A rarity that has no word leaves the previous text in place.
  if (auto word = hero_screen_rules::RarityWord(t.rarity)) SetText(RarityText, *word);
  if (CharacterDetailsPopupGO) CharacterDetailsPopupGO->SetActive(true);
}

void CharacterInfoPopupScript::Hide() {
  if (CharacterDetailsPopupGO) CharacterDetailsPopupGO->SetActive(false);
}

void CharacterInfoPopupScript::GoToHeroAlbum() {
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!gm) return;
  // Set before the scene is loaded, so that the hero to open is already on the game manager when
  // the album scene comes up.
  gm->characterToOpen = shownCharacter;
  GameManagerScript::LoadScene(Constants::HeroAlbum);
}
