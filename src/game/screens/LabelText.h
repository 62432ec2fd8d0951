// Writes a text into a label object, through its text observer when it has one, else into the
// toolkit text mesh it carries; the mesh is committed at once so its bounds are right in the same
// frame. A missing label or a label with neither is skipped.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Screens {

void SetLabelText(Engine::GameObject* label, const std::string& text);
inline void SetLabelText(const Engine::Ref<Engine::GameObject>& label, const std::string& text)
{
    SetLabelText(label.Get(), text);
}
// The label's current text; empty when it has none.
std::string LabelText(const Engine::GameObject* label);
inline std::string LabelText(const Engine::Ref<Engine::GameObject>& label) { return LabelText(label.Get()); }

} // namespace Brenso::Game::Screens
