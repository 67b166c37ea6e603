/*
 * Fills a built hero card from its hero record and turns presses into events. Drawing happens once
 * at the start, so a later change to the record shows only after another Draw, or RefreshLockImage
 * for the lock alone. The click filter and the heroes scene event are static and shared by all
 * cards, while the other events belong to the single card.
 */
#include "heroes/pieces/character_icon/character_icon_script.h"

#include <string>

#include "base/combat_types.h"
#include "base/constants.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

using engine::SetShown;
using engine::SetText;

void CharacterIconScript::Start() { Draw(); }

// Does nothing without a hero. A hero without a template still gets its level, name, stars and XP;
// only the element colour and the two badges, which come from the template, are skipped.
void CharacterIconScript::Draw() {
  const CharacterCardInstance* hero = characterCardInstance.get();
  if (!hero) return;
  const CardCharacter* t = hero->cardTemplate.get();
  if (lvlNumber) lvlNumber->text = GetLevel();
  if (nameText) nameText->text = hero->cardName;
  if (artworkImage) {
    artworkImage->sprite = hero->GetArtwork();
    // Full-body pictures (their names say "character") are drawn smaller to fit the card.
    if (artworkImage->sprite && artworkImage->sprite->path.find("character") != std::string::npos)
      artworkImage->gameObject()->scale = {0.6f, 0.6f};
  }
  if (portraitImage && t) portraitImage->color = engine::style::ElementColor(static_cast<int>(t->element));
  // With 3 stars, indexes 0 to 2 are shown and 3 and 4 hidden. The cast keeps the comparison
  // signed; unsigned, a negative count would light the whole row.
  for (std::size_t i = 0; i < starsList.size(); ++i) SetShown(starsList[i], static_cast<int>(i) < hero->stars);
  for (std::size_t i = 0; i < unleashedStarsList.size(); ++i)
    SetShown(unleashedStarsList[i], static_cast<int>(i) < hero->unleashedStars);
  // The path is made from the text ToString gives, so the picture names must match that text.
  if (elementImage && t) elementImage->SetSprite("elements/" + std::string(ToString(t->element)));
  if (characterClassImage && t)
    characterClassImage->SetSprite("attackTypes/" + std::string(ToString(t->characterClass)));
  if (xpSlider) {
    xpSlider->SetMinValue(0);
    xpSlider->SetMaxValue(100);
    xpSlider->SetValueWithoutNotify(static_cast<float>(hero->displayXPpercentage));
    if (xpNumberText)
      xpNumberText->text =
          std::to_string(hero->displaycurrentXPForBar) + "/" + std::to_string(hero->displayXPNextForBar);
  }
  // Rare heroes keep the card's own frame; epic and legendary ones take their frame picture.
  if (rarityColorImage && (hero->rarity == 4 || hero->rarity == 5)) {
    // White leaves the picture's own colours untinted, and the built border is dropped to 0. If
    // the picture does not load, the border stays and takes the rarity colour instead.
    if (auto frame = engine::Resources::LoadSprite(hero->rarity == 4 ? "heroesUI/epic" : "heroesUI/legendary")) {
      rarityColorImage->sprite = std::move(frame);
      rarityColorImage->color = engine::kWhite;
      rarityColorImage->borderWidth = 0;
    } else {
      rarityColorImage->borderColor = engine::style::HeroRarityColor(hero->rarity);
    }
  }
  SetShown(partyImage, hero->isInStoryParty);
  RefreshLockImage();
}

void CharacterIconScript::RefreshLockImage() {
  if (characterCardInstance) SetShown(lockImage, characterCardInstance->locked);
}

std::function<bool()> CharacterIconScript::ClicksSilenced;
engine::Event<CharacterIconScript*> CharacterIconScript::ClickedInHeroesScene;

void CharacterIconScript::OnPointerClick() {
  // The filter is tested for being set first, because calling an empty std::function throws. It is
  // asked only in the Tutorial1Formation scene, so clicks in other scenes always go through.
  if (ClicksSilenced && engine::World::Get().activeSceneName() == Constants::Tutorial1Formation && ClicksSilenced()) return;
  if (engine::World::Get().activeSceneName() == Constants::HeroesScene) ClickedInHeroesScene.Invoke(this);
  CharacterCardClicked.Invoke(this);
}

void CharacterIconScript::EnableSelectedImage() { SetShown(selectedImage, true); }
void CharacterIconScript::DisableSelectedImage() { SetShown(selectedImage, false); }
// A card built without the selection mark is never selected, even after EnableSelectedImage.
bool CharacterIconScript::IsSelected() const { return selectedImage && selectedImage->activeSelf(); }
void CharacterIconScript::EnableRemoveAndInfoButtonsPanel() { SetShown(removeAndInfoButtonsPanel, true); }
void CharacterIconScript::DisableRemoveAndInfoButtonsPanel() { SetShown(removeAndInfoButtonsPanel, false); }
void CharacterIconScript::EnableSwitchArrow() { SetShown(switchArrowsGO, true); }
void CharacterIconScript::DisableSwitchArrow() { SetShown(switchArrowsGO, false); }

// Without a hero the text is empty rather than "0".
std::string CharacterIconScript::GetLevel() const {
  return characterCardInstance ? std::to_string(characterCardInstance->level) : "";
}

int CharacterIconScript::GetNumberOfStars() const { return characterCardInstance ? characterCardInstance->stars : 0; }
