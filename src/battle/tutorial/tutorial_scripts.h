#pragma once
// The tutorial's lobbies and chapter scenes. TutorialManagerScript runs a tutorial lobby: its start popup, its
// guide popup with the hand that shows once the guide is closed, the one button that leads on, skip and finish,
// and the dialogue of "Tutorial10Lobby". TutorialBattleSelectManager runs a tutorial chapter scene: only the node of
// the due battle reacts, and the details' start button takes the start's stamina and opens the battle of the
// tutorial level. TutorialPopupScript is a paged popup of pictures drawn from shapes.
#include <vector>

#include "engine/object.h"
#include "engine/widgets.h"

class StageInfoScript;

class TutorialManagerScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tutorialPopup;
  engine::Ref<engine::GameObject> tutorialHand;
  engine::Ref<engine::GameObject> tutorialStartPopup;  // may be absent

  void Start() override;
  void Tutorial10LobbyStartDialogue();
  void FormationPageClickedTutorialScreen0();
  void StoryClickedTutorialScreen2();
  void SummonClickedTutorialScreen10();
  void FormationPageClickedTutorialScreen12();
  void CloseTutorialStartPopup();
  void SkipTutorialPopupClicked();
  void CloseTutorialPopup();
};

class TutorialBattleSelectManager : public engine::Component {
 public:
  engine::Ref<StageInfoScript> stage1InfoScript, stage2InfoScript, stage3InfoScript;
  engine::Ref<engine::GameObject> tutorialHand1GO, tutorialHand2GO, tutorialHand3GO;

  void Start() override;
  // Keeps every node but the due one unclickable (the nodes set their own state when they start).
  void Update(float dt) override;
  void TutorialStage1Clicked();
  void TutorialStage2Clicked();
  void TutorialStage3Clicked();
  void StartTutorialBattleClicked();

 private:
  void StageClicked(const engine::Ref<StageInfoScript>& node, const engine::Ref<engine::GameObject>& hand);
};

class TutorialPopupScript : public engine::Component {
 public:
  std::vector<engine::Prefab> SpriteList;  // the pictures in page order, each drawn into TutorialImage
  engine::Ref<engine::Button> NextButton, PreviousButton;
  int CurrentlyActiveIndex = 0;
  engine::Ref<engine::GameObject> TutorialImage;
  engine::Ref<engine::Text> pageText;

  void Start() override;
  void OpenPopup();
  void ClosePopup();
  void NextPage();
  void PreviousPage();
  void RefreshPageText();
  void RefreshTutorialImage();
  void RefreshButtons();
};
