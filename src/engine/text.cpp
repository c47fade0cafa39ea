// Text and its localization hook.
#include "engine/text.h"

#include "engine/world.h"

namespace engine {
namespace {

Text::Localizer& localizer() {
    static Text::Localizer fn;
    return fn;
}

// Moves on with every new localizer or language, so a text shown again without either change keeps
// what it looked up instead of asking (and allocating) once more.
unsigned& languageGeneration() {
    static unsigned generation = 1;
    return generation;
}

}  // namespace

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out + "\"";
}

std::string fillPlaces(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string place(1, '{');
        place += std::to_string(i);
        place += '}';
        if (const auto at = text.find(place); at != std::string::npos)
            text.replace(at, place.size(), values[i]);
    }
    return text;
}

void Text::setLocalizationKey(std::string key) {
    key_ = std::move(key);
    fills_.clear();
    lookedUpIn_ = 0;
    refreshLocalized();
}

void Text::setLocalized(std::string key, std::initializer_list<std::string> values) {
    key_ = std::move(key);
    fills_.assign(values);
    lookedUpIn_ = 0;
    // Without a lookup (headless tools) the values stand in, one space between.
    if (!localizer()) {
        text.clear();
        for (const std::string& v : fills_) text += (text.empty() ? "" : " ") + v;
    }
    refreshLocalized();
}

void Text::refreshLocalized() {
    if (key_.empty() || !localizer()) return;
    if (lookedUpIn_ == languageGeneration() && text == lookedUp_) return;
    text = fills_.empty() ? localizer()(key_) : fillPlaces(localizer()(key_), fills_);
    lookedUp_ = text;
    lookedUpIn_ = languageGeneration();
}

void Text::setLocalizer(Localizer fn) {
    localizer() = std::move(fn);
    ++languageGeneration();
}
bool Text::hasLocalizer() noexcept {
    return static_cast<bool>(localizer());
}

std::string Text::localized(std::string_view key) {
    return localizer() ? localizer()(key) : std::string(key);
}

void Text::refreshAll(const World& world) {
    ++languageGeneration();
    for (Text* t : world.findObjectsOfType<Text>(true)) t->refreshLocalized();
}

std::string Text::describe() const {
    std::string out = quoted(text);
    if (!enabled()) out += " [off]";
    return out;
}

}  // namespace engine
