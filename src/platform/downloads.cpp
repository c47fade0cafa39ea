// Whole-file downloads, the copy-then-rename of their files and the picture check.
#include "platform/downloads.h"

#include <fstream>
#include <system_error>

#include "engine/log.h"

namespace platform {

// Turns a link into bytes or a short reason, and bytes into a file. fetch() refuses a link that is
// not allowed at once, otherwise sends a request and sorts the response in a callback. Storing is
// a separate step for the caller, and the picture check looks only at leading bytes. The functions
// share no state.
std::string linkForLog(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return "(link)";
    const std::size_t start = scheme + 3;
    std::size_t end = url.find_first_of("/?#", start);
    if (end == std::string_view::npos) end = url.size();
    std::string_view authority = url.substr(start, end - start);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    return std::string(url.substr(0, start)) + std::string(authority) + "/…";
}

bool replaceFile(const std::filesystem::path& file, std::string_view bytes,
                 const std::function<bool(const std::filesystem::path&)>& accept) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path part = file;
    // Appended to the full name, "a.png" giving "a.png.part", in the same directory so the rename
    // need not cross file systems.
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes out buffered bytes so a late write error shows in the test below. The block then
        // closes the file before accept reads it.
        out.flush();
        if (!out) {
            engine::log::warn("could not write ", part.string());
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    if (accept && !accept(part)) {
        std::filesystem::remove(part, ec);
        return false;
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        engine::log::warn("could not replace ", file.string(), ": ", ec.message());
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

PictureFormat pictureFormat(std::string_view b) noexcept {
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::Png;
    // The casts matter where char is signed: 0xFF would otherwise compare as -1.
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF &&
        static_cast<unsigned char>(b[1]) == 0xD8 && static_cast<unsigned char>(b[2]) == 0xFF)
        return PictureFormat::Jpeg;
    return PictureFormat::None;
}

void FileFetcher::fetch(std::string url, std::size_t maxBytes, std::function<void(const Fetched&)> done) {
    if (!serverUrlAllowed(url)) {
        if (done) done(Fetched{false, {}, "link refused: https only"});
        return;
    }
    HttpRequest request;
    request.url = std::move(url);
    request.maxBytes = maxBytes;
    // Captures no pointer to the fetcher, which may be gone before the answer arrives.
    http_.send(std::move(request), [maxBytes, done = std::move(done)](const HttpResponse& r) {
        Fetched f;
        if (r.status == 0) {
            f.error = r.error.empty() ? "no answer" : r.error;
        } else if (r.status != 200) {
            // Anything but 200 is a failure, a redirect included: 301 gives "answer 301".
            f.error = "answer " + std::to_string(r.status);
        } else if (maxBytes > 0 && r.body.size() > maxBytes) {
            // Checks the size again on the finished body, whatever the client enforced; a limit of
            // 0 skips this check.
            f.error = "file larger than " + std::to_string(maxBytes) + " bytes";
        } else {
            f.ok = true;
            f.bytes = r.body;
        }
        if (done) done(f);
    });
}

}  // namespace platform
