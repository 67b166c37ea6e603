#include "app/scenes.h"

#include "app/app.h"
#include "engine/style.h"
#include "engine/world.h"

namespace app {

using namespace engine;

void BuildPlaceholderScene() {
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  style::MakeText(canvas, "Title", Rect{0, 260, style::kCanvasWidth, 60}, "Kestrovane", style::kTitleSize,
                  style::kTextPrimary, TextAlign::Center, true);
  Button* quit = style::MakeButton(canvas, "Quit", Rect{(style::kCanvasWidth - 200) / 2, 380, 200, 48}, "Quit",
                                   style::ButtonKind::Secondary);
  quit->onClick.AddListener([] { RequestQuit(); });
}

void RegisterGameScenes() {
  World& world = World::Get();
  world.RegisterScene("PlaceholderScene", BuildPlaceholderScene);
}

}  // namespace app
