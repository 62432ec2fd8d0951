// Command-line parsing of the server options.
#include "server/core/ServerOptions.h"

#include <algorithm>
#include <charconv>

#include <enet/enet.h>

#include "platform/rooms/Limits.h"

namespace Brenso::Server {

namespace {

// Succeeds only when the whole text is a decimal number no greater than max. from_chars takes no
// sign, leading space or prefix, and the end check turns down leftovers, so "-1", "+5", " 80",
// "80x" and "" all fail. A number too big for unsigned long fails through ec. A number that parses
// but exceeds max is still written to out, so callers use out only after true.
bool ParseUnsigned(const std::string& text, unsigned long max, unsigned long& out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out <= max;
}

// Keeps empty pieces rather than skipping them: "eu,,us" gives "eu", "", "us", and an empty text
// gives one empty string. The list is therefore never empty, and ValidRegionCode later turns an
// empty piece into an error.
std::vector<std::string> SplitRegions(const std::string& text)
{
    std::vector<std::string> regions;
    std::size_t start = 0;
    // The bound includes text.size() so that a trailing comma yields a last empty piece: for "eu,"
    // start becomes 3, the size, and substr(3, 0) is added.
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto end = comma == std::string::npos ? text.size() : comma;
        regions.push_back(text.substr(start, end - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return regions;
}

// Upper case is rejected, not folded, so "EU" is an error while "eu" and "us-2" pass.
bool ValidRegionCode(const std::string& code)
{
    if (code.empty() || code.size() > Rooms::Limits::MaxKeyLength)
        return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

// Every option takes a value.
constexpr const char* KnownOptions[] = {"--port",
                                        "--regions",
                                        "--bind",
                                        "--peer-timeout-ms",
                                        "--max-connections",
                                        "--max-per-address",
                                        "--hello-timeout-ms",
                                        "--idle-timeout-ms"};

bool IsKnownOption(const std::string& name)
{
    // Each comparison is std::string against const char*, so it compares the text and not the
    // pointers.
    return std::find(std::begin(KnownOptions), std::end(KnownOptions), name) != std::end(KnownOptions);
}

std::string KnownOptionList()
{
    std::string list;
    for (const char* option : KnownOptions)
        list += (list.empty() ? "" : ", ") + std::string(option);
    return list;
}

} // namespace

// Fills a local copy of the defaults and hands it out only when everything passed, so a failure
// never yields half-read options. The first problem ends the parse. On success error is left as it
// was. When an option is repeated, the later value wins.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments, std::string& error)
{
    ServerOptions options;
    bool capGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Checked before the missing value, so a misspelt last argument is reported as unknown and
        // not as lacking a value.
        if (!IsKnownOption(name)) {
            error = "unknown option " + name + " (the options, each with a value: " + KnownOptionList() + ")";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
        // Steps over the value, so the loop's own ++i lands on the next name. The value is taken
        // as it stands, even if it looks like an option: "--bind --port" sets the address to
        // "--port".
        const std::string& value = arguments[++i];
        unsigned long number = 0;
        if (name == "--port") {
            // The limit of 65535 makes the cast to 16 bits below lossless. ParseUnsigned has no
            // lower bound, so zero is excluded here.
            if (!ParseUnsigned(value, 65535, number) || number == 0) {
                error = "bad port " + value;
                return std::nullopt;
            }
            options.port = static_cast<std::uint16_t>(number);
        } else if (name == "--regions") {
            // Replaces the default regions as a whole; it does not add to them.
            options.regions = SplitRegions(value);
            if (options.regions.size() > Rooms::Limits::MaxRegions) {
                error = "too many regions";
                return std::nullopt;
            }
            for (const auto& code : options.regions)
                if (!ValidRegionCode(code)) {
                    error = "bad region code \"" + code + "\"";
                    return std::nullopt;
                }
        } else if (name == "--bind") {
            options.bindAddress = value;
        } else if (name == "--peer-timeout-ms") {
            if (!ParseUnsigned(value, 600000, number) || number < 100) {
                error = "bad peer timeout " + value;
                return std::nullopt;
            }
            options.peerTimeoutMs = static_cast<std::uint32_t>(number);
        } else if (name == "--max-connections") {
            // ENet refuses to create a host with more peers than this constant, so a larger count
            // is turned down here with a readable message.
            if (!ParseUnsigned(value, ENET_PROTOCOL_MAXIMUM_PEER_ID, number) || number == 0) {
                error = "bad connection count " + value;
                return std::nullopt;
            }
            options.maxConnectionsPerHost = number;
        } else if (name == "--max-per-address") {
            if (!ParseUnsigned(value, ENET_PROTOCOL_MAXIMUM_PEER_ID, number) || number == 0) {
                error = "bad connection cap " + value;
                return std::nullopt;
            }
            options.maxConnectionsPerAddress = number;
            capGiven = true;
        } else if (name == "--hello-timeout-ms" || name == "--idle-timeout-ms") {
            // Both timeouts share one range, 100 ms to one hour, and the name is looked at again
            // only to choose the message and the field.
            if (!ParseUnsigned(value, 3600000, number) || number < 100) {
                error = std::string(name == "--hello-timeout-ms" ? "bad hello timeout " : "bad idle timeout ") + value;
                return std::nullopt;
            }
            (name == "--hello-timeout-ms" ? options.helloTimeoutMs : options.idleTimeoutMs) =
                static_cast<std::uint32_t>(number);
        } else {
            // A name added to KnownOptions without a branch in this chain ends here instead of
            // being silently ignored.
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    // The default cap of an address shrinks with a port smaller than it; a cap asked for does not.
    if (!capGiven)
        options.maxConnectionsPerAddress = std::min(options.maxConnectionsPerAddress, options.maxConnectionsPerHost);
    // Compared after the loop, so the order of the two options does not matter. With
    // "--max-connections 16" alone the default cap of 32 has already shrunk to 16 and passes; with
    // "--max-per-address 32" as well, 32 is above 16 and the parse fails.
    if (options.maxConnectionsPerAddress > options.maxConnectionsPerHost) {
        error = "connection cap " + std::to_string(options.maxConnectionsPerAddress) + " is above the " +
                std::to_string(options.maxConnectionsPerHost) + " connections of a port";
        return std::nullopt;
    }
    // Regions take the ports right after the name server's, so the last one is port + count. With
    // three regions, port 65532 just fits (65535) and 65533 does not. The sum is wider than 16
    // bits and cannot wrap round to a small port.
    if (static_cast<unsigned long>(options.port) + options.regions.size() > 65535) {
        error = "region ports run past 65535";
        return std::nullopt;
    }
    return options;
}

} // namespace Brenso::Server
