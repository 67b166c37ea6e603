#pragma once
// The shared confirm popup as the enhance and awaken popups use it: the warning title, a text, the caption
// "Confirm" and the action to run on confirm.
#include <functional>
#include <string>

namespace hero_confirm {
void AskFirst(const std::string& text, std::function<void()> action);
}  // namespace hero_confirm
