/*
 * Shows the player's inbox and passes claims on to its entries. The player's inboxItemList is the
 * single source: rows, badge, empty line and claim-all button are all derived from it. A single
 * claim removes just its own row and refreshes the badge and the empty state, whereas claim-all
 * works on the entries directly and then rebuilds every row.
 */
#include "economy/inbox/inbox_manager_script.h"

#include <string>

#include "base/constants.h"
#include "core/player_script.h"
#include "economy/inbox_item.h"

engine::Ref<InboxManagerScript> InboxManagerScript::Instance;

namespace {

// Unclaimed entries of the player's inbox.
int WaitingEntries() {
  // Stays 0 without a player, which hides the badge and shows the empty line.
  int waiting = 0;
  if (PlayerScript* player = PlayerScript::Instance.get())
    for (const auto& entry : player->inboxItemList)
      if (entry && !entry->itemClaimed) ++waiting;
  return waiting;
}

}  // namespace

void InboxManagerScript::Start() {
  if (!Instance) Instance = this;
  RefreshInboxPanel();
}

void InboxManagerScript::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void InboxManagerScript::RefreshInboxPanel() {
  engine::GameObject* panel = inboxPanel.get();
  PlayerScript* player = PlayerScript::Instance.get();
  // Only the rows need the panel; the badge and the empty state are refreshed even without one.
  if (panel) {
    // At once, so the new rows are the only ones from here on.
    while (panel->childCount() > 0) engine::GameObject::DestroyImmediate(panel->GetChild(panel->childCount() - 1));
    if (player && inboxItemPrefab) {
      // Counts the rows made, not the entries passed, so the names have no gaps: of three entries
      // with the middle one claimed, the rows are Row0 and Row1.
      int shown = 0;
      for (const auto& entry : player->inboxItemList) {
        if (!entry || entry->itemClaimed) continue;
        engine::GameObject* row = engine::Instantiate(inboxItemPrefab, panel);
        row->SetName("Row" + std::to_string(shown++));
        if (auto* script = row->GetComponent<InboxItemPrefabScript>()) {
          // The entry has to be set first, as InitializeInboxItem returns at once without one.
          script->inboxItem = entry;
          script->InitializeInboxItem();
        }
      }
    }
  }
  RefreshEmptyState();
  RefreshAlarm();
}

void InboxManagerScript::RefreshEmptyState() {
  const bool waiting = WaitingEntries() > 0;
  if (engine::GameObject* empty = emptyText.get()) empty->SetActive(!waiting);
  if (engine::Button* claimAll = claimAllButton.get()) claimAll->interactable = waiting;
}

void InboxManagerScript::RefreshAlarm() {
  engine::GameObject* badge = inboxAlarm.get();
  if (!badge) return;
  const int waiting = WaitingEntries();
  badge->SetActive(waiting > 0);
  if (engine::Text* text = inboxAlarmText.get()) text->text = std::to_string(waiting);
}

void InboxManagerScript::ClaimAllClicked() {
  if (PlayerScript* player = PlayerScript::Instance.get()) {
    // The copy also shares ownership of the entries, so one taken off the live list stays alive
    // through the loop.
    const auto snapshot = player->inboxItemList;  // claims take entries off the live list
    for (const auto& entry : snapshot)
      if (entry) entry->ClaimItem(false);
    PlayerScript::SavePlayer();
  }
  RefreshInboxPanel();
}

void InboxItemPrefabScript::ClaimButtonClicked() { ClaimItem(true); }

void InboxItemPrefabScript::ClaimItem(bool singleItemClaim) {
  if (!inboxItem) return;
  const bool granted = inboxItem->ClaimItem(singleItemClaim);
  if (granted && singleItemClaim)
    if (InboxManagerScript* inbox = InboxManagerScript::Instance.get()) {
      inbox->RefreshAlarm();
      // The last row going leaves the list to the empty-inbox line.
      inbox->RefreshEmptyState();
    }
  // Tests the entry and not the result, because an entry claimed earlier returns false and its row
  // must still go. Such an entry was not in the count, so the badge needs no refresh for it. This
  // comes last since it destroys the object carrying this component.
  if (inboxItem->itemClaimed && singleItemClaim) engine::GameObject::Destroy(gameObject());
}

void InboxItemPrefabScript::InitializeInboxItem() {
  if (!inboxItem) return;
  if (engine::Text* t = itemNameText.get()) t->text = inboxItem->itemName;
  if (engine::Text* t = descriptionText.get()) t->text = inboxItem->description;
  if (engine::Text* t = countText.get()) t->text = std::to_string(inboxItem->count);
  engine::Image* image = rewardImage.get();
  if (!image) return;
  const std::string& reward = inboxItem->rewardName;
  // Null means that no name matched. A match whose sprite is itself null is a different case and
  // is still assigned.
  const std::shared_ptr<const engine::Sprite>* sprite = nullptr;
  if (reward == Constants::GOLD) sprite = &goldSprite;
  if (reward == Constants::GEMS) sprite = &gemSprite;
  if (reward == Constants::STAMINA) sprite = &staminaSprite;
  if (reward == Constants::SILVER_CHAR) sprite = &silverCharacerSprite;
  if (reward == Constants::GOLD_CHAR) sprite = &goldCharacerSprite;
  if (reward == Constants::RAINBOW_CHAR) sprite = &rainbowCharacerSprite;
  if (sprite) image->sprite = *sprite;
}
