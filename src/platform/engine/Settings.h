// Stored settings: integer, float and text values by key, kept across runs in one file
// (settings.json in the data folder). Every write replaces the file atomically (temporary file,
// fsync, rename), so a crash never leaves a half-written file. A missing file gives defaults; an
// unreadable or corrupt file gives defaults and one console line, and is kept beside as
// settings.json.bad rather than overwritten. A failed write keeps the value in memory and
// reports false; the next successful write stores it too.
#pragma once

#include <filesystem>
#include <string>

namespace Brenso::Engine {

class Settings {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    // Return whether the value reached the file.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static bool Save();

    // Where the file lives; by default the application's data folder. Reopening reads it afresh
    // (a restart in tests).
    static void Open(const std::filesystem::path& folder);
    static std::filesystem::path FilePath();
    static void Close();
};

} // namespace Brenso::Engine
