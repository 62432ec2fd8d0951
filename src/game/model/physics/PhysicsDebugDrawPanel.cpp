// The debug view's panel, drawn with the immediate-mode interface (Dear ImGui).
#include "game/model/physics/PhysicsDebugDrawComponent.h"

#include <imgui.h>

namespace Brenso::Game::Model {

void PhysicsDebugDrawComponent::DrawPanel()
{
    Physics::World* world = DrawnWorld();
    if (!debugView || !world || !cam)
        return;
    const ImGuiIO& io = ImGui::GetIO();
    // The bottom-right corner, clear of the level's interface along the top.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 10.0f, io.DisplaySize.y - 10.0f), ImGuiCond_Always,
                            ImVec2(1.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoFocusOnAppearing;
    const std::string& camera = cam->GetGameObject().Name();
    if (ImGui::Begin(("Physics##" + camera).c_str(), nullptr, flags)) {
        ImGui::Text("%s world over %s", isDrawInLockstep ? "lockstep" : "standalone", camera.c_str());
        for (const std::string& line : Lines::PhysicsDebugView::PanelLines(*world))
            ImGui::TextUnformatted(line.c_str());
    }
    ImGui::End();
}

} // namespace Brenso::Game::Model
