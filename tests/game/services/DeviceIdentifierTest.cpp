// The identifier's source order, its fall-backs, the desktop sources and the hash.
#include <fstream>
#include <optional>

#include "tests/platform/engine/EngineFixture.h"
#include "game/services/UUID.h"
#include "platform/host/DesktopDeviceIdSources.h"

namespace Brenso::Game::Manager {

namespace {
using Engine::Log;

// Checks which source the device identifier is made from and what is hashed. FakeSources is set as
// the current source provider for each test, and the Phone value picks how the telephony step
// ends: refused, empty or with an id. That outcome and the oldBehavior flag decide whether the
// secure-settings id is asked next or the address file is read straight away. The last two tests
// use the desktop sources, which keep an installation id in a folder.
enum class Phone { NoPermission, Empty, Id };

class FakeSources : public Host::DeviceIdSources {
public:
    Phone phone = Phone::NoPermission;
    // Null means there is no such id, while an empty string is an id without content; the matrix
    // uses both, and both fall through to the address.
    std::optional<std::string> secure;
    std::filesystem::path address;
    std::optional<std::string> TelephonyId() override
    {
        // A refusal is an exception and an empty answer is nullopt. They must stay distinct,
        // because the identifier takes a different next step for each.
        if (phone == Phone::NoPermission)
            throw Host::DeviceIdUnavailable("no permission");
        return phone == Phone::Id ? std::optional<std::string>("356938035643809") : std::nullopt;
    }
    std::optional<std::string> SecureSettingsId() override { return secure; }
    std::filesystem::path AddressFile() const override { return address; }
};

class DeviceIdentifierTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Host::DeviceIdSources::SetCurrent(&sources);
    }
    void TearDown() override
    {
        // The current provider is a pointer to this fixture's member, so it is reset before the
        // member is destroyed.
        Host::DeviceIdSources::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }
    std::filesystem::path AddressFixture(const std::string& content)
    {
        const auto path = root_ / "address";
        std::ofstream(path) << content;
        return path;
    }
    FakeSources sources;
};
} // namespace

TEST_F(DeviceIdentifierTest, SourceMatrix)
{
    // These two results are literals, so the address path is checked without help from getMd5Hash.
    // The rows for the other ids call getMd5Hash, which has its own test with known values.
    const std::string allZeros = "5a3e922d8d055da04d3f1669ceaf46c1";
    const std::string macHash = "e062e7c10ec08e24fa3fe80cbea253fb";
    struct Case {
        const char* what;
        Phone phone;
        std::optional<std::string> secure;
        std::optional<std::string> addressFile; // content; nullopt: no such file
        // Moves the secure-settings id to another branch: when false it is asked after a refused
        // permission, when true after an empty telephony id.
        bool oldBehavior;
        std::string expected;
    } cases[] = {
        {"no permission: secure-settings id", Phone::NoPermission, "9774d56d682e549c", "aa:bb:cc:dd:ee:ff\n", false,
         UUID::getMd5Hash("9774d56d682e549cQUARPLEX")},
        {"no permission, empty secure id: address", Phone::NoPermission, "", "aa:bb:cc:dd:ee:ff\n", false, macHash},
        {"empty telephony id skips the secure id", Phone::Empty, "9774d56d682e549c", "aa:bb:cc:dd:ee:ff\n", false,
         macHash},
        {"telephony id wins", Phone::Id, "9774d56d682e549c", "aa:bb:cc:dd:ee:ff\n", false,
         UUID::getMd5Hash("356938035643809QUARPLEX")},
        {"old behaviour: empty telephony id takes the secure id", Phone::Empty, "9774d56d682e549c", std::nullopt, true,
         UUID::getMd5Hash("9774d56d682e549cQUARPLEX")},
        {"old behaviour: no permission skips the secure id", Phone::NoPermission, "9774d56d682e549c", std::nullopt,
         true, allZeros},
        {"no address file: 32 zeros", Phone::NoPermission, std::nullopt, std::nullopt, false, allZeros},
        {"empty address file: 32 zeros", Phone::Empty, std::nullopt, "", false, allZeros},
        {"only the first line counts", Phone::Empty, std::nullopt, "aa:bb:cc:dd:ee:ff\n11:22:33:44:55:66\n", false,
         macHash},
    };
    for (const Case& c : cases) {
        sources.phone = c.phone;
        sources.secure = c.secure;
        // Rows without content point at a path that is never created, which differs from the row
        // whose address file exists but is empty.
        sources.address = c.addressFile ? AddressFixture(*c.addressFile) : root_ / "no-such-file";
        EXPECT_EQ(UUID::generateDeviceUniqueIdentifier(c.oldBehavior), c.expected) << c.what;
        EXPECT_EQ(UUID::generateDeviceUniqueIdentifier(c.oldBehavior), c.expected) << c.what << " (stable)";
        // Removing a file that is not there returns false without throwing, so rows that made no
        // address file pass through here too.
        std::filesystem::remove(root_ / "address");
    }
}

TEST_F(DeviceIdentifierTest, RawIdsNeverReachTheLog)
{
    // The three calls take the identifier from the telephony id, the secure id and the address in
    // turn, so each raw value is handled once before the log is searched.
    sources.phone = Phone::Id;
    UUID::generateDeviceUniqueIdentifier(false);
    sources.phone = Phone::NoPermission;
    sources.secure = "9774d56d682e549c";
    UUID::generateDeviceUniqueIdentifier(false);
    sources.secure = "";
    sources.address = AddressFixture("aa:bb:cc:dd:ee:ff\n");
    UUID::generateDeviceUniqueIdentifier(false);
    // Two of the three calls ran with the permission refused.
    EXPECT_EQ(CountLog(Log::Level::Info, "id1 noPermission: True"), 2);
    EXPECT_EQ(CountLog(Log::Level::Info, "UUID is from Android"), 3);
    // The address is searched for both without its colons and by its first two groups as written,
    // so a log line in either form is found.
    for (const char* raw : {"356938035643809", "9774d56d682e549c", "aabbccddeeff", "aa:bb"})
        EXPECT_EQ(CountLog(Log::Level::Info, raw), 0) << raw;
}

TEST_F(DeviceIdentifierTest, Md5HashIsLowerCaseHexAndEmptyForEmptyInput)
{
    EXPECT_EQ(UUID::getMd5Hash(""), "");
    EXPECT_EQ(UUID::getMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(UUID::getMd5Hash("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f") << "UTF-8 bytes as given";
}

TEST_F(DeviceIdentifierTest, DesktopSourcesHaveNoTelephonyAndOneRandomIdPerInstallation)
{
    Host::DesktopDeviceIdSources first(root_ / "install-a");
    EXPECT_THROW(first.TelephonyId(), Host::DeviceIdUnavailable);
    const std::string id = first.SecureSettingsId().value_or("");
    EXPECT_EQ(id.size(), 16u);
    // A new object over the same folder finds the id the first one stored, so the id belongs to
    // the folder and not to the object.
    EXPECT_EQ(Host::DesktopDeviceIdSources(root_ / "install-a").SecureSettingsId(), id) << "kept across runs";
    EXPECT_NE(Host::DesktopDeviceIdSources(root_ / "install-b").SecureSettingsId(), id)
        << "not shared between installations";

    // Stored text that is not a valid id is replaced by a new one. The second read must return the
    // same replacement, which shows that it was saved.
    std::ofstream(root_ / "install-a" / "installation-id") << "garbage";
    const std::string replaced = first.SecureSettingsId().value_or("");
    EXPECT_EQ(replaced.size(), 16u);
    EXPECT_EQ(first.SecureSettingsId(), replaced);

    EXPECT_EQ(first.AddressFile(), "/sys/class/net/wlan0/address");
    first.SetAddressFile(root_ / "fixture");
    EXPECT_EQ(first.AddressFile(), root_ / "fixture");
}

TEST_F(DeviceIdentifierTest, DesktopIdentifierComesFromTheInstallationId)
{
    Host::DeviceIdSources::SetCurrent(nullptr); // the default desktop sources over the data folder
    const std::string id = UUID::generateDeviceUniqueIdentifier(false);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(UUID::generateDeviceUniqueIdentifier(false), id);
    std::ifstream in(root_ / "data" / "installation-id");
    std::string installation;
    std::getline(in, installation);
    // The file is read after the identifier was made, so the hash input can be rebuilt from its
    // first line and the fixed suffix.
    EXPECT_EQ(id, UUID::getMd5Hash(installation + "QUARPLEX"));
}

} // namespace Brenso::Game::Manager
