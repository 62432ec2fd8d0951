/*
 * Builds a horizontal strip of level pages under this component, with page dots and a marker under
 * a separate indicator holder. The first OnEnable creates everything; later ones set the strip's
 * position, choose the page again from the stored progress and move the marker. Buttons start at
 * scale zero and become visible when InAnimation scales them up. The screen that slides the strip
 * shares currentPage and has to call SetCurrentPage after changing it, or the marker stays on the
 * old dot.
 */
#include "game/screens/MainArrangeLevel.h"

#include <algorithm>

#include "game/framework/TextMeshObserver.h"
#include "game/services/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/ToolkitCamera.h"
#include "platform/tween/Tweens.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(MainArrangeLevel)

namespace {

using Manager::GameConfig;

// The position is set again as a local one after the object is made, so that it counts from the
// parent. A template that cannot be made is logged and gives null, which callers have to expect.
Engine::GameObject* MakeFromTemplate(const std::string& templatePath, Engine::GameObject& parent, Engine::Vector3 at)
{
    Engine::GameObject* made = Engine::Instantiate(templatePath, at, Engine::Quaternion(), &parent.GetTransform());
    if (!made) {
        Engine::Log::Error("MainArrangeLevel: no template \"" + templatePath + "\"");
        return nullptr;
    }
    made->GetTransform().SetLocalPosition(at);
    return made;
}

} // namespace

void MainArrangeLevel::Describe(Engine::FieldSet<MainArrangeLevel>& f)
{
    f.Field("templateCircle1", &MainArrangeLevel::templateCircle1)
        .Field("templateCircle2", &MainArrangeLevel::templateCircle2)
        .Field("templateButtonActive", &MainArrangeLevel::templateButtonActive)
        .Field("templateButtonDeactive", &MainArrangeLevel::templateButtonDeactive)
        .Field("templateCommingSoon", &MainArrangeLevel::templateCommingSoon)
        .Field("holderIndicator", &MainArrangeLevel::holderIndicator)
        .Field("distance", &MainArrangeLevel::distance);
}

int MainArrangeLevel::OpeningPage(int unlocked)
{
    int page = unlocked / ButtonsPerPage;
    // A full page must not open the next one: 5 unlocked gives 5 / 5 = 1 and steps back to page 0,
    // while 6 gives page 1 and stays there. 20 unlocked gives 4 and steps back to 3.
    if (unlocked % ButtonsPerPage == 0 && unlocked >= ButtonsPerPage)
        --page;
    return std::clamp(page, 0, LastPage);
}

int MainArrangeLevel::UnlockedLevels()
{
    // Level 1 is always open, and progress beyond the last level opens no more buttons.
    return std::clamp(Engine::Settings::GetInt(GameConfig::BREAKED_LEVEL_KEY, 1), 1, GameConfig::MAX_LEVEL);
}

float MainArrangeLevel::PageWidth()
{
    const Toolkit::ToolkitCamera* camera = Engine::FindObjectOfType<Toolkit::ToolkitCamera>();
    // The check keeps the division below from a zero divisor. A width of 0 makes the page offsets
    // built on it collapse to 0 as well.
    if (!camera || camera->orthographicPixelsPerMeter <= 0.0f)
        return 0.0f;
    return static_cast<float>(camera->nativeResolutionWidth) / camera->orthographicPixelsPerMeter;
}

void MainArrangeLevel::OnEnable()
{
    // The objects are made once and kept, so a later enabling must not arrange them again, or
    // every button and dot would exist twice.
    if (!isArranged) {
        ArrangeLevel();
        isArranged = true;
        return;
    }
    GetTransform().SetLocalPosition({0.0f, -0.8f, 0.0f});
    currentPage = OpeningPage(UnlockedLevels());
    SetCurrentPage();
}

void MainArrangeLevel::ArrangeLevel()
{
    if (Engine::GameObject* holder = holderIndicator.Get())
        holder->SetActive(true);
    activeButtonList.clear();
    const int unlocked = UnlockedLevels();
    currentPage = OpeningPage(unlocked);
    const float page = PageWidth();
    for (int i = 0; i < GameConfig::MAX_LEVEL; ++i) {
        // Column 0 to 4 is centred on x 0 and whole pages are added relative to the opening page.
        // With distance 2 and page 1 open, i = 5 lands at (0 - 2) * 2 = -4, i = 7 at 0, and i = 12
        // at 0 plus one page width.
        const Engine::Vector3 at{static_cast<float>(i % ButtonsPerPage - 2) * distance +
                                     page * static_cast<float>(i / ButtonsPerPage - currentPage),
                                 0.0f, 0.0f};
        Engine::GameObject* button =
            MakeFromTemplate(i < unlocked ? templateButtonActive : templateButtonDeactive, GetGameObject(), at);
        // A button that could not be made leaves a gap; the others keep their places because x
        // comes from i, not from the list size.
        if (!button)
            continue;
        if (i < unlocked)
            if (auto* number = button->GetComponentInChildren<Manager::TextMeshObserver>(true))
                number->SetText(std::to_string(i + 1));
        // Zero scale hides the button until ScaleButtons grows it through the list below.
        button->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        activeButtonList.emplace_back(button);
    }
    // This item is not put in activeButtonList, so it keeps its own scale and takes no part in the
    // in and out animations.
    MakeFromTemplate(templateCommingSoon, GetGameObject(),
                     {page * static_cast<float>(LastPage - currentPage), 0.0f, 0.0f});
    // One dot for each page from 0 to LastPage, at x -2 to 2. The loop counts to ButtonsPerPage,
    // which equals the page count of 5 here; changing either constant means looking at this loop
    // too.
    if (Engine::GameObject* holder = holderIndicator.Get())
        for (int k = 0; k < ButtonsPerPage; ++k)
            MakeFromTemplate(templateCircle1, *holder, {static_cast<float>(k - 2), -2.0f, 0.0f});
    SetCurrentPage();
}

void MainArrangeLevel::SetCurrentPage()
{
    Engine::GameObject* holder = holderIndicator.Get();
    if (!holder)
        return;
    // The marker is made on first use and then only moved. If making it failed, the next call
    // tries again.
    if (!newCircle2)
        newCircle2 = MakeFromTemplate(templateCircle2, *holder, {});
    // Uses the same offset as the dots, so page 0 puts the marker at x -2, on the first dot.
    if (Engine::GameObject* marker = newCircle2.Get())
        marker->GetTransform().SetLocalPosition({static_cast<float>(currentPage - 2), -2.0f, 0.0f});
}

void MainArrangeLevel::InAnimation()
{
    if (Engine::GameObject* holder = holderIndicator.Get())
        holder->SetActive(true);
    ScaleButtons(1.0f);
}

void MainArrangeLevel::OutAnimation()
{
    // The dots vanish at once, while the buttons take ScaleSeconds to shrink.
    if (Engine::GameObject* holder = holderIndicator.Get())
        holder->SetActive(false);
    ScaleButtons(0.0f);
}

void MainArrangeLevel::ScaleButtons(float scale)
{
    for (const ObjectRef& button : activeButtonList)
        if (Engine::GameObject* object = button.Get())
            Tween::Tweens::Scale(object, {scale, scale, 0.0f}, ScaleSeconds);
}

} // namespace Brenso::Game::Screens
