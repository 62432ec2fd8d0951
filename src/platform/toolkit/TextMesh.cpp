// Text meshes.
#include "platform/toolkit/TextMesh.h"

#include <algorithm>
#include <limits>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace Brenso::Toolkit {

// Keeps a laid-out copy of a text and draws it through a sprite batch. Scene fields go through the
// setters, which only mark the layout as pending; Awake then finds the font by name, and Commit
// rebuilds the whole layout from font, text and options. Bounds, line count and drawing commit
// first when needed, so a run of setter calls costs one layout.
BRENSO_REGISTER_COMPONENT(TextMesh)

void TextMesh::Describe(Engine::FieldSet<TextMesh>& f)
{
    using Resolver = Engine::ReferenceResolver;
    // The font name is a plain field because it has no effect until Awake. The others use setters
    // so that reading them marks the layout as pending.
    f.Field("fontName", &TextMesh::fontName)
        .Custom("text",
                [](const Json::JsonValue& v, TextMesh& self, const Resolver&) { self.SetText(v.As<std::string>()); })
        .Custom("color",
                [](const Json::JsonValue& v, TextMesh& self, const Resolver& r) {
                    Engine::Color color;
                    Engine::FieldReader<Engine::Color>::Read(v, color, r);
                    self.SetColor(color);
                })
        .Custom("anchor", [](const Json::JsonValue& v, TextMesh& self,
                             const Resolver&) { self.SetAnchor(static_cast<Anchor>(v.As<int>())); })
        .Custom("scale",
                [](const Json::JsonValue& v, TextMesh& self, const Resolver& r) {
                    Engine::Vector3 scale;
                    Engine::FieldReader<Engine::Vector3>::Read(v, scale, r);
                    self.SetScale(scale);
                })
        .Custom("maxChars",
                [](const Json::JsonValue& v, TextMesh& self, const Resolver&) { self.SetMaxChars(v.As<int>()); })
        .Custom("lineSpacing",
                [](const Json::JsonValue& v, TextMesh& self, const Resolver&) { self.SetLineSpacing(v.As<float>()); })
        .Custom("spacing",
                [](const Json::JsonValue& v, TextMesh& self, const Resolver&) { self.SetSpacing(v.As<float>()); })
        .Custom("kerning",
                [](const Json::JsonValue& v, TextMesh& self, const Resolver&) { self.SetKerning(v.As<bool>()); })
        .Custom("formatting",
                [](const Json::JsonValue& v, TextMesh& self, const Resolver&) { self.SetFormatting(v.As<bool>()); })
        .Custom("wordWrapWidth",
                [](const Json::JsonValue& v, TextMesh& self, const Resolver&) { self.SetWordWrapWidth(v.As<float>()); })
        .Custom("sortingLayer", [](const Json::JsonValue& v, TextMesh& self,
                                   const Resolver&) { self.SetSortingLayerName(v.As<std::string>()); })
        .Custom("sortingOrder",
                [](const Json::JsonValue& v, TextMesh& self, const Resolver&) { self.SetSortingOrder(v.As<int>()); });
}

void TextMesh::Awake()
{
    // A font set before the object wakes takes precedence over the name.
    if (font_ || fontName.empty()) {
        return;
    }
    // The name "Main" loads "Font/Main data". If the load yields nothing, the mesh stays without a
    // font.
    if (auto font = Engine::Resources::Load<Font>("Font/" + fontName + " data")) {
        SetFont(std::move(font));
    }
}

void TextMesh::Commit()
{
    // Without a font the old layout is replaced by an empty one, so stale glyphs and bounds do not
    // remain. The line count is then 0, whereas an empty text with a font has 1.
    layout_ = font_ ? LayoutText(*font_, text_, options_) : TextLayoutResult{};
    pending_ = false;
}

void TextMesh::FlushPending()
{
    // Text meshes have no list of their own, so this walks the drawables and picks them out by
    // cast. Meshes already laid out are skipped.
    for (Render::Drawable* drawable : Render::Drawable::All()) {
        if (auto* text = dynamic_cast<TextMesh*>(drawable); text != nullptr && text->pending_) {
            text->Commit();
        }
    }
}

// Not const, because asking for the bounds may lay the text out.
Engine::Rect TextMesh::LocalBounds()
{
    if (pending_) {
        Commit();
    }
    return layout_.bounds;
}

int TextMesh::LineCount()
{
    if (pending_) {
        Commit();
    }
    return layout_.lineCount;
}

Engine::Rect TextMesh::WorldBounds()
{
    // LocalBounds commits when needed. The layout does not depend on the transform, so moving the
    // object changes only this last step.
    const Engine::Rect local = LocalBounds();
    return Render::TransformBounds(GetTransform().LocalToWorldMatrix(), local);
}

void TextMesh::Draw(Render::SpriteBatch& batch)
{
    if (pending_) {
        Commit();
    }
    // Checked after the commit, so a mesh that cannot draw yet still has its layout up to date.
    if (!font_ || !font_->Texture()) {
        return;
    }
    const Engine::Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    const int layer = SortingLayerOrder();
    // Quads stay in local space and the batch receives the matrix with each one, so a moved text
    // needs no new layout.
    for (const LaidGlyph& glyph : layout_.glyphs) {
        batch.AddRect(font_->Texture().get(), layer, toWorld, glyph.min, glyph.max, glyph.uvMin, glyph.uvMax,
                      Render::ColorBytes::From(glyph.color));
    }
}

} // namespace Brenso::Toolkit
