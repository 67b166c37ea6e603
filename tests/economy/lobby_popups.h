#pragma once
// The lobby scene as the scene list builds it, with only the economy popups a test needs built into it.
#include <vector>

#include "core/lobby/lobby_scene.h"
#include "economy/deals/deals_builder.h"
#include "economy/notices/notices_builder.h"
#include "engine/object.h"
#include "engine/world.h"

namespace lobby_popups {

// One of the lobby's popups: its builder, and the lobby's button and popup root it fills.
struct Popup {
  void (*build)(engine::GameObject* button, engine::GameObject* popupRoot);
  const char* button;
  const char* root;
};
inline const Popup kDeals{BuildDealsPopup, lobby_paths::kDealsButton, lobby_paths::kDealsPopup};
inline const Popup kNotices{BuildNoticesPopup, lobby_paths::kNoticesButton, lobby_paths::kNoticesPopup};

// Registers the lobby scene with these popups, built in this order.
inline void RegisterLobbyWith(const std::vector<Popup>& popups) {
  engine::World::Get().RegisterScene(lobby_paths::kScene, [popups] {
    BuildLobbyScene();
    for (const Popup& p : popups)
      p.build(engine::GameObject::FindGlobal(p.button), engine::GameObject::FindGlobal(p.root));
  });
}

}  // namespace lobby_popups
