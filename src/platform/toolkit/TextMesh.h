// A text mesh: a UTF-8 text drawn in a bitmap font. Setters store the change as pending; Commit
// (or anything that needs the result: bounds, drawing, FlushPending) lays the text out, so the
// bounds of a text are known as soon as it is set.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/FieldSet.h"
#include "platform/render/Drawable.h"
#include "platform/toolkit/Font.h"
#include "platform/toolkit/TextLayout.h"

namespace Brenso::Toolkit {

class TextMesh : public Render::Drawable {
public:
    // Scene-file field: the font name ("Font/<name> data" is loaded when the object wakes).
    std::string fontName;
    static void Describe(Engine::FieldSet<TextMesh>& f);
    void Awake() override;

    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font)
    {
        font_ = std::move(font);
        Touch();
    }

    const std::string& Text() const { return text_; }
    void SetText(std::string text)
    {
        text_ = std::move(text);
        Touch();
    }

    Engine::Color GetColor() const { return options_.color; }
    void SetColor(Engine::Color color)
    {
        options_.color = color;
        Touch();
    }
    Anchor GetAnchor() const { return options_.anchor; }
    void SetAnchor(Anchor anchor)
    {
        options_.anchor = anchor;
        Touch();
    }
    Engine::Vector3 GetScale() const { return options_.scale; }
    void SetScale(Engine::Vector3 scale)
    {
        options_.scale = scale;
        Touch();
    }
    int MaxChars() const { return options_.maxChars; }
    void SetMaxChars(int maxChars)
    {
        options_.maxChars = maxChars;
        Touch();
    }
    float LineSpacing() const { return options_.lineSpacing; }
    void SetLineSpacing(float value)
    {
        options_.lineSpacing = value;
        Touch();
    }
    float Spacing() const { return options_.spacing; }
    void SetSpacing(float value)
    {
        options_.spacing = value;
        Touch();
    }
    bool Kerning() const { return options_.kerning; }
    void SetKerning(bool value)
    {
        options_.kerning = value;
        Touch();
    }
    bool Formatting() const { return options_.formatting; }
    void SetFormatting(bool value)
    {
        options_.formatting = value;
        Touch();
    }
    float WordWrapWidth() const { return options_.wordWrapWidth; }
    void SetWordWrapWidth(float value)
    {
        options_.wordWrapWidth = value;
        Touch();
    }

    // Lays the text out now.
    void Commit();
    bool IsPending() const { return pending_; }
    // Commits every text mesh with pending changes.
    static void FlushPending();

    // Local bounds of the committed text block (committing first when pending).
    Engine::Rect LocalBounds();
    Engine::Rect WorldBounds();
    int LineCount();

    // Kept for callers that refresh textures after attaching; the page uploads itself when drawn.
    void ReloadTextures() {}

    void Draw(Render::SpriteBatch& batch) override;

private:
    void Touch() { pending_ = true; }

    std::shared_ptr<Font> font_;
    std::string text_;
    TextLayoutOptions options_;
    TextLayoutResult layout_;
    bool pending_ = true;
};

} // namespace Brenso::Toolkit
