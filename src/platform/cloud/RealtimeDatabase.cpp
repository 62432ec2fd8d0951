// Realtime database client.
#include "platform/cloud/RealtimeDatabase.h"

namespace Brenso::Cloud {

RealtimeDatabase::RealtimeDatabase(CloudOptions options, std::string address)
    : core_(std::make_shared<DatabaseCore>(std::move(options), std::move(address)))
{}

// Releases this client's share of the core. References hold it weakly, so they fail once no owner
// remains.
RealtimeDatabase::~RealtimeDatabase() = default;

} // namespace Brenso::Cloud
