// The content folder's files, each read whole per request: they are a few small files.
#include "server/content_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace cloud {
namespace {

// Turns a request path below the content prefix into a file and returns its bytes as a reply.
// serve checks prefix and method, fileFor maps the rest of the path onto the canonical root fixed
// at construction, and typeOf picks the content type from the resolved file. Past the method check
// every refusal is the same 404, so a bad name and a missing file look alike. The limit is
// inclusive: a file of exactly 8388608 bytes is still served.
constexpr std::uintmax_t kMaxFileBytes = 8 * 1024 * 1024;

bool plainName(std::string_view name) {
    // The leading-dot test also refuses "." and "..", so no part can climb out of the folder.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string_view typeOf(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".csv") return "text/csv; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}

Reply notFound() {
    return {404, R"({"error":{"code":1009,"name":"NotFound","message":"no such file"}})"};
}

}  // namespace

ContentFolder::ContentFolder(std::filesystem::path root) {
    std::error_code ec;
    // On failure canonical returns an empty path, and fileFor then refuses every request.
    root_ = std::filesystem::canonical(root, ec);
}

std::filesystem::path ContentFolder::fileFor(std::string_view relative) const {
    if (root_.empty() || relative.empty()) return {};
    std::filesystem::path file = root_;
    // The <= lets a trailing slash produce a last, empty part, which plainName refuses: "a/" gives
    // "a" and "". For "a/b.png" (7 characters) at goes 0, 2, 8 and the loop ends.
    for (std::size_t at = 0; at <= relative.size();) {
        const std::size_t slash = std::min(relative.find('/', at), relative.size());
        const std::string_view part = relative.substr(at, slash - at);
        if (!plainName(part)) return {};
        file /= std::string(part);
        at = slash + 1;
    }
    // A link inside the folder may point anywhere: what it resolves to must still lie below the root.
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (ec || !std::filesystem::is_regular_file(real, ec)) return {};
    // Compares whole path components, not characters, so a sibling folder whose name merely begins
    // with the root's name does not pass.
    const auto [rootEnd, realAt] = std::mismatch(root_.begin(), root_.end(), real.begin(), real.end());
    if (rootEnd != root_.end()) return {};
    return real;
}

std::optional<Reply> ContentFolder::serve(const Call& call) const {
    if (!call.path.starts_with(kContentPrefix)) return std::nullopt;
    if (call.method != "GET")
        return Reply{405,
                     R"({"error":{"code":1000,"name":"InvalidRequest","message":"content is read only"}})"};
    const std::filesystem::path file = fileFor(std::string_view(call.path).substr(kContentPrefix.size()));
    std::error_code ec;
    if (file.empty() || std::filesystem::file_size(file, ec) > kMaxFileBytes || ec) return notFound();
    std::ifstream in(file, std::ios::binary);
    if (!in) return notFound();
    Reply r{200, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    r.contentType = typeOf(file);
    return r;
}

}  // namespace cloud
