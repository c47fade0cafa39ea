// A small store of secrets (the cloud session): kept out of the save store and out of every log. The
// file form keeps one file per secret, readable by this user only; the memory form is for tests.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SecretStore {
  public:
    virtual ~SecretStore() = default;
    // Names are lower-case letters, digits and '-'; anything else is refused.
    [[nodiscard]] virtual std::optional<std::string> read(std::string_view name) const = 0;
    virtual bool write(std::string_view name, std::string_view value) = 0;
    virtual bool erase(std::string_view name) = 0;
    // False when nothing can be remembered here (no desktop secret service answers); callers skip quietly.
    [[nodiscard]] virtual bool available() const { return true; }
};

// Lower-case letters, digits and '-', 1 to 64 of them.
[[nodiscard]] bool secretNameAllowed(std::string_view name) noexcept;

[[nodiscard]] std::unique_ptr<SecretStore> makeMemorySecretStore();
// The folder is made 0700, each secret written 0600 and replaced whole.
[[nodiscard]] std::unique_ptr<SecretStore> openFileSecretStore(const std::filesystem::path& folder);
// The desktop's secret service (the Secret Service over D-Bus, such as the keyring of the session). Where
// none answers it logs one line and remembers nothing: reads find nothing, writes fail.
[[nodiscard]] std::unique_ptr<SecretStore> openDesktopSecretStore();
// $XDG_DATA_HOME/kitchora/secrets (or ~/.local/share/kitchora/secrets).
[[nodiscard]] std::filesystem::path defaultSecretFolder();

}  // namespace platform
