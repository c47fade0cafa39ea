// The desktop's link opener: xdg-open started by posix_spawnp with an argument vector, never a shell.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/log.h"
#include "platform/links.h"

extern char** environ;

namespace platform {
namespace {

class XdgOpen final : public LinkOpener {
  public:
    ~XdgOpen() override { reap(); }

  protected:
    bool launch(const std::string& url) override {
        reap();
        posix_spawn_file_actions_t actions;
        if (posix_spawn_file_actions_init(&actions) != 0) return false;
        // Its input and output are not the game's: the headless driver talks over them.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        std::string program = "xdg-open";
        std::string argument = url;
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t pid = 0;
        const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            engine::log::warn("could not start xdg-open to open a link: ", std::strerror(failed));
            return false;
        }
        children_.push_back(pid);
        return true;
    }

  private:
    // Collects openers that have finished, so none is left as a zombie while the game runs.
    void reap() {
        std::erase_if(children_, [](pid_t pid) {
            int status = 0;
            const pid_t r = waitpid(pid, &status, WNOHANG);
            return r == pid || (r < 0 && errno == ECHILD);
        });
    }

    std::vector<pid_t> children_;
};

}  // namespace

std::unique_ptr<LinkOpener> makeDesktopLinkOpener() {
    return std::make_unique<XdgOpen>();
}

}  // namespace platform
