/*
 * Creates the object tree of the dialogue player, hands its parts to a MonologueManagerScript and
 * connects the two buttons to it. The script is added first, then its fields are filled as the
 * panels and the text window are made, and the buttons are bound last. Portraits, names and the
 * line start empty.
 */
#include "content/pieces/dialogue_player/dialogue_player_builder.h"

#include "engine/style.h"
#include "engine/widgets.h"

namespace {

namespace style = engine::style;

// A speaker panel: the portrait above the name.
engine::GameObject* MakeSpeakerPanel(engine::GameObject* parent, const char* name, engine::Rect r,
                                     engine::Image** portrait, engine::Text** speaker) {
  // Children are placed relative to the panel. At 300 by 380 the portrait covers y 10 to 320 and
  // the name y 328 to 368, so they do not overlap.
  engine::Image* panel = style::MakePanel(parent, name, r);
  *portrait = style::MakeImage(panel->gameObject(), "Portrait", {10, 10, r.w - 20, r.h - 70}, "");
  (*portrait)->preserveAspect = true;
  // Pure white: the side not speaking fades to half, and its name must still read on the panel.
  *speaker = style::MakeText(panel->gameObject(), "Name", {10, r.h - 52, r.w - 20, 40}, "", style::kHeadingSize,
                             engine::kWhite, engine::TextAlign::Center, true);
  return panel->gameObject();
}

}  // namespace

MonologueManagerScript* BuildDialoguePlayer(engine::GameObject* parent) {
  engine::GameObject* root = engine::GameObject::Create("DialoguePlayer", parent);
  root->rect = style::kFullScreen;
  // Dims the screen behind and keeps its buttons from being pressed while the story is told.
  root->AddComponent<engine::Image>(engine::Color{0, 0, 0, 0.35f});
  engine::MarkPlain(root);
  root->AddComponent<engine::Blocker>();
  auto* player = root->AddComponent<MonologueManagerScript>();

  // Filled in by MakeSpeakerPanel, which returns only the panel's object.
  engine::Image* leftPortrait = nullptr;
  engine::Text* leftName = nullptr;
  player->LeftHeroGO = MakeSpeakerPanel(root, "LeftHero", {80, 150, 300, 380}, &leftPortrait, &leftName);
  engine::Image* rightPortrait = nullptr;
  engine::Text* rightName = nullptr;
  player->RightHeroGO = MakeSpeakerPanel(root, "RightHero", {900, 150, 300, 380}, &rightPortrait, &rightName);
  player->LeftHeroImage = leftPortrait;
  player->LeftNameText = leftName;
  player->RightHeroImage = rightPortrait;
  player->RightNameText = rightName;

  // Starts at y 548, below the speaker panels, which end at 150 + 380 = 530.
  engine::Image* window = style::MakePanel(root, "TextWindow", {140, 548, 1000, 156});
  player->TextWindowGO = window->gameObject();
  engine::Text* line = style::MakeText(window->gameObject(), "Line", {24, 14, 952, 80}, "", style::kBodySize);
  line->wrap = true;
  player->DialogueText = line;
  engine::Button* previous =
      style::MakeButton(window->gameObject(), "Previous", {24, 100, 140, 44}, "Back", style::ButtonKind::Secondary);
  engine::Button* next = style::MakeButton(window->gameObject(), "Next", {836, 100, 140, 44}, "Next");
  player->previousButton = previous;
  player->NextSentenceButtonGO = next->gameObject();

  // The handlers capture nothing and receive the player through this reference.
  engine::Ref<MonologueManagerScript> self(player);
  Bind(next, self, [](MonologueManagerScript& s) { s.DisplayNextSentence(); });
  Bind(previous, self, [](MonologueManagerScript& s) { s.DisplayPreviousSentence(); });
  return player;
}
