// Text: a string with colour, size and alignment; a localization key makes it follow the language.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// The text with its places "{0}", "{1}", ... taken by the values in order; a place without a value stays.
[[nodiscard]] std::string fillPlaces(std::string text, const std::vector<std::string>& values);

// A text in double quotes on one line, for the scene tree listing (line breaks written as \n).
[[nodiscard]] std::string quoted(std::string_view text);

class Text : public Component {
  public:
    Text() = default;
    explicit Text(std::string value, float size = 36) : text(std::move(value)), fontSize(size) {}

    std::string text;
    Color color;
    float fontSize = 36;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // Drawn smaller, down to half its size, where its words would not fit its box: a label whose
    // length changes with the language.
    bool shrinkToFit = false;

    // With a key the text is looked up on show and on every language change.
    [[nodiscard]] const std::string& localizationKey() const noexcept { return key_; }
    void setLocalizationKey(std::string key);
    // A keyed text whose places "{0}", "{1}", ... take these values in every language.
    void setLocalized(std::string key, std::initializer_list<std::string> values);
    void refreshLocalized();

    // Set by the game once localization exists; empty until then, and keys are left alone.
    using Localizer = std::function<std::string(std::string_view key)>;
    static void setLocalizer(Localizer localizer);
    [[nodiscard]] static bool hasLocalizer() noexcept;
    // The text of a key, for texts put together from several parts; the key itself without a localizer.
    [[nodiscard]] static std::string localized(std::string_view key);
    // Re-reads every keyed text of the world, hidden ones included (after a language change).
    static void refreshAll(const World& world);

    void onShow() override { refreshLocalized(); }
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "Text"; }

  private:
    std::string key_;
    std::vector<std::string> fills_;  // the values of the key's places
    std::string lookedUp_;            // the text of the key at the last look-up
    unsigned lookedUpIn_ = 0;         // the language generation of that look-up; 0: none yet
};

// Whether a text measured in pixels fits a box of boxW x boxH pixels (0: no box that way): no wider than
// it, no word broken inside it, and no taller than it by more than half a line.
template <class Size>
[[nodiscard]] bool fitsBox(const Size& size, float boxW, float boxH) noexcept {
    if (boxW > 0 && float(std::max(size.width, size.widestWord)) > boxW + 1) return false;
    if (boxH > 0 && float(size.height) > boxH + 0.5f * float(size.lineHeight)) return false;
    return true;
}

// The largest pixel size from px down to half of it at which measure(pixels) fits the box; half of px
// when none does. Measure gives width, height, widestWord and lineHeight in pixels.
template <class Measure>
[[nodiscard]] int fittedPixels(int px, float boxW, float boxH, Measure&& measure) {
    const int least = std::max(4, px / 2);
    for (int p = px; p > least; p = std::min(p - 1, p * 15 / 16))
        if (fitsBox(measure(p), boxW, boxH)) return p;
    return least;
}

}  // namespace engine
