#pragma once
// The line that tells the player that saving fails or is off, and why. It follows SaveSystem::CurrentProblems each
// frame, so it shows from the first failed save or delete and goes once what failed is mended. The title and the
// lobby carry it; the title's also says once that the previous save was loaded in place of a damaged one.
#include <string>

#include "core/save_system.h"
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

// The player's sentences for the problems: why the progress is not saved first, then why the delete left a file
// (one sentence when both name one file). Each reason and what the player may do stay whole; only a path is cut
// (keeping its start and end, in whole characters), and every path and reason has its control bytes written out.
// Empty for none.
std::string SaveStatusText(const SaveSystem::Problems& problems);

// A wrapped warning text at r under parent, named "SaveStatus", empty while saves go through.
engine::Text* MakeSaveStatusLine(engine::GameObject* parent, engine::Rect r, bool showsLoadNote = false);
