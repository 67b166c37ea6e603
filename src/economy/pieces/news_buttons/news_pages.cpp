/*
 * Walks both lists by index, colouring each live button and toggling the page at the same
 * position, so a button and its page must share an index.
 */
#include "economy/pieces/news_buttons/news_pages.h"

#include "engine/widgets.h"

void ShowNewsPage(const std::vector<engine::Ref<engine::GameObject>>& buttons,
                  const std::vector<engine::Ref<engine::GameObject>>& pages, const std::string& buttonName,
                  engine::Color normal, engine::Color selected) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::GameObject* button = buttons[i].get();
    // A missing button also leaves its page as it was.
    if (!button) continue;
    const bool chosen = button->name() == buttonName;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = chosen ? selected : normal;
    if (i < pages.size())
      if (engine::GameObject* page = pages[i].get()) page->SetActive(chosen);
  }
}
