#pragma once
// The line that tells the player that saving fails or is off, and why. It follows SaveSystem::SaveProblemParts
// each frame, so it shows from the first failed save and goes once a save succeeds. The title and the lobby carry it;
// the title's also says once that the previous save was loaded in place of a damaged one.
#include "engine/object.h"
#include "engine/widgets.h"

class SaveStatusLine : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  // Also shows the load's note (SaveSystem::LoadNote) while saves go through, and forgets it when the line goes:
  // the title's line in the run's first title visit.
  bool showsLoadNote = false;

  void Start() override { Refresh(); }
  void Update(float) override { Refresh(); }
  void OnDestroy() override;
  void Refresh();
};

// A wrapped warning text at r under parent, named "SaveStatus", empty while saves go through.
engine::Text* MakeSaveStatusLine(engine::GameObject* parent, engine::Rect r, bool showsLoadNote = false);
