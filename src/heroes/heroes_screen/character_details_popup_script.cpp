/*
 * Fills one popup from shownCharacter and routes its buttons to panels, progression popups and
 * gear changes. A click on a hero icon, or ShowAgain after a progression success, enters the
 * two-argument Show, which stores the hero first because the helpers it calls read shownCharacter
 * instead of taking a parameter. RefreshUI redraws just the numbers and gear slots, which is
 * enough after an equip. HasFunctions decides which entries, panels and texts a hero gets, and the
 * lock is shared with the icon kept in shownCharacterIconScript.
 */
#include "heroes/heroes_screen/character_details_popup_script.h"

#include <utility>

#include "battle/pieces/skill_button/battle_skill_button_script.h"
#include "core/player_script.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/hero_progression.h"
#include "heroes/hero_screen_rules.h"
#include "heroes/heroes_screen/awaken_character_popup_script.h"
#include "heroes/heroes_screen/enhance_character_popup_script.h"
#include "heroes/heroes_screen/gear_rules.h"
#include "heroes/heroes_screen/magical_empower_popup_script.h"
#include "heroes/heroes_screen/unleash_stars_popup_script.h"
#include "heroes/pieces/character_icon/character_icon_script.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"
#include "heroes/pieces/item_grid/inventory_manager.h"
#include "heroes/pieces/item_grid/item_popups.h"
#include "heroes/pieces/item_grid/item_tiles.h"

using engine::SetShown;
using engine::SetText;

namespace rules = hero_screen_rules;

engine::Ref<CharacterDetailsPopupScript> CharacterDetailsPopupScript::Instance;

void CharacterDetailsPopupScript::Start() {
  // The first live popup wins: a later one returns before binding or hiding anything, and its
  // iconClicks_ stays 0.
  if (Instance) return;
  Instance = this;
  const engine::Ref<CharacterDetailsPopupScript> self(this);
  iconClicks_ = engine::Bind(CharacterIconScript::ClickedInHeroesScene, self,
                             [](CharacterDetailsPopupScript& details, CharacterIconScript* icon) {
                               // Clicks count only for the registered popup and only while it is
                               // closed, so a hero icon clicked with the details open does not
                               // swap the hero underneath.
                               if (&details == Instance.get() && !details.IsActiveAndShown())
                                 details.Show(icon->characterCardInstance, icon);
                             });
  SetShown(CharacterDetailsPopupGO.get(), false);
  SetShown(GearPanel.get(), false);
  SetShown(MagicalEmpowerPanel.get(), false);
}

void CharacterDetailsPopupScript::OnDestroy() {
  // The event is static and outlives this component, so the listener has to be taken off here; a
  // handle of 0 means Start never bound one.
  if (iconClicks_) CharacterIconScript::ClickedInHeroesScene.RemoveListener(iconClicks_);
}

bool CharacterDetailsPopupScript::HasFunctions() const { return rules::HasFunctions(shownCharacter.get()); }

void CharacterDetailsPopupScript::Show(std::shared_ptr<CharacterCardInstance> clickedCharacter,
                                       CharacterIconScript* characterIconScript) {
  if (!clickedCharacter) return;
  shownCharacter = std::move(clickedCharacter);
  const CharacterCardInstance& hero = *shownCharacter;
  const CardCharacter* t = hero.cardTemplate.get();
  // Without a template the skill buttons keep what they last showed, while the rest of the popup
  // is still filled.
  if (t) {
    if (skill1ButtonScript) skill1ButtonScript->SetSkill(hero.cardTemplate, t->Skill1);
    if (skill2ButtonScript) skill2ButtonScript->SetSkill(hero.cardTemplate, t->Skill2);
    if (skill3ButtonScript) skill3ButtonScript->SetSkill(hero.cardTemplate, t->Skill3);
  }
  // A null icon comes from ShowAgain; overwriting the stored one would leave ToggleLock with no
  // icon to redraw.
  if (characterIconScript) shownCharacterIconScript = characterIconScript;
  RefreshLockImages();
  if (characterImage) {
    characterImage->sprite = hero.GetArtwork();
    // The size is chosen by the sprite's path: one containing "character" is drawn at 0.6 scale,
    // any other at full size. The scale is set both ways because the same image object serves hero
    // after hero.
    const bool small = characterImage->sprite && characterImage->sprite->path.find("character") != std::string::npos;
    characterImage->gameObject()->scale = small ? engine::Vec2{0.6f, 0.6f} : engine::Vec2{1, 1};
  }
  SetText(nameText, hero.cardName);
  SetText(levelText, std::to_string(hero.level));
  if (xpSlider) {
    // The bar runs on a percentage from 0 to 100, while the text beside it shows the raw XP pair.
    // The range is set before the value so that the value is not measured against an older range,
    // and no change event is raised for it.
    xpSlider->SetMinValue(0);
    xpSlider->SetMaxValue(100);
    xpSlider->SetValueWithoutNotify(static_cast<float>(hero.displayXPpercentage));
    SetText(xpText, std::to_string(hero.displaycurrentXPForBar) + "/" + std::to_string(hero.displayXPNextForBar));
  }
  // Marks below the count are lit and the others hidden, so 3 stars light indices 0 to 2; hiding
  // matters because the previous hero may have had more.
  for (std::size_t i = 0; i < starsList.size(); ++i) SetShown(starsList[i].get(), static_cast<int>(i) < hero.stars);
  for (std::size_t i = 0; i < unleashedStarsList.size(); ++i)
    SetShown(unleashedStarsList[i].get(), static_cast<int>(i) < hero.unleashedStars);
  RefreshUI();
  if (InventoryManagerScript* grid = inventoryManager.get()) grid->RefreshItems();
  ApplyEntryRules();
  if (StatsAndSkillPanel) {
    // The children are switched, not the panel itself, so for a fodder hero the panel can stay
    // open with its usual content hidden.
    for (const auto& child : StatsAndSkillPanel->children()) SetShown(child.get(), HasFunctions());
  }
  if (infoText) {
    infoText->text = rules::FodderInfoText(hero.cardName);
    SetShown(infoText->gameObject(), !HasFunctions());
  }
  // The gear or empower panel may still be open from the previous hero; a hero without functions
  // is moved back to the stats panel, since its buttons for the other two are disabled.
  if (!HasFunctions()) StatsButtonClicked();
  // The alarm compares what the player owns of this hero's own unleash material with what the next
  // unleash needs, so it is worked out anew at each Show.
  SetShown(unleashStarsAlarm.get(),
           hero_progression::UnleashAffordable(hero,
                                               PlayerScript::GetConsumableCount(hero.GetRequiredUnleashStarsMaterial())));
  SetShown(CharacterDetailsPopupGO.get(), true);
}

void CharacterDetailsPopupScript::ShowAgain(const std::shared_ptr<CharacterCardInstance>& hero) {
  if (CharacterDetailsPopupScript* details = Instance.get()) details->Show(hero, nullptr);
}

void CharacterDetailsPopupScript::Show() {
  // The entries are set again because the hero may have changed since the last fill, for example
  // by reaching 5 stars; texts and slots stay as they were.
  ApplyEntryRules();
  SetShown(CharacterDetailsPopupGO.get(), true);
}

void CharacterDetailsPopupScript::ApplyEntryRules() {
  const bool functions = HasFunctions();
  for (auto* b : {GearButton.get(), EnhanceButton.get(), AwakenButton.get(), MagicEmpowerButton.get(),
                  UnleashStarsButton.get()})
    if (b) b->interactable = functions;
  // This has to follow the loop, which would otherwise enable the button again: a hero with
  // functions at 5 stars keeps every other entry but cannot be awakened.
  if (AwakenButton && shownCharacter && shownCharacter->stars > 4) AwakenButton->interactable = false;
}

void CharacterDetailsPopupScript::RefreshUI() {
  if (!shownCharacter) return;
  const CharacterCardInstance& h = *shownCharacter;
  // Each total is passed beside its gear part, which is appended only when above 0: 120 with 20
  // from gear reads "120 + (20)", and with 0 from gear just "120".
  SetText(healthText, rules::WithGear(h.Health(), h.healthFromGear));
  SetText(attackText, rules::WithGear(h.Attack(), h.attackFromGear));
  SetText(criticalChanceText, rules::WithGear(h.critChance, h.critChanceFromGear));
  SetText(criticalDamageText, rules::WithGear(h.critDamage, h.critDamageFromGear));
  SetText(skillCriticalChanceText, rules::WithGear(h.skillCritChance, h.skillCritChanceFromGear));
  SetText(magicalEmpowerAttackText, rules::EmpowerLine(h.attackMagicEnhancementLevel, h.attackMagicBonus));
  SetText(magicalEmpowerHealthText, rules::EmpowerLine(h.healthMagicEnhancementLevel, h.healthMagicBonus));
  SetText(estimatedPowerText, "Estimated power: " + std::to_string(rules::EstimatedPower(h)));
  DrawGearSlots();
}

// Makes each slot holder match the hero's gear: a tile that still shows the worn item is updated
// in place, otherwise the holder is emptied and gets an item tile or an empty slot. It
// dereferences shownCharacter without a check, relying on RefreshUI having made one.
void CharacterDetailsPopupScript::DrawGearSlots() {
  for (const gear_rules::GearSlot& slot : gear_rules::GearSlots(*shownCharacter)) {
    engine::GameObject* holder = nullptr;
    std::shared_ptr<const engine::Sprite> placeholder;
    switch (slot.type) {
      case ItemType::Weapon: holder = Weapon.get(); placeholder = WeaponSprite; break;
      case ItemType::Helmet: holder = Helmet.get(); placeholder = HelmetSprite; break;
      case ItemType::Armor: holder = Armor.get(); placeholder = ArmorSprite; break;
      case ItemType::Boots: holder = Boots.get(); placeholder = BootsSprite; break;
    }
    // A slot type outside the four cases, or a holder that is not set, leaves nothing to draw
    // into.
    if (!holder) continue;
    // The tile of an item still worn is kept and redrawn: the item detail popup may be showing that very tile
    // (an enhance step on a worn item redraws the slots), and a new tile would leave that popup holding nothing.
    if (slot.item && holder->childCount() == 1) {
      auto* worn = holder->GetChild(0)->GetComponent<InventoryItemScript>();
      // A tile already marked for destruction may still be the holder's child; keeping it would
      // leave the slot blank once it is gone.
      if (worn && worn->item == slot.item && !holder->GetChild(0)->pendingDestroy()) {
        worn->RefreshLockedIcon();
        worn->UpdateEnhanceLevel();
        continue;
      }
    }
    holder->DestroyChildren();
    if (slot.item) {
      // The holder was cleared above, so without a prefab the slot simply stays empty.
      if (!equipedItemPrefab) continue;
      if (auto* tile = engine::Instantiate(equipedItemPrefab, holder)->GetComponent<InventoryItemScript>())
        tile->item = slot.item;
    } else if (unequipedItemPrefab) {
      auto* empty = engine::Instantiate(unequipedItemPrefab, holder)->GetComponent<UnequipedItemScript>();
      if (!empty) continue;
      if (engine::Image* picture = empty->imageHolder.get()) picture->sprite = placeholder;
      empty->itemType = slot.type;
      const engine::Ref<CharacterDetailsPopupScript> self(this);
      // The type is copied into the callback because slot is only a loop variable and is gone when
      // the click comes. A click on the empty helmet slot thus opens the gear panel on helmets.
      engine::Bind(empty->itemSlotClicked, self,
                   [type = slot.type](CharacterDetailsPopupScript& s) { s.EmptyItemSlotClicked(type); });
    }
  }
}

void CharacterDetailsPopupScript::Hide() { SetShown(CharacterDetailsPopupGO.get(), false); }

bool CharacterDetailsPopupScript::IsActiveAndShown() const {
  return CharacterDetailsPopupGO && CharacterDetailsPopupGO->activeInHierarchy();
}

// Compares pointers, so exactly the given panel is shown; passing null would hide each panel that
// is set.
void CharacterDetailsPopupScript::ShowOnly(engine::GameObject* panel) {
  for (auto* p : {StatsAndSkillPanel.get(), GearPanel.get(), MagicalEmpowerPanel.get()}) SetShown(p, p == panel);
}

void CharacterDetailsPopupScript::StatsButtonClicked() { ShowOnly(StatsAndSkillPanel.get()); }

void CharacterDetailsPopupScript::GearButtonClicked() {
  if (HasFunctions()) ShowOnly(GearPanel.get());
}

void CharacterDetailsPopupScript::MagicalEmpowerClicked() {
  if (HasFunctions()) ShowOnly(MagicalEmpowerPanel.get());
}

void CharacterDetailsPopupScript::EnhanceButtonClicked() {
  // Fodder heroes are refused here as well as by the disabled button, so a call from elsewhere
  // cannot open the popup for them.
  if (HasFunctions() && enhanceCharacterPopupScript) enhanceCharacterPopupScript->Show(shownCharacter);
}

void CharacterDetailsPopupScript::AwakenButtonClicked() {
  if (HasFunctions() && awakenCharacterPopupScript) awakenCharacterPopupScript->Show(shownCharacter);
}

void CharacterDetailsPopupScript::MagicalEmpowerButtonClicked(const std::string& name) {
  if (magicalEmpowerPopupScript && shownCharacter) magicalEmpowerPopupScript->Show(shownCharacter, name);
}

void CharacterDetailsPopupScript::UnleashStarsButtonClicked() {
  if (unleashStarsPopupScript && shownCharacter) unleashStarsPopupScript->Show(shownCharacter);
}

void CharacterDetailsPopupScript::ToggleLock() {
  if (!shownCharacter) return;
  shownCharacter->locked = !shownCharacter->locked;
  // The icon behind the popup shows the same lock and is redrawn too; the Ref is empty once that
  // icon has been destroyed.
  if (shownCharacterIconScript) shownCharacterIconScript->RefreshLockImage();
  if (PlayerScript* player = PlayerScript::Instance.get()) player->dirty = true;
  RefreshLockImages();
}

void CharacterDetailsPopupScript::EmptyItemSlotClicked(ItemType itemType) {
  // The panel is opened before the grid's filter is chosen, and the filter is still applied if the
  // hero has no functions and the panel stays shut.
  GearButtonClicked();
  InventoryManagerScript* grid = inventoryManager.get();
  if (!grid) return;
  switch (itemType) {
    case ItemType::Weapon: grid->WeaponClicked(); break;
    case ItemType::Armor: grid->ArmorClicked(); break;
    case ItemType::Boots: grid->BootsClicked(); break;
    case ItemType::Helmet: grid->HelmetClicked(); break;
    default: grid->AllItemsClicked(); break;
  }
}

void CharacterDetailsPopupScript::EquipButtonClicked() {
  ItemInfoDetailPopupScript* popup = ItemInfoDetailPopup.get();
  InventoryItemScript* tile = popup ? popup->shownItem.get() : nullptr;
  if (!shownCharacter || !tile || !tile->item) return;
  // A copy of the pointer keeps the item alive through the change, since the redraw of the slots
  // may destroy the tile it was read from.
  const std::shared_ptr<InventoryItemInstance> item = tile->item;
  gear_rules::ChangeItemAndSave(*shownCharacter, item);
  RefreshUI();
  popup->Hide();
  // Raised last, so listeners find the hero, the slots and the closed popup in their final state.
  ItemsChanged.Invoke();
}

void CharacterDetailsPopupScript::RefreshLockImages() {
  // The two pictures work as a pair, so neither is touched unless both exist.
  if (!heroLockedImage || !heroUnlockedImage || !shownCharacter) return;
  SetShown(heroLockedImage->gameObject(), shownCharacter->locked);
  SetShown(heroUnlockedImage->gameObject(), !shownCharacter->locked);
}
