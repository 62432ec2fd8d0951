// Dear ImGui on the engine's SDL window and OpenGL context.
#include "platform/render/ImmediateGui.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Window.h"

namespace Brenso::Render {

namespace {
struct State {
    std::vector<std::pair<int, ImmediateGui::Pass>> passes;
    int nextPass = 1;
    bool open = false;
};
State& Gui()
{
    static State state;
    return state;
}
} // namespace

int ImmediateGui::AddPass(Pass pass)
{
    State& gui = Gui();
    gui.passes.emplace_back(gui.nextPass, std::move(pass));
    return gui.nextPass++;
}

void ImmediateGui::RemovePass(int id)
{
    auto& passes = Gui().passes;
    passes.erase(std::remove_if(passes.begin(), passes.end(), [id](const auto& entry) { return entry.first == id; }),
                 passes.end());
}

bool ImmediateGui::IsOpen() { return Gui().open; }

void ImmediateGui::Open(Window& window)
{
    Close();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the interface is kept between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    const char* glslVersion = window.IsEmbeddedGl() ? "#version 300 es" : "#version 330 core";
    if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext())) {
        Engine::Log::Error("The immediate-mode interface cannot start on this window");
        ImGui::DestroyContext();
        return;
    }
    if (!ImGui_ImplOpenGL3_Init(glslVersion)) {
        Engine::Log::Error("The immediate-mode interface cannot draw with this OpenGL context");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return;
    }
    Gui().open = true;
}

void ImmediateGui::Close()
{
    State& gui = Gui();
    if (!gui.open)
        return;
    gui.open = false;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImmediateGui::ProcessEvent(const SDL_Event& event)
{
    if (!Gui().open)
        return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    // Only what starts an action is kept from the scene: a release or a move still reaches it,
    // so a press the scene took is never left without its release.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void ImmediateGui::DrawFrame()
{
    State& gui = Gui();
    if (!gui.open)
        return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // A pass may add or remove passes: run over a copy.
    const auto passes = gui.passes;
    for (const auto& [id, pass] : passes) {
        try {
            pass();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("Immediate-mode pass failed: ") + error.what());
        }
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace Brenso::Render
