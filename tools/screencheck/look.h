// What one screen shows, judged as a person sees it in the 1280x720 window: pressable objects that
// overlap, texts that do not fit their box or run off the window, words drawn where a picture belongs,
// and presses that get past a modal popup.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "autoplay/pointer.h"
#include "engine/object.h"
#include "engine/world.h"
#include "findings.h"
#include "frontend/art.h"

namespace screencheck {

// The window the automated player looks through.
inline constexpr int kWindowWidth = autoplay::kViewWidth;
inline constexpr int kWindowHeight = autoplay::kViewHeight;

// The drawn size of a text in pixels, as the renderer lays it out.
struct TextSize {
    int width = 0, height = 0, lineHeight = 0;
    // The widest word on one line: a word wider than its box is broken inside it, which no reader takes
    // for the word (scripts written without spaces excepted, where any break is a line break).
    int widestWord = 0;
};

// Whether a text of that drawn size fits a box of `boxW` x `boxH` pixels (0: no box that way): no wider
// than its box, no word broken inside it, and no taller than it by more than half a line.
[[nodiscard]] bool fits(const TextSize& size, float boxW, float boxH) noexcept;

// A picture stand-in that is a word, and the word; empty when the picture is drawn as a picture.
[[nodiscard]] std::string wordOf(const frontend::Art& art, const std::filesystem::path& artDir,
                                 const std::string& picture);
// A text that reads as an asset or key name ("RoundPans1", "Tips.007") rather than a word for a person.
[[nodiscard]] bool looksLikeAssetName(const std::string& text);

// The pixel box of an object's rectangle in the window.
[[nodiscard]] Box screenBox(const engine::Object& o);

class Eye {
  public:
    explicit Eye(const std::filesystem::path& dataDir);
    ~Eye();
    Eye(const Eye&) = delete;
    Eye& operator=(const Eye&) = delete;

    struct Checks {
        bool overlap = true, text = true, word = true, modal = true;
    };
    // Judges the screen now shown; `lang` is the language's short name for text findings.
    void look(engine::World& world, const std::string& state, const std::string& lang, Checks checks,
              std::vector<Finding>& out);

    [[nodiscard]] TextSize measure(const std::string& text, int px, bool bold, int wrap);
    [[nodiscard]] frontend::Art& art() noexcept { return *art_; }
    // The picture an image draws: its mood or state variant where the art has one.
    [[nodiscard]] std::string drawnPicture(const engine::Object& o, const std::string& sprite);

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<frontend::Fonts> fonts_;
    std::unique_ptr<frontend::Art> art_;
    std::filesystem::path artDir_;
    std::map<std::tuple<int, bool, int, std::string>, TextSize> sizes_;
};

}  // namespace screencheck
