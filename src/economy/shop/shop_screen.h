#pragma once
// The shop ("StoreScene"): the screen with its fixed gold, gem and arena tabs and one tab per active event
// (ShopManagerScript), the tile of one offer (ShopItemPrefabScript), an event's tab button
// (EventShopButtonScript) and the amount picker (ShopSlider), which lives with the navigation service for the
// whole run and outlives the shop scene that gave it its action.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/constants.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class EventInfoClass;
class ShopItemInstance;
class EventShopButtonScript;

class ShopManagerScript : public engine::Component {
 public:
  static engine::Ref<ShopManagerScript> Instance;

  engine::Ref<engine::GameObject> shopPanel, classicShopPanel, shopItemsContainer;
  engine::Prefab shopItemPrefab;
  engine::Ref<engine::GameObject> shopButtonsPanel;
  engine::Prefab eventShopButtonPrefab;
  engine::Ref<engine::Text> arenaTokensText;
  // The tab backgrounds: the selected tab and the others.
  engine::Color clickedButtonImage, buttonImage;
  std::vector<engine::Ref<engine::GameObject>> shopButtons;
  engine::Ref<engine::GameObject> offlinePopup, noEventsPopup;
  std::string GemShopButtonName = "Button_GemShop";
  std::string GoldButtonName = "Button_GoldShop";
  std::string ArenaButtonName = "Button_ArenaShop";
  int originalTokenCount = 0;

  // The entry steps: popups hidden, event tabs (or the offline popup), the token count, then the tab of the key.
  void Start() override;
  void Update(float dt) override;
  // The picker closes with the shop: it must not act for a shop that is gone.
  void OnDestroy() override;

  void GoldShopButtonClicked();
  void GemShopButtonClicked();
  void ArenaShopButtonClicked();
  void EventShopButtonClicked(EventShopButtonScript* eventShopButtonScript);
  void SetSelectedButton(const std::string& selectedButtonName);
  void UpdateArenaButton();
  void EnableButton(const std::string& bannerName, bool isEnabled);
  void CloseShop();
  void CloseOfflinePopup();
  void CloseNoEventsPopup();
  void BackButtonClicked();

 private:
  void ShowList(const std::vector<std::shared_ptr<ShopItemInstance>>& list);
};

class ShopItemPrefabScript : public engine::Component {
 public:
  std::shared_ptr<ShopItemInstance> shopItemInstance;
  engine::Ref<engine::Image> rewardItemArtwork, shopItemBackground, heroStarShardBackgroundImage,
      heroStarShardImage;
  engine::Ref<engine::GameObject> heroStarShardFrame;  // the frame's object (with the hero inside)
  engine::Ref<engine::Text> countText, buyLimitText, costText;
  engine::Ref<engine::Text> nameText;  // the good as a player reads it
  engine::Ref<engine::GameObject> goldGO, arenaGO, eventGO, gemGO;
  engine::Ref<engine::Image> eventGOImage;

  void Start() override;
  void UpdateUI();
  void UpdateCurrencyUI();
  // Sold out, the picker, or the not-enough popup of the offer's currency.
  void OnClick();
  void OnPointerUpOrExit();
  // The picker's confirm: buys its chosen amount and redraws the tile.
  void BuyItem();
};

class EventShopButtonScript : public engine::Component {
 public:
  std::shared_ptr<EventInfoClass> eventInfo;
  engine::Ref<engine::Text> buttonText, timerText, eventCurrencyText;
  engine::Ref<engine::Image> eventTokenImage;
  int originalEventCurrency = 0;

  void SetCurrentEvent(std::shared_ptr<EventInfoClass> currentEvent);
  void RefreshUI();
  void EventButtonTokensRefresh();
  void Start() override;
  void Update(float dt) override;
};

class ShopSlider : public engine::Component {
 public:
  int selectedAmountShop = 1;  // kept from one opening to the next
  int selectedAmountShopMax = 1;
  engine::Ref<engine::Text> selectedAmountShopText, itemNameTitleText;
  engine::Ref<engine::Slider> selectedAmountShopSlider;
  engine::Ref<engine::GameObject> selectAmountShopPopup, heroShardGO;
  engine::Ref<engine::Image> heroShardBackgroundImage;
  engine::Event<> GoToButtonClickedShopEvent;
  engine::Ref<engine::Text> imageBuyPopupInfoText, imageBuyPopupOwnedText, imageBuyPopupOwnedNumberText;
  engine::Ref<engine::Image> imageBuyPopupCurrencyImage, heroShardImageBuyPopupImage, imageBuyItem;
  engine::Ref<engine::Text> imagebuttonText;
  std::shared_ptr<ShopItemInstance> shopItemInstance;

  // Title and info are not shown (the tile passes none); the action runs on confirm.
  void OpenSelectAmountShopPopup(const std::string& title, const std::string& info,
                                 std::shared_ptr<ShopItemInstance> shopItemInst, std::function<void()> action);
  void OpenSelectAmountShopXPopup(int max);
  void SelectedAmountSliderValueChanged();
  void SelectAmountShopPlusClicked();
  void SelectAmountShopMinusClicked();
  void SelectMaxAmountShopClicked();
  void SelectAmountConfirmButtonClicked();
  void CloseSelectAmountShopPopup();
  int GetFinalBuyAmount() const { return selectedAmountShop; }
  bool IsOpen() const;

 private:
  void MoveSliderAndWriteTexts();
  void WriteTexts();
};
