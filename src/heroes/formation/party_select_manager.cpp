/*
 * Turns clicks on the formation screen into party changes and redraws from the result. A wheel
 * card's add button raises `CharacterCardClicked`, which stores that card in a static; the next
 * click on an empty slot or a member reads it, passes the change to `party_rules` and, if
 * accepted, clears it and rebuilds the row. The selected member is held as a reference to its row
 * card, so each rebuild drops it. Sort tabs reorder the existing wheel cards instead of making new
 * ones.
 */
#include "heroes/formation/party_select_manager.h"

#include <string>

#include "core/game_manager_script.h"
#include "core/pieces/lists/scroll_list_helpers.h"
#include "core/player_script.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/formation/party_rules.h"
#include "heroes/pieces/character_icon/character_icon_script.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

namespace rules = party_rules;
using engine::SetShown;

namespace {
constexpr float kHoverSeconds = 0.5f;

// Null while there is no player instance, so callers check it before use.
PlayerScript* Player() { return PlayerScript::Instance.get(); }
}  // namespace

// ---- wheel card ----

void HeroFormationIconScript::Start() { RefreshBackground(); }

// Reads the hero's flag instead of searching the party, so marks and add buttons must be refreshed
// after `party_rules` has changed it.
bool HeroFormationIconScript::IsMember() const {
  return characterCardInstance && characterCardInstance->isInStoryParty;
}

void HeroFormationIconScript::RefreshUI() {
  const CharacterCardInstance* hero = characterCardInstance.get();
  if (!hero) return;
  const CardCharacter* t = hero->cardTemplate.get();
  if (heroImage) heroImage->sprite = hero->GetArtwork();
  if (nameText) nameText->text = hero->cardName;
  if (levelText) levelText->text = std::to_string(hero->level);
  // Element and class pictures need both the game manager and the hero's template; without either
  // they keep what they had.
  if (GameManagerScript* gm = GameManagerScript::Instance.get(); gm && t) {
    if (elementImage) elementImage->sprite = gm->GetElementSprite(t->element);
    if (typeImage) typeImage->sprite = gm->GetCharacterClassSprite(t->characterClass);
  }
  // A hero with 3 stars shows entries 0 to 2 and hides 3 and 4.
  for (std::size_t i = 0; i < starsList.size(); ++i) SetShown(starsList[i], static_cast<int>(i) < hero->stars);
  RefreshEquippedText();
}

// `RefreshUI` does not colour the frame; this does, from `Start`, so the hero must be assigned by
// then. A rarity above 5 leaves the frame unchanged.
void HeroFormationIconScript::RefreshBackground() {
  if (!characterCardInstance) return;
  const int rarity = characterCardInstance->rarity;
  const engine::Color* frame = rarity <= 3   ? &rareSprite
                               : rarity == 4 ? &epicSprite
                               : rarity == 5 ? &legendarySprite
                                             : nullptr;
  if (!frame) return;
  if (BackgroundImage) BackgroundImage->borderColor = *frame;
  if (AddBackgroundImage) AddBackgroundImage->borderColor = *frame;
}

void HeroFormationIconScript::RefreshEquippedText() { SetShown(EquippedGO, IsMember()); }

void HeroFormationIconScript::RefreshAddButton() {
  // Only the hovered card may show its add button, so for other cards this does nothing and
  // callers can run it over the whole wheel.
  if (PartySelectManager::currentlyHoveredHeroFormationIcon == this) SetShown(addButtonGO, !IsMember());
}

void HeroFormationIconScript::Look(float overlayAlpha, float scale) {
  engine::GameObject* self = gameObject();
  // Stops the tweens still running on the card, so that a quick enter and exit does not leave two
  // scalings working against each other.
  engine::Tweens::Kill(self);
  engine::Tweens::Scale(self, scale, kHoverSeconds);
  if (overlay) engine::Tweens::Fade(overlay.get(), overlayAlpha, kHoverSeconds)->SetLink(self);
}

// Call it through `PartySelectManager::SelectHeroScript`, which first deselects the previously
// hovered card; called directly, it would leave that one enlarged.
void HeroFormationIconScript::SelectHeroScript() {
  Look(0, 1.2f);
  SetShown(addButtonGO, !IsMember());
  PartySelectManager::currentlyHoveredHeroFormationIcon = this;
}

void HeroFormationIconScript::DeselectHeroScript() {
  SetShown(addButtonGO, false);
  Look(0.5f, 1);
}

// Contact with a neighbouring wheel card is ignored, so only the selection point moves the hover.
void HeroFormationIconScript::OnCollisionEnter(engine::GameObject* other) {
  if (other && other->GetComponent<HeroFormationIconScript>()) return;
  PartySelectManager::SelectHeroScript(this);
}

void HeroFormationIconScript::OnCollisionExit() { DeselectHeroScript(); }

// A tap only hovers the card, just as the selection point does. Choosing the hero still takes its
// add button.
void HeroFormationIconScript::OnPointerClick() {
  PartySelectManager::SelectHeroScript(this);
  engine::LogDebug("hero in formation wheel clicked");
}

// ---- the screen ----

engine::Ref<PartySelectManager> PartySelectManager::Instance;
engine::Ref<HeroFormationIconScript> PartySelectManager::currentlyHoveredHeroFormationIcon;
// The wheel hero waiting for a place in the row. It is cleared once placed, on a background click
// and when a wheel drag starts.
engine::Ref<HeroFormationIconScript> PartySelectManager::heroFormationIconSelected;

// The order matters: the wheel is sorted by the choice read from the player, the row's rebuild
// refreshes marks on wheel cards that must already exist, and the tabs are drawn with the arrow
// picked just before.
void PartySelectManager::Start() {
  if (!Instance) Instance = this;
  HidePopup();
  if (PlayerScript* player = Player()) {
    selectedSort = player->heroSorting;
    ascending = player->heroSortAscending;
  }
  InstantiateWheel();
  UpdatePartyMembers();
  RefreshCurrentlyAscendingGO();
  UpdateButtonUI();
}

engine::GameObject* PartySelectManager::MakeSpacer(const char* name, float height) {
  engine::GameObject* spacer = engine::GameObject::Create(name, CharacterIconPanel.get());
  spacer->rect = {0, 0, 730, height};
  return spacer;
}

void PartySelectManager::InstantiateWheel() {
  engine::GameObject* panel = CharacterIconPanel.get();
  if (!panel) return;
  // This removes the old spacers along with the cards; both are made anew below.
  panel->DestroyChildren();
  heroFormationIcons.clear();
  heroFormationIconsGO.clear();
  // Sorted before any card is made, so the cards are created in list order.
  SortHeroes();
  fillTop = MakeSpacer("FillTop", 133);
  PlayerScript* player = Player();
  if (player) {
    engine::Ref<PartySelectManager> self(this);
    for (const auto& hero : player->CharacterCards) {
      if (!hero || rules::IsFodder(*hero)) continue;
      engine::GameObject* go = engine::Instantiate(heroFormationIconPrefab, panel);
      // Numbered by cards made, not by list position, so skipped heroes leave no gap: hero,
      // fodder, hero gives Hero0 and Hero1.
      go->SetName("Hero" + std::to_string(heroFormationIcons.size()));
      auto* icon = go->GetComponent<HeroFormationIconScript>();
      heroFormationIcons.emplace_back(icon);
      icon->characterCardInstance = hero;
      engine::Bind(icon->CharacterCardClicked, self, &PartySelectManager::CharacterIconClickedFunction);
      // Needs the hero assigned above, as `RefreshUI` returns at once without one.
      icon->RefreshUI();
      heroFormationIconsGO.emplace_back(go);
      if (scrollRectManager) scrollRectManager->characterList.emplace_back(go);
    }
  }
  // Called once all cards are in the manager's list.
  if (scrollRectManager) scrollRectManager->InitializeDistance();
  fill = MakeSpacer("Fill", 700);
}

// Rebuilds the whole row from `PartyCards`. Any pointer to a row card is stale afterwards, so
// callers read what they need from a card first.
void PartySelectManager::UpdatePartyMembers() {
  engine::GameObject* row = PartyGridPanel.get();
  PlayerScript* player = Player();
  if (!row || !player) return;
  row->DestroyChildren();
  selectedHero.reset();  // its card is gone
  engine::Ref<PartySelectManager> self(this);
  std::size_t slot = 0;
  for (const auto& hero : player->PartyCards) {
    CharacterIconScript* icon = engine::Instantiate(characterPartyPrefab, row)->GetComponent<CharacterIconScript>();
    icon->gameObject()->SetName("Member" + std::to_string(slot++));
    icon->characterCardInstance = hero;
    engine::Bind(icon->CharacterCardClicked, self, &PartySelectManager::CharCardClickedFunction);
    // The switch mark lies on the card's middle: pressed, it does what a press on its card does.
    engine::Bind(icon->SwitchCharacterButtonClicked, self, &PartySelectManager::CharCardClickedFunction);
    engine::Bind(icon->RemoveCharacterCardClicked, self, &PartySelectManager::RemoveCharacterFromParty);
    // Looks the screen up when the event fires instead of holding on to it, and does nothing if it
    // has gone.
    icon->CharactersPopupRequested.AddListener([] {
      if (PartySelectManager* screen = Instance.get()) screen->OpenCharactersPopup();
    });
  }
  for (const auto& icon : heroFormationIcons)
    if (icon) icon->RefreshEquippedText();
  // `slot` carries on from the members: three of them give Member0 to Member2, then Empty3 and
  // Empty4.
  for (; slot < rules::kPartySize; ++slot) {
    auto* empty = engine::Instantiate(addCharacterPrefab, row)->GetComponent<AddPartyCharacterScript>();
    empty->gameObject()->SetName("Empty" + std::to_string(slot));
    engine::Bind(empty->addCharacterButtonClicked, self, &PartySelectManager::AddCardClickedFunction);
  }
}

// The member is unselected first, so that a wheel hero and a row member are not both pending. The
// refresh then marks every member as replaceable and every empty slot as fillable.
void PartySelectManager::CharacterIconClickedFunction(HeroFormationIconScript* icon) {
  UnselectPartyHero();
  heroFormationIconSelected = icon;
  RefreshAddSwitchButtons();
}

// Does nothing until a wheel hero is chosen. If the rules refuse the hero, the choice stays and
// the row is not rebuilt.
void PartySelectManager::AddCardClickedFunction() {
  HeroFormationIconScript* chosen = heroFormationIconSelected.get();
  PlayerScript* player = Player();
  if (!chosen || !player) return;
  // Refused for a hero that is already a member (the pick popup may have made it one).
  if (!rules::AddToParty(*player, chosen->characterCardInstance)) return;
  // Comes after the add, because the button's visibility depends on the flag that the add has just
  // set.
  chosen->RefreshAddButton();
  heroFormationIconSelected.reset();
  UpdatePartyMembers();
}

void PartySelectManager::CharCardClickedFunction(CharacterIconScript* icon) {
  if (!icon) return;
  switch (rules::ClassifyMemberClick(static_cast<bool>(heroFormationIconSelected), selectedHero.get(), icon)) {
    case rules::MemberClick::Replace:
      SwitchCharacterInParty(icon);
      break;
    case rules::MemberClick::Swap:
      SwitchTwoCharactersInParty(icon);
      // A successful swap has already rebuilt the row and dropped the selection; this covers a
      // refused one.
      UnselectPartyHero();
      break;
    case rules::MemberClick::Deselect:
      UnselectPartyHero();
      RefreshAddSwitchButtons();
      break;
    case rules::MemberClick::Select:
      icon->EnableSelectedImage();
      icon->EnableRemoveAndInfoButtonsPanel();
      selectedHero = icon;
      // Runs after `selectedHero` is set, so that the other members get the switch mark and this
      // card does not.
      RefreshAddSwitchButtons();
      break;
  }
}

// Puts the chosen wheel hero in the clicked member's place. A refusal, as when that hero is
// already in the party, keeps both the choice and the row.
void PartySelectManager::SwitchCharacterInParty(CharacterIconScript* member) {
  HeroFormationIconScript* chosen = heroFormationIconSelected.get();
  PlayerScript* player = Player();
  if (!chosen || !player) return;
  if (!rules::ReplaceInParty(*player, member->characterCardInstance.get(), chosen->characterCardInstance)) return;
  chosen->RefreshAddButton();
  heroFormationIconSelected.reset();
  UpdatePartyMembers();
}

void PartySelectManager::SwitchTwoCharactersInParty(CharacterIconScript* member) {
  PlayerScript* player = Player();
  CharacterIconScript* selected = selectedHero.get();
  if (!player || !selected) return;
  if (rules::SwapInParty(*player, member->characterCardInstance.get(), selected->characterCardInstance.get()))
    UpdatePartyMembers();
}

void PartySelectManager::RemoveCharacterFromParty(CharacterIconScript* icon) {
  PlayerScript* player = Player();
  if (!icon || !player) return;
  // Kept to find the wheel card by identity; the row card it comes from is replaced by the rebuild
  // at the end.
  const CharacterCardInstance* hero = icon->characterCardInstance.get();
  if (!rules::RemoveFromParty(*player, hero)) return;
  // A fodder hero or a built-in tutorial hero has no wheel card to refresh.
  for (const auto& wheelIcon : heroFormationIcons) {
    if (wheelIcon && wheelIcon->characterCardInstance.get() == hero) {
      wheelIcon->RefreshAddButton();
      break;
    }
  }
  UpdatePartyMembers();
}

// The row is rebuilt only if a wheel hero was chosen. The last refresh also serves the other case,
// where just a member was selected and the switch marks must go.
void PartySelectManager::BackgroundClicked() {
  UnselectPartyHero();
  if (heroFormationIconSelected) {
    heroFormationIconSelected.reset();
    UpdatePartyMembers();
  }
  RefreshAddSwitchButtons();
}

// Dragging the wheel drops the chosen wheel hero. A member selected in the row stays selected,
// since the callee returns early when no wheel hero is chosen.
void PartySelectManager::StartDragScrollRest() { UnselectHeroFormationIconSelected(); }

void PartySelectManager::EndDragScrollRect() {}

// Moves the hover to `icon`, or clears it for null. The old card is deselected first, so hovering
// the same card again ends with it highlighted.
void PartySelectManager::SelectHeroScript(HeroFormationIconScript* icon) {
  if (HeroFormationIconScript* hovered = currentlyHoveredHeroFormationIcon.get()) hovered->DeselectHeroScript();
  if (icon)
    icon->SelectHeroScript();
  else
    currentlyHoveredHeroFormationIcon.reset();
}

void PartySelectManager::UnselectHeroFormationIconSelected() {
  if (!heroFormationIconSelected) return;
  heroFormationIconSelected.reset();
  if (PartySelectManager* screen = Instance.get()) screen->UpdatePartyMembers();
}

// Touches only the selected card. Switch marks on the others remain until
// `RefreshAddSwitchButtons` or a rebuild.
void PartySelectManager::UnselectPartyHero() {
  CharacterIconScript* selected = selectedHero.get();
  if (!selected) return;
  selected->DisableSelectedImage();
  selected->DisableRemoveAndInfoButtonsPanel();
  selectedHero.reset();
}

void PartySelectManager::RefreshAddSwitchButtons() {
  if (!Instance) return;
  engine::GameObject* row = PartyGridPanel.get();
  if (!row) return;
  const bool chosen = static_cast<bool>(heroFormationIconSelected);
  const CharacterIconScript* selected = selectedHero.get();
  for (const auto& child : row->children()) {
    // After a rebuild the old cards can still be among the children, waiting to be destroyed.
    if (child->pendingDestroy()) continue;
    if (auto* member = child->GetComponent<CharacterIconScript>()) {
      // With nothing pending, every mark goes. With a wheel hero chosen, every member gets one;
      // with a member selected, every member but that one does, as it cannot swap with itself.
      if (!chosen && !selected)
        member->DisableSwitchArrow();
      else if (!selected || member->characterCardInstance != selected->characterCardInstance)
        member->EnableSwitchArrow();
    } else if (auto* empty = child->GetComponent<AddPartyCharacterScript>()) {
      // An empty slot can only take a wheel hero, so a selected member does not light it.
      chosen ? empty->EnableAddButton() : empty->DisableAddButton();
    }
  }
}

// Reorders the player's own `CharacterCards`, not a copy, so other readers of that list see the
// new order too.
void PartySelectManager::SortHeroes() {
  if (PlayerScript* player = Player()) rules::SortHeroes(player->CharacterCards, selectedSort, ascending);
}

void PartySelectManager::RefreshCharacters() {
  SortHeroes();
  if (PlayerScript* player = Player()) hero_widgets::OrderCardsByHeroes(player->CharacterCards, heroFormationIcons);
  // The spacers are not among the ordered cards, so they are put back at the two ends once the
  // cards are in place.
  if (fillTop) fillTop->SetAsFirstSibling();
  if (fill) fill->SetAsLastSibling();
}

// `SortTabClicked` must come first: the arrow is picked from the player's `heroSorting`, which it
// updates, and the tabs are then drawn with that arrow.
void PartySelectManager::TabClicked(const std::string& key) {
  PlayerScript* player = Player();
  if (!player) return;
  const rules::SortChoice next = rules::SortTabClicked(*player, {selectedSort, ascending}, key);
  selectedSort = next.key;
  ascending = next.ascending;
  RefreshCurrentlyAscendingGO();
  UpdateButtonUI();
  RefreshCharacters();
}

void PartySelectManager::TabClickedLevel() { TabClicked("level"); }
void PartySelectManager::TabClickedName() { TabClicked("name"); }
void PartySelectManager::TabClickedRarity() { TabClicked("rarity"); }

void PartySelectManager::RefreshCurrentlyAscendingGO() {
  PlayerScript* player = Player();
  const std::string key = player ? player->heroSorting : selectedSort;
  // A key other than name or rarity falls back to the level arrow.
  currentlyActiveAscendingGO = key == "name" ? nameAscendingGO : key == "rarity" ? rarityAscendingGO : levelAscendingGO;
}

void PartySelectManager::UpdateButtonUI() {
  hero_widgets::DrawSortTabs({levelTabText.get(), nameTabText.get(), rarityTabText.get(), levelAscendingGO.get(),
                              nameAscendingGO.get(), rarityAscendingGO.get()},
                             selectedSort, ascending, currentlyActiveAscendingGO.get(), selectedColor, normalColor);
}

void PartySelectManager::OpenCharactersPopup() {
  if (engine::GameObject* popup = CharactersPanelPopup.get(); popup && !popup->activeSelf()) popup->SetActive(true);
}

void PartySelectManager::HidePopup() { SetShown(CharactersPanelPopup, false); }

void PartySelectManager::CloseCharactersPopup() {
  HidePopup();
  // The popup may have changed the party: the row and the wheel show what it made.
  UpdatePartyMembers();
  // The rebuild above has refreshed the member marks, but not the hovered card's add button, which
  // must follow a change to its hero made in the popup.
  for (const auto& icon : heroFormationIcons)
    if (icon) icon->RefreshAddButton();
}

void PartySelectManager::CancelCharacter() { CloseCharactersPopup(); }

bool PartySelectManager::IsPartySelectPopupOpen() const {
  return CharactersPanelPopup && CharactersPanelPopup->activeSelf();
}

// Nothing is saved here, as `party_rules` has saved each party change when it was made.
void PartySelectManager::ReadyClicked() { GameManagerScript::GoBack(); }
