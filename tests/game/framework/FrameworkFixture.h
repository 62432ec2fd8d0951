// A fresh headless engine per test with its own resource folder in front of the shipped assets,
// the log captured, and helpers that write small collections, animation libraries and scenes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/Texture.h"
#include "platform/toolkit/SpriteCollection.h"

namespace Brenso::Game::Testing {

class FrameworkFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '-';
        root_ =
            std::filesystem::path(::testing::TempDir()) / ("brenso-framework-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Collection");
        std::filesystem::create_directories(root_ / "Animation");
        std::filesystem::create_directories(root_ / "scenes");
        Engine::Log::SetCapture([this](Engine::Log::Level, const std::string& line) {
            log_.push_back({Engine::Time::TimeSinceStart(), line});
        });
        Engine::ApplicationOptions options;
        options.headless = !windowed_;
        options.assetRoots = {root_, std::string(BRENSO_SOURCE_DIR) + "/assets"};
        options.dataPath = root_ / "data";
        options.screenWidth = 64;
        options.screenHeight = 48;
        Engine::Application::Init(options);
        Render::Graphics::ResetToHeadless();
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto& entry : log_)
                std::cerr << "  log " << entry.time << ": " << entry.line << "\n";
        Engine::Application::Shutdown();
        Render::Graphics::ResetToHeadless();
        Engine::Log::SetCapture({});
        std::filesystem::remove_all(root_);
    }

    // Frames of 1/60 s. Asynchronous loads read their files on a worker thread, so each frame also
    // leaves it a millisecond of real time; otherwise a load would span an arbitrary number of frames.
    static void RunFrames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Engine::Application::RunFrames(1, Frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // A collection of sprites each 64 x 32 pixels at 0.01 units a pixel.
    static std::shared_ptr<Toolkit::SpriteCollection> MakeCollection(const std::string& name,
                                                                     std::vector<std::string> sprites)
    {
        std::vector<Toolkit::SpriteDefinition> definitions;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            Toolkit::SpriteDefinition d;
            d.name = sprites[i];
            d.id = static_cast<int>(i);
            d.pixelRect = {0.0f, 0.0f, 64.0f, 32.0f};
            d.uvRect = {0.0f, 0.0f, 1.0f, 1.0f};
            d.bounds = {-0.32f, -0.16f, 0.64f, 0.32f};
            d.texelSize = {0.01f, 0.01f};
            definitions.push_back(d);
        }
        auto page = std::make_shared<Render::Texture>(64, 32, Render::TextureFormat::RGBA32, name);
        return std::make_shared<Toolkit::SpriteCollection>(name, std::move(definitions), std::move(page));
    }

    // "Collection/<key>" with one sprite "Dot" on a 4 x 4 page.
    void WriteCollectionFile(const std::string& key) const
    {
        Render::Texture::FromPixels(4, 4, Render::TextureFormat::RGBA32, std::vector<std::uint8_t>(64, 255))
            ->SavePng(root_ / "Collection" / (key + ".png"));
        Write("Collection/" + key + ".json",
              R"({"name": ")" + key + R"(", "texture": ")" + key + R"(.png", "textureWidth": 4, "textureHeight": 4,
                  "sprites": [{"name": "Dot", "id": 0, "rect": [0, 0, 4, 4], "bounds": [-0.02, -0.02, 0.04, 0.04],
                               "texelSize": [0.01, 0.01]}]})");
    }

    void Write(const std::string& relative, const std::string& content) const
    {
        std::ofstream(root_ / relative) << content;
    }

    bool Logged(const std::string& line) const
    {
        for (const auto& entry : log_)
            if (entry.line == line)
                return true;
        return false;
    }
    // Scaled time of the first line equal to `line`; -1 when never written.
    double TimeOf(const std::string& line) const
    {
        for (const auto& entry : log_)
            if (entry.line == line)
                return entry.time;
        return -1.0;
    }
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& entry : log_)
            if (entry.line.rfind(prefix, 0) == 0)
                out.push_back(entry.line);
        return out;
    }

    struct Entry {
        double time;
        std::string line;
    };
    // Set by GL tests before SetUp: the application then expects a window.
    bool windowed_ = false;
    std::filesystem::path root_;
    std::vector<Entry> log_;
};

} // namespace Brenso::Game::Testing
