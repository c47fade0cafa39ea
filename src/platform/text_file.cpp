// One allocation and one read for a file of known size; a file that grows while read is read on to
// its end.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool readTextFile(const std::filesystem::path& file, std::string& text) {
    text.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    std::size_t size = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    text.resize(size + 1);  // one byte more, to see the end in the first read
    std::size_t done = 0;
    for (;;) {
        if (done == text.size()) text.resize(text.size() * 2);
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            text.clear();
            return false;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(done);
    return true;
}

}  // namespace platform
