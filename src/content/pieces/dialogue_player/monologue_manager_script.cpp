#include "content/pieces/dialogue_player/monologue_manager_script.h"

#include <utility>

#include "engine/resources.h"
#include "engine/style.h"
#include "engine/tween.h"
#include "heroes/card_character.h"

engine::Ref<MonologueManagerScript> MonologueManagerScript::Instance;

void MonologueManagerScript::Start() {
  if (!Instance) Instance = this;
  gameObject()->SetActive(false);
  namesAndSentences.clear();
  if (TextWindowGO) TextWindowGO->SetActive(false);
  if (LeftHeroGO) LeftHeroGO->SetActive(false);
  if (RightHeroGO) RightHeroGO->SetActive(false);
  if (RightNameText) RightNameText->gameObject()->SetActive(false);
}

void MonologueManagerScript::StartDialogue(const Monologue& dialogue, std::function<void()> action) {
  if (dialogue.dialogueLines.empty()) return;
  dialogueFinishedAction = std::move(action);
  index = -1;
  gameObject()->SetActive(true);

  // The text window rises from below the screen, the left panel comes in from the left edge.
  if (TextWindowGO) SlideIn(TextWindowGO.get(), false, engine::style::kCanvasHeight);
  if (LeftHeroGO) SlideIn(LeftHeroGO.get(), true, -LeftHeroGO->rect.w);

  RefreshPreviousButtonUI();
  firstPersonTalking = dialogue.dialogueLines.front().spearkersName;
  UpdateLeftPanelsUI(firstPersonTalking);

  namesAndSentences = dialogue.dialogueLines;
  DisplayNextSentence();
}

void MonologueManagerScript::DisplayNextSentence() {
  if (index < -1) index = -1;
  index += 1;
  if (index >= static_cast<int>(namesAndSentences.size())) {
    EndDialogue();
    return;
  }
  RefreshPreviousButtonUI();
  ShowLine();
}

void MonologueManagerScript::DisplayPreviousSentence() {
  if (index < 0) return;  // nothing before the first line (the button is not usable there)
  index -= 1;
  RefreshPreviousButtonUI();
  if (index < 0) return;
  ShowLine();
}

void MonologueManagerScript::ShowLine() {
  if (index < 0 || index >= static_cast<int>(namesAndSentences.size())) return;
  const DialogueLine& line = namesAndSentences[static_cast<std::size_t>(index)];
  if (line.spearkersName != firstPersonTalking) {
    UpdateRightPanelsUI(line.spearkersName);
    if (RightHeroGO && !RightHeroGO->activeSelf()) RightPanelSlideIn();
  } else {
    UpdateLeftPanelsUI(firstPersonTalking);
  }
  if (DialogueText) DialogueText->text = line.line;
}

void MonologueManagerScript::EndDialogue() {
  gameObject()->SetActive(false);
  // Taken out before it runs, so it runs once, and an action that starts the next dialogue keeps that one's.
  auto action = std::exchange(dialogueFinishedAction, nullptr);
  if (action) action();
}

void MonologueManagerScript::SetSpeaker(engine::Text* name, engine::Image* portrait, const std::string& speaker) {
  if (name) name->text = speaker;
  if (!portrait) return;
  if (auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + speaker)) portrait->sprite = hero->artwork;
}

void MonologueManagerScript::UpdateLeftPanelsUI(const std::string& name) {
  SetSpeaker(LeftNameText.get(), LeftHeroImage.get(), name);
  FadeSides(true);
}

void MonologueManagerScript::UpdateRightPanelsUI(const std::string& name) {
  SetSpeaker(RightNameText.get(), RightHeroImage.get(), name);
  FadeSides(false);
}

void MonologueManagerScript::FadeSides(bool leftSpeaks) {
  const float left = leftSpeaks ? 1.0f : 0.5f;
  const float right = leftSpeaks ? 0.5f : 1.0f;
  // A fade still running from the line before would pull against the new one: the new one takes over.
  auto fadeText = [this](engine::Text* t, float alpha) {
    if (!t) return;
    engine::Tweens::Kill(t);
    engine::Tweens::Fade(t, alpha, duration);
  };
  auto fadeImage = [this](engine::Image* i, float alpha) {
    if (!i) return;
    engine::Tweens::Kill(i);
    engine::Tweens::Fade(i, alpha, duration);
  };
  fadeText(RightNameText.get(), right);
  fadeImage(RightHeroImage.get(), right);
  fadeText(LeftNameText.get(), left);
  fadeImage(LeftHeroImage.get(), left);
}

void MonologueManagerScript::RightPanelSlideIn() {
  if (!RightHeroGO) return;
  if (RightNameText) RightNameText->gameObject()->SetActive(true);
  // In from the right edge of the screen.
  SlideIn(RightHeroGO.get(), true, engine::style::kCanvasWidth);
}

void MonologueManagerScript::RefreshPreviousButtonUI() {
  if (!previousButton) return;
  const bool usable = index > 0;
  if (previousButton->interactable != usable) previousButton->interactable = usable;
}

void MonologueManagerScript::SlideIn(engine::GameObject* obj, bool horizontal, float from) {
  engine::Tweens::Kill(obj, true);  // a slide still running ends where it was going: that is home
  const engine::Vec2 home{obj->rect.x, obj->rect.y};
  const engine::Rect world = obj->WorldRect();
  if (horizontal)
    obj->rect.x += from - world.x;
  else
    obj->rect.y += from - world.y;
  obj->SetActive(true);
  engine::Tweens::Move(obj, home, duration);
}
