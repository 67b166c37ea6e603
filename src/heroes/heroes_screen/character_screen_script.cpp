/*
 * Lists the player's heroes as icons in a chosen order, with a slot counter and sort tabs above
 * them. Start reads the stored sort and builds the icons; a tab click changes the sort and
 * reorders the existing icons, while an awakened or enhanced hero causes a full rebuild. The order
 * lives in the player's own CharacterCards, which is sorted in place, and characterList holds the
 * matching icons. The dirty flag links the expand button to Update, which redraws the counter when
 * the slot count changes.
 */
#include "heroes/heroes_screen/character_screen_script.h"

#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "heroes/character_card_instance.h"
#include "heroes/hero_screen_rules.h"
#include "heroes/heroes_screen/awaken_character_popup_script.h"
#include "heroes/heroes_screen/character_details_popup_script.h"
#include "heroes/heroes_screen/enhance_character_popup_script.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"
#include "heroes/pieces/character_icon/character_icon_script.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

namespace rules = hero_screen_rules;

void CharacterScreenScript::Start() {
  characterList.clear();
  // The stored sort is read before the icons are built, because building them sorts by these two
  // fields.
  if (PlayerScript* player = PlayerScript::Instance.get()) {
    selectedSort = player->heroSorting;
    ascending = player->heroSortAscending;
  }
  InstantiateCharacters();
  engine::Ref<CharacterScreenScript> self(this);
  if (awakenCharacterPopupScript)
    engine::Bind(awakenCharacterPopupScript->CharacterAwakened, self, &CharacterScreenScript::CharacterAwakened);
  if (enhanceCharacterPopupScript)
    engine::Bind(enhanceCharacterPopupScript->CharacterEnhanced, self, &CharacterScreenScript::CharacterEnhanced);
  ChooseActiveArrow();
  UpdateButtonUI();
}

void CharacterScreenScript::Update(float) {
  PlayerScript* player = PlayerScript::Instance.get();
  // The expansion may take effect some frames after the click, so the flag waits for a real
  // change: with 50 slots drawn and the player still at 50 nothing happens, and at 55 the line is
  // redrawn once and the flag cleared.
  if (dirty && player && currentNumberOfHeroSlots != player->characterSlotsCount) {
    RefreshNumberOfCharactersText();
    dirty = false;
  }
}

void CharacterScreenScript::SortHeroes() {
  if (PlayerScript* player = PlayerScript::Instance.get())
    rules::SortHeroes(player->CharacterCards, selectedSort, ascending);
}

void CharacterScreenScript::InstantiateCharacters() {
  RefreshNumberOfCharactersText();
  if (CharactersGridPanel) CharactersGridPanel->DestroyChildren();
  // The entries refer to icons just destroyed with the grid's children and must not mix with the
  // new ones.
  characterList.clear();
  // Sorting comes before placing because the icons are created in list order.
  SortHeroes();
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player || !CharactersGridPanel) return;
  for (const auto& hero : player->CharacterCards)
    characterList.emplace_back(PlaceCharacterIcon(characterPrefab, CharactersGridPanel.get(), hero));
}

// Keeps the existing icons and only rearranges them, which suffices while the set of heroes is
// unchanged; added or removed heroes need InstantiateCharacters.
void CharacterScreenScript::RefreshCharacters() {
  RefreshNumberOfCharactersText();
  SortHeroes();
  if (PlayerScript* player = PlayerScript::Instance.get())
    hero_widgets::OrderCardsByHeroes(player->CharacterCards, characterList);
}

void CharacterScreenScript::TabClicked(const std::string& key) {
  PlayerScript* player = PlayerScript::Instance.get();
  // With level descending, a click on level gives level ascending, while a click on name gives
  // name, still descending.
  const auto next = rules::ClickTab({selectedSort, ascending}, key);
  selectedSort = next.key;
  if (next.ascending != ascending) {
    ascending = next.ascending;
    if (player) player->heroSortAscending = ascending;
  }
  // Stored before the arrow is chosen, because ChooseActiveArrow reads the player's key first and
  // would otherwise pick the arrow of the previous tab.
  if (player) player->heroSorting = key;
  ChooseActiveArrow();
  UpdateButtonUI();
  RefreshCharacters();
}

void CharacterScreenScript::TabClickedLevel() { TabClicked(rules::kSortLevel); }
void CharacterScreenScript::TabClickedName() { TabClicked(rules::kSortName); }
void CharacterScreenScript::TabClickedRarity() { TabClicked(rules::kSortRarity); }

void CharacterScreenScript::ChooseActiveArrow() {
  PlayerScript* player = PlayerScript::Instance.get();
  // The local key serves only when there is no player; a key other than name or rarity ends at the
  // level arrow.
  const std::string key = rules::ActiveArrowKey(player ? player->heroSorting : selectedSort);
  currentlyActiveAscendingGO = key == rules::kSortName     ? nameAscendingGO
                               : key == rules::kSortRarity ? rarityAscendingGO
                                                           : levelAscendingGO;
}

void CharacterScreenScript::UpdateButtonUI() {
  hero_widgets::DrawSortTabs({levelTabText.get(), nameTabText.get(), rarityTabText.get(), levelAscendingGO.get(),
                              nameAscendingGO.get(), rarityAscendingGO.get()},
                             selectedSort, ascending, currentlyActiveAscendingGO.get(), selectedColor, normalColor);
}

void CharacterScreenScript::RefreshNumberOfCharactersText() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!numberOfHeroesText || !player) return;
  // Remembers the count being drawn, which Update compares with the player's to notice an
  // expansion.
  currentNumberOfHeroSlots = player->characterSlotsCount;
  numberOfHeroesText->text =
      rules::HeroSlotLine(static_cast<int>(player->CharacterCards.size()), player->characterSlotsCount);
}

void CharacterScreenScript::ExpandButtonClicked() {
  if (GameManagerScript* gm = GameManagerScript::Instance.get()) gm->ExpandHeroSlots();
  dirty = true;
}

void CharacterScreenScript::ExpandCharacterSlotsConfirmed() { RefreshNumberOfCharactersText(); }

void CharacterScreenScript::BackButtonClicked() { GameManagerScript::GoBack(); }

void CharacterScreenScript::CharacterAwakened() { RebuildAfterHeroChange(); }
void CharacterScreenScript::CharacterEnhanced() { RebuildAfterHeroChange(); }

// The rebuild destroys the icon the details popup was opened from, so the popup is handed the new
// icon of the same hero, found by comparing instance pointers. Without this, toggling the lock
// there would no longer redraw the icon in the list.
void CharacterScreenScript::RebuildAfterHeroChange() {
  InstantiateCharacters();
  CharacterDetailsPopupScript* details = CharacterDetailsPopupScript::Instance.get();
  if (!details || !details->shownCharacter) return;
  for (const auto& icon : characterList)
    if (icon && icon->characterCardInstance == details->shownCharacter) {
      details->shownCharacterIconScript = icon;
      return;
    }
}
