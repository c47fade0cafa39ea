// The save store: the key-value store of player preferences (ints, floats, texts).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Store {
public:
    enum class Kind { Missing, Int, Float, String };

    virtual ~Store() = default;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // A missing key, or one of another kind, reads as the default.
    [[nodiscard]] virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    [[nodiscard]] virtual float getFloat(std::string_view key, float fallback = 0) const = 0;
    [[nodiscard]] virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
    [[nodiscard]] virtual bool hasKey(std::string_view key) const = 0;
    [[nodiscard]] virtual Kind kindOf(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    // Makes every change so far durable on disk.
    virtual void save() = 0;

    void setBool(std::string_view key, bool value) { setInt(key, value ? 1 : 0); }
    [[nodiscard]] bool getBool(std::string_view key, bool fallback = false) const {
        return getInt(key, fallback ? 1 : 0) != 0;
    }
};

// In memory, for tests and throwaway runs.
[[nodiscard]] std::unique_ptr<Store> makeMemoryStore();

// SQLite file; a file that cannot be opened is moved aside and a fresh store starts.
[[nodiscard]] std::unique_ptr<Store> openSqliteStore(const std::filesystem::path& file);

// The player's save file: $XDG_DATA_HOME/kitchora/save.db (or ~/.local/share/kitchora/save.db).
[[nodiscard]] std::filesystem::path defaultStorePath();

}  // namespace platform
