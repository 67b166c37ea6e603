/*
 * Runs the summon screen: choosing a banner, paying for a summon and revealing the heroes. Start
 * builds the banners and selects the classic one; from then on selectedBanner decides what the
 * panels, prices, counters and miniatures show. A summon goes from SummonClicked through a slot
 * check and a confirm popup to SummonConfirmed, which leaves the rules to summon_rules and hands
 * the heroes to OpenSummonPopup. The reveal then depends on two things, the isRevealed flag of
 * each card and canClosePopup, which SkipSummon reads to choose between turning the cards and
 * closing.
 */
#include "economy/summon/summon_manager_script.h"

#include "base/constants.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "economy/summon/hero_miniature_prefab_script.h"
#include "economy/summon/limited_banner_button_script.h"
#include "economy/summon/summon_card_script.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"

using namespace engine;

Ref<SummonManagerScript> SummonManagerScript::Instance;

namespace {


// Colours the image on the button's own object; a null button or one without an image is passed
// over.
void Tint(const Ref<Button>& button, Color c) {
  if (!button) return;
  if (auto* img = button->gameObject()->GetComponent<Image>()) img->color = c;
}

}  // namespace

// ---- lifecycle ----

void SummonManagerScript::Start() {
  // The first screen to start keeps the slot, and OnDestroy clears it only for that one, so a
  // second screen going away does not unregister the first.
  if (!Instance) Instance = this;
  SetShown(summonPopup, false);
  SetShown(summonBacksPopup, false);
  SetShown(summonDetailsPopup, false);

  classicBanner = SummonBanner(summon_rules::kClassicBanner, SummonType::Classic);
  classicDLBanner = SummonBanner(summon_rules::kClassicDLBanner, SummonType::DarkLight);
  uiDirty = true;
  summonPityMaxCount = summon_rules::kStartPityMaxCount;
  limitedBannersList.clear();

  PlayerScript* player = PlayerScript::Instance.get();
  // Without a player, with a false event check or in another scene, the list stays empty and only
  // the two classic banners can be chosen.
  if (player && player->CheckEventEndTime() && World::Get().activeSceneName() == Constants::SummonScene) {
    summon_rules::LimitedBanners limited = summon_rules::BuildLimitedBanners(*player);
    // The list is filled before a banner is selected because selectedBanner points straight into
    // it. Adding or removing banners later could move the elements and leave that pointer
    // dangling.
    limitedBannersList = std::move(limited.banners);
    for (const auto& offer : limited.offers) AddLimitedBannerButton(offer);
  }
  SelectBanner(summon_rules::kClassicBanner);
  uiDirty = true;
}

void SummonManagerScript::Update(float /*dt*/) {
  if (!uiDirty) return;
  RefreshPityGauge();
  RefreshGemGivebackPanel();
  RefreshTokenCounts();
}

void SummonManagerScript::OnDestroy() {
  if (Instance == this) Instance.reset();
}

// ---- banners ----

void SummonManagerScript::AddLimitedBannerButton(const summon_rules::LimitedBannerOffer& offer) {
  if (!limitedBannerPrefab || !summonGrid) return;
  GameObject* obj = Instantiate(limitedBannerPrefab, summonGrid.get());
  if (auto* button = obj->GetComponent<LimitedBannerButtonScript>()) {
    if (button->image) button->image->sprite = offer.hero->artwork;
    SetText(button->nameText, offer.label);
    button->eventName = offer.bannerName;
    button->SetEndTime(offer.endDate);
  }
  if (auto* click = obj->GetComponent<Button>()) {
    // The listener gets its own copies of the two names, since the offer belongs to a local of
    // Start and is gone by the time of a click.
    const std::string name = offer.bannerName, hero = offer.hero->name;
    Bind(click, this, [name, hero](SummonManagerScript& s) { s.SelectLimitedBannerClicked(name, hero); });
  }
  obj->SetName(offer.bannerName);
  limitedBannerButtonsList.emplace_back(obj);
}

void SummonManagerScript::ResetButtonUI() {
  Tint(classicBannerButton, buttonSprite);
  Tint(classicDLBannerButton, buttonSprite);
  for (const auto& b : limitedBannerButtonsList)
    if (b) Tint(b->GetComponent<Button>(), buttonSprite);
}

void SummonManagerScript::SelectBanner(const std::string& bannerName) {
  // All buttons go back to the normal colour first, so at most one ends up highlighted.
  ResetButtonUI();
  auto firstRateUp = [this](bool on) {
    if (!RateUpCharacters.empty() && RateUpCharacters[0]) RateUpCharacters[0]->gameObject()->SetActive(on);
  };
  auto gacha = [this](bool on) {
    if (mainGachaCharacter) mainGachaCharacter->gameObject()->SetActive(on);
  };
  // The classic banners share one layout: the rate-up views are hidden, one of two image panels is
  // shown, and the switch button is available. The miniatures start hidden, and SwitchView brings
  // them up.
  if (bannerName == summon_rules::kClassicBanner || bannerName == summon_rules::kClassicDLBanner) {
    const bool classic = bannerName == summon_rules::kClassicBanner;
    Tint(classic ? classicBannerButton : classicDLBannerButton, selectedButtonSprite);
    selectedBanner = classic ? &classicBanner : &classicDLBanner;
    gacha(false);
    firstRateUp(false);
    SetShown(CharacterImagesPanel, classic);
    SetShown(CharacterDarkLightImagesPanel, !classic);
    SetShown(CharacterMiniaturesPanel, false);
    SetShown(switchButton, true);
    SetShown(otherCharactersBGImage, false);
  } else {
    // A limited banner is looked up through its button's eventName. If no button carries the name,
    // selectedBanner stays as it was and the refreshes at the end redraw that banner.
    GameObject* found = nullptr;
    for (const auto& b : limitedBannerButtonsList) {
      auto* script = b ? b->GetComponent<LimitedBannerButtonScript>() : nullptr;
      if (script && script->eventName == bannerName) {
        found = b.get();
        break;
      }
    }
    if (found) {
      Tint(found->GetComponent<Button>(), selectedButtonSprite);
      for (auto& banner : limitedBannersList) {
        if (banner.name == bannerName) {
          selectedBanner = &banner;
          break;
        }
      }
      gacha(true);
      firstRateUp(true);
      SetShown(CharacterMiniaturesPanel, true);
      SetShown(CharacterImagesPanel, false);
      SetShown(CharacterDarkLightImagesPanel, false);
      SetShown(otherCharactersBGImage, true);
    }
    SetShown(switchButton, false);
  }
  // These come last because they read selectedBanner, which is settled only now.
  RefreshMiniatureHerosInBanner();
  RefreshSummonButtons();
  RefreshGemGivebackPanel();
  RefreshTokenCounts();
}

void SummonManagerScript::SelectLimitedBannerClicked(const std::string& name, const std::string& heroName) {
  if (World::Get().activeSceneName() != Constants::SummonScene) return;
  SelectBanner(name);
  // SelectBanner only switches the rate-up views on; this call fills them with the hero of the
  // clicked button.
  RefreshMiniatureRateUpHerosInBanner(heroName);
}

void SummonManagerScript::RefreshPityGauge() {
  if (!selectedBanner) return;
  const summon_rules::PityGauge g = summon_rules::GetPityGauge(*selectedBanner, IsPermanent(selectedBanner));
  // Returns before anything is touched, so the gauge keeps both its visibility and its numbers.
  if (g.leaveAsIs) return;
  SetShown(summonPityGauge, g.shown);
  if (summonPitySlider) {
    if (g.shown) {
      summonPitySlider->SetMinValue(0);
      summonPitySlider->SetMaxValue(static_cast<float>(g.max));
      summonPitySlider->SetValue(static_cast<float>(g.value));
    }
  }
  if (g.shown) {
    SetText(summonPityMainText, g.mainText);
    SetText(summonPityCounterText, g.counterText);
  }
}

void SummonManagerScript::RefreshGemGivebackPanel() {
  const bool shown = selectedBanner && selectedBanner->name == summon_rules::kGemGivebackBanner;
  SetShown(gemGivebackPanel, shown);
  const PlayerScript* player = PlayerScript::Instance.get();
  if (shown && player)
    SetText(gemGivebackGemsSpentText, std::to_string(player->diamondsSpentDuringRechargeEvent) + "/" +
                                          std::to_string(summon_rules::kGemGivebackTarget));
}

void SummonManagerScript::RefreshTokenCounts() {
  // With no banner selected the type counts as Classic, which matches neither token, so both
  // counters are hidden.
  const SummonType type = selectedBanner ? selectedBanner->summonType : SummonType::Classic;
  const std::pair<const Ref<Text>*, SummonType> counts[] = {{&darkLightTokenCountText, SummonType::DarkLight},
                                                            {&darkLightSelectionTokenCountText,
                                                             SummonType::DarkLightSelection}};
  for (const auto& [text, paidBy] : counts) {
    Text* t = text->get();
    if (!t) continue;
    const bool shown = type == paidBy;
    // The text's parent is switched, not the text alone, so whatever else sits under that parent
    // goes with it. On a DarkLight banner the first parent is shown and the second hidden.
    if (t->gameObject()->parent()->activeSelf() != shown) t->gameObject()->parent()->SetActive(shown);
    if (!shown) continue;
    SetText(t, std::to_string(PlayerScript::GetConsumableCount(summon_rules::GetCurrencyNeededName(paidBy), "")));
  }
}

void SummonManagerScript::RefreshSummonButtons() {
  if (!selectedBanner) return;
  const SummonType type = selectedBanner->summonType;
  SetText(summonCostText, std::to_string(summon_rules::GetSummonCurrencyNeeded(type, 1)));
  SetText(summonCost10Text, std::to_string(summon_rules::GetSummonCurrencyNeeded(type, 10)));
  // The first gem icon stands for the whole set: without it the prices are still written, but no
  // icon is switched.
  if (!GemIconGO) return;
  // Classic and RateUp are both paid in gems; the other two types have their own icon pair, one
  // for the single summon and one for ten.
  const bool gems = type == SummonType::Classic || type == SummonType::RateUp;
  SetShown(GemIconGO, gems);
  SetShown(GemIcon10GO, gems);
  SetShown(DarkLightIconGO, type == SummonType::DarkLight);
  SetShown(DarkLightIcon10GO, type == SummonType::DarkLight);
  SetShown(DarkLightSelectionIconGO, type == SummonType::DarkLightSelection);
  SetShown(DarkLightSelectionIcon10GO, type == SummonType::DarkLightSelection);
}

// ---- the transaction ----

bool SummonManagerScript::PopupIfHeroInventoryFull(int amountOfSummons) {
  // Three outcomes: a plain fit returns false silently, FitsButInventoryFull shows a notice but
  // also returns false so the summon goes on, and only OverMaximum returns true and stops the
  // caller.
  const summon_rules::SlotCheck check = summon_rules::CheckHeroSlots(amountOfSummons);
  if (check == summon_rules::SlotCheck::FitsButInventoryFull)
    if (GameManagerScript* popups = GameManagerScript::Instance.get())
      popups->OpenConfirmBasicPopup(summon_rules::kInventoryFullTitle, summon_rules::kInventoryFullText);
  if (check != summon_rules::SlotCheck::OverMaximum) return false;
  const PlayerScript* player = PlayerScript::Instance.get();
  if (GameManagerScript* popups = GameManagerScript::Instance.get())
    popups->OpenConfirmBasicPopup(summon_rules::kOverMaximumTitle,
                                  summon_rules::OverMaximumText(player ? player->MaximumCharacterSlots : 0));
  return true;
}

void SummonManagerScript::SummonClicked(int amountOfSummons) {
  if (!selectedBanner || PopupIfHeroInventoryFull(amountOfSummons)) return;
  GameManagerScript* popups = GameManagerScript::Instance.get();
  if (!popups) return;
  // The popup can outlast this screen, so the callback holds a Ref and checks it instead of using
  // a bare this. Only the amount is captured; SummonConfirmed reads selectedBanner when it runs.
  const Ref<SummonManagerScript> self(this);
  popups->OpenConfirmBasicBuyPopup(
      summon_rules::ConfirmTitle(amountOfSummons),
      summon_rules::ConfirmText(selectedBanner->summonType, amountOfSummons),
      [self, amountOfSummons] {
        if (SummonManagerScript* screen = self.get()) screen->SummonConfirmed(amountOfSummons);
      },
      summon_rules::kConfirmButton);
}

void SummonManagerScript::SummonConfirmed(int amountOfSummons) {
  if (!selectedBanner) return;
  const summon_rules::SummonResult result =
      summon_rules::Summon(*selectedBanner, amountOfSummons, summonPityMaxCount);
  // Only Summoned leaves the switch normally. The other two results show their popup and return,
  // so no reveal opens and no summon is logged.
  switch (result.status) {
    case summon_rules::SummonStatus::NotEnoughCurrency:
      InsufficientSummonCurrencyOpen();
      return;
    case summon_rules::SummonStatus::MissingTemplate:
      if (GameManagerScript* popups = GameManagerScript::Instance.get())
        popups->OpenConfirmBasicPopup(summon_rules::kSummonFailedTitle, summon_rules::kSummonFailedText);
      return;
    case summon_rules::SummonStatus::Summoned:
      break;
  }
  // Must be true when the reveal opens: SkipSummon turns the cards only while it is set, so a
  // false left here would make the first press do nothing.
  canClosePopup = true;
  OpenSummonPopup(result.heroes);
  uiDirty = true;
  GameManagerScript::LogMessage(summon_rules::SummonLogLine(*selectedBanner, result));
}

void SummonManagerScript::InsufficientSummonCurrencyOpen() {
  if (!selectedBanner) return;
  const SummonType type = selectedBanner->summonType;
  if (GameManagerScript* popups = GameManagerScript::Instance.get())
    popups->OpenGoToStoreInsufficientResourcesPopup(summon_rules::NotEnoughTitle(type),
                                                    summon_rules::NotEnoughText(type),
                                                    summon_rules::GetCurrencyNeeded(type), [] { GoToShop(); });
}

void SummonManagerScript::BackButtonClicked() { engine::LoadScene(Constants::LobbyScene); }

void SummonManagerScript::GoToShop() { GameManagerScript::LoadScene(Constants::ShopScene); }

// ---- reveal ----

void SummonManagerScript::OpenSummonPopup(const std::vector<std::shared_ptr<CharacterCardInstance>>& summonedCards) {
  // The old references are dropped before their objects are destroyed, so SkipSummon and
  // RevealCards work only on the cards of the latest summon.
  summonedCardsGlobal.clear();
  summonedCardsBackGlobal.clear();
  if (SummonGridPanel) SummonGridPanel->DestroyChildren();
  if (SummonBacksGridPanel) SummonBacksGridPanel->DestroyChildren();
  if (!summonCardPrefab || !summonBackCardPrefab || !SummonGridPanel || !SummonBacksGridPanel) return;
  for (const auto& hero : summonedCards) {
    GameObject* front = Instantiate(summonCardPrefab, SummonGridPanel.get());
    GameObject* back = Instantiate(summonBackCardPrefab, SummonBacksGridPanel.get());
    auto* card = front->GetComponent<SummonCardScript>();
    auto* cardBack = back->GetComponent<SummonCardBackScript>();
    if (!card || !cardBack) continue;
    // Numbered by the list size before the card is added, so ten heroes give Card0 to Card9 and
    // Back0 to Back9, and a front and its back share a number.
    front->SetName("Card" + std::to_string(summonedCardsGlobal.size()));
    back->SetName("Back" + std::to_string(summonedCardsBackGlobal.size()));
    card->SetUp(hero);
    // The template's rarity decides the glow; the hero's own value is used only when there is no
    // template.
    const int rarity = hero->cardTemplate ? hero->cardTemplate->rarity : hero->rarity;
    if (selectedBanner) cardBack->SetRarityColor(rarity, *selectedBanner, hero->cardName);
    // This link lets the back mark its front as revealed. Without it SkipSummon would keep finding
    // a face-down card and never reach the close.
    cardBack->summonedCard = card;
    summonedCardsGlobal.emplace_back(card);
    summonedCardsBackGlobal.emplace_back(cardBack);
  }
  SetShown(summonPopup, true);
  SetShown(summonBacksPopup, true);
}

void SummonManagerScript::SkipSummon() {
  // One face-down card is enough to turn them all. For a fresh summon the first press clears
  // canClosePopup and reveals; presses during the lock find every card revealed but may not close;
  // once the lock ends, the next press closes. If the player turned each card by hand, the flag is
  // still true and the first press closes at once.
  for (const auto& card : summonedCardsGlobal) {
    if (card && !card->isRevealed) {
      if (canClosePopup) {
        canClosePopup = false;
        RevealCards();
      }
      return;
    }
  }
  if (canClosePopup) CloseSummonPopup();
}

void SummonManagerScript::RevealCards() {
  for (const auto& back : summonedCardsBackGlobal)
    if (back) back->RevealButtonClicked();
  // The delay gives the turn animation time on screen before a press can close the popup.
  // SkipSummon clears the flag before calling this, and the timer sets it again.
  Invoke("SetCanCloseTrue", [this] { SetCanCloseTrue(); }, kRevealCloseLockSeconds);
}

void SummonManagerScript::CloseSummonPopup() {
  SetShown(summonPopup, false);
  SetShown(summonBacksPopup, false);
}

void SummonManagerScript::ClosePopups() {
  if (summonPopup && summonPopup->activeSelf()) CloseSummonPopup();
  SetShown(summonDetailsPopup, false);
}

// ---- banner details and miniatures ----

void SummonManagerScript::SummonDetailsClicked() {
  if (!selectedBanner) return;
  // The rows are built anew on each opening, so those of the banner viewed before must go first.
  if (summonInfoGrid) summonInfoGrid->DestroyChildren();
  const std::vector<std::string> chances = summon_rules::GetChanceTexts(*selectedBanner);
  // Matched to the chances by position, so this order has to follow GetChanceTexts, which may
  // return five entries at most. With fewer, the remaining texts keep what they had.
  const Ref<Text>* texts[] = {&legendaryChanceText, &epicChanceText, &legendaryDLChanceText, &epicDLChanceText,
                              &rareDLChanceText};
  for (std::size_t i = 0; i < chances.size(); ++i)
    SetText(*texts[i], chances[i]);
  SetShown(rateUpTextInfo, selectedBanner->summonType == SummonType::RateUp);
  if (summonInfoPrefab && summonInfoGrid) {
    for (const summon_rules::DetailRow& row : summon_rules::GetDetailRows(*selectedBanner)) {
      GameObject* obj = Instantiate(summonInfoPrefab, summonInfoGrid.get());
      if (GameObject* name = obj->Find("Name")) SetText(name->GetComponent<Text>(), row.name);
      if (GameObject* rarity = obj->Find("Rarity")) SetText(rarity->GetComponent<Text>(), row.rarity);
    }
  }
  SetShown(summonDetailsPopup, true);
}

void SummonManagerScript::SummonDetailsBackgroundClicked() { SetShown(summonDetailsPopup, false); }

void SummonManagerScript::RefreshMiniatureHerosInBanner() {
  if (!selectedBanner) return;
  const BannerPool heroes = selectedBanner->GetAllButRatedHeroes();
  for (std::size_t i = 0; i < SummonCharacters.size(); ++i) {
    HeroMiniaturePrefabScript* slot = SummonCharacters[i].get();
    if (!slot) continue;
    // Slots past the end of the pool are hidden: 3 heroes in 5 slots hide slots 3 and 4. Heroes
    // beyond the last slot are not drawn.
    if (i >= heroes.size()) {
      slot->gameObject()->SetActive(false);
      continue;
    }
    if (auto hero = Resources::Load<CardCharacter>("CardCharacters/" + heroes[i].cardName)) {
      slot->RefreshUI(hero);
      slot->gameObject()->SetActive(true);
    }
  }
}

void SummonManagerScript::RefreshMiniatureRateUpHerosInBanner(const std::string& name) {
  auto hero = Resources::Load<CardCharacter>("CardCharacters/" + name);
  // A name with no hero asset leaves the previous picture and miniature in place.
  if (!hero) return;
  if (mainGachaCharacter) mainGachaCharacter->sprite = hero->artwork;
  if (!RateUpCharacters.empty() && RateUpCharacters[0]) RateUpCharacters[0]->RefreshUI(hero);
}

void SummonManagerScript::SwitchView() {
  if (!selectedBanner || !CharacterMiniaturesPanel) return;
  if (selectedBanner->name != summon_rules::kClassicBanner && selectedBanner->name != summon_rules::kClassicDLBanner)
    return;
  // Both objects flip their own state. They stay in step because SelectBanner hides both for a
  // classic banner, so the first press shows both and the next hides them. Limited banners are
  // turned away above, as their miniatures stay on.
  CharacterMiniaturesPanel->SetActive(!CharacterMiniaturesPanel->activeSelf());
  if (otherCharactersBGImage) otherCharactersBGImage->SetActive(!otherCharactersBGImage->activeSelf());
}
