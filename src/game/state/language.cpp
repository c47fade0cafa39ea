// Language choice, privacy group, the fill-once dictionary and hint keys.
#include "game/state/language.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/log.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/services.h"

namespace game {

namespace {

// Chooses the language at start and fills the text lookup, which has to hold its tables before a
// language is made current. LangStuffInit runs that sequence, using MyInit when a dictionary is
// given, and a saved choice wins over the device. This list and kLanguages answer separate
// questions: a Swedish device plays in English yet belongs to the privacy group, while a Russian
// one has its own texts and does not. The hint component works apart from this and only picks a
// numbered key.
constexpr std::array<std::string_view, 23> kPrivacyGroup = {
    "English",    "German",    "Spanish",   "Italian",    "French",   "Dutch",     "Danish",    "Czech",
    "Estonian",   "Finnish",   "Bulgarian", "Catalan",    "Romanian", "Slovak",    "Slovenian", "Swedish",
    "Portuguese", "Norwegian", "Polish",    "Lithuanian", "Latvian",  "Hungarian", "Greek"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

bool MyInit(platform::Localization& lookup, const std::vector<MyDictio>& myDictio) {
    if (!lookup.empty()) return true;
    if (myDictio.size() < 2) {
        engine::log::error("text dictionary holds no language");
        return false;
    }
    const auto& keysOfTable = myDictio[1].myRows1;
    // Every language is checked before anything is stored, so the copying below can index the
    // texts by key number, and a failure leaves the lookup empty for a later attempt. Surplus
    // texts are ignored.
    for (std::size_t j = 1; j < myDictio.size(); ++j)
        if (myDictio[j].myRows2.size() < keysOfTable.size()) {
            engine::log::error("language ", myDictio[j].lang, " has ", myDictio[j].myRows2.size(),
                               " texts for ", keysOfTable.size(), " keys");
            return false;
        }
    std::vector<std::pair<std::string, platform::Localization::Table>> tables;
    for (std::size_t j = 1; j < myDictio.size(); ++j) {
        // Entries that repeat a language name are gathered into one table.
        auto it = std::find_if(tables.begin(), tables.end(),
                               [&](const auto& t) { return t.first == myDictio[j].lang; });
        if (it == tables.end()) it = tables.insert(tables.end(), {myDictio[j].lang, {}});
        // The keys of entry 1 serve all languages, so text k of each language must belong to key k
        // of that first one.
        for (std::size_t k = 0; k < keysOfTable.size(); ++k)
            it->second.emplace(keysOfTable[k], myDictio[j].myRows2[k]);
    }
    for (auto& [lang, table] : tables) lookup.setTable(lang, std::move(table));
    return true;
}

std::string gameLanguageFor(std::string_view deviceLanguage) {
    return listed(kLanguages, deviceLanguage) ? std::string(deviceLanguage) : std::string("English");
}

bool inPrivacyGroup(std::string_view deviceLanguage) {
    return listed(kPrivacyGroup, deviceLanguage);
}

void LanguageInit::LangStuffInit(platform::Localization& lookup, std::string_view deviceLanguage,
                                 const std::vector<MyDictio>& myDictio, const std::string& folder) {
    if (lookup.empty()) {
        if (!myDictio.empty())
            MyInit(lookup, myDictio);
        else
            lookup.loadFolder(folder);
    }
    platform::Store& store = state::store();
    if (store.hasKey(keys::kLanguage)) {
        lookup.setLanguage(store.getString(keys::kLanguage));
        return;
    }
    lookup.setLanguage(gameLanguageFor(deviceLanguage));
    // Tests the device's own name, not the mapped one. An unsupported language outside the group
    // maps to "English", which is in the group, and would wrongly set the flag.
    if (inPrivacyGroup(deviceLanguage)) GameConstan::privacyCountry = true;
}

// Three digits are a minimum: 7 gives "007" and 1234 stays "1234". The buffer also holds the
// longest 32-bit int with its sign.
std::string hintKey(std::string_view prefix, int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", n);
    return std::string(prefix) + digits;
}

void MyLocalizedListOptions::onShow() {
    engine::Text* text = tipsTxt ? tipsTxt.get() : object().get<engine::Text>();
    // Without a text component or any hints, whatever is on screen stays as it was.
    if (!text || maxCrt < 1) return;
    const int n = world().random().range(1, maxCrt + 1);
    text->setLocalizationKey(hintKey(nucleusLocalizationKey, n));
}

}  // namespace game
