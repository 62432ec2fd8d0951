// A fresh headless engine per test with the shipped and generated assets and a data folder of its
// own, the room service installed, and helpers that walk the game from its entry scene, as a
// player starting it would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/rooms/RoomService.h"
#include "platform/cloud/CloudApp.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Graphics.h"
#include "tests/support/WaitBudget.h"

namespace Brenso::Game::Screens::Testing {

class FrontDoorFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 30.0f;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '-';
        data_ =
            std::filesystem::path(::testing::TempDir()) / ("brenso-front-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(data_);
        Engine::Log::SetCapture([this](Engine::Log::Level, const std::string& line) { log_.push_back(line); });
        Engine::ApplicationOptions options;
        options.headless = true;
        options.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets",
                              std::string(BRENSO_BINARY_DIR) + "/generated-assets"};
        options.dataPath = data_;
        Engine::Application::Init(options);
        Render::Graphics::ResetToHeadless();
        Manager::RoomService::Install();
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const std::string& line : log_)
                std::cerr << "  log: " << line << "\n";
        Engine::Application::Shutdown();
        Manager::RoomService::Shutdown();
        // Finishes the cloud client's queued work before its folder goes.
        Cloud::CloudApp::SetDefaultInstance(nullptr);
        Engine::Log::SetCapture({});
        std::filesystem::remove_all(data_);
    }

    static void Frames(int n) { Engine::Application::RunFrames(n, Frame); }

    // Frames until `done` holds; false after `seconds` of game time. Each frame also gives the
    // loader's and the cloud client's threads a moment, as a real frame would.
    // On a busy machine the threads get the same span of wall time too.
    static bool FramesUntil(const std::function<bool()>& done, float seconds)
    {
        const auto wallEnd = std::chrono::steady_clock::now() +
                             std::chrono::duration<float>(::Brenso::Testing::WaitBudgetSeconds(seconds));
        for (float t = 0; t < seconds || std::chrono::steady_clock::now() < wallEnd; t += Frame) {
            if (done())
                return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // `scene` active with the director gone.
    static bool SceneShown(const std::string& scene)
    {
        return Engine::SceneManager::ActiveSceneName() == scene && !Engine::GameObject::Find("Veilmaster");
    }

    // From the entry scene to the menu, as the game starts.
    static bool StartGameToMenu()
    {
        if (!Engine::SceneManager::LoadSceneNow("Loading"))
            return false;
        return FramesUntil([] { return SceneShown("NewMain"); }, 15.0f);
    }

    bool Logged(const std::string& part) const
    {
        for (const std::string& line : log_)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::filesystem::path data_;
    std::vector<std::string> log_;
};

} // namespace Brenso::Game::Screens::Testing
