// brenso-server's command line: a port's slots and an address's share of them, in either order,
// within what ENet can address; a wrong word named with the options that exist.
#include <gtest/gtest.h>

#include "server/core/ServerOptions.h"

namespace Brenso::Server {
namespace {

struct CountCase {
    std::vector<std::string> arguments;
    std::size_t perHost = 0; // 0: refused
    std::size_t perAddress = 0;
};

TEST(ServerOptions, ConnectionCountsAndTheCapOfAnAddress)
{
    const CountCase cases[] = {
        {{}, 1024, 32},
        {{"--max-connections", "4000", "--max-per-address", "4000"}, 4000, 4000},
        {{"--max-per-address", "3000", "--max-connections", "3000"}, 3000, 3000}, // the order does not matter
        {{"--max-connections", "16"}, 16, 16},                          // the default cap shrinks with the port
        {{"--max-connections", "16", "--max-per-address", "17"}, 0, 0}, // a cap above the port
        {{"--max-per-address", "2000"}, 0, 0},                          // above the default port
        {{"--max-connections", "4096"}, 0, 0},                          // beyond ENet's peer ids
        {{"--max-connections", "0"}, 0, 0},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = ParseServerOptions(c.arguments, error);
        const std::string label = ::testing::PrintToString(c.arguments);
        if (c.perHost == 0) {
            EXPECT_FALSE(options) << label;
            EXPECT_FALSE(error.empty()) << label;
            continue;
        }
        ASSERT_TRUE(options) << label << ": " << error;
        EXPECT_EQ(options->maxConnectionsPerHost, c.perHost) << label;
        EXPECT_EQ(options->maxConnectionsPerAddress, c.perAddress) << label;
    }
}

TEST(ServerOptions, AWrongWordIsNamedWithTheOptionsThatExist)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        // An unknown word is named as such, value or not, and the options are listed.
        {{"--bogus"},
         "unknown option --bogus (the options, each with a value: --port, --regions, --bind, --peer-timeout-ms, "
         "--max-connections, --max-per-address, --hello-timeout-ms, --idle-timeout-ms)"},
        {{"--port", "5100", "--prot", "5101"}, "unknown option --prot"},
        {{"--port"}, "option --port needs a value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseServerOptions(c.arguments, error)) << c.error;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

} // namespace
} // namespace Brenso::Server
