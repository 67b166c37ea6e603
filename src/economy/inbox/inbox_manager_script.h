#pragma once
// The lobby's inbox popup: one row per waiting entry of the player's inbox, each with its own claim button, a
// claim-all button and the count badge on the lobby's inbox button.
#include <memory>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class InboxItem;

class InboxManagerScript : public engine::Component {
 public:
  static engine::Ref<InboxManagerScript> Instance;

  engine::Ref<engine::GameObject> inboxPanel;  // parent of the rows
  engine::Prefab inboxItemPrefab;              // a row, carrying InboxItemPrefabScript
  engine::Ref<engine::GameObject> inboxAlarm;  // the lobby's inbox badge
  engine::Ref<engine::Text> inboxAlarmText;
  engine::Ref<engine::GameObject> emptyText;   // shown while no entry waits
  engine::Ref<engine::Button> claimAllButton;  // enabled while some entry waits

  void Start() override;
  void OnDestroy() override;
  // Every row again, one per unclaimed entry in inbox order, then the badge.
  void RefreshInboxPanel();
  // The badge shows the number of unclaimed entries, hidden at 0; nothing without a badge.
  void RefreshAlarm();
  // The empty-inbox line and the claim-all button follow whether any unclaimed entry is left.
  void RefreshEmptyState();
  // Claims every entry of a snapshot of the inbox in order, each against the balances the claims before it
  // left; saves once and rebuilds the rows. Refused entries stay.
  void ClaimAllClicked();
};

class InboxItemPrefabScript : public engine::Component {
 public:
  std::shared_ptr<InboxItem> inboxItem;  // the entry shown, shared with the player's inbox
  engine::Ref<engine::Text> itemNameText, descriptionText, countText;
  engine::Ref<engine::Image> rewardImage;
  std::shared_ptr<const engine::Sprite> goldSprite, gemSprite, staminaSprite, silverCharacerSprite,
      goldCharacerSprite, rainbowCharacerSprite;

  void ClaimButtonClicked();
  // Claims the entry; after a single claim that left it claimed the row goes at once.
  void ClaimItem(bool singleItemClaim);
  // The texts and the picture of the entry's reward (an unknown reward keeps the row's own picture).
  void InitializeInboxItem();
};
