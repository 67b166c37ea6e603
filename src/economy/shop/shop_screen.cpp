/*
 * Drives the shop scene from opening a tab to paying for an offer. ShopManagerScript selects a
 * tab, has a fixed tab's stock built when it is empty, and makes one tile per offer. Tiles share
 * the offer objects with the list they were made from, so a purchase changes both. A tile's click
 * hands its offer and a callback to the ShopSlider; confirming there calls back into the tile,
 * which reads the chosen amount and asks the offer to buy. Event tab buttons carry their event and
 * report clicks through ShopManagerScript::Instance.
 */
#include "economy/shop/shop_screen.h"

#include <algorithm>

#include "battle/modes/event_info_class.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "core/time_manager_script.h"
#include "core/tooltip_manager_script.h"
#include "economy/shop/shop_stock.h"
#include "economy/shop_item_instance.h"
#include "heroes/consumable_item.h"
#include "heroes/pieces/shard_picture/shard_picture.h"

namespace {

using engine::SetShown;
using engine::SetSprite;
using engine::SetText;

// Looked up anew on each call rather than stored. Null when the game manager, the picker's object
// or its component is absent, so callers test the result.
ShopSlider* Picker() {
  GameManagerScript* gm = GameManagerScript::Instance.get();
  engine::GameObject* go = gm ? gm->shopSliderInstance.get() : nullptr;
  return go ? go->GetComponent<ShopSlider>() : nullptr;
}

}  // namespace

// ---- shop screen ----

engine::Ref<ShopManagerScript> ShopManagerScript::Instance;

void ShopManagerScript::Start() {
  // The first screen keeps the slot; OnDestroy clears it only for the screen that holds it.
  if (!Instance) Instance = this;
  SetShown(offlinePopup, false);
  SetShown(noEventsPopup, false);
  PlayerScript* player = PlayerScript::Instance.get();
  // Without the online time no event tabs are built, but the fixed tabs below still open.
  if (player && !player->onlineTimeAcquired) {
    SetShown(offlinePopup, true);
  } else if (player && eventShopButtonPrefab && shopButtonsPanel) {
    for (const auto& event : player->currentlyActiveEventList) {
      if (!event) continue;
      engine::GameObject* button = engine::Instantiate(eventShopButtonPrefab, shopButtonsPanel.get());
      if (auto* script = button->GetComponent<EventShopButtonScript>()) script->SetCurrentEvent(event);
      // Before the last two fixed tabs, among the panel's children and in the list.
      const std::size_t at = shopButtons.size() >= 2 ? shopButtons.size() - 2 : 0;
      // Taking the sibling index of the button now at this position pushes that one back by one.
      // With tabs A, B, C the first event lands at 1 (A, E1, B, C) and the next at 2 (A, E1, E2,
      // B, C), so events keep their order.
      if (at < shopButtons.size() && shopButtons[at])
        button->SetSiblingIndex(shopButtons[at]->GetSiblingIndex());
      shopButtons.insert(shopButtons.begin() + static_cast<std::ptrdiff_t>(at), button);
    }
  }
  UpdateArenaButton();
  GameManagerScript* gm = GameManagerScript::Instance.get();
  const std::string key = gm ? gm->tabToOpen : "";
  // The key is used up by one opening: left in place, it would send the next plain visit to the
  // same tab.
  if (gm) gm->tabToOpen.clear();
  if (shop_stock::TabForKey(key) == shop_stock::ShopTab::Gem) {
    GemShopButtonClicked();
  } else {
    GoldShopButtonClicked();
  }
}

void ShopManagerScript::Update(float) {
  PlayerScript* player = PlayerScript::Instance.get();
  // UpdateArenaButton stores the count it writes, so the text is rewritten only after the tokens
  // change.
  if (player && player->arenaTokens != originalTokenCount) UpdateArenaButton();
}

void ShopManagerScript::OnDestroy() {
  if (ShopSlider* picker = Picker()) picker->CloseSelectAmountShopPopup();
  if (Instance == this) Instance.reset();
}

void ShopManagerScript::GoldShopButtonClicked() {
  SetSelectedButton(GoldButtonName);
  if (PlayerScript* player = PlayerScript::Instance.get()) {
    // Must come before ShowList: a list emptied by a reset would otherwise give a tab without
    // tiles.
    shop_stock::EnsureStock(*player, shop_stock::ShopTab::Gold);
    ShowList(player->GoldShopItems);
  }
}

void ShopManagerScript::GemShopButtonClicked() {
  SetSelectedButton(GemShopButtonName);
  if (PlayerScript* player = PlayerScript::Instance.get()) {
    shop_stock::EnsureStock(*player, shop_stock::ShopTab::Gem);
    ShowList(player->GemShopItems);
  }
}

void ShopManagerScript::ArenaShopButtonClicked() {
  SetSelectedButton(ArenaButtonName);
  if (PlayerScript* player = PlayerScript::Instance.get()) {
    shop_stock::EnsureStock(*player, shop_stock::ShopTab::Arena);
    ShowList(player->ArenaShopItems);
  }
}

void ShopManagerScript::EventShopButtonClicked(EventShopButtonScript* button) {
  if (!button || !button->eventInfo) return;
  // RefreshUI names the button's object after its event, which is what lets this lookup by name
  // find it.
  SetSelectedButton(button->eventInfo->name);
  // Runs before the list is read, so the tiles are made from its result.
  button->eventInfo->CheckEventShopItems();
  ShowList(button->eventInfo->EventShopItems);
}

// Rebuilds the whole container for the given offers. The clearing loop ends only because
// DestroyImmediate lowers the child count at once; a deferred destroy would keep it spinning. A
// missing container or prefab leaves the screen as it was.
void ShopManagerScript::ShowList(const std::vector<std::shared_ptr<ShopItemInstance>>& list) {
  engine::GameObject* container = shopItemsContainer.get();
  if (!container || !shopItemPrefab) return;
  // At once, so the new tiles take their places in this frame.
  while (container->childCount() > 0) engine::GameObject::DestroyImmediate(container->GetChild(0));
  int index = 0;
  for (const auto& offer : list) {
    if (!offer) continue;
    engine::GameObject* tile = engine::Instantiate(shopItemPrefab, container);
    // The number advances only for offers that exist: A, null, B become Tile0 and Tile1.
    tile->SetName("Tile" + std::to_string(index++));
    if (auto* script = tile->GetComponent<ShopItemPrefabScript>()) {
      // The offer has to be set before UpdateUI, which draws only the hidden currency icons
      // without one.
      script->shopItemInstance = offer;
      script->UpdateUI();
    }
  }
  SetShown(shopPanel, true);
  SetShown(classicShopPanel, true);
}

// Two passes: all tabs go back to the plain colour, then the first one with the name is
// highlighted. A name that matches no tab leaves none highlighted.
void ShopManagerScript::SetSelectedButton(const std::string& selectedButtonName) {
  for (const auto& button : shopButtons)
    if (button)
      if (auto* image = button->GetComponent<engine::Image>()) image->color = buttonImage;
  for (const auto& button : shopButtons) {
    if (!button || button->name() != selectedButtonName) continue;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = clickedButtonImage;
    break;
  }
}

void ShopManagerScript::UpdateArenaButton() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  originalTokenCount = player->arenaTokens;
  SetText(arenaTokensText, std::to_string(originalTokenCount));
}

// Unlike the highlight, this does not stop at the first match: each button with the name is
// switched.
void ShopManagerScript::EnableButton(const std::string& bannerName, bool isEnabled) {
  for (const auto& button : shopButtons)
    if (button && button->name() == bannerName)
      if (auto* b = button->GetComponent<engine::Button>()) b->interactable = isEnabled;
}

void ShopManagerScript::CloseShop() { SetShown(shopPanel, false); }
void ShopManagerScript::CloseOfflinePopup() { SetShown(offlinePopup, false); }
void ShopManagerScript::CloseNoEventsPopup() { SetShown(noEventsPopup, false); }
void ShopManagerScript::BackButtonClicked() { GameManagerScript::GoBack(); }

// ---- tile ----

void ShopItemPrefabScript::Start() { UpdateUI(); }

void ShopItemPrefabScript::UpdateCurrencyUI() {
  // All four go off first, so at most one icon shows, and none when there is no offer.
  for (auto* icon : {&eventGO, &gemGO, &goldGO, &arenaGO}) SetShown(*icon, false);
  if (!shopItemInstance) return;
  const Currency currency = shopItemInstance->currencyType;
  switch (currency) {
    case Currency::Gold: SetShown(goldGO, true); break;
    case Currency::Gem: SetShown(gemGO, true); break;
    case Currency::ArenaTokens: SetShown(arenaGO, true); break;
    case Currency::Event: SetShown(eventGO, true); break;
    default:
      // Relies on the order of the Currency enum: the event coins must stay together between these
      // two values. They share the event icon, with the sprite swapped for the coin's own; a
      // currency outside the range shows no icon.
      if (currency >= Currency::FireCoins && currency <= Currency::OdraCoins) {
        SetSprite(eventGOImage, GameManagerScript::GetTokenSpriteByName(currency));
        SetShown(eventGO, true);
      }
      break;
  }
}

void ShopItemPrefabScript::UpdateUI() {
  UpdateCurrencyUI();
  const ShopItemInstance* offer = shopItemInstance.get();
  if (!offer) return;
  SetSprite(rewardItemArtwork, offer->shopItemArtwork);
  SetText(nameText, shop_stock::DisplayName(*offer));
  SetText(countText, std::to_string(offer->count));
  // Purchases left over the limit: a limit of 5 after 2 purchases reads "3/5".
  SetText(buyLimitText, std::to_string(offer->currentlyAvailable) + "/" + std::to_string(offer->buyLimit));
  SetText(costText, std::to_string(offer->cost));
  GameManagerScript* gm = GameManagerScript::Instance.get();
  // The frame is replaced only if a sprite for the rarity was found; otherwise the prefab's
  // background stays.
  if (offer->itemName == Constants::specificItem) {
    if (auto frame = gm ? gm->GetItemBackgroundByRarity(ItemRarity::Unique) : nullptr) {
      SetSprite(shopItemBackground, frame);
      if (shopItemBackground) shopItemBackground->gameObject()->SetActive(true);
    }
  }
  // A shard is drawn as a composed picture, so the plain artwork is hidden to keep it from showing
  // as well. ShowList makes a new tile per offer, so nothing here switches these back.
  if (offer->itemName == Constants::HeroStarShard) {
    shard_picture::Show(heroStarShardBackgroundImage.get(), heroStarShardImage.get(),
                        GameManagerScript::GetShardSpriteByName(offer->secondaryItemName), offer->shopItemArtwork);
    SetShown(heroStarShardFrame, true);
    if (rewardItemArtwork) rewardItemArtwork->gameObject()->SetActive(false);
  }
}

void ShopItemPrefabScript::OnClick() {
  GameManagerScript* gm = GameManagerScript::Instance.get();
  const std::shared_ptr<ShopItemInstance> offer = shopItemInstance;
  if (!gm || !offer) return;
  // Tested before the price, so a sold-out offer gets this message even when the player is also
  // short of currency.
  if (offer->currentlyAvailable <= 0) {
    gm->OpenConfirmBasicPopup("Item Not Available", "You already bought maximum ammount of " + offer->itemName);
    return;
  }
  // Asks only whether one purchase can be paid; limits and room in the balances come in with the
  // picker's maximum and again in BuyItem.
  if (offer->CanBuyItem(1)) {
    if (ShopSlider* picker = Picker()) {
      // The picker may outlive this tile: it then does nothing.
      const engine::Ref<ShopItemPrefabScript> self(this);
      picker->OpenSelectAmountShopPopup("", "", offer, [self] {
        if (ShopItemPrefabScript* tile = self.get()) tile->BuyItem();
      });
    }
    return;
  }
  const shop_stock::NotEnough notEnough = shop_stock::NotEnoughFor(offer->currencyType);
  // Stays empty for Nowhere, so the popup then receives no action to run.
  GameManagerScript::Action goTo;
  switch (notEnough.goTo) {
    case shop_stock::NotEnough::GoTo::Events: goTo = [] { GameManagerScript::LoadScene(Constants::EventScene); }; break;
    case shop_stock::NotEnough::GoTo::GemTab:
      goTo = [] { GameManagerScript::OpenShopOnTab(Constants::ShopSceneGemShop); };
      break;
    case shop_stock::NotEnough::GoTo::Arena: goTo = [] { GameManagerScript::LoadScene(Constants::ArenaScene); }; break;
    case shop_stock::NotEnough::GoTo::Store: goTo = [] { GameManagerScript::LoadScene(Constants::ShopScene); }; break;
    case shop_stock::NotEnough::GoTo::Nowhere: break;
  }
  gm->OpenGoToStoreInsufficientResourcesPopup(notEnough.title, notEnough.info, offer->currencyType, goTo);
}

void ShopItemPrefabScript::OnPointerUpOrExit() {
  if (TooltipManagerScript* tooltip = TooltipManagerScript::Instance.get()) tooltip->HideTooltip();
}

void ShopItemPrefabScript::BuyItem() {
  ShopSlider* picker = Picker();
  if (!shopItemInstance || !picker) return;
  // The amount is read at confirm time, not when the picker opened. The offer checks it again and
  // may refuse, in which case nothing changed and the tile is not redrawn.
  if (shopItemInstance->BuyItem(picker->GetFinalBuyAmount())) UpdateUI();
}

// ---- event tab button ----

void EventShopButtonScript::SetCurrentEvent(std::shared_ptr<EventInfoClass> currentEvent) {
  eventInfo = std::move(currentEvent);
  RefreshUI();
}

void EventShopButtonScript::RefreshUI() {
  if (!eventInfo) return;
  SetText(buttonText, eventInfo->name + " Event");
  SetSprite(eventTokenImage, GameManagerScript::GetTokenSpriteByName(eventInfo->eventCurrency));
  SetText(eventCurrencyText, std::to_string(eventInfo->eventTokens));
  gameObject()->SetName(eventInfo->name);
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    // Cleared first, since each refresh binds again and one click would otherwise open the tab
    // several times.
    button->onClick.RemoveAllListeners();
    const engine::Ref<EventShopButtonScript> self(this);
    Bind(button, self, [](EventShopButtonScript& b) {
      if (ShopManagerScript* shop = ShopManagerScript::Instance.get()) shop->EventShopButtonClicked(&b);
    });
  }
  PlayerScript* player = PlayerScript::Instance.get();
  if (player && player->onlineTimeAcquired)
    SetText(timerText, TimeManagerScript::GetTimeRemainingString(eventInfo->endDate));
}

void EventShopButtonScript::EventButtonTokensRefresh() {
  if (eventInfo) SetText(eventCurrencyText, std::to_string(eventInfo->eventTokens));
}

void EventShopButtonScript::Start() {
  // Takes the count as the starting point for Update. The event must already be set, as
  // ShopManagerScript does right after creating the button.
  if (eventInfo) originalEventCurrency = eventInfo->eventTokens;
}

void EventShopButtonScript::Update(float) {
  // The count is compared each frame, and the text is rewritten only when it differs from the last
  // one seen.
  if (!eventInfo || eventInfo->eventTokens == originalEventCurrency) return;
  EventButtonTokensRefresh();
  originalEventCurrency = eventInfo->eventTokens;
}

// ---- amount picker ----

bool ShopSlider::IsOpen() const {
  engine::GameObject* popup = selectAmountShopPopup.get();
  return popup && popup->activeSelf();
}

void ShopSlider::OpenSelectAmountShopPopup(const std::string& /*title*/, const std::string& /*info*/,
                                           std::shared_ptr<ShopItemInstance> shopItemInst,
                                           std::function<void()> action) {
  shopItemInstance = std::move(shopItemInst);
  // The picker is shared by all tiles, so the previous tile's action must go, or confirming would
  // buy that offer too.
  GoToButtonClickedShopEvent.RemoveAllListeners();
  if (action) GoToButtonClickedShopEvent.AddListener(std::move(action));
  const ShopItemInstance* offer = shopItemInstance.get();
  if (!offer) return;
  const bool shard = offer->itemName == Constants::HeroStarShard;
  // Hides a shard picture left from an earlier opening; for a shard it is shown further down, once
  // filled.
  if (!shard) SetShown(heroShardGO, false);
  SetText(itemNameTitleText, offer->itemName);
  if (offer->shopItemTemplate) {
    SetText(imageBuyPopupInfoText, offer->shopItemTemplate->description);
  } else if (offer->consumableItemTemplate) {
    SetText(imageBuyPopupInfoText, offer->consumableItemTemplate->description);
    if (shard) {
      SetText(itemNameTitleText, offer->secondaryItemName + " Hero Shard");
      shard_picture::Show(heroShardBackgroundImage.get(), heroShardImageBuyPopupImage.get(),
                          GameManagerScript::GetShardSpriteByName(offer->secondaryItemName), offer->shopItemArtwork);
      SetShown(heroShardGO, true);
    }
  } else {
    SetText(imageBuyPopupInfoText, "");
  }
  SetSprite(imageBuyItem, offer->shopItemArtwork);
  // A shard's own picture stands for it; a good without a picture shows none rather than a blank square.
  SetShown(imageBuyItem, offer->shopItemArtwork && !shard);
  const int owned = PlayerScript::GetItemCount(offer->itemName, offer->secondaryItemName);
  // Label and number appear together, and only when the player owns at least one.
  for (const auto* text : {&imageBuyPopupOwnedText, &imageBuyPopupOwnedNumberText})
    if (engine::Text* t = text->get()) t->gameObject()->SetActive(owned > 0);
  if (owned > 0) SetText(imageBuyPopupOwnedNumberText, std::to_string(owned));
  SetSprite(imageBuyPopupCurrencyImage, GameManagerScript::GetCurrencySpriteByName(offer->currencyType));
  OpenSelectAmountShopXPopup(offer->MaximumCanBuy());
}

void ShopSlider::OpenSelectAmountShopXPopup(int max) {
  // A maximum of 0, for instance when a balance has no room, still gives the range 1 to 1;
  // confirming then reaches ShopItemInstance::BuyItem, which refuses.
  selectedAmountShopMax = std::max(1, max);
  // The amount from the last opening is held to the new range: 8 with a maximum of 3 becomes 3,
  // and stays 3 if the next offer allows 10.
  selectedAmountShop = std::clamp(selectedAmountShop, 1, selectedAmountShopMax);
  if (engine::Slider* slider = selectedAmountShopSlider.get()) {
    slider->SetMinValue(1);
    slider->SetMaxValue(static_cast<float>(selectedAmountShopMax));
    // A one-value range cannot be moved.
    slider->interactable = selectedAmountShopMax > 1;
  }
  MoveSliderAndWriteTexts();
  SetShown(selectAmountShopPopup, true);
}

// The slider's fraction is cut off, so 3.9 counts as 3. Only the texts are written here; the knob
// stays where the player put it.
void ShopSlider::SelectedAmountSliderValueChanged() {
  if (engine::Slider* slider = selectedAmountShopSlider.get())
    selectedAmountShop = std::clamp(static_cast<int>(slider->value()), 1, selectedAmountShopMax);
  WriteTexts();
}

void ShopSlider::SelectAmountShopPlusClicked() {
  // Held at the maximum: at 5 of 5 another click leaves 5.
  selectedAmountShop = std::min(selectedAmountShopMax, selectedAmountShop + 1);
  MoveSliderAndWriteTexts();
}

void ShopSlider::SelectAmountShopMinusClicked() {
  selectedAmountShop = std::max(1, selectedAmountShop - 1);
  MoveSliderAndWriteTexts();
}

void ShopSlider::SelectMaxAmountShopClicked() {
  selectedAmountShop = selectedAmountShopMax;
  MoveSliderAndWriteTexts();
}

void ShopSlider::SelectAmountConfirmButtonClicked() {
  // The purchase runs before the popup closes, and the popup closes whether or not it succeeded.
  GoToButtonClickedShopEvent.Invoke();
  CloseSelectAmountShopPopup();
}

// Only hides the popup: the amount, offer and action remain until the next opening replaces or
// clamps them.
void ShopSlider::CloseSelectAmountShopPopup() { SetShown(selectAmountShopPopup, false); }

// For changes that do not come from the slider. Moving it without notifying keeps it from calling
// back into SelectedAmountSliderValueChanged.
void ShopSlider::MoveSliderAndWriteTexts() {
  if (engine::Slider* slider = selectedAmountShopSlider.get())
    slider->SetValueWithoutNotify(static_cast<float>(selectedAmountShop));
  WriteTexts();
}

void ShopSlider::WriteTexts() {
  SetText(selectedAmountShopText, std::to_string(selectedAmountShop));
  // The button shows the total price: 3 purchases at 50 read "150". Without an offer it shows 0.
  const int cost = shopItemInstance ? shopItemInstance->cost : 0;
  SetText(imagebuttonText, std::to_string(cost * selectedAmountShop));
}
