#pragma once
// One row of the missions popup: the mission's icon, name, description and progress, its reward, the pass stars
// it adds, and one of three states (open, claimable with a claim button, claimed). It fills itself on its first
// frame from the mission it shows, a reference into the player's list.
#include <memory>

#include "engine/object.h"
#include "engine/resources.h"
#include "engine/widgets.h"

class Mission;

class MissionPrefabScript : public engine::Component {
 public:
  using SpriteRef = std::shared_ptr<const engine::Sprite>;

  engine::Ref<engine::GameObject> missionCompletedGO, missionNotCompletedGO, missionCompletedAndClaimedGO;
  engine::Ref<engine::Image> missionIconGO;
  SpriteRef goldIconSprite, trophyIconSprite, crownIconSprite, adIconSprite, bookIconSprite;
  std::shared_ptr<Mission> mission;
  engine::Ref<engine::GameObject> battlePassStarsGO;
  engine::Ref<engine::Text> battlePassStarsText;
  engine::Ref<engine::Text> missionNameText, missionDescriptionText, missionProgressText;
  engine::Ref<engine::Text> missionNotCompletedRewardText, missionCompletedRewardText;
  engine::Ref<engine::Image> missionNotCompletedRewardIcon, missionCompletedRewardIcon;
  SpriteRef goldRewardIconSprite, gemRewardIconSprite;
  engine::Ref<engine::Slider> progressSlider;

  void Start() override;
  // The row's claim button: the claim of its mission.
  void ClaimButtonClicked();
};
