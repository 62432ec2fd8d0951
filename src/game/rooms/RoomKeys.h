// The custom room properties this game writes and reads, and the remote calls it sends by name.
#pragma once

namespace Brenso::Game::Manager {

struct RoomKeys {
    static constexpr const char* HasPassword = "isp"; // boolean; the lobby's lock mark
    static constexpr const char* Password = "pwd";    // text or none; checked by the server only
    static constexpr const char* Name = "n";          // text: display name of the room
    static constexpr const char* Level = "l";         // integer: 0-based level index
    static constexpr const char* MasterIsFire = "pl"; // boolean: the master client plays fire
    static constexpr const char* FireLives = "rh";    // integer: fire lives at level start
    static constexpr const char* WaterLives = "bh";   // integer: water lives at level start
    static constexpr const char* FireItems = "fi";    // integer: hearts bought by the fire player
    static constexpr const char* WaterItems = "wi";   // integer: hearts bought by the water player
    // The older multiplayer screen's own marks, written and listed but read by nothing.
    static constexpr const char* OlderNumber = "p"; // integer
    static constexpr const char* OlderText = "v";   // text, written on joining
};

struct RemoteCallNames {
    static constexpr const char* StartLevel = "StartLevel";               // to all
    static constexpr const char* EmberkidReady = "EmberkidReady";         // to all
    static constexpr const char* TidelassReady = "TidelassReady";         // to all
    static constexpr const char* SetRequestRestart = "SetRequestRestart"; // to all
    static constexpr const char* ChatReceived = "ChatReceived";           // to others: nick name, message
    static constexpr const char* StartMatch = "StartMatch";               // to all: the older screen's play
};

} // namespace Brenso::Game::Manager
