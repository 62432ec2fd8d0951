// A fresh headless engine per test with the shipped and the generated assets as resource roots,
// the recording device in place (recording every draw with its vertices) and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/HeadlessDevice.h"
#include "tests/support/ProcessTempPath.h"

namespace Brenso::Render::Testing {

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Log::SetCapture([this](Engine::Log::Level, const std::string& line) { log_.push_back(line); });
        Engine::ApplicationOptions options;
        options.headless = true;
        options.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets",
                              std::string(BRENSO_BINARY_DIR) + "/generated-assets"};
        options.dataPath = Brenso::Testing::ProcessTempPath("brenso-render-data");
        options.screenWidth = 1280;
        options.screenHeight = 720;
        Engine::Application::Init(options);
        Graphics::SetHeadlessRecording(HeadlessRecording::Vertices);
        Graphics::ResetToHeadless();
    }
    void TearDown() override
    {
        Engine::Application::Shutdown();
        Graphics::SetHeadlessRecording(HeadlessRecording::Nothing);
        Graphics::ResetToHeadless();
        Engine::Log::SetCapture({});
    }

    static HeadlessDevice& Device() { return dynamic_cast<HeadlessDevice&>(Graphics::Device()); }

    bool Logged(const std::string& part) const
    {
        for (const std::string& line : log_) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<std::string> log_;
};

} // namespace Brenso::Render::Testing
