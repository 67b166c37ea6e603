#pragma once
// The one tooltip of the game: a box with an optional title line over a body text, shown next to a pressed or
// hovered element and hidden again by the caller. The first copy stays `Instance` across scene loads; later
// copies remove their component. Positions are canvas units; the box is placed one world unit up and left of
// the element and kept inside the canvas at the right and top edges only.
#include <optional>
#include <string>

#include "engine/object.h"
#include "engine/widgets.h"

class TooltipManagerScript : public engine::Component {
 public:
  // The margin around the texts: the box is 30 larger than what it holds.
  static constexpr float kPadding = 30;

  engine::Ref<engine::GameObject> tooltipBackground;
  engine::Ref<engine::GameObject> tooptipTitleGO;
  engine::Ref<engine::GameObject> tooltipCanvas;
  static engine::Ref<TooltipManagerScript> Instance;
  engine::Ref<engine::Text> tooltipText;
  engine::Ref<engine::Text> tooltipTitleText;
  engine::Rect canvasRectTransform{0, 0, 1280, 720};

  bool IsActive() const;
  // No title when titleText is empty (nullopt).
  void ShowTooltip(engine::GameObject* hoveredObject, const std::string& text,
                   const std::optional<std::string>& titleText = std::nullopt);
  void ShowTooltip(engine::GameObject* targetObject);  // does nothing
  void HideTooltip();
  void SetTooltipText(const std::string& text, const std::optional<std::string>& titleText);
  void SetBackgroundSize();

  void Awake() override;
};
