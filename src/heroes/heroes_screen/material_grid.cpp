/*
 * Fills a grid with clickable hero cards and keeps the list of picked ones. The picks refer to
 * cards rather than heroes, and HeroesOf turns them into heroes when needed.
 */
#include "heroes/heroes_screen/material_grid.h"

#include <algorithm>

#include "core/player_script.h"
#include "heroes/character_card_instance.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"

namespace material_grid {

void Fill(engine::GameObject* grid, const engine::Prefab& prefab, const hero_progression::HeroPicks& heroes,
          const std::function<void(CharacterIconScript*)>& onClick) {
  if (!grid) return;
  grid->DestroyChildren();
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  for (CharacterCardInstance* hero : heroes) {
    // The picks hold raw pointers, but a card needs the roster's shared pointer, so it is looked
    // up by address. A hero no longer in the roster gets no card.
    auto it = std::find_if(player->CharacterCards.begin(), player->CharacterCards.end(),
                           [hero](const auto& c) { return c.get() == hero; });
    if (it == player->CharacterCards.end()) continue;
    PlaceCharacterIcon(prefab, grid, *it)->CharacterCardClicked.AddListener(onClick);
  }
}

hero_progression::HeroPicks HeroesOf(const Picked& picked) {
  hero_progression::HeroPicks out;
  // References to cards that are gone, and cards without a hero, are skipped, so the result can be
  // shorter than the picks.
  for (const auto& icon : picked)
    if (icon && icon->characterCardInstance) out.push_back(icon->characterCardInstance.get());
  return out;
}

bool Toggle(Picked& picked, CharacterIconScript* icon, bool mayPick) {
  if (!icon) return false;
  // Unpicking comes before the mayPick test, so a card can still be released when the limit is
  // reached.
  if (icon->IsSelected()) {
    icon->DisableSelectedImage();
    std::erase_if(picked, [icon](const auto& r) { return r.get() == icon; });
    return true;
  }
  if (!mayPick) return false;
  icon->EnableSelectedImage();
  picked.emplace_back(icon);
  return true;
}

}  // namespace material_grid
