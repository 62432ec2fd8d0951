#include "game/screens/LabelText.h"

#include "platform/toolkit/TextMesh.h"

namespace Brenso::Game::Screens {

void SetLabelText(Engine::GameObject* label, const std::string& text)
{
    if (!label)
        return;
    if (Toolkit::TextMesh* mesh = label->GetComponent<Toolkit::TextMesh>()) {
        mesh->SetText(text);
        mesh->Commit();
    }
}

std::string LabelText(const Engine::GameObject* label)
{
    const Toolkit::TextMesh* mesh = label ? label->GetComponent<Toolkit::TextMesh>() : nullptr;
    return mesh ? mesh->Text() : std::string();
}

} // namespace Brenso::Game::Screens
