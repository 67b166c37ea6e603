#pragma once
// The lobby's notices popup: a column of notice buttons (SimpleButtonScript) with one page each, the two
// built-in notices made when it starts after those placed in the scene, the badge on the lobby's notices button
// while a notice is unseen or the gem giveback waits, and the personal-gift popup.
#include <string>
#include <vector>

#include "economy/notices/notices_rules.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class NoticeContentScript : public engine::Component {
 public:
  engine::Ref<engine::Text> titleText, contentText;
  void SetTitleText(const std::string& newTitleText);
  void SetContentText(const std::string& newContentText);
};

class NoticePopupManagerScript : public engine::Component {
 public:
  static engine::Ref<NoticePopupManagerScript> Instance;

  // Buttons and pages pair by index: the scene's own first, then the built ones in NoticeList order.
  std::vector<engine::Ref<engine::GameObject>> ButtonsList, InfoList;
  engine::Color buttonSprite, selectedButtonSprite;  // the notice buttons' looks, normal and pressed
  engine::Ref<engine::GameObject> alarmGO;           // the badge on the lobby's notices button
  engine::Ref<engine::GameObject> noticePopup;
  engine::Ref<engine::GameObject> TalvikNoticePopup;  // the personal-gift popup
  engine::Ref<engine::GameObject> noticeButtonsPanel, noticeContentsPanel;
  engine::Prefab noticeButtonPrefab;   // carries SimpleButtonScript
  engine::Prefab noticeContentPrefab;  // carries NoticeContentScript
  std::vector<notices_rules::Notice> NoticeList;

  void Start() override;
  void OnDestroy() override;
  // A button and a page for each entry of NoticeList, appended to the lists.
  void InitializeExtraNotices();
  void RefreshAlarm();
  // Opens or closes the popup; opening presses the first button, so its notice counts as seen.
  void ToggleNoticePopup();
  // The named button's page and pressed look; every other page hidden.
  void ButtonClicked(const std::string& buttonName);
  void SetAlarmOn();
  // Shows the personal-gift popup to the one configured player until the gift was redeemed.
  void CheckIfTalvik();
  // Redeems the gift when it was not yet, and closes its popup either way.
  void TalvikGiftRedeemClicked();
};
