#include "economy/summon/hero_miniature_prefab_script.h"

#include <string>

#include "core/game_manager_script.h"
#include "economy/summon/summon_manager_script.h"
#include "engine/style.h"
#include "heroes/card_character.h"
#include "heroes/pieces/hero_info/character_info_popup_script.h"

namespace {

// A name of several words goes on the tile's two lines, drawn smaller as far as this; one that still does not fit
// (a word wider than the tile) stays on one line, cut with "…".
constexpr int kNameMinSize = 10;

}  // namespace

void HeroMiniaturePrefabScript::RefreshUI(std::shared_ptr<const CardCharacter> character) {
  if (!character) return;
  if (nameText) {
    nameText->text = character->name;
    engine::style::WrapOrKeepOnOneLine(nameText.get(), kNameMinSize);
  }
  if (const GameManagerScript* lookups = GameManagerScript::Instance.get()) {
    if (ElementImage) ElementImage->sprite = lookups->GetElementSprite(character->element);
    if (TypeImage) TypeImage->sprite = lookups->GetCharacterClassSprite(character->characterClass);
  }
  if (HeroImage) {
    HeroImage->sprite = character->artwork;
    // The picture carries its element's colour; only a missing one stands in the colour itself.
    HeroImage->color = HeroImage->sprite ? engine::kWhite
                                         : engine::style::ElementColor(static_cast<int>(character->element));
  }
  // The frame follows the summon screen's rarity colours; without a summon screen, or above rarity 5, it stays.
  SummonManagerScript* summon = SummonManagerScript::Instance.get();
  if (BackgroundSprite && summon && character->rarity <= 5)
    BackgroundSprite->borderColor = character->rarity == 5   ? summon->LegendaryBackgroundSprite
                                    : character->rarity == 4 ? summon->EpicBackgroundSprite
                                                             : summon->RareBackgroundSprite;
  if (button) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([character] {
      if (CharacterInfoPopupScript* popup = CharacterInfoPopupScript::Instance.get()) popup->Show(character);
    });
  }
}

HeroMiniaturePrefabScript* MakeHeroMiniature(engine::GameObject* parent, std::string name, engine::Rect r) {
  using namespace engine;
  GameObject* g = GameObject::Create(std::move(name), parent);
  g->rect = r;
  auto* mini = g->AddComponent<HeroMiniaturePrefabScript>();
  Image* frame = g->AddComponent<Image>(style::kPanel);
  frame->cornerRadius = style::kCornerRadius;
  frame->borderWidth = 2;
  frame->borderColor = style::kRarityRare;
  mini->BackgroundSprite = frame;
  mini->button = g->AddComponent<Button>();
  // The name has room for two lines under the artwork (RefreshUI fits it to each name).
  mini->HeroImage = style::MakeImage(g, "Hero", Rect{6, 6, r.w - 12, r.h - 42}, "", style::kNoElement);
  mini->nameText = style::MakeText(g, "Name", Rect{4, r.h - 34, r.w - 8, 30}, "", style::kSmallSize,
                                   style::kTextPrimary, TextAlign::Center);
  style::WrapOrKeepOnOneLine(mini->nameText.get(), kNameMinSize);
  mini->ElementImage = style::MakeImage(g, "Element", Rect{4, 4, 18, 18}, "");
  mini->TypeImage = style::MakeImage(g, "Class", Rect{r.w - 22, 4, 18, 18}, "");
  return mini;
}
