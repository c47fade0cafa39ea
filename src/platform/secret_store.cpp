// Secrets in memory, or one 0600 file each in a 0700 folder, replaced through a temporary file.
#include "platform/secret_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "engine/log.h"
#include "platform/store.h"

namespace platform {
namespace {

// Keeps named secrets either in a map or as files, behind one interface. Both forms check the name
// first, and the file form relies on that check because the name becomes part of a path. A file
// write prepares the folder, fills a temporary file, flushes it and renames it over the target, so
// a failure before the rename leaves the earlier secret in place.
bool nameAllowed(std::string_view name) {
    return secretNameAllowed(name);
}

class MemorySecretStore final : public SecretStore {
  public:
    std::optional<std::string> read(std::string_view name) const override {
        auto it = values_.find(std::string(name));
        if (!nameAllowed(name) || it == values_.end()) return std::nullopt;
        return it->second;
    }
    bool write(std::string_view name, std::string_view value) override {
        if (!nameAllowed(name)) return false;
        values_[std::string(name)] = std::string(value);
        return true;
    }
    // Erasing a name that holds nothing returns false here, while the file form counts it as
    // success.
    bool erase(std::string_view name) override {
        return nameAllowed(name) && values_.erase(std::string(name)) > 0;
    }

  private:
    std::map<std::string, std::string> values_;
};

class FileSecretStore final : public SecretStore {
  public:
    explicit FileSecretStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<std::string> read(std::string_view name) const override {
        if (!nameAllowed(name)) return std::nullopt;
        // O_NOFOLLOW makes the open fail if the name is a symbolic link, and O_CLOEXEC keeps the
        // descriptor out of programs started later. A missing file also ends as no value.
        const int fd = open((folder_ / std::string(name)).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        struct stat st {};
        std::string out;
        // Checked on the open descriptor, so the type and size belong to the very file being read.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= 65536) {
            char chunk[4096];
            ssize_t n;
            while ((n = ::read(fd, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<std::size_t>(n));
        }
        close(fd);
        return out;
    }

    bool write(std::string_view name, std::string_view value) override {
        if (!nameAllowed(name) || !folderReady()) return false;
        const auto target = folder_ / std::string(name);
        // The dot is not allowed in a secret's name, so this file cannot collide with another
        // secret.
        const auto temp = folder_ / (std::string(name) + ".new");
        // Clears what an interrupted write may have left; otherwise O_EXCL below would refuse to
        // create the file.
        unlink(temp.c_str());
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            engine::log::warn("cannot write a secret in its folder");
            return false;
        }
        // A short write counts as failure. fsync comes before the rename so that the final name
        // does not come to point at data still unwritten.
        const bool written =
            ::write(fd, value.data(), value.size()) == static_cast<ssize_t>(value.size()) && fsync(fd) == 0;
        close(fd);
        // Both paths are in the same folder, so the rename swaps the file in one step: a reader
        // finds the old secret or the new one, not a mixture.
        if (!written || rename(temp.c_str(), target.c_str()) != 0) {
            unlink(temp.c_str());
            engine::log::warn("cannot write a secret in its folder");
            return false;
        }
        return true;
    }

    bool erase(std::string_view name) override {
        if (!nameAllowed(name)) return false;
        // A file that is already gone is the wanted result, so ENOENT counts as success.
        return unlink((folder_ / std::string(name)).c_str()) == 0 || errno == ENOENT;
    }

  private:
    // Made for this user alone; a folder that others could read is closed again.
    bool folderReady() {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        struct stat st {};
        // The error code above is not examined because a folder that could not be made fails here.
        // lstat does not follow a link, so a link to a folder is refused too.
        if (lstat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
            engine::log::warn("the secrets folder is not this user's own folder");
            return false;
        }
        // 0077 selects the group and other bits: 0755 leaves 0055 and is changed to 0700, while
        // 0700 leaves 0 and needs no chmod.
        if ((st.st_mode & 0077) != 0 && chmod(folder_.c_str(), 0700) != 0) return false;
        return true;
    }

    std::filesystem::path folder_;
};

}  // namespace

// With neither '/' nor '.' allowed, a name cannot leave the folder or mean "..".
bool secretNameAllowed(std::string_view name) noexcept {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

std::unique_ptr<SecretStore> makeMemorySecretStore() {
    return std::make_unique<MemorySecretStore>();
}

// Touches no disk yet: the folder is made at the first write, and reads before that find nothing.
std::unique_ptr<SecretStore> openFileSecretStore(const std::filesystem::path& folder) {
    return std::make_unique<FileSecretStore>(folder);
}

std::filesystem::path defaultSecretFolder() {
    return defaultStorePath().parent_path() / "secrets";
}

}  // namespace platform
