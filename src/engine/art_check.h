#pragma once
// The art check: a shown image that draws no picture is a stand-in (a coloured square where a star, a badge, a
// reward, a portrait or a guide page belongs) unless its builder meant it as a plain shape: panels, frames, bars,
// veils, glows and dividers. The style helpers that make such shapes mark them; a builder drawing one of its own
// marks it with MarkPlain. Only what is visible counts, as for the layout check.
#include <vector>

#include "engine/layout_check.h"
#include "engine/object.h"

namespace engine {

// Set on an object whose image is meant as a plain shape of its colour.
class PlainShape : public Component {};
void MarkPlain(GameObject* obj);
bool IsMarkedPlain(const GameObject* obj);

// Every shown image with no picture whose object is not marked plain.
std::vector<LayoutFault> CheckArt();

}  // namespace engine
