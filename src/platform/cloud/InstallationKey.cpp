/*
 * Returns the stored key when its file holds exactly Size bytes; otherwise it draws a new one,
 * writes it to a neighbouring file and renames that over the final name, so the old file stays in
 * place while the new bytes are written.
 */
#include "platform/cloud/InstallationKey.h"

#include <openssl/rand.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace Brenso::Cloud {

std::vector<unsigned char> InstallationKey::Load(const std::filesystem::path& dataFolder)
{
    const std::filesystem::path file = dataFolder / FileName;
    {
        // A missing file reads as zero bytes and so takes the same path as one of the wrong size.
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (key.size() == Size)
            return key;
    }
    std::vector<unsigned char> key(Size);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        return {};
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    const std::filesystem::path partial = file.string() + ".new";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out)
            return {};
        // The access rights are narrowed while the file is still empty, before any key byte is
        // written to it.
        std::filesystem::permissions(partial, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, error);
        out.write(reinterpret_cast<const char*>(key.data()), static_cast<std::streamsize>(key.size()));
        if (!out)
            return {};
    }
    std::filesystem::rename(partial, file, error);
    return error ? std::vector<unsigned char>{} : key;
}

} // namespace Brenso::Cloud
