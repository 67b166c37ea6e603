#pragma once
// The hero details popup of the heroes scene: one owned hero's artwork, level and XP, stars, stats with their
// gear parts, estimated power, skills, empower levels and lock, with the entries to the enhance, awaken,
// unleash and empower popups. One per scene under Instance; the hero icon opens it, and each progression popup
// shows it again on its hero after a success. The fodder heroes have no functions: they get an explanation and
// every entry is disabled. The gear panel shows the four equipment slots over the grid of the items the hero may
// wear; an item is put on or taken off through the item detail popup.
#include <memory>
#include <string>
#include <vector>

#include "base/item_types.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class AwakenCharacterPopupScript;
class BattleSkillButtonScript;
class CharacterCardInstance;
class CharacterIconScript;
class EnhanceCharacterPopupScript;
class InventoryManagerScript;
class ItemInfoDetailPopupScript;
class MagicalEmpowerPopupScript;
class UnleashStarsPopupScript;

class CharacterDetailsPopupScript : public engine::Component {
 public:
  static engine::Ref<CharacterDetailsPopupScript> Instance;

  engine::Ref<engine::GameObject> CharacterDetailsPopupGO;
  engine::Ref<engine::GameObject> GearPanel, StatsAndSkillPanel, MagicalEmpowerPanel;
  engine::Ref<engine::Button> GearButton, EnhanceButton, AwakenButton, MagicEmpowerButton, UnleashStarsButton;
  engine::Ref<AwakenCharacterPopupScript> awakenCharacterPopupScript;
  engine::Ref<EnhanceCharacterPopupScript> enhanceCharacterPopupScript;
  engine::Ref<MagicalEmpowerPopupScript> magicalEmpowerPopupScript;
  engine::Ref<UnleashStarsPopupScript> unleashStarsPopupScript;
  engine::Ref<ItemInfoDetailPopupScript> ItemInfoDetailPopup;
  engine::Ref<engine::Image> characterImage;
  engine::Ref<engine::Text> nameText, infoText, healthText, attackText, criticalChanceText, criticalDamageText,
      skillCriticalChanceText, levelText, xpText, magicalEmpowerAttackText, magicalEmpowerHealthText,
      estimatedPowerText;
  std::vector<engine::Ref<engine::GameObject>> starsList, unleashedStarsList;
  std::shared_ptr<CharacterCardInstance> shownCharacter;
  engine::Ref<CharacterIconScript> shownCharacterIconScript;  // the icon that opened the popup, while it lives
  engine::Ref<engine::Slider> xpSlider;                       // optional
  engine::Ref<engine::GameObject> Helmet, Boots, Armor, Weapon;  // holders of the four slots
  std::shared_ptr<const engine::Sprite> HelmetSprite, BootsSprite, ArmorSprite, WeaponSprite;  // empty slots
  engine::Prefab unequipedItemPrefab, equipedItemPrefab;
  engine::Ref<engine::GameObject> unleashStarsAlarm;
  engine::Event<> ItemsChanged;  // after an equip or unequip
  engine::Ref<InventoryManagerScript> inventoryManager;  // optional: the gear panel's item grid
  engine::Ref<engine::Image> heroLockedImage, heroUnlockedImage;  // optional
  engine::Ref<BattleSkillButtonScript> skill1ButtonScript, skill2ButtonScript, skill3ButtonScript;

  // Registers as Instance when none is live, then opens on the hero card clicked in the heroes scene while it
  // is not shown; hides the popup with its gear and empower panels.
  void Start() override;
  void OnDestroy() override;

  // Fills and shows the popup for the hero; a null icon keeps the one that opened it.
  void Show(std::shared_ptr<CharacterCardInstance> clickedCharacter, CharacterIconScript* characterIconScript);
  // After a progression popup's success: shows the scene's details popup again on the hero, when there is one.
  static void ShowAgain(const std::shared_ptr<CharacterCardInstance>& hero);
  // The entry rules, then shows the popup without refilling it.
  void Show();
  // Stats, empower lines, power and the four slots.
  void RefreshUI();
  void Hide();
  bool IsActiveAndShown() const;

  void StatsButtonClicked();
  void GearButtonClicked();
  void MagicalEmpowerClicked();
  void EnhanceButtonClicked();
  void AwakenButtonClicked();
  void MagicalEmpowerButtonClicked(const std::string& name);
  void UnleashStarsButtonClicked();
  // Flips the lock; the change is written with the next save (the player state is marked dirty).
  void ToggleLock();
  // Opens the gear panel with its grid on the slot's type.
  void EmptyItemSlotClicked(ItemType itemType);
  // The item detail popup's equip button: puts its item on the hero or takes it off, saves, closes that popup
  // and raises ItemsChanged.
  void EquipButtonClicked();

 private:
  bool HasFunctions() const;
  void ApplyEntryRules();
  void RefreshLockImages();
  void ShowOnly(engine::GameObject* panel);
  void DrawGearSlots();
  engine::Event<CharacterIconScript*>::Handle iconClicks_ = 0;
};
