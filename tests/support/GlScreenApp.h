// The game application in a hidden GL window at a screenshot test's screen size, on the shipped
// and generated assets. Shared by the screen tests so they start and stop it one way.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

namespace Brenso::Testing {

struct ScreenSize {
    int width, height;
    const char* name;
};

// False when this machine has no OpenGL context; the caller skips then.
inline bool StartGlScreenApp(const ScreenSize& screen, const std::filesystem::path& dataPath)
{
    if (std::getenv("DISPLAY") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Log::SetQuiet(true);
    Engine::ApplicationOptions options;
    options.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets",
                          std::string(BRENSO_BINARY_DIR) + "/generated-assets"};
    options.dataPath = dataPath;
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    Engine::Application::Init(options);
    Render::RenderOptions renderOptions;
    renderOptions.hiddenWindow = true;
    return Render::RenderSystem::Instance().Start(renderOptions);
}

inline void StopGlScreenApp()
{
    Render::RenderSystem::Instance().Stop();
    Engine::Application::Shutdown();
    Engine::Log::SetQuiet(false);
}

} // namespace Brenso::Testing
