/*
 * Runs the star shard farm from the list of heroes to the choice of a stage. When the menu starts
 * it creates a tile per hero; a tile's click comes back through the static Instance and fills the
 * stage panel, and a stage row's click comes back through its event and passes the choice to the
 * battle carrier and the shared details popup. The tiles take their text, stars and locks from
 * their own fields in Start, so the menu has to fill those fields before Start runs. Stored stars
 * and clears are looked up by keys made from the hero's name.
 */
#include "battle/side_modes/star_shard_manager.h"

#include "base/constants.h"
#include "battle/battle_info_script.h"
#include "battle/side_modes/side_mode_rules.h"
#include "battle/side_modes/side_mode_tiles.h"
#include "battle/stage_select/battle_menu_manager_script.h"
#include "core/player_script.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/card_character.h"

engine::Ref<StarShardManager> StarShardManager::Instance;

// ---- hero tile ----

void StarShardCharacterScript::Start() {
  // characterName is both the text shown and the base of the keys for ownership, stars and clears,
  // so a display name that differs from the stored one would break those lookups.
  if (text) text->text = characterName;
  SetInteractable();
  SetStars();
  if (characterImage) {
    characterImage->sprite = charSprite;
    // Without a picture the portrait stands in the hero's element colour.
    if (!charSprite) characterImage->color = engine::style::ElementColor(static_cast<int>(characterElement));
  }
  if (dailyClearsText)
    dailyClearsText->text =
        side_modes::StarShardClearsText(PlayerScript::GetStarShardClears(side_modes::StarShardClearKey(characterName)));
}

void StarShardCharacterScript::SetInteractable() {
  if (thisButton) thisButton->interactable = side_modes::OwnsHero(characterName);
}

void StarShardCharacterScript::SetStars() {
  // Counts the hero's fully starred stages, unlike the marks on a stage row, which show the stars
  // earned on that one stage.
  stars = side_modes::FullyStarredStages(characterName);
  engine::style::ShowMarks(starsList, stars);
}

void StarShardCharacterScript::ButtonClicked() {
  // The tile passes its own name and element, so the menu need not keep track of which hero is
  // selected.
  if (StarShardManager* menu = StarShardManager::Instance.get()) menu->CharacterStageClicked(characterName, characterElement);
}

// ---- stage tile ----

void StarShardStageScript::Start() {
  if (text) text->text = side_modes::StageCaption(characterName, stageLevel);
  SetInteractable();
  SetStars();
}

void StarShardStageScript::SetInteractable() {
  // For stage 1 the key names a stage 0, but LockUnlessOpen returns before using it. For stage 3
  // the key is that of stage 2, whose stars decide the lock.
  side_modes::LockUnlessOpen(thisButton.get(), stageLevel,
                             side_modes::StarShardStageKey(characterName, stageLevel - 1));
}

void StarShardStageScript::SetStars() {
  stars = side_modes::ShowStoredStars(starsList, side_modes::StarShardStageKey(characterName, stageLevel));
}

void StarShardStageScript::ButtonClicked() { starShardStageClicked.Invoke(characterName, stageLevel, characterElement); }

// ---- menu ----

void StarShardManager::Start() {
  // The first menu keeps the slot. OnDestroy clears it only for the menu that holds it, so the end
  // of a second one leaves the first reachable.
  if (!Instance) Instance = this;
  if (PlayerScript* player = PlayerScript::Instance.get(); player && starShardEntriesText)
    starShardEntriesText->text = side_modes::StarShardEntriesText(player->starShardEntries);
  GenerateCharacterButtons();
}

void StarShardManager::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void StarShardManager::GenerateCharacterButtons() { GenerateCharactersInList(side_modes::StarShardHeroOrder()); }

void StarShardManager::GenerateCharactersInList(const std::vector<std::string>& heroes) {
  if (!starShardPrefab || !mainPanelContentGO) return;
  for (const std::string& name : heroes) {
    engine::GameObject* tile = engine::Instantiate(starShardPrefab, mainPanelContentGO.get());
    auto* script = tile ? tile->GetComponent<StarShardCharacterScript>() : nullptr;
    if (!script) continue;
    // The name is set before the template is loaded, so a hero without one still gets a tile that
    // can be found by path and shows its name, stars and clears.
    tile->SetName(name);
    script->characterName = name;
    // A missing template leaves the tile without artwork and element: its stages then have no battle.
    const auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + name);
    if (!hero) continue;
    script->charSprite = hero->artwork;
    script->characterElement = hero->element;
    if (script->backgroundImage) {
      if (hero->rarity == 4) script->backgroundImage->borderColor = purpleBackground;
      if (hero->rarity == 5) script->backgroundImage->borderColor = yellowBackground;
    }
  }
}

void StarShardManager::CharacterStageClicked(const std::string& hero, ElementType element) {
  if (rightPanelGO) rightPanelGO->SetActive(true);
  GenerateStages(hero, element);
}

void StarShardManager::GenerateStages(const std::string& hero, ElementType element) {
  // Old rows go before anything else, so pressing a second hero replaces the first hero's stages,
  // and their "Stage1" to "Stage3" names are free for the new rows.
  side_modes::ClearPanel(rightPanelContentGO.get());
  if (!starShardStagePrefab || !rightPanelContentGO) return;
  engine::Ref<StarShardManager> self(this);
  for (int stage = 1; stage <= side_modes::kStarShardStages; ++stage) {
    engine::GameObject* tile = engine::Instantiate(starShardStagePrefab, rightPanelContentGO.get());
    auto* script = tile ? tile->GetComponent<StarShardStageScript>() : nullptr;
    if (!script) continue;
    tile->SetName("Stage" + std::to_string(stage));
    script->characterName = hero;
    script->stageLevel = stage;
    script->characterElement = element;
    // Binding through a reference to the menu, with the event carrying hero, stage and element,
    // lets the row report a click without knowing who listens.
    engine::Bind(script->starShardStageClicked, self, &StarShardManager::StarShardStageClicked);
  }
}

void StarShardManager::StarShardStageClicked(const std::string& hero, int stage, ElementType element) {
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  BattleMenuManagerScript* menu = BattleMenuManagerScript::Instance.get();
  if (!carrier || !menu) return;
  carrier->elementType = element;  // read by the stage lookup inside SetBattleTo
  carrier->SetBattleTo(stage, hero, Constants::StarShardStage, nullptr);
  // Comes after SetBattleTo because the popup's rows are read from the carrier; opened earlier, it
  // would show the previous choice.
  menu->UpdateAndShowStageDetails("");
}

// The details are hidden with the panel, so no popup stays open for a stage whose row can no
// longer be seen.
void StarShardManager::HideAllPopups() {
  if (rightPanelGO) rightPanelGO->SetActive(false);
  if (stageDetailsGO) stageDetailsGO->SetActive(false);
}

void StarShardManager::BackButtonClicked() { engine::LoadScene(Constants::SelectBattleTypeScene); }
