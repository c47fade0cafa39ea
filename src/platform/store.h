// The save store: the key-value store of player preferences (ints, floats, texts).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class Store {
  public:
    enum class Kind { Missing, Int, Float, String };
    // Ok: every change answered true is on disk. ReadOnly: nothing of this run will be saved (the save
    // cannot be written, or there is no file to save to). WritesFailing: changes wait in memory and are
    // retried on the next change and on save(); health is Ok again once they are written.
    enum class Health { Ok, ReadOnly, WritesFailing };

    virtual ~Store() = default;
    // Changes answer true once they are durable; false: reads serve the change, but it is not saved (yet).
    virtual bool setInt(std::string_view key, int value) = 0;
    virtual bool setFloat(std::string_view key, float value) = 0;
    virtual bool setString(std::string_view key, std::string_view value) = 0;
    // A missing key, or one of another kind, reads as the default.
    [[nodiscard]] virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    [[nodiscard]] virtual float getFloat(std::string_view key, float fallback = 0) const = 0;
    [[nodiscard]] virtual std::string getString(std::string_view key,
                                                std::string_view fallback = {}) const = 0;
    [[nodiscard]] virtual bool hasKey(std::string_view key) const = 0;
    [[nodiscard]] virtual Kind kindOf(std::string_view key) const = 0;
    virtual bool deleteKey(std::string_view key) = 0;
    virtual bool deleteAll() = 0;
    // Makes every change so far durable on disk; false when some are not.
    virtual bool save() = 0;

    bool setBool(std::string_view key, bool value) { return setInt(key, value ? 1 : 0); }
    [[nodiscard]] bool getBool(std::string_view key, bool fallback = false) const {
        return getInt(key, fallback ? 1 : 0) != 0;
    }

    [[nodiscard]] Health health() const noexcept { return health_; }
    // The health once each time it turns bad, for telling the player; empty otherwise.
    [[nodiscard]] std::optional<Health> takeNotice() noexcept { return std::exchange(notice_, std::nullopt); }
    // Tries the changes that wait again, never waiting for a lock; true when none wait any more.
    virtual bool retryWaiting() { return health_ == Health::Ok; }

    // What was found at the save's path when it was opened, told to the player once. Newer: a save of a
    // later version of the game, played read-only and never written. MovedAside: a save that could not be
    // read, kept byte for byte at aside, and a new game starts.
    struct Finding {
        enum class Kind { Newer, MovedAside };
        Kind kind = Kind::Newer;
        std::filesystem::path aside;
    };
    [[nodiscard]] std::optional<Finding> takeFinding() noexcept {
        return std::exchange(finding_, std::nullopt);
    }
    // Set by whoever opened the store.
    void setFinding(Finding finding) { finding_ = std::move(finding); }

  protected:
    explicit Store(Health health = Health::Ok) noexcept { setHealth(health); }
    void setHealth(Health health) noexcept {
        if (health != health_) notice_ = health == Health::Ok ? std::nullopt : std::optional(health);
        health_ = health;
    }

  private:
    Health health_ = Health::Ok;
    std::optional<Health> notice_;
    std::optional<Finding> finding_;
};

// In memory, for tests and throwaway runs.
[[nodiscard]] std::unique_ptr<Store> makeMemoryStore();

// SQLite file. A save that cannot be written, or one of a later version of the game, is played read-only;
// only a regular file that is not a readable database is moved aside for a fresh store; anything else at
// the path is left alone and the run is not saved.
[[nodiscard]] std::unique_ptr<Store> openSqliteStore(const std::filesystem::path& file);

// The version of the save's layout this game writes (the file's user_version); a higher one is newer.
inline constexpr int kSaveVersion = 1;

// A write past the process's file-size limit then fails (and is kept to retry) instead of ending the
// process. Process-wide: called once at start-up, before any thread.
void ignoreFileSizeSignal() noexcept;

// The player's save file: $XDG_DATA_HOME/kitchora/save.db (or ~/.local/share/kitchora/save.db).
[[nodiscard]] std::filesystem::path defaultStorePath();

}  // namespace platform
