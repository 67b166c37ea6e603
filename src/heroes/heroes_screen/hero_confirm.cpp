#include "heroes/heroes_screen/hero_confirm.h"

#include <utility>

#include "core/game_manager_script.h"
#include "heroes/hero_progression.h"

namespace hero_confirm {

void AskFirst(const std::string& text, std::function<void()> action) {
  // Without the shared popup there is no one to ask, and nothing is consumed.
  if (GameManagerScript* gm = GameManagerScript::Instance.get())
    gm->OpenConfirmBasicBuyPopup(hero_progression::kWarningTitle, text, std::move(action),
                                 hero_progression::kConfirmCaption);
}

}  // namespace hero_confirm
