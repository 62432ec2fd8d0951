// Cloud user record operations. The read's completion runs on the database worker and only
// publishes the snapshot, then raises the flag with release order; the routine polls the flag on
// the main thread with acquire order, so the snapshot is complete when the flag is seen.
#include "game/services/Funcs.h"

#include <atomic>
#include <memory>

#include "game/services/NetworkTime.h"
#include "platform/cloud/CloudApp.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Manager {

namespace {

struct ReadHandover {
    std::atomic<bool> ready{false};
    Cloud::DataSnapshot snapshot;
};

Cloud::DatabaseReference UserRecord(const std::string& userId)
{
    return Cloud::CloudApp::DefaultInstance().Database().GetReference(Funcs::UsersPath).Child(userId);
}

} // namespace

bool Funcs::IsValidUserId(std::string_view userId)
{
    if (userId.size() != 32)
        return false;
    for (char c : userId)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

void Funcs::writeNewUser(const User& user, WriteCompletion completion)
{
    if (!IsValidUserId(user.userId)) {
        // The id is not echoed: it may be anything, a raw device id included.
        Engine::Log::Error("writeNewUser refused: the user id is not 32 lower-case hex digits");
        if (completion)
            Engine::Dispatcher::Post([completion] { completion(false); });
        return;
    }
    UserRecord(user.userId)
        .SetValueAsync(user.ToRecord())
        .ContinueOnMainThread([completion](const Cloud::Task<Cloud::Nothing>& done) {
            bool stored = done.IsSucceeded();
            if (stored)
                Engine::Log::Info("write finish");
            else
                Engine::Log::Error("write failed: " + done.Error());
            if (completion)
                completion(stored);
        });
}

Engine::Routine Funcs::GetGoldFromBackend(std::string userId, ReadCallback callBack)
{
    auto handover = std::make_shared<ReadHandover>();
    if (!IsValidUserId(userId)) {
        Engine::Log::Error("GetGoldFromBackend refused: the user id is not 32 lower-case hex digits");
        co_return;
    }
    UserRecord(userId).GetValueAsync().ContinueWith([handover](const Cloud::Task<Cloud::DataSnapshot>& done) {
        if (!done.IsSucceeded()) {
            Engine::Log::Warning("Task is Faulted --> WAITING");
            return;
        }
        handover->snapshot = done.Result();
        handover->ready.store(true, std::memory_order_release);
    });
    // A named awaitable: GCC 12 mishandles lambda temporaries held across a suspension.
    Engine::WaitUntil flagRaised{[handover] { return handover->ready.load(std::memory_order_acquire); }};
    co_await flagRaised;
    if (callBack)
        callBack(handover->snapshot);
}

Engine::Routine Funcs::waitTime(float time, std::function<void()> action)
{
    co_await Engine::WaitSeconds{time};
    if (action)
        action();
}

std::chrono::system_clock::time_point Funcs::GetNetworkTime()
{
    return NetworkTime::Query(NetworkTime::ConfiguredServer());
}

std::uint32_t Funcs::SwapEndianness(std::uint64_t x)
{
    auto low = std::uint32_t(x & 0xFFFFFFFFu);
    return ((low & 0x000000FFu) << 24) | ((low & 0x0000FF00u) << 8) | ((low & 0x00FF0000u) >> 8) |
           ((low & 0xFF000000u) >> 24);
}

} // namespace Brenso::Game::Manager
