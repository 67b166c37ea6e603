#pragma once
// The dialogue player: shows a stage's dialogue one line at a time in a text window between two speaker
// panels. The left panel belongs to the dialogue's first speaker, the right one to whoever else speaks; the
// speaking side is drawn at full opacity, the other at half. Next and previous buttons move through the lines,
// and the caller's end action runs when the last line has been passed. One per scene, under Instance.
#include <functional>
#include <string>
#include <vector>

#include "content/monologue.h"
#include "engine/object.h"
#include "engine/widgets.h"

class MonologueManagerScript : public engine::Component {
 public:
  // The scene's player: the first one that starts while no live one is set.
  static engine::Ref<MonologueManagerScript> Instance;

  std::vector<DialogueLine> namesAndSentences;  // the lines being shown
  int index = -1;                               // the line shown; -1 before the first

  // Scene references, set by the builder.
  engine::Ref<engine::Text> LeftNameText;
  engine::Ref<engine::Text> RightNameText;
  engine::Ref<engine::Text> DialogueText;
  engine::Ref<engine::Image> LeftHeroImage;
  engine::Ref<engine::Image> RightHeroImage;
  engine::Ref<engine::GameObject> NextSentenceButtonGO;
  engine::Ref<engine::GameObject> TextWindowGO;
  engine::Ref<engine::GameObject> LeftHeroGO;
  engine::Ref<engine::GameObject> RightHeroGO;
  engine::Ref<engine::Button> previousButton;

  std::string firstPersonTalking;                // owner of the left panel
  std::function<void()> dialogueFinishedAction;  // run once when the dialogue ends
  float duration = 0.5f;                         // every slide and fade, in seconds

  void Start() override;

  // Shows the player and its first line. A dialogue without lines is ignored: the player stays hidden and the
  // action never runs.
  void StartDialogue(const Monologue& dialogue, std::function<void()> action);
  // The next line, or the end after the last one.
  void DisplayNextSentence();
  // The line before; nothing before the first.
  void DisplayPreviousSentence();
  // Hides the player, then runs the end action (once).
  void EndDialogue();

  void UpdateLeftPanelsUI(const std::string& name);
  void UpdateRightPanelsUI(const std::string& name);
  void RightPanelSlideIn();
  // The previous button is usable exactly while a line after the first is shown.
  void RefreshPreviousButtonUI();

 private:
  void ShowLine();
  // Sets a panel's name and portrait; a speaker without a hero template keeps the portrait it had.
  static void SetSpeaker(engine::Text* name, engine::Image* portrait, const std::string& speaker);
  // The speaking side to full opacity and the other to half, over `duration`.
  void FadeSides(bool leftSpeaks);
  // Places obj so that its world x (or y) is `from`, shows it, and moves it back to where it was.
  void SlideIn(engine::GameObject* obj, bool horizontal, float from);
};
