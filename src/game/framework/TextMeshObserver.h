// Shows a text in a shared font. Setters store their value and, once the text mesh is attached,
// apply it at once; a text set before the start is shown when it starts.
#pragma once

#include "game/framework/BaseObserver.h"
#include "platform/toolkit/Anchor.h"

namespace Brenso::Toolkit {
class TextMesh;
}

namespace Brenso::Game::Manager {

class TextMeshObserver : public BaseObserver {
public:
    std::string text;
    std::string fontName;
    Toolkit::Anchor anchor = Toolkit::Anchor::UpperLeft;
    int maxChars = 16384;
    float lineSpacing = 0.0f;
    float spacing = 0.0f;
    bool kerning = false;
    bool formatting = false;
    int wordWrapLength = 0;

    static void Describe(Engine::FieldSet<TextMeshObserver>& f);
    void StartEvent() override;

    void SetText(const std::string& value);
    void SetColor(Engine::Color value);
    void SetMaxchars(int value);
    void SetLineSpacing(float value);
    void SetSpacing(float value);
    void SetKerning(bool value);
    void SetFormatting(bool value);
    void SetAnchor(Toolkit::Anchor value);

private:
    Toolkit::TextMesh* Mesh() const;
};

} // namespace Brenso::Game::Manager
