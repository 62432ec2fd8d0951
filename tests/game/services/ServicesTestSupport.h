// Engine fixture for the cloud- and ads-backed services: frames are run while the services'
// own threads finish their work.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "tests/platform/engine/EngineFixture.h"
#include "tests/support/WaitBudget.h"

namespace Brenso::Game::Manager::Testing {

class ServicesFixture : public Engine::Testing::EngineFixture {
protected:
    // Runs frames until `done` holds; false after `timeout` of wall time.
    static bool FramesUntil(const std::function<bool()>& done,
                            std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        auto end = std::chrono::steady_clock::now() + ::Brenso::Testing::WaitBudget(timeout);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs frames for `duration` of wall time.
    static void FramesFor(std::chrono::milliseconds duration)
    {
        FramesUntil([] { return false; }, duration);
    }
    // Index of the first captured line containing `part` at or after `from`; -1 when none.
    int LineIndex(const std::string& part, int from = 0) const
    {
        std::lock_guard lock(logMutex_);
        for (int i = from; i < int(log_.size()); ++i)
            if (log_[i].second.find(part) != std::string::npos)
                return i;
        return -1;
    }
};

} // namespace Brenso::Game::Manager::Testing
