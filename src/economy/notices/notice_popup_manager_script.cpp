/*
 * Runs the notices popup: it creates the built-in notices, opens and closes the popup, and keeps
 * the lobby badge current. Start fills NoticeList, builds a button and a page per entry, and only
 * then counts the badge, which reads the buttons' names. A click travels from SimpleButtonScript
 * to ButtonClicked here, which switches the page. The gift popup is separate and depends only on
 * the player and a stored flag.
 */
#include "economy/notices/notice_popup_manager_script.h"

#include "core/player_script.h"
#include "economy/pieces/news_buttons/news_pages.h"
#include "economy/pieces/news_buttons/simple_button_script.h"
#include "engine/settings.h"

void NoticeContentScript::SetTitleText(const std::string& newTitleText) {
  if (engine::Text* t = titleText.get()) t->text = newTitleText;
}

void NoticeContentScript::SetContentText(const std::string& newContentText) {
  if (engine::Text* t = contentText.get()) t->text = newContentText;
}

engine::Ref<NoticePopupManagerScript> NoticePopupManagerScript::Instance;

void NoticePopupManagerScript::Start() {
  // The first manager to start stays the shared one; a later one does not replace it.
  if (!Instance) Instance = this;
  // A list that was filled beforehand is left alone, and no buttons are built for it here.
  if (NoticeList.empty()) {
    NoticeList = notices_rules::BuiltInNotices(engine::GetSettings());
    InitializeExtraNotices();
  }
  RefreshAlarm();
  CheckIfTalvik();
}

void NoticePopupManagerScript::OnDestroy() {
  // Only the registered manager clears the reference, so destroying another one leaves it working.
  if (Instance == this) Instance.reset();
}

void NoticePopupManagerScript::InitializeExtraNotices() {
  engine::GameObject* buttons = noticeButtonsPanel.get();
  engine::GameObject* pages = noticeContentsPanel.get();
  // Builds nothing at all unless both panels and both prefabs are set, so no button is left
  // without its page.
  if (!buttons || !pages || !noticeButtonPrefab || !noticeContentPrefab) return;
  for (const notices_rules::Notice& notice : NoticeList) {
    engine::GameObject* button = engine::Instantiate(noticeButtonPrefab, buttons);
    engine::GameObject* page = engine::Instantiate(noticeContentPrefab, pages);
    page->SetName(notice.key);
    if (auto* news = button->GetComponent<SimpleButtonScript>()) {
      news->SetButtonName(notice.key);
      news->SetButtonText(notice.buttonText);
    }
    if (auto* content = page->GetComponent<NoticeContentScript>()) {
      content->SetTitleText(notice.title);
      content->SetContentText(notice.text);
    }
    // Stays hidden until its button is pressed; otherwise the pages would lie over each other.
    page->SetActive(false);
    ButtonsList.push_back(button);
    InfoList.push_back(page);
  }
}

void NoticePopupManagerScript::RefreshAlarm() {
  engine::GameObject* badge = alarmGO.get();
  PlayerScript* player = PlayerScript::Instance.get();
  if (!badge || !player) return;
  std::vector<std::string> names;
  for (const auto& button : ButtonsList)
    if (button) names.push_back(button->name());
  // Buttons that no longer exist were skipped above, so only live names decide the badge.
  badge->SetActive(notices_rules::NoticesBadgeLit(names, *player));
}

void NoticePopupManagerScript::ToggleNoticePopup() {
  if (engine::GameObject* popup = noticePopup.get()) {
    popup->SetActive(!popup->activeSelf());
    // The popup must be active before this press, because SimpleButtonScript::ButtonClicked
    // ignores clicks while it is hidden.
    if (popup->activeSelf() && !ButtonsList.empty())
      if (engine::GameObject* first = ButtonsList.front().get())
        if (auto* news = first->GetComponent<SimpleButtonScript>()) news->ButtonClicked();
  }
  // Comes after the press, so the notice just marked as seen no longer counts.
  RefreshAlarm();
}

void NoticePopupManagerScript::ButtonClicked(const std::string& buttonName) {
  ShowNewsPage(ButtonsList, InfoList, buttonName, buttonSprite, selectedButtonSprite);
}

void NoticePopupManagerScript::SetAlarmOn() {
  if (engine::GameObject* badge = alarmGO.get(); badge && !badge->activeSelf()) badge->SetActive(true);
}

void NoticePopupManagerScript::CheckIfTalvik() {
  PlayerScript* player = PlayerScript::Instance.get();
  engine::GameObject* gift = TalvikNoticePopup.get();
  if (!player || !gift) return;
  // Both must hold: the gift was not redeemed yet and the rules accept this player.
  if (!PlayerScript::GetVariousBool(notices_rules::kPersonalGiftFlag) &&
      notices_rules::IsPersonalGiftPlayer(*player, engine::GetSettings()))
    gift->SetActive(true);
}

void NoticePopupManagerScript::TalvikGiftRedeemClicked() {
  if (PlayerScript* player = PlayerScript::Instance.get()) notices_rules::RedeemPersonalGift(*player);
  if (engine::GameObject* gift = TalvikNoticePopup.get()) gift->SetActive(false);
}
