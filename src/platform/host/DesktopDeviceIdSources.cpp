// The installation id is written with create-exclusive so two processes starting together agree
// on one id.
#include "platform/host/DesktopDeviceIdSources.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <random>

namespace Brenso::Host {

namespace {
// Supplies the desktop's device ids. Asking for a telephony id throws, while the secure-settings
// id is read from a file in the data folder or, when no valid one is there, made from random
// digits. A new id is first written to a side file and flushed, then given its final name by a
// hard link or, failing that, by a rename.
bool IsHexId(const std::string& text)
{
    if (text.size() != 16)
        return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string ReadId(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    // A missing, empty or damaged file all end as an empty string, so callers need only one test.
    // The length must match exactly: a trailing carriage return makes 17 characters and is
    // rejected.
    return IsHexId(line) ? line : std::string();
}

std::string RandomId()
{
    std::random_device device; // the system's entropy source
    static const char* digits = "0123456789abcdef";
    std::string id;
    // Each draw keeps its low four bits, so a draw of 0x2B gives index 11, the digit 'b'.
    for (int i = 0; i < 16; ++i)
        id += digits[device() & 15u];
    return id;
}
} // namespace

DesktopDeviceIdSources::DesktopDeviceIdSources(std::filesystem::path dataFolder, std::filesystem::path addressFile)
    : dataFolder_(std::move(dataFolder)), addressFile_(std::move(addressFile))
{}

std::optional<std::string> DesktopDeviceIdSources::TelephonyId()
{
    throw DeviceIdUnavailable("no telephony service on this platform");
}

std::optional<std::string> DesktopDeviceIdSources::SecureSettingsId()
{
    const std::filesystem::path file = dataFolder_ / kInstallationIdFile;
    if (std::string id = ReadId(file); !id.empty())
        return id;
    std::error_code ec;
    // The error code keeps this from throwing; a folder that could not be made shows up when the
    // write below fails.
    std::filesystem::create_directories(dataFolder_, ec);
    const std::string fresh = RandomId();
    const std::filesystem::path temp = dataFolder_ / (std::string(kInstallationIdFile) + ".new");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << fresh << '\n';
        if (!out.flush())
            return std::string();
    }
    // link() fails when another process got there first; its id then wins. A damaged file is
    // replaced.
    if (::link(temp.c_str(), file.c_str()) == 0) {
        ::unlink(temp.c_str());
        return fresh;
    }
    if (std::string id = ReadId(file); !id.empty()) {
        ::unlink(temp.c_str());
        return id;
    }
    // Unlike link(), rename() replaces an existing target. It also consumes the side file, so only
    // the failure path has to unlink it.
    if (::rename(temp.c_str(), file.c_str()) == 0)
        return fresh;
    ::unlink(temp.c_str());
    // This is an optional that holds empty text, not an empty optional, so callers must test the
    // string as well.
    return std::string();
}

} // namespace Brenso::Host
