// The screen half of the album: the controller's opening, the cards, the album hero popup and its rows.
#include <string>
#include <utility>
#include <vector>

#include "base/combat_types.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "heroes/card_character.h"
#include "heroes/hero_album/hero_album_cards.h"
#include "heroes/hero_album/hero_album_script.h"
#include "heroes/hero_screen_rules.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

using engine::SetShown;
using engine::SetText;

namespace rules = hero_screen_rules;

// ---- the album ----

void HeroAlbumScript::Start() {
  // Pairs each name list with the holder its cards go into. The lists are held by reference, so
  // nothing is copied; they are static and outlive this table.
  const struct {
    const std::vector<std::string>& names;
    engine::GameObject* holder;
  } groups[] = {{listOfDLLegendaryHeroes, LegendaryEventCardsHolder.get()},
                {listOfLegendaryHeroes, LegendaryCardsHolder.get()},
                {listOfEpicHeroes, EpicCardsHolder.get()},
                {listOfRareHeroes, RareCardsHolder.get()}};
  for (const auto& g : groups) {
    // A group without a holder is left out, and the others are still filled.
    if (!g.holder) continue;
    for (const std::string& name : g.names) {
      engine::GameObject* card = engine::Instantiate(HeroAlbumCardPrefab, g.holder);
      card->SetName(name);
      auto* script = card->GetComponent<HeroAlbumCardScript>();
      // The template has to be set before RefreshUI, which draws from it and returns at once when
      // there is none. "Varnok", for example, is loaded from "CardCharacters/Varnok".
      script->cardCharacter = engine::Resources::Load<CardCharacter>("CardCharacters/" + name);
      script->RefreshUI();
    }
  }
  PlayerScript* player = PlayerScript::Instance.get();
  if (player && player->newStuffInHeroAlbum) {
    // Cleared before the save, so that the saved state no longer has the news. With no news there
    // is nothing to write, and opening the album does not save.
    player->newStuffInHeroAlbum = false;
    PlayerScript::SavePlayer();
  }
  if (player) {
    SetText(LegendaryEventPercentage,
            rules::CompletionLine("DarkLight Legendary ", listOfDLLegendaryHeroes, player->acquiredHeroes));
    SetText(LegendaryPercentage, rules::CompletionLine("Legendary ", listOfLegendaryHeroes, player->acquiredHeroes));
    SetText(EpicPercentage, rules::CompletionLine("Epic ", listOfEpicHeroes, player->acquiredHeroes));
    SetText(RarePercentage, rules::CompletionLine("Rare ", listOfRareHeroes, player->acquiredHeroes));
  }
  // The hero a template popup asked for; the album hero popup has registered before the album starts.
  GameManagerScript* gm = GameManagerScript::Instance.get();
  HeroAlbumHeroPopupScript* popup = HeroAlbumHeroPopupScript::Instance.get();
  // Without a live popup the request is left in place rather than dropped.
  if (gm && gm->characterToOpen && popup) {
    popup->Show(gm->characterToOpen);
    popup->gameObject()->SetActive(true);
    // Reset once shown, or the next opening of the album would show the same hero again.
    gm->characterToOpen.reset();
  }
}

void HeroAlbumScript::BackButtonClicked() { GameManagerScript::GoBack(); }

// ---- a card ----

void HeroAlbumCardScript::RefreshUI() {
  const CardCharacter* t = cardCharacter.get();
  if (!t) return;
  SetText(nameText, t->name);
  if (artworkImage) artworkImage->sprite = t->artwork;
  if (elementImage) elementImage->SetSprite("elements/" + std::string(ToString(t->element)));
  if (characterClassImage) characterClassImage->SetSprite("attackTypes/" + std::string(ToString(t->characterClass)));
  // Other rarities keep the border colour the card was built with.
  if (rarityColorImage && (t->rarity == 4 || t->rarity == 5))
    rarityColorImage->borderColor = engine::style::HeroRarityColor(t->rarity);
  PlayerScript* player = PlayerScript::Instance.get();
  // The lookup uses the template's own name, not the name of the card object. With no player the
  // card counts as not acquired and is dimmed.
  if (dim) SetShown(dim->gameObject(), !player || !player->acquiredHeroes.contains(t->name));
}

void HeroAlbumCardScript::OnPointerClick() {
  if (auto* popup = HeroAlbumHeroPopupScript::Instance.get()) popup->Show(cardCharacter);
}

// ---- rows ----

void HeroAlbumMainStatsPrefab::Start() {
  SetText(attackText, rules::AlbumAttackHeader());
  SetText(healthText, rules::AlbumHealthHeader());
}

// The row's shownHero must be set first. Without it the star and its count are still drawn, but
// attack and health stay as they were.
void StarStatsScript::InitializeStats(int stars) {
  SetShown(goldStar.get(), true);
  SetShown(rainbowStar.get(), false);
  level = Constants::CURRENT_HERO_MAX_LEVEL;
  SetText(starsText, std::to_string(stars));
  if (!shownHero) return;
  const auto stats = rules::AlbumStarStats(*shownHero, stars);
  SetText(attackText, std::to_string(stats.attack));
  SetText(healthText, std::to_string(stats.health));
}

// The counterpart of InitializeStats, with the rainbow star in place of the gold one. The star
// count is fixed at 5, and the numbers come from GameManagerScript instead of the album rules.
void StarStatsScript::InitializeFullyUpgradedStats() {
  SetShown(goldStar.get(), false);
  SetShown(rainbowStar.get(), true);
  SetText(starsText, "5");
  if (!shownHero) return;
  SetText(attackText, std::to_string(GameManagerScript::GetFullyBoostedAttackOfHero(*shownHero)));
  SetText(healthText, std::to_string(GameManagerScript::GetFullyBoostedHealthOfHero(*shownHero)));
}

// ---- the album hero popup ----

engine::Ref<HeroAlbumHeroPopupScript> HeroAlbumHeroPopupScript::Instance;

void HeroAlbumHeroPopupScript::Start() {
  // The first live popup keeps the registration; a later one changes nothing.
  if (Instance) return;
  Instance = this;
  SetShown(EnemyStatsPopupGO.get(), false);
}

// Rebuilds all the rows for the hero. It ends in a toggle and not in a plain show, so it has to be
// called while the popup is hidden; called on an open popup it would close it. A null hero or a
// missing holder returns before anything changes, toggle included.
void HeroAlbumHeroPopupScript::Show(std::shared_ptr<const CardCharacter> hero) {
  if (!hero || !statsHolder) return;
  // The previous hero's rows go first, as the new ones are added to the same holder.
  statsHolder->DestroyChildren();
  shownHero = std::move(hero);
  if (heroImage) heroImage->sprite = shownHero->artwork;
  SetText(nameText, shownHero->name);
  // Rows are numbered among the holder's children, so each has a path of its own.
  const auto add = [this](const engine::Prefab& prefab) {
    engine::GameObject* obj = engine::Instantiate(prefab, statsHolder.get());
    // The new row is already counted, hence the minus one: the first row in an empty holder is
    // Row0.
    obj->SetName("Row" + std::to_string(statsHolder->childCount() - 1));
    return obj;
  };
  add(mainStatsPrefab);
  const auto row = [this, &add] {
    auto* r = add(statsPrefab)->GetComponent<StarStatsScript>();
    // Handed over before the caller runs either Initialize method, since both read the hero's
    // numbers from it.
    r->shownHero = shownHero;
    return r;
  };
  for (int s : rules::AlbumStarCounts(shownHero->startingStars)) row()->InitializeStats(s);
  SetText(fullyUpgradedText, "Fully boosted: 5 stars, all unleashed, empowered to the maximum");
  // This header is built inactive, so it has to be switched on after it is added.
  SetShown(add(unleashedMainStats), true);
  row()->InitializeFullyUpgradedStats();
  if (elementImage) elementImage->SetSprite("elements/" + std::string(ToString(shownHero->element)));
  if (attackTypeImage) attackTypeImage->SetSprite("attackTypes/" + std::string(ToString(shownHero->characterClass)));
  ToggleEnemyStatsPopUp();
}

void HeroAlbumHeroPopupScript::ToggleEnemyStatsPopUp() {
  if (EnemyStatsPopupGO) EnemyStatsPopupGO->SetActive(!EnemyStatsPopupGO->activeSelf());
}
