// Outside files fetched whole over the HTTP client: https only (plain http only to this machine), a size
// cap, and log lines that never carry a link's key. The bytes reach a file only through replaceFile, so
// a broken or half download never takes the place of a good copy.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/http_client.h"

namespace platform {

// A link as it may be logged: scheme and host only ("https://files.example/…"); the path and query,
// where hosts put the file's key, are left out.
[[nodiscard]] std::string linkForLog(std::string_view url);

// Writes the bytes beside `file`, lets `accept` read that copy (when given), then renames it over
// `file`. False, with the old file left as it was, when writing, the check or the rename fails.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes,
                 const std::function<bool(const std::filesystem::path&)>& accept = {});

// The picture formats the game takes from outside, by their first bytes.
enum class PictureFormat { None, Png, Jpeg };
[[nodiscard]] PictureFormat pictureFormat(std::string_view bytes) noexcept;

struct Fetched {
    bool ok = false;
    std::string bytes;
    std::string error;  // never holds the link
};

// One GET of a whole file; done runs on the game's thread at the client's deliver(), or at once for a
// link that is not allowed.
class FileFetcher {
  public:
    explicit FileFetcher(HttpClient& http) : http_(http) {}
    void fetch(std::string url, std::size_t maxBytes, std::function<void(const Fetched&)> done);

  private:
    HttpClient& http_;
};

}  // namespace platform
