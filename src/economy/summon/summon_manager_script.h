#pragma once
// The summon screen ("SummonScene", and the tutorial's "Tutorial11Summon"): the banners on offer, the selected
// banner's art, pity gauge and costs, the one and ten summon with their popups, the reveal of the summoned heroes
// and the banner details. The rules live in summon_rules; this component only holds the scene's objects.
#include <memory>
#include <string>
#include <vector>

#include "economy/summon/summon_rules.h"
#include "economy/summon_banner.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class CharacterCardInstance;
class HeroMiniaturePrefabScript;
class SummonCardScript;
class SummonCardBackScript;

class SummonManagerScript : public engine::Component {
 public:
  // The screen that started first; a later one takes over once it is gone.
  static engine::Ref<SummonManagerScript> Instance;

  // ---- state ----
  SummonBanner* selectedBanner = nullptr;  // one of the banners below
  SummonBanner classicBanner;
  SummonBanner classicDLBanner;
  std::vector<SummonBanner> limitedBannersList;
  std::vector<engine::Ref<engine::GameObject>> limitedBannerButtonsList;
  bool uiDirty = false;
  std::vector<engine::Ref<SummonCardScript>> summonedCardsGlobal;
  std::vector<engine::Ref<SummonCardBackScript>> summonedCardsBackGlobal;
  bool canClosePopup = false;
  int summonPityMaxCount = 30;

  // ---- scene references ----
  engine::Ref<engine::Button> classicBannerButton;
  engine::Ref<engine::Button> classicDLBannerButton;
  engine::Color buttonSprite;          // a banner button's tint
  engine::Color selectedButtonSprite;  // the selected banner button's tint
  engine::Ref<engine::GameObject> summonGrid;
  engine::Prefab limitedBannerPrefab;  // carries a Button and a LimitedBannerButtonScript
  engine::Ref<engine::GameObject> CharacterImagesPanel;
  engine::Ref<engine::GameObject> CharacterDarkLightImagesPanel;
  engine::Ref<engine::GameObject> CharacterMiniaturesPanel;
  engine::Ref<engine::GameObject> otherCharactersBGImage;
  engine::Ref<engine::GameObject> switchButton;
  engine::Ref<engine::Image> mainGachaCharacter;
  std::vector<engine::Ref<HeroMiniaturePrefabScript>> RateUpCharacters;
  std::vector<engine::Ref<HeroMiniaturePrefabScript>> SummonCharacters;
  engine::Ref<engine::GameObject> summonPityGauge;  // holds the slider and its two texts
  engine::Ref<engine::Slider> summonPitySlider;
  engine::Ref<engine::Text> summonPityMainText;
  engine::Ref<engine::Text> summonPityCounterText;
  engine::Ref<engine::GameObject> gemGivebackPanel;
  engine::Ref<engine::Text> gemGivebackGemsSpentText;
  engine::Ref<engine::Text> summonCostText;
  engine::Ref<engine::GameObject> GemIconGO;
  engine::Ref<engine::GameObject> DarkLightIconGO;
  engine::Ref<engine::GameObject> DarkLightSelectionIconGO;
  engine::Ref<engine::Text> summonCost10Text;
  engine::Ref<engine::GameObject> GemIcon10GO;
  engine::Ref<engine::GameObject> DarkLightIcon10GO;
  engine::Ref<engine::GameObject> DarkLightSelectionIcon10GO;
  // The tokens the player holds, in the resource bar beside the gems, each shown while a banner paid with it is
  // selected.
  engine::Ref<engine::Text> darkLightTokenCountText;
  engine::Ref<engine::Text> darkLightSelectionTokenCountText;
  // Frame tints of the hero miniatures by rarity.
  engine::Color LegendaryBackgroundSprite;
  engine::Color EpicBackgroundSprite;
  engine::Color RareBackgroundSprite;

  // Reveal.
  engine::Ref<engine::GameObject> summonPopup;
  engine::Ref<engine::GameObject> summonBacksPopup;
  engine::Ref<engine::GameObject> SummonGridPanel;
  engine::Ref<engine::GameObject> SummonBacksGridPanel;
  engine::Prefab summonCardPrefab;
  engine::Prefab summonBackCardPrefab;

  // Banner details.
  engine::Ref<engine::GameObject> summonDetailsPopup;
  engine::Ref<engine::Text> legendaryChanceText;
  engine::Ref<engine::Text> epicChanceText;
  engine::Ref<engine::Text> legendaryDLChanceText;
  engine::Ref<engine::Text> epicDLChanceText;
  engine::Ref<engine::Text> rareDLChanceText;
  engine::Ref<engine::GameObject> rateUpTextInfo;
  engine::Ref<engine::GameObject> summonInfoGrid;
  engine::Prefab summonInfoPrefab;  // a row with the texts "Name" and "Rarity"

  // ---- lifecycle ----
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  // ---- banners ----
  void SelectBanner(const std::string& bannerName);
  void SelectClassicBannerClicked() { SelectBanner("classic"); }
  void SelectClassicDLBannerClicked() { SelectBanner("classicDL"); }
  void SelectLimitedBannerClicked(const std::string& name, const std::string& heroName);
  void ResetButtonUI();
  void RefreshSummonButtons();
  void RefreshGemGivebackPanel();
  void RefreshTokenCounts();
  void RefreshUIElements() { uiDirty = true; }

  // ---- the transaction ----
  void SummonOneClicked() { SummonClicked(1); }
  void SummonTenClicked() { SummonClicked(10); }
  void SummonOneClickedConfirmed() { SummonConfirmed(1); }
  void SummonTenClickedConfirmed() { SummonConfirmed(10); }
  // True when the hero maximum refuses the summon (the popup says so); warns about full hero slots.
  bool PopupIfHeroInventoryFull(int amountOfSummons);
  void InsufficientSummonCurrencyOpen();
  void BackButtonClicked();
  static void GoToShop();

  // ---- reveal ----
  void OpenSummonPopup(const std::vector<std::shared_ptr<CharacterCardInstance>>& summonedCards);
  void SkipSummon();
  void RevealCards();
  void SetCanCloseTrue() { canClosePopup = true; }
  void CloseSummonPopup();
  void ClosePopups();

  // ---- banner details and miniatures ----
  void SummonDetailsClicked();
  void SummonDetailsBackgroundClicked();
  void RefreshMiniatureHerosInBanner();
  void RefreshMiniatureRateUpHerosInBanner(const std::string& name);
  void SwitchView();

  static constexpr float kRevealCloseLockSeconds = 1.0f;

 private:
  void SummonClicked(int amountOfSummons);
  void SummonConfirmed(int amountOfSummons);
  void AddLimitedBannerButton(const summon_rules::LimitedBannerOffer& offer);
  bool IsPermanent(const SummonBanner* banner) const {
    return banner == &classicBanner || banner == &classicDLBanner;
  }
  void RefreshPityGauge();
};
