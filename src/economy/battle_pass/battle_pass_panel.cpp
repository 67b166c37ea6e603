/*
 * Draws the running season's battle pass and turns presses on its slots and buy button into calls
 * on the rules. RefreshBattlePassGraphics is the centre: it runs once from Start and again
 * whenever stars are added, rebuilding the slots of the three tracks from the season's data. Each
 * slot keeps its reward and level, and a press goes from the slot through the panel to the rules,
 * which decide and save. Drawing a slot also sets the reward's unlocked flag, and the badge count
 * reads that flag, so the slots have to be filled before the badge is refreshed.
 */
#include "economy/battle_pass/battle_pass_panel.h"

#include <algorithm>

#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "core/time_manager_script.h"
#include "economy/battle_pass.h"
#include "economy/battle_pass/battle_pass_rules.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "heroes/consumable_item.h"

namespace rules = battle_pass_rules;

namespace {

using engine::SetShown;

// Null both when there is no player and when the player has no active season, so callers need just
// one check.
BattlePass* RunningSeason() {
  PlayerScript* player = PlayerScript::Instance.get();
  return player ? player->currentlyActiveBattlePass.get() : nullptr;
}

std::shared_ptr<const engine::Sprite> HeroArt(const std::string& hero) {
  auto card = engine::Resources::Load<CardCharacter>("CardCharacters/" + hero);
  return card ? card->artwork : nullptr;
}

// Looks at the first reward of the track alone; a hero further along is not shown. If that reward
// is no hero or its art fails to load, the image keeps the sprite it already had.
void ShowHeroOf(const std::vector<std::shared_ptr<BattlePassRewardItem>>& track, const engine::Ref<engine::Image>& image) {
  engine::Image* i = image.get();
  if (!i) return;
  if (!track.empty() && track.front() && track.front()->name == "Character")
    if (auto art = HeroArt(track.front()->secondaryName)) i->sprite = art;
  // A track with no hero's picture shows none, rather than a blank box.
  SetShown(i->gameObject(), i->sprite != nullptr);
}

bool InFree(const BattlePassRewardItem&) { return true; }
bool InPremium(const BattlePassRewardItem& r) { return r.isPremium; }
bool InDarkLight(const BattlePassRewardItem& r) { return r.isDarkLightPremium; }

}  // namespace

// ---- panel ----

engine::Ref<BattlePassManager> BattlePassManager::Instance;

// The first panel to start stays the Instance while it lives. The explicit refresh is needed
// because the subscription draws nothing until stars are next added.
void BattlePassManager::Start() {
  if (!Instance) Instance = this;
  const engine::Ref<BattlePassManager> self(this);
  subscription_ = engine::Bind(BattlePass::StarsAdded(), self, &BattlePassManager::RefreshBattlePassGraphics);
  subscribed_ = true;
  RefreshBattlePassGraphics();
}

// The flag keeps a panel destroyed before Start from removing handle 0, which it was never given.
void BattlePassManager::OnDestroy() {
  if (subscribed_) BattlePass::StarsAdded().RemoveListener(subscription_);
  subscribed_ = false;
}

void BattlePassManager::RefreshBattlePassGraphics() {
  BattlePass* pass = RunningSeason();
  if (!pass) {
    SetShown(battlePassGO, false);
    return;
  }
  // With an empty premium track everything stays as last drawn, the free and dark-light tracks
  // included.
  if (pass->premiumRewardTrackItems.empty()) return;
  ShowHeroOf(pass->premiumRewardTrackItems, BPCharacterImage);
  ShowHeroOf(pass->darkLightRewardTrackItems, BPDarkLightCharacterImage);
  for (const auto* text : {&battlePassLevelText, &battlePassLevelPopupText})
    if (engine::Text* t = text->get()) t->text = std::to_string(pass->currentLevel);
  PlayerScript* player = PlayerScript::Instance.get();
  // The time left is written only once the online time has arrived; until then the text keeps what
  // it had.
  if (player && player->onlineTimeAcquired)
    if (engine::Text* t = timeRemainingText.get()) t->text = TimeManagerScript::GetTimeRemainingFullString(pass->endDate);
  for (const auto* bar : {&battlePassStarsSlider, &battlePassStarsPopupSlider})
    if (engine::Slider* s = bar->get()) s->SetValueWithoutNotify(static_cast<float>(rules::StarBarValue(*pass)));
  SetBattlePassBigLevel();
  FillTrack(FreeRewardPanel, pass->freeRewardTrackItems, InFree);
  FillTrack(PremiumRewardPanel, pass->premiumRewardTrackItems, InPremium);
  FillTrack(DarkLightRewardPanel, pass->darkLightRewardTrackItems, InDarkLight);
  // Marker i stands for level i + 1: at level 3, markers 0 to 2 get the reached colour and marker
  // 3 does not.
  for (std::size_t i = 0; i < BallImageList.size(); ++i)
    if (engine::Image* ball = BallImageList[i].get())
      ball->color = static_cast<int>(i) + 1 <= pass->currentLevel ? ReachedBallSprite : UnreachedBallSprite;
  if (engine::Button* buy = buyLevelButton.get()) buy->interactable = rules::CanBuyLevel(*pass);
  // Has to follow the FillTrack calls, since InitializeSlot sets the unlocked flags that the badge
  // counts.
  RefreshAlarm();
}

void BattlePassManager::FillTrack(const engine::Ref<engine::GameObject>& panelRef,
                                  const std::vector<std::shared_ptr<BattlePassRewardItem>>& track,
                                  bool (*inTrack)(const BattlePassRewardItem&)) {
  engine::GameObject* panel = panelRef.get();
  // Emptying the panel relies on each child leaving at once; with a deferred destroy childCount
  // would not drop and the loop would not end.
  if (!panel || !BattlePassSlotPrefab) return;
  while (panel->childCount() > 0) engine::GameObject::DestroyImmediate(panel->GetChild(0));
  // Counts the slots made, not the positions in the track. A claim looks for the reward at index
  // level - 1, so the two agree as long as no entry before it is skipped.
  int level = 0;
  for (const auto& reward : track) {
    if (!reward || !inTrack(*reward)) continue;
    engine::GameObject* slot = engine::Instantiate(BattlePassSlotPrefab, panel);
    slot->SetName("Slot" + std::to_string(++level));
    if (auto* script = slot->GetComponent<BattlePassSlotScript>()) script->InitializeSlot(reward, level);
  }
}

void BattlePassManager::SetBattlePassBigLevel() {
  BattlePass* pass = RunningSeason();
  if (engine::Slider* s = battlePassStarsPopupTotalSlider.get(); s && pass)
    s->SetValueWithoutNotify(static_cast<float>(rules::TotalBarValue(pass->currentLevel)));
}

void BattlePassManager::RefreshAlarm() {
  BattlePass* pass = RunningSeason();
  if (!battlePassAlarm || !pass) return;
  const int count = rules::BadgeCount(*pass);
  SetShown(battlePassAlarm, count > 0);
  if (engine::Text* t = battlePassAlarmText.get()) t->text = std::to_string(count);
}

// The badge is counted again only after a successful claim; on false the slot leaves its own look
// alone.
bool BattlePassManager::ClaimBattlePassReward(int rewardLevel, bool isPremium, bool isDarkLightPremium,
                                              BattlePassRewardItem* battlePassRewardItem) {
  BattlePass* pass = RunningSeason();
  if (!pass || !rules::ClaimBattlePassReward(*pass, rewardLevel, isPremium, isDarkLightPremium, battlePassRewardItem))
    return false;
  RefreshAlarm();
  return true;
}

// Asks CanBuyLevel again because the button's state dates from the last refresh. Exactly 150 gems
// is enough for the confirm popup; 149 leads to the store offer.
void BattlePassManager::BuyLevelClicked() {
  BattlePass* pass = RunningSeason();
  PlayerScript* player = PlayerScript::Instance.get();
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!pass || !player || !gm || !rules::CanBuyLevel(*pass)) return;
  if (player->diamonds >= rules::kLevelPrice) {
    // The popup can outlast this panel, so the callback holds a Ref and does nothing if the panel
    // is gone by then.
    const engine::Ref<BattlePassManager> self(this);
    gm->OpenConfirmBasicBuyPopup(rules::kBuyLevelTitle, rules::kBuyLevelText, [self] {
      if (BattlePassManager* m = self.get()) m->BuyLevel();
    }, "Confirm");
  } else {
    gm->OpenGoToStoreInsufficientResourcesPopup(
        "Not Enough gems", "You are out of gems, would you like to go and buy some at the store?", Currency::Gem,
        [] { GameManagerScript::LoadScene(Constants::ShopScene); });
  }
}

// Runs on confirmation, when the rules check the gems afresh. It redraws nothing itself; the
// panel's redraw hangs on the StarsAdded subscription made in Start.
void BattlePassManager::BuyLevel() {
  BattlePass* pass = RunningSeason();
  PlayerScript* player = PlayerScript::Instance.get();
  if (pass && player) rules::BuyLevel(*player, *pass);
}

// ---- slot ----

BattlePassSlotScript::BattlePassSlotScript()
    : rewardImageDimensions{{"Gold", {256, 189}},          {"Gems", {247, 196}},
                            {"Stamina", {150, 189}},       {"Character", {500, 500}},
                            {"RainbowCharacter", {200, 200}}, {"ArenaTicket", {250, 160}},
                            {"MagicMineTicket", {250, 160}}} {}

// The reward and level are stored before the early return because ClaimRewardItem reads them
// later.
void BattlePassSlotScript::InitializeSlot(std::shared_ptr<BattlePassRewardItem> reward, int slotLevel) {
  battlePassRewardItem = std::move(reward);
  slotLevelInBattlePass = slotLevel;
  BattlePassRewardItem* item = battlePassRewardItem.get();
  BattlePass* pass = RunningSeason();
  if (!item || !pass) return;
  engine::Color glow, background;
  // Claimed and unreached rewards wear their track's colours, while reached, unclaimed ones get
  // the unlocked look. At level 3 an unclaimed slot 3 is unlocked and slot 4 is not.
  if (item->claimed || pass->currentLevel < slotLevel) {
    glow = item->isPremium || item->isDarkLightPremium ? premiumRewardColor : freeRewardColor;
    // Premium wins when both flags are set, the same precedence the claim uses to pick its track.
    background = item->isPremium ? premiumRewardSprite : item->isDarkLightPremium ? darkLightRewardSprite : freeRewardSprite;
  } else {
    glow = unlockedRewardColor;
    background = unlockedRewardSprite;
    item->unlocked = true;
  }
  if (engine::Image* g = glowImage.get()) g->color = glow;
  if (engine::Image* b = backgroundImage.get()) b->color = background;
  SetShown(rewardClaimed, item->claimed);
  // Only a claimed reward has its button switched off here. A press on an unreached slot is turned
  // down by the rules, which compare the level again.
  if (engine::Button* b = claimButton.get(); b && item->claimed) b->interactable = false;
  if (engine::Text* t = rewardCount.get()) t->text = std::to_string(item->count);
  engine::Image* picture = rewardImage.get();
  if (picture) {
    const std::string& name = item->name;
    if (name == "Gold") picture->sprite = goldSprite;
    else if (name == "Gems") picture->sprite = gemSprite;
    else if (name == "Stamina") picture->sprite = staminaSprite;
    else if (name == "RainbowCharacter") picture->sprite = rainbowCharacterSprite;
    else if (name == "Character") {
      if (auto art = HeroArt(item->secondaryName)) picture->sprite = art;
      SetShown(starEffect, true);
    } else if (PlayerScript::IsConsumable(name) && name != "HeroStarShard") {
      // The picture is loaded under the reward's own name; if no such item loads, the prefab's
      // sprite stays.
      if (auto consumable = engine::Resources::Load<ConsumableItem>("ConsumableItems/" + name))
        picture->sprite = consumable->itemImage;
    }
    auto it = rewardImageDimensions.find(name);
    const auto [w, h] = it != rewardImageDimensions.end() ? it->second : std::pair<float, float>{200, 200};
    // Scales the longer side to pictureSpace and keeps the proportions. Gold, 256 x 189, gets 56 /
    // 256 = 0.21875 and ends up 56 x about 41.3; Stamina, 150 x 189, is limited by its height and
    // becomes about 44.4 x 56.
    const float scale = pictureSpace / std::max(w, h);
    engine::Rect& r = picture->gameObject()->rect;
    // Resizes around the old centre, so pictures of different shapes stay centred on the same
    // point of the slot.
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    r = engine::Rect{cx - w * scale / 2, cy - h * scale / 2, w * scale, h * scale};
  }
}

// After a successful claim the slot updates its mark and button in place. A full refresh would
// destroy this very slot while its own press is still being handled.
void BattlePassSlotScript::ClaimRewardItem() {
  BattlePassManager* panel = BattlePassManager::Instance.get();
  BattlePassRewardItem* item = battlePassRewardItem.get();
  if (!panel || !item) return;
  if (!panel->ClaimBattlePassReward(slotLevelInBattlePass, item->isPremium, item->isDarkLightPremium, item)) return;
  SetShown(rewardClaimed, true);
  if (engine::Button* b = claimButton.get()) b->interactable = false;
}
