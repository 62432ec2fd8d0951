#include "game/screens/LabelText.h"

#include "game/framework/TextMeshObserver.h"
#include "platform/toolkit/TextMesh.h"

namespace Brenso::Game::Screens {

void SetLabelText(Engine::GameObject* label, const std::string& text)
{
    if (!label)
        return;
    // An observed label keeps the text for when it attaches its mesh, and shows it at once when
    // the mesh is there.
    if (Manager::TextMeshObserver* observer = label->GetComponent<Manager::TextMeshObserver>())
        observer->SetText(text);
    if (Toolkit::TextMesh* mesh = label->GetComponent<Toolkit::TextMesh>()) {
        if (!label->GetComponent<Manager::TextMeshObserver>())
            mesh->SetText(text);
        mesh->Commit();
    }
}

std::string LabelText(const Engine::GameObject* label)
{
    if (!label)
        return {};
    if (const auto* observer = label->GetComponent<Manager::TextMeshObserver>())
        return observer->text;
    const Toolkit::TextMesh* mesh = label->GetComponent<Toolkit::TextMesh>();
    return mesh ? mesh->Text() : std::string();
}

} // namespace Brenso::Game::Screens
