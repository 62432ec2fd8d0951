// The cloud client as a whole: one set of options and, made on first use, the realtime database,
// analytics and remote configuration, plus the dependency check. The default instance is bound to
// the engine (its data folder, dispatcher and console) and is remade when the engine's data
// folder changes, so nothing has to be started.
#pragma once

#include <memory>

#include "platform/cloud/Analytics.h"
#include "platform/cloud/CloudOptions.h"
#include "platform/cloud/DependencyCheck.h"
#include "platform/cloud/RealtimeDatabase.h"
#include "platform/cloud/RemoteConfig.h"

namespace Brenso::Cloud {

class CloudApp {
public:
    explicit CloudApp(CloudOptions options, RemoteConfigOptions remoteConfig = {});
    ~CloudApp();

    // The engine-bound instance (see above). Main thread only.
    static CloudApp& DefaultInstance();
    // Replaces the default instance (tests, other hosts); null goes back to the engine-bound one.
    static void SetDefaultInstance(std::unique_ptr<CloudApp> app);

    const CloudOptions& Options() const { return options_; }
    RealtimeDatabase& Database();
    Analytics& GetAnalytics();
    RemoteConfig& GetRemoteConfig();
    Task<DependencyStatus> CheckAndFixDependenciesAsync() const;

private:
    CloudOptions options_;
    RemoteConfigOptions remoteConfigOptions_;
    std::unique_ptr<RealtimeDatabase> database_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<RemoteConfig> remoteConfig_;
};

// Options wired to the engine: Application::PersistentDataPath, Dispatcher::Post and Log.
CloudOptions EngineCloudOptions();

} // namespace Brenso::Cloud
