#pragma once
// Small widget shapes the shell's screens share beyond the style's builders: a check box toggle with a label,
// and a text popup (a title, a wrapped body and a close button).
#include <string>

#include "engine/object.h"
#include "engine/widgets.h"

namespace shell_widgets {

// A toggle: a box "Box" with a check mark "Box/Check" shown while on, and a label "Label" to its right.
engine::Toggle* MakeCheckToggle(engine::GameObject* parent, std::string name, engine::Rect r, std::string label);

struct TextPopup {
  engine::GameObject* root;  // the veil, hidden
  engine::GameObject* panel;
  engine::Button* close;     // "Panel/Close"; Esc presses it
};
// A hidden popup of r with "Panel/Title", "Panel/Body" (wrapped, between the title and the button row) and a
// close button "Panel/Close" bottom-right.
TextPopup MakeTextPopup(engine::GameObject* parent, std::string name, engine::Rect r, std::string title,
                        std::string body, std::string closeLabel = "Close");

// Gives a text popup's panel the rect r for a screen that fills it: the body goes, the title spans the new width
// and the close button moves to the new bottom-right corner. Returns the panel.
engine::GameObject* RefitTextPopup(engine::GameObject* popupRoot, engine::Rect r);

// A button label's Text.
engine::Text* LabelOf(engine::Button* button);

}  // namespace shell_widgets
