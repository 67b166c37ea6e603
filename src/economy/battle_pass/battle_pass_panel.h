#pragma once
// The battle-pass panel of the lobby (BattlePassManager): the running season's level and stars, its three reward
// tracks of slots (BattlePassSlotScript), the level markers and bars, the time left, the level purchase and the
// badge on the lobby's entry. The rules it calls are in battle_pass_rules.h.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class BattlePass;
class BattlePassRewardItem;

class BattlePassManager : public engine::Component {
 public:
  static engine::Ref<BattlePassManager> Instance;

  engine::Ref<engine::GameObject> battlePassGO;
  engine::Prefab BattlePassSlotPrefab;
  engine::Ref<engine::Text> battlePassLevelText, battlePassLevelPopupText;
  engine::Ref<engine::Slider> battlePassStarsSlider, battlePassStarsPopupSlider, battlePassStarsPopupTotalSlider;
  engine::Ref<engine::GameObject> battlePassAlarm;
  engine::Ref<engine::Text> battlePassAlarmText, timeRemainingText;
  engine::Ref<engine::GameObject> FreeRewardPanel, PremiumRewardPanel, DarkLightRewardPanel;
  engine::Ref<engine::Button> buyLevelButton;
  std::vector<engine::Ref<engine::Image>> BallImageList;
  engine::Color UnreachedBallSprite, ReachedBallSprite;  // the markers' looks
  engine::Ref<engine::Image> BPCharacterImage, BPDarkLightCharacterImage;

  void Start() override;
  void OnDestroy() override;
  void RefreshBattlePassGraphics();
  void SetBattlePassBigLevel();
  void RefreshAlarm();
  bool ClaimBattlePassReward(int rewardLevel, bool isPremium, bool isDarkLightPremium,
                             BattlePassRewardItem* battlePassRewardItem);
  void BuyLevelClicked();
  void BuyLevel();

 private:
  void FillTrack(const engine::Ref<engine::GameObject>& panel, const std::vector<std::shared_ptr<BattlePassRewardItem>>& track,
                 bool (*inTrack)(const BattlePassRewardItem&));
  std::uint64_t subscription_ = 0;
  bool subscribed_ = false;
};

class BattlePassSlotScript : public engine::Component {
 public:
  engine::Ref<engine::Image> backgroundImage, glowImage;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Text> rewardCount;
  engine::Ref<engine::GameObject> rewardClaimed;
  engine::Color freeRewardSprite, premiumRewardSprite, darkLightRewardSprite, unlockedRewardSprite;
  std::shared_ptr<BattlePassRewardItem> battlePassRewardItem;
  int slotLevelInBattlePass = 0;
  engine::Color freeRewardColor{0, 1, 0.9425f, 0.4471f};
  engine::Color premiumRewardColor{1, 0.7028f, 0.9692f, 0.4471f};
  engine::Color unlockedRewardColor{1, 0.9838f, 0.4009f, 0.5804f};
  std::shared_ptr<const engine::Sprite> goldSprite, gemSprite, staminaSprite, rainbowCharacterSprite;
  engine::Ref<engine::GameObject> starEffect;
  // Width and height of the reward's picture by reward name (200 x 200 for any other).
  std::map<std::string, std::pair<float, float>> rewardImageDimensions;
  // The largest side the slot gives the picture; the table's proportions are kept within it.
  float pictureSpace = 56;

  BattlePassSlotScript();
  void InitializeSlot(std::shared_ptr<BattlePassRewardItem> reward, int slotLevel);
  void ClaimRewardItem();
};
