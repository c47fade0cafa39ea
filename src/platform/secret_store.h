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
};

[[nodiscard]] std::unique_ptr<SecretStore> makeMemorySecretStore();
// The folder is made 0700, each secret written 0600 and replaced whole.
[[nodiscard]] std::unique_ptr<SecretStore> openFileSecretStore(const std::filesystem::path& folder);
// $XDG_DATA_HOME/kitchora/secrets (or ~/.local/share/kitchora/secrets).
[[nodiscard]] std::filesystem::path defaultSecretFolder();

}  // namespace platform
