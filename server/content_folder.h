// Serves the files of one folder read-only under /content/: the version table and the pictures the game
// downloads. A path names files below the folder only: plain names of letters, digits, '.', '-' and '_'
// that do not start with a dot, nothing that leads outside it (a link included).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "server/service.h"

namespace cloud {

inline constexpr std::string_view kContentPrefix = "/content/";

class ContentFolder {
  public:
    explicit ContentFolder(std::filesystem::path root);
    // The reply to a GET under the prefix; none for a path outside it.
    [[nodiscard]] std::optional<Reply> serve(const Call& call) const;
    // The file a path below the prefix names; empty when it is not one this folder serves.
    [[nodiscard]] std::filesystem::path fileFor(std::string_view relative) const;

  private:
    std::filesystem::path root_;
};

}  // namespace cloud
