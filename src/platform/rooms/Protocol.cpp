// Encoding and bounds-checked decoding of every message.
#include "platform/rooms/Protocol.h"

#include <array>
#include <utility>

#include "platform/rooms/Crc32.h"
#include "platform/rooms/Limits.h"
#include "platform/rooms/WireReader.h"
#include "platform/rooms/WireWriter.h"

namespace Brenso::Rooms::Protocol {

namespace {

using W = WireWriter;
using R = WireReader;

// Turns each message into a frame and back. A frame is a version byte, a flags byte, a type byte
// and the message's fields, with an optional four-byte CRC at the end. EncodeInto picks the Write
// overload through std::visit, while Decode checks the header and uses the type byte to pick a
// Read overload from the Readers table. Fields carry no tags, so each Write and Read pair must
// handle the same fields in the same order. The limits are passed on reading, and the type byte,
// Names and Readers all follow the order of Message's alternatives.
constexpr std::size_t NameLength = Limits::MaxTextLength;

// The count goes out in 16 bits and is not compared with any limit here, so the caller has to stay
// within the cap the matching Read uses.
void WriteValues(W& w, const std::vector<Value>& values)
{
    w.U16(static_cast<std::uint16_t>(values.size()));
    for (const auto& v : values)
        w.Put(v);
}
// The vector is sized from the count before any value is read, which is why the cap goes into
// Count and not into a check after the loop.
std::vector<Value> ReadValues(R& r, std::size_t maxCount)
{
    std::vector<Value> values(r.Count(maxCount));
    for (auto& v : values)
        v = r.GetValue(Limits::MaxTextLength);
    return values;
}
void WriteTexts(W& w, const std::vector<std::string>& texts)
{
    w.U16(static_cast<std::uint16_t>(texts.size()));
    for (const auto& t : texts)
        w.Text(t);
}
// Takes two caps: maxCount bounds the number of texts and maxLength each single one, such as 16
// keys of 32 for a room's lobby keys.
std::vector<std::string> ReadTexts(R& r, std::size_t maxCount, std::size_t maxLength)
{
    std::vector<std::string> texts(r.Count(maxCount));
    for (auto& t : texts)
        t = r.Text(maxLength);
    return texts;
}

void Write(W& w, const Hello& m)
{
    w.Text(m.appId);
    w.Text(m.gameVersion);
    w.Text(m.nickName);
}
void Read(R& r, Hello& m)
{
    m.appId = r.Text(NameLength);
    m.gameVersion = r.Text(NameLength);
    m.nickName = r.Text(Limits::MaxNickNameLength);
}
void Write(W& w, const Ping& m) { w.U32(m.token); }
void Read(R& r, Ping& m) { m.token = r.U32(); }
// Messages without fields still need both overloads, since std::visit and the Readers table are
// instantiated for every alternative. Their frame is just the three header bytes, plus the CRC if
// asked for.
void Write(W&, const JoinLobby&) {}
void Read(R&, JoinLobby&) {}
void Write(W&, const LeaveLobby&) {}
void Read(R&, LeaveLobby&) {}
void Write(W& w, const CreateRoom& m)
{
    w.U8(m.options.maxPlayers);
    w.Bool(m.options.isVisible);
    w.Bool(m.options.isOpen);
    w.Put(m.options.customProperties);
    WriteTexts(w, m.options.lobbyKeys);
}
// Decoding bounds the sizes, not the meaning: maxPlayers can come out as any value from 0 to 255
// and is not compared with MaxPlayersPerRoom here.
void Read(R& r, CreateRoom& m)
{
    m.options.maxPlayers = r.U8();
    m.options.isVisible = r.Bool();
    m.options.isOpen = r.Bool();
    m.options.customProperties = r.GetProperties(Limits::MaxPropertiesPerRoom);
    m.options.lobbyKeys = ReadTexts(r, Limits::MaxLobbyKeys, Limits::MaxKeyLength);
}
void Write(W& w, const JoinRoom& m)
{
    w.Text(m.name);
    w.Text(m.password);
}
void Read(R& r, JoinRoom& m)
{
    m.name = r.Text(NameLength);
    m.password = r.Text(Limits::MaxTextLength);
}
void Write(W& w, const JoinRandomRoom& m)
{
    w.Put(m.expected);
    w.U8(m.maxPlayers);
}
void Read(R& r, JoinRandomRoom& m)
{
    m.expected = r.GetProperties(Limits::MaxPropertiesPerRoom);
    m.maxPlayers = r.U8();
}
void Write(W&, const LeaveRoom&) {}
void Read(R&, LeaveRoom&) {}
void Write(W& w, const SetProperties& m) { w.Put(m.properties); }
void Read(R& r, SetProperties& m) { m.properties = r.GetProperties(Limits::MaxPropertiesPerRoom); }
// Packs three states into one byte: 0 for no value, 1 for false, 2 for true. An engaged false
// therefore stays distinct from "leave this flag alone": isVisible unset with isOpen false is sent
// as 0, 1.
void WriteOptionalBool(W& w, const std::optional<bool>& b) { w.U8(b ? (*b ? 2 : 1) : 0); }
std::optional<bool> ReadOptionalBool(R& r)
{
    switch (r.U8()) {
    case 0:
        return std::nullopt;
    case 1:
        return false;
    case 2:
        return true;
    default:
        // A byte of 3 or more has no meaning here. The nullopt returned with it only satisfies the
        // return type; the failure is recorded in the reader.
        r.Fail();
        return std::nullopt;
    }
}
void Write(W& w, const SetRoomFlags& m)
{
    WriteOptionalBool(w, m.isVisible);
    WriteOptionalBool(w, m.isOpen);
}
void Read(R& r, SetRoomFlags& m)
{
    m.isVisible = ReadOptionalBool(r);
    m.isOpen = ReadOptionalBool(r);
}
void Write(W& w, const SendCall& m)
{
    w.Text(m.name);
    w.U8(static_cast<std::uint8_t>(m.target));
    WriteValues(w, m.arguments);
}
void Read(R& r, SendCall& m)
{
    m.name = r.Text(Limits::MaxCallNameLength);
    const std::uint8_t target = r.U8();
    // Only 0 and 1 are accepted as targets, so another CallTarget needs this bound raised as well.
    // Reading goes on after Fail, because Read returns nothing and the verdict is left to Decode.
    if (target > 1)
        r.Fail();
    m.target = static_cast<CallTarget>(target);
    m.arguments = ReadValues(r, Limits::MaxCallArguments);
}
void Write(W& w, const SendEvent& m)
{
    w.U8(m.code);
    w.Bool(m.reliable);
    w.Bytes(m.data);
}
void Read(R& r, SendEvent& m)
{
    m.code = r.U8();
    m.reliable = r.Bool();
    m.data = r.Bytes(Limits::MaxEventBytes);
}
void Write(W& w, const SetNickName& m) { w.Text(m.nickName); }
void Read(R& r, SetNickName& m) { m.nickName = r.Text(Limits::MaxNickNameLength); }

// A region is sent as code and port only; no host goes with it.
void Write(W& w, const RegionList& m)
{
    w.U16(static_cast<std::uint16_t>(m.regions.size()));
    for (const auto& e : m.regions) {
        w.Text(e.code);
        w.U16(e.port);
    }
}
void Read(R& r, RegionList& m)
{
    m.regions.resize(r.Count(Limits::MaxRegions));
    for (auto& e : m.regions) {
        e.code = r.Text(Limits::MaxKeyLength);
        e.port = r.U16();
    }
}
void Write(W& w, const Welcome& m) { w.Text(m.userId); }
void Read(R& r, Welcome& m) { m.userId = r.Text(NameLength); }
void Write(W& w, const Pong& m) { w.U32(m.token); }
void Read(R& r, Pong& m) { m.token = r.U32(); }
void Write(W&, const LobbyJoined&) {}
void Read(R&, LobbyJoined&) {}
void Write(W&, const LobbyLeft&) {}
void Read(R&, LobbyLeft&) {}
void Write(W& w, const RoomList& m)
{
    w.U16(static_cast<std::uint16_t>(m.rooms.size()));
    for (const auto& room : m.rooms) {
        w.Text(room.name);
        w.U8(room.playerCount);
        w.U8(room.maxPlayers);
        w.Bool(room.isOpen);
        w.Put(room.properties);
    }
}
void Read(R& r, RoomList& m)
{
    m.rooms.resize(r.Count(Limits::MaxRoomsPerLobby));
    for (auto& room : m.rooms) {
        room.name = r.Text(NameLength);
        room.playerCount = r.U8();
        room.maxPlayers = r.U8();
        room.isOpen = r.Bool();
        // Capped by MaxLobbyKeys (16) and not by MaxPropertiesPerRoom (32), the same cap
        // CreateRoom puts on its lobby keys. All rooms also share one frame of at most 65536
        // bytes, so a full list of 2000 would leave under 33 bytes for each.
        room.properties = r.GetProperties(Limits::MaxLobbyKeys);
    }
}
void Write(W& w, const RoomJoined& m)
{
    w.Text(m.name);
    w.U8(m.maxPlayers);
    w.Bool(m.isVisible);
    w.Bool(m.isOpen);
    w.I32(m.localNumber);
    w.I32(m.masterNumber);
    w.U16(static_cast<std::uint16_t>(m.players.size()));
    // Each player is only a number and a name; which of them is the local one and which the master
    // is told once, by the two numbers sent before the list.
    for (const auto& p : m.players) {
        w.I32(p.number);
        w.Text(p.nickName);
    }
    w.Put(m.properties);
}
void Read(R& r, RoomJoined& m)
{
    m.name = r.Text(NameLength);
    m.maxPlayers = r.U8();
    m.isVisible = r.Bool();
    m.isOpen = r.Bool();
    m.localNumber = r.I32();
    m.masterNumber = r.I32();
    m.players.resize(r.Count(Limits::MaxPlayersPerRoom));
    for (auto& p : m.players) {
        p.number = r.I32();
        p.nickName = r.Text(Limits::MaxNickNameLength);
    }
    m.properties = r.GetProperties(Limits::MaxPropertiesPerRoom);
}
void Write(W& w, const OperationFailed& m)
{
    w.U8(static_cast<std::uint8_t>(m.operation));
    w.I32(m.code);
    w.Text(m.message);
}
void Read(R& r, OperationFailed& m)
{
    const std::uint8_t op = r.U8();
    // PingRegions is the last Operation, so this comparison covers the whole enum. An operation
    // added after it is refused until the bound moves along.
    if (op > static_cast<std::uint8_t>(Operation::PingRegions))
        r.Fail();
    m.operation = static_cast<Operation>(op);
    // Unlike the operation, the code is taken as a plain number, so values outside ErrorCode get
    // through to the receiver.
    m.code = r.I32();
    m.message = r.Text(Limits::MaxTextLength);
}
void Write(W& w, const PlayerJoined& m)
{
    w.I32(m.number);
    w.Text(m.nickName);
}
void Read(R& r, PlayerJoined& m)
{
    m.number = r.I32();
    m.nickName = r.Text(Limits::MaxNickNameLength);
}
void Write(W& w, const PlayerLeft& m)
{
    w.I32(m.number);
    w.I32(m.masterNumber);
}
void Read(R& r, PlayerLeft& m)
{
    m.number = r.I32();
    m.masterNumber = r.I32();
}
void Write(W& w, const PropertiesChanged& m)
{
    w.I32(m.sender);
    w.Put(m.properties);
}
void Read(R& r, PropertiesChanged& m)
{
    m.sender = r.I32();
    m.properties = r.GetProperties(Limits::MaxPropertiesPerRoom);
}
void Write(W& w, const RoomFlagsChanged& m)
{
    w.Bool(m.isVisible);
    w.Bool(m.isOpen);
}
void Read(R& r, RoomFlagsChanged& m)
{
    m.isVisible = r.Bool();
    m.isOpen = r.Bool();
}
void Write(W& w, const CallReceived& m)
{
    w.I32(m.sender);
    w.Text(m.name);
    WriteValues(w, m.arguments);
}
// Has the sender's number where SendCall has a target; the name and arguments use the same caps in
// both directions, so whatever SendCall's Read accepts also fits here.
void Read(R& r, CallReceived& m)
{
    m.sender = r.I32();
    m.name = r.Text(Limits::MaxCallNameLength);
    m.arguments = ReadValues(r, Limits::MaxCallArguments);
}
// Carries the sender but not SendEvent's reliable flag, so the receiver cannot tell from the
// message how it was sent.
void Write(W& w, const EventReceived& m)
{
    w.I32(m.sender);
    w.U8(m.code);
    w.Bytes(m.data);
}
void Read(R& r, EventReceived& m)
{
    m.sender = r.I32();
    m.code = r.U8();
    m.data = r.Bytes(Limits::MaxEventBytes);
}
void Write(W& w, const RoomLeft& m) { w.Bool(m.backInLobby); }
void Read(R& r, RoomLeft& m) { m.backInLobby = r.Bool(); }
void Write(W& w, const NickNameChanged& m)
{
    w.I32(m.number);
    w.Text(m.nickName);
}
void Read(R& r, NickNameChanged& m)
{
    m.number = r.I32();
    m.nickName = r.Text(Limits::MaxNickNameLength);
}

// Must list the alternatives of Message in their exact order. Too many names fail to compile, but
// too few do not: the array's tail is then filled with null pointers, which TypeName would return.
constexpr std::array<const char*, std::variant_size_v<Message>> Names = {"Hello",
                                                                         "Ping",
                                                                         "JoinLobby",
                                                                         "LeaveLobby",
                                                                         "CreateRoom",
                                                                         "JoinRoom",
                                                                         "JoinRandomRoom",
                                                                         "LeaveRoom",
                                                                         "SetProperties",
                                                                         "SetRoomFlags",
                                                                         "SendCall",
                                                                         "SendEvent",
                                                                         "SetNickName",
                                                                         "RegionList",
                                                                         "Welcome",
                                                                         "Pong",
                                                                         "LobbyJoined",
                                                                         "LobbyLeft",
                                                                         "RoomList",
                                                                         "RoomJoined",
                                                                         "OperationFailed",
                                                                         "PlayerJoined",
                                                                         "PlayerLeft",
                                                                         "PropertiesChanged",
                                                                         "RoomFlagsChanged",
                                                                         "CallReceived",
                                                                         "EventReceived",
                                                                         "RoomLeft",
                                                                         "NickNameChanged"};

// Decodes the alternative at index I. The Read overloads have to stand above this template,
// because ordinary name lookup for the call sees only what is declared before it.
template <std::size_t I> Message ReadAlternative(R& r)
{
    // Default-initialised, so a plain field without an initialiser of its own has a defined value
    // only once Read assigns it.
    std::variant_alternative_t<I, Message> m;
    Read(r, m);
    return m;
}

// Expands the index sequence into one function pointer per alternative, so that a type known only
// at run time can select a compile-time overload.
template <std::size_t... I> constexpr auto MakeReaders(std::index_sequence<I...>)
{
    return std::array<Message (*)(R&), sizeof...(I)>{&ReadAlternative<I>...};
}

constexpr auto Readers = MakeReaders(std::make_index_sequence<std::variant_size_v<Message>>{});

} // namespace

// Adding 1 keeps 0 free as an invalid type: Hello is 1 and NickNameChanged, the 29th name, is 29.
// Inserting or reordering alternatives renumbers the ones behind them, so both sides must be built
// from the same order.
std::uint8_t TypeOf(const Message& message) { return static_cast<std::uint8_t>(message.index() + 1); }

const char* TypeName(const Message& message) { return Names[message.index()]; }

std::vector<std::uint8_t> Encode(const Message& message, bool withCrc)
{
    std::vector<std::uint8_t> frame;
    frame.reserve(64); // most messages fit: no growing byte by byte
    EncodeInto(message, withCrc, frame);
    return frame;
}

// Lets a caller supply the vector to write into. It is moved into the writer and moved back at the
// end, so it does not hold the frame until the function returns.
void EncodeInto(const Message& message, bool withCrc, std::vector<std::uint8_t>& frame)
{
    W w(std::move(frame));
    w.U8(Version);
    w.U8(withCrc ? FlagCrc : 0);
    w.U8(TypeOf(message));
    std::visit([&w](const auto& m) { Write(w, m); }, message);
    // The checksum is computed before its own four bytes are appended, so it covers the version,
    // flags, type and fields. Decode has to leave out exactly those last four bytes.
    if (withCrc)
        w.U32(Crc32(w.Data()));
    frame = std::move(w.Data());
}

// Checks run from the outside in, and the first one to fail sets error and returns. The message is
// stored only after all have passed, so a caller should look at error before using it.
Decoded Decode(std::span<const std::uint8_t> frame)
{
    Decoded out;
    // The cap counts the whole frame, header and CRC included; exactly 65536 bytes still pass.
    if (frame.size() > Limits::MaxMessageBytes) {
        out.error = "frame of " + std::to_string(frame.size()) + " bytes is over the cap";
        return out;
    }
    // The three header bytes are indexed directly below, so this has to come before any access.
    if (frame.size() < 3) {
        out.error = "frame of " + std::to_string(frame.size()) + " bytes is too short";
        return out;
    }
    // Compared before the other header bytes are interpreted, as another version may give them a
    // different meaning.
    if (frame[0] != Version) {
        out.error = "protocol version " + std::to_string(frame[0]) + " is not " + std::to_string(Version);
        return out;
    }
    const std::uint8_t flags = frame[1];
    // Any bit besides FlagCrc is refused, so a new flag cannot be sent to a receiver that does not
    // know it yet.
    if ((flags & ~FlagCrc) != 0) {
        out.error = "unknown flags " + std::to_string(flags);
        return out;
    }
    // Set from the frame itself, before the checksum is verified, so it also tells the caller
    // about the flag when a later check fails.
    out.withCrc = (flags & FlagCrc) != 0;
    std::span<const std::uint8_t> body = frame;
    if (out.withCrc) {
        // Three header bytes and four of CRC make 7 the shortest frame with a checksum. Without
        // this check, a 5-byte frame would leave only 2 bytes in body, and body[2] would lie past
        // its end.
        if (frame.size() < 7) {
            out.error = "frame too short for its CRC";
            return out;
        }
        body = frame.first(frame.size() - 4);
        R crcReader(frame.last(4));
        if (crcReader.U32() != Crc32(body)) {
            out.error = "CRC mismatch";
            return out;
        }
    }
    const std::uint8_t type = body[2];
    // Zero has to be ruled out separately, since the table is indexed with type - 1. With 29
    // alternatives, types 1 to 29 pass.
    if (type == 0 || type > Readers.size()) {
        out.error = "unknown message type " + std::to_string(type);
        return out;
    }
    R r(body.subspan(3));
    Message message = Readers[type - 1](r);
    // The one place where reading errors surface: the Read overloads run to their end whatever
    // they meet, so the message counts only if the reader is satisfied with the whole body.
    if (!r.Finished()) {
        out.error = std::string("malformed ") + Names[type - 1];
        return out;
    }
    out.message = std::move(message);
    return out;
}

} // namespace Brenso::Rooms::Protocol
