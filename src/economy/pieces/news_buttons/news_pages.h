#pragma once
// The page switch of the popups whose buttons (SimpleButtonScript) each own one page: buttons and pages pair by
// index.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"

// The button named buttonName gets the selected look and its page shows; every other button gets the normal look
// and its page is hidden.
void ShowNewsPage(const std::vector<engine::Ref<engine::GameObject>>& buttons,
                  const std::vector<engine::Ref<engine::GameObject>>& pages, const std::string& buttonName,
                  engine::Color normal, engine::Color selected);
