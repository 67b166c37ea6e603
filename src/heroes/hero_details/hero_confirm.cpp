#include "heroes/hero_details/hero_confirm.h"

#include <utility>

#include "heroes/hero_progression.h"

namespace hero_confirm {

void AskFirst(const std::string& text, std::function<void()> action) {
  (void)text;
  // Until the shared confirm popup is in the game, the action runs at once.
  if (action) action();
}

}  // namespace hero_confirm
