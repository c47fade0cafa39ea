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

void Text::setLocalizationKey(std::string key) {
    key_ = std::move(key);
    lookedUpIn_ = 0;
    refreshLocalized();
}

void Text::refreshLocalized() {
    if (key_.empty() || !localizer()) return;
    if (lookedUpIn_ == languageGeneration() && text == lookedUp_) return;
    text = localizer()(key_);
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
