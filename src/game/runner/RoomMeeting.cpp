/*
 * Takes the room client from the name server to a shared room, one operation per Step. Notices
 * leave the next operation in next_, and the following Step carries it out. The path is name
 * server, region list, region master, then room creation for the host, or lobby and random join
 * for the joiner. The first failure is kept as the reason the players cannot meet, while a lost
 * connection is flagged separately.
 */
#include "game/runner/RoomMeeting.h"

#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/runner/OnlineRunner.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Runner {

namespace {
constexpr auto RandomJoinRetry = std::chrono::milliseconds(250);
}

using Manager::RoomKeys;
using Manager::RoomVocabulary;

RoomMeeting::RoomMeeting(Rooms::RoomClient& client, const OnlineRunOptions& options)
    : client_(client), options_(options)
{
    client_.AddListener(this);
}

RoomMeeting::~RoomMeeting() { client_.RemoveListener(this); }

void RoomMeeting::Step()
{
    const Next next = next_;
    // Cleared before the operation starts, so a notice that arrives during the call can set the
    // next one without being overwritten.
    next_ = Next::None;
    switch (next) {
    case Next::None:
        break;
    case Next::ConnectNameServer:
        client_.ConnectToNameServer();
        break;
    case Next::ConnectRegion:
        client_.ConnectToRegionMaster(region_);
        break;
    case Next::CreateRoom: {
        const std::string name = client_.NickName() + "'s room";
        // The level is passed counted from 0, while the options count from 1: level 3 goes out as
        // 2.
        client_.CreateRoom(RoomVocabulary::MakeRoomOptions(name, "", options_.level - 1, true));
        break;
    }
    case Next::JoinLobby:
        client_.JoinLobby();
        break;
    case Next::JoinRandom:
        // Re-arms itself until the retry time has passed, so waiting does not block the caller; a
        // first attempt finds retryAt_ at its default and is not held back.
        if (Clock::now() < retryAt_) {
            next_ = Next::JoinRandom;
            break;
        }
        client_.JoinRandomRoom({{RoomKeys::HasPassword, Rooms::Value(false)}}, RoomVocabulary::MaxPlayers);
        break;
    }
}

void RoomMeeting::OnRegionListReceived(const std::vector<Rooms::Region>& regions)
{
    if (regions.empty()) {
        Fail("the name server offers no region");
        return;
    }
    // Both scripted players must meet in one region: the first the name server lists.
    region_ = regions.front().code;
    next_ = Next::ConnectRegion;
}

void RoomMeeting::OnConnectedToMaster()
{
    next_ = options_.mode == OnlineRunOptions::Mode::Host ? Next::CreateRoom : Next::JoinLobby;
}

void RoomMeeting::OnJoinRandomFailed(std::int32_t, const std::string& message)
{
    // The host may not have made its room yet: ask again shortly.
    Engine::Log::Info("OnlineRunner random join failed: " + message);
    retryAt_ = Clock::now() + RandomJoinRetry;
    next_ = Next::JoinRandom;
}

void RoomMeeting::OnCreateRoomFailed(std::int32_t, const std::string& message)
{
    Fail("creating the room failed: " + message);
}

void RoomMeeting::OnJoinRoomFailed(std::int32_t, const std::string& message)
{
    Fail("joining the room failed: " + message);
}

void RoomMeeting::OnFailedToConnect(Rooms::DisconnectCause cause)
{
    Fail("could not connect to the room service at " + options_.server.host + ":" +
         std::to_string(options_.server.port) + ": " + Rooms::CauseName(cause));
}

void RoomMeeting::OnConnectionFailed(Rooms::DisconnectCause cause)
{
    Fail(std::string("the connection to the room service was lost: ") + Rooms::CauseName(cause));
    lost_ = true;
}

void RoomMeeting::OnDisconnected(Rooms::DisconnectCause cause)
{
    // Once OnLeftRoom has set leaving_, a disconnect is the expected end and counts as neither a
    // loss nor a failure.
    if (!leaving_)
        lost_ = true;
    if (failure_.empty() && !leaving_)
        Fail(std::string("disconnected from the room service: ") + Rooms::CauseName(cause));
}

void RoomMeeting::Fail(const std::string& why)
{
    // The first reason wins: a connection failure followed by a disconnect still reports the
    // connection failure.
    if (failure_.empty())
        failure_ = why;
}

} // namespace Brenso::Game::Runner
