// Cloud client services and the default instance.
#include "platform/cloud/CloudApp.h"

namespace Brenso::Cloud {

namespace {
struct DefaultSlot {
    std::unique_ptr<CloudApp> app;
    bool injected = false;
};
DefaultSlot& Slot()
{
    static DefaultSlot slot;
    return slot;
}
} // namespace

CloudApp::CloudApp(CloudOptions options, RemoteConfigOptions remoteConfig)
    : options_(std::move(options)), remoteConfigOptions_(remoteConfig)
{}

CloudApp::~CloudApp() = default;

CloudApp& CloudApp::DefaultInstance()
{
    auto& slot = Slot();
    // An injected app is returned as it is, without comparing its data folder to the engine's.
    if (slot.injected && slot.app)
        return *slot.app;
    CloudOptions options = EngineCloudOptions();
    // Covers both the first call and a changed data folder. Replacing the app destroys its
    // services, so references from an earlier call must not be kept across a folder change.
    if (!slot.app || slot.app->Options().dataFolder != options.dataFolder) {
        slot.app.reset(); // finishes the old folder's queued work first
        slot.app = std::make_unique<CloudApp>(std::move(options));
    }
    return *slot.app;
}

void CloudApp::SetDefaultInstance(std::unique_ptr<CloudApp> app)
{
    auto& slot = Slot();
    slot.app.reset();
    // Must be read before the move below, which leaves app null.
    slot.injected = app != nullptr;
    slot.app = std::move(app);
}

RealtimeDatabase& CloudApp::Database()
{
    // Created on first use without a lock, so first calls must not come from two threads at once.
    if (!database_)
        database_ = std::make_unique<RealtimeDatabase>(options_);
    return *database_;
}

Analytics& CloudApp::GetAnalytics()
{
    if (!analytics_)
        analytics_ = std::make_unique<Analytics>(options_);
    return *analytics_;
}

RemoteConfig& CloudApp::GetRemoteConfig()
{
    if (!remoteConfig_)
        remoteConfig_ = std::make_unique<RemoteConfig>(options_, remoteConfigOptions_);
    return *remoteConfig_;
}

Task<DependencyStatus> CloudApp::CheckAndFixDependenciesAsync() const
{
    // The qualifier selects the free function; the bare name would find this member instead.
    return Cloud::CheckAndFixDependenciesAsync(options_);
}

} // namespace Brenso::Cloud
