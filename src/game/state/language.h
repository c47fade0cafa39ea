// Language choice at start (saved choice, else the device language, else English), the privacy-notice
// group, the fill-once text tables, and the random hint line of a numbered key family.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/text.h"
#include "engine/world.h"
#include "platform/localization.h"

namespace game {

// The game's 18 languages, as the text tables and the language popup name them.
inline constexpr std::array<std::string_view, 18> kLanguages = {"English",
                                                                "Arabic",
                                                                "Dutch",
                                                                "French",
                                                                "German",
                                                                "Indonesian",
                                                                "Italian",
                                                                "Japanese",
                                                                "Korean",
                                                                "Polish",
                                                                "Portuguese",
                                                                "Russian",
                                                                "Spanish",
                                                                "Thai",
                                                                "Turkish",
                                                                "Vietnamese",
                                                                "ChineseSimplified",
                                                                "ChineseTraditional"};

// One language of the text dictionary: its name, its keys (read only for the first language) and texts.
struct MyDictio {
    std::string lang;
    std::vector<std::string> myRows1;
    std::vector<std::string> myRows2;
};

// Fills the lookup from the dictionary unless it already holds a language (entry 0 is never read).
// Broken data (fewer than two entries, a language with fewer texts than keys) logs and fills nothing.
bool MyInit(platform::Localization& lookup, const std::vector<MyDictio>& myDictio);

// The game's language for a device language name: itself when the game has texts for it, else "English".
[[nodiscard]] std::string gameLanguageFor(std::string_view deviceLanguage);
// Device languages whose players see the privacy notice on the account screen.
[[nodiscard]] bool inPrivacyGroup(std::string_view deviceLanguage);

class LanguageInit {
  public:
    // Fills the lookup once (from the dictionary, else from the text folder), then makes the saved
    // "_Language" current, else the device's language; a device language of the privacy group sets
    // GameConstan::privacyCountry (only on the device-language path, and never clears it).
    static void LangStuffInit(platform::Localization& lookup, std::string_view deviceLanguage,
                              const std::vector<MyDictio>& myDictio = {},
                              const std::string& folder = KITCHORA_DATA_DIR "/localization");
};

// The key of hint n of a family: the prefix followed by n in three digits ("Tips.007").
[[nodiscard]] std::string hintKey(std::string_view prefix, int n);

// Shows one hint of a numbered key family, drawn at random each time it is shown.
class MyLocalizedListOptions : public engine::Component {
  public:
    std::string nucleusLocalizationKey;
    int maxCrt = 1;
    engine::Ref<engine::Text> tipsTxt;  // empty: the text on this object

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "MyLocalizedListOptions"; }
};

}  // namespace game
