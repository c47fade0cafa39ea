// Opening outside pages and mail: web links and "mailto:" links only, handed to the desktop's opener
// without a shell; a recording opener serves tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An "http://", "https://" or "mailto:" link (scheme in any case) with something after the scheme and
// no spaces or control characters: a link the game opens. Anything else is refused.
[[nodiscard]] bool isOpenableLink(std::string_view url) noexcept;

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // False for a refused link (logged) or one the opener could not start.
    bool open(std::string_view url);

  protected:
    virtual bool launch(const std::string& url) = 0;
};

class RecordingLinks final : public LinkOpener {
  public:
    std::vector<std::string> opened;

  protected:
    bool launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// xdg-open with the link as its one argument, started without a shell, its input and output closed off;
// the game does not wait for it.
[[nodiscard]] std::unique_ptr<LinkOpener> makeDesktopLinkOpener();

}  // namespace platform
