// Text observer: the text counts as rendered even when no font could be attached, so a missing
// font never holds up a scene.
#include "game/framework/TextMeshObserver.h"

#include "game/framework/ResourceManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/toolkit/TextMesh.h"

namespace Brenso::Game::Manager {

BRENSO_REGISTER_COMPONENT(TextMeshObserver)

void TextMeshObserver::Describe(Engine::FieldSet<TextMeshObserver>& f)
{
    DescribeBase(f);
    f.Field("text", &TextMeshObserver::text)
        .Field("fontName", &TextMeshObserver::fontName)
        .Field("anchor", &TextMeshObserver::anchor)
        .Field("maxChars", &TextMeshObserver::maxChars)
        .Field("lineSpacing", &TextMeshObserver::lineSpacing)
        .Field("spacing", &TextMeshObserver::spacing)
        .Field("kerning", &TextMeshObserver::kerning)
        .Field("formatting", &TextMeshObserver::formatting)
        .Field("wordWrapLength", &TextMeshObserver::wordWrapLength);
}

// Looked up on each call and null until the mesh is attached, which is why the setters test it.
Toolkit::TextMesh* TextMeshObserver::Mesh() const { return GetGameObject().GetComponent<Toolkit::TextMesh>(); }

void TextMeshObserver::StartEvent()
{
    // Must come first: the setters below reach the mesh through Mesh() and would only store their
    // values if it were not attached yet.
    RequireManager().SetTextMesh(GetGameObject(), collectionName, fontName, spriteScaleRatio);
    ApplySorting();
    // From here on each setter is handed its own field, so the stored value stays as it is and the
    // call serves to push it to the new mesh.
    SetColor(color);
    SetAnchor(anchor);
    SetText(text);
    SetMaxchars(maxChars);
    SetLineSpacing(lineSpacing);
    SetSpacing(spacing);
    SetKerning(kerning);
    SetFormatting(formatting);
    isRendered = true;
}

void TextMeshObserver::SetText(const std::string& value)
{
    // Stored before the mesh is looked up, so the value survives until StartEvent when there is no
    // mesh. The other setters keep the same order.
    text = value;
    if (auto* mesh = Mesh())
        mesh->SetText(text);
}

void TextMeshObserver::SetColor(Engine::Color value)
{
    color = value;
    if (auto* mesh = Mesh())
        mesh->SetColor(color);
}

void TextMeshObserver::SetMaxchars(int value)
{
    maxChars = value;
    if (auto* mesh = Mesh())
        mesh->SetMaxChars(maxChars);
}

void TextMeshObserver::SetLineSpacing(float value)
{
    lineSpacing = value;
    if (auto* mesh = Mesh())
        mesh->SetLineSpacing(lineSpacing);
}

void TextMeshObserver::SetSpacing(float value)
{
    spacing = value;
    if (auto* mesh = Mesh())
        mesh->SetSpacing(spacing);
}

void TextMeshObserver::SetKerning(bool value)
{
    kerning = value;
    if (auto* mesh = Mesh())
        mesh->SetKerning(kerning);
}

void TextMeshObserver::SetFormatting(bool value)
{
    formatting = value;
    if (auto* mesh = Mesh()) {
        mesh->SetFormatting(formatting);
        // The wrap width travels with the formatting flag. wordWrapLength has no setter here, so
        // after changing it call SetFormatting to pass it on.
        mesh->SetWordWrapWidth(static_cast<float>(wordWrapLength));
    }
}

void TextMeshObserver::SetAnchor(Toolkit::Anchor value)
{
    anchor = value;
    if (auto* mesh = Mesh())
        mesh->SetAnchor(anchor);
}

} // namespace Brenso::Game::Manager
