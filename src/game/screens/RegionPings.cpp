/*
 * Run is a coroutine that suspends between checks, so neither the wait for the list nor the wait
 * for the pings blocks the game. FillRows is a separate, immediate step over a region list that
 * already holds its pings.
 */
#include "game/screens/RegionPings.h"

#include "platform/engine/Log.h"

namespace Brenso::Game::Screens {

// The prefix and callback are taken by value to live across the suspensions; service is a
// reference and must outlive the routine.
Engine::Routine RegionPings::Run(Rooms::RoomClient& service, std::string logPrefix, Done done)
{
    while (!service.HasRegionList()) {
        const Rooms::ClientState state = service.State();
        // Read afresh on each pass, so leaving these two states also ends a wait already begun.
        if (state != Rooms::ClientState::ConnectingToNameServer && state != Rooms::ClientState::ConnectedToNameServer) {
            Engine::Log::Error("Call ConnectToNameServer to ping available regions.");
            co_return;
        }
        Engine::Log::Info(logPrefix + "waiting for the region list: " + Rooms::StateName(state) + " " +
                          service.Settings().nameServerHost + ":" + std::to_string(service.Settings().nameServerPort));
        co_await Engine::WaitSeconds{RegionListWaitSeconds};
    }
    if (service.Regions().empty()) {
        Engine::Log::Error("No regions available. Are you sure your appid is valid and setup?");
        co_return;
    }
    service.PingRegions();
    while (!service.RegionPingsDone())
        co_await Engine::WaitSeconds{PollSeconds};
    done(service.Regions());
}

std::string RegionPings::FillRows(const std::vector<Rooms::Region>& regions,
                                  const std::vector<Engine::Ref<RegionUI>>& rows)
{
    if (regions.empty())
        return {};
    const Rooms::Region* best = &regions.front();
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const Rooms::Region& region = regions[i];
        // Pings 80, 50, 50 select the third region.
        if (best->ping >= region.ping)
            best = &region;
        // Limits only the rows: a region past the last row can still be the best.
        if (i < rows.size())
            if (RegionUI* row = rows[i].Get()) {
                row->nameValue = region.code;
                row->pingValue = region.ping;
                row->Refresh();
            }
    }
    return best->code;
}

} // namespace Brenso::Game::Screens
