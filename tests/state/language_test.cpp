// Language choice at start, the privacy group, the fill-once dictionary and hint keys.
#include "game/state/language.h"

#include <gtest/gtest.h>

#include "state_fixture.h"

namespace {

using game::GameConstan;
using game::LanguageInit;
using game::MyDictio;

// Builds a small dictionary for tests that choose a language, fill a text lookup and read texts
// back. Only the English entry lists the keys; German and Arabic texts belong to them by position,
// so the second text answers to bye. The first entry is a placeholder that must not become a
// language. LangStuffInit fills the lookup and picks the language, MyInit only fills it, and the
// last test covers hint keys chosen when an object is activated.
std::vector<MyDictio> dictionary(std::string englishHello = "Hello") {
    return {{"unused", {}, {}},
            {"English", {"hello", "bye"}, {std::move(englishHello), "Bye"}},
            {"German", {}, {"Hallo", ""}},
            {"Arabic", {}, {"Marhaba", "Salam"}}};
}

class LanguageTest : public state_test::StateTest {
  protected:
    // GoogleTest makes a new fixture object for each test, so the lookup starts unfilled; this
    // matters because it can be filled only once.
    platform::Localization lookup;
};

TEST_F(LanguageTest, DeviceLanguageAndPrivacyGroup) {
    struct Case {
        const char* device;
        const char* current;
        bool privacy;
    };
    // The privacy group follows the device language and not the language shown: Danish and Swahili
    // both read English, but only Danish sets the flag.
    const Case cases[] = {{"Danish", "English", true},
                          {"Arabic", "Arabic", false},
                          {"German", "German", true},
                          {"Greek", "English", true},
                          {"Swahili", "English", false}};
    for (const auto& c : cases) {
        // Cleared by hand because LangStuffInit only ever sets the flag; otherwise Danish would
        // leave it true for Arabic.
        GameConstan::privacyCountry = false;
        LanguageInit::LangStuffInit(lookup, c.device, dictionary());
        EXPECT_EQ(lookup.current(), c.current) << c.device;
        EXPECT_EQ(GameConstan::privacyCountry, c.privacy) << c.device;
    }
    // Never cleared here once set.
    GameConstan::privacyCountry = true;
    LanguageInit::LangStuffInit(lookup, "Arabic", dictionary());
    EXPECT_TRUE(GameConstan::privacyCountry);
}

TEST_F(LanguageTest, GameLanguagesKeepTheirNameOthersReadEnglish) {
    for (const char* name :
         {"Arabic", "Japanese", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "English"})
        EXPECT_EQ(game::gameLanguageFor(name), name);
    // Chinese alone is not a game language; the name has to say Simplified or Traditional.
    for (const char* name : {"Danish", "Swahili", "Chinese", ""})
        EXPECT_EQ(game::gameLanguageFor(name), "English");
}

TEST_F(LanguageTest, SavedChoiceWinsAndLeavesPrivacyAlone) {
    store->setString(game::keys::kLanguage, "German");
    LanguageInit::LangStuffInit(lookup, "French", dictionary());
    EXPECT_EQ(lookup.current(), "German");
    // German as a device language sets this flag, but German as a saved choice does not.
    EXPECT_FALSE(GameConstan::privacyCountry);
    EXPECT_EQ(lookup.text("hello"), "Hallo");
    EXPECT_EQ(lookup.text("bye"), "Bye");  // an empty text reads the English one
}

TEST_F(LanguageTest, DictionaryFillsOnce) {
    EXPECT_TRUE(game::MyInit(lookup, dictionary()));
    // The second call also reports success, yet its texts are ignored and hello stays Hello.
    EXPECT_TRUE(game::MyInit(lookup, dictionary("Changed")));
    lookup.setLanguage("English");
    EXPECT_EQ(lookup.text("hello"), "Hello");
    EXPECT_TRUE(lookup.hasLanguage("Arabic"));
    EXPECT_FALSE(lookup.hasLanguage("unused"));
}

TEST_F(LanguageTest, BrokenDictionariesFillNothing) {
    engine::log::Capture capture;
    EXPECT_FALSE(game::MyInit(lookup, {{"unused", {}, {}}}));
    auto shortTexts = dictionary();
    // Arabic now has one text for two keys. An empty text is allowed, as in German, but a missing
    // one is not.
    shortTexts[3].myRows2.pop_back();
    EXPECT_FALSE(game::MyInit(lookup, shortTexts));
    // English and German were complete, so the check has to come before anything is filled in.
    EXPECT_TRUE(lookup.empty());
    EXPECT_EQ(capture.count(engine::log::Level::Error), 2);
}

TEST_F(LanguageTest, GameTextFolderFillsTheLookup) {
    LanguageInit::LangStuffInit(lookup, "English");
    EXPECT_FALSE(lookup.empty());
    EXPECT_EQ(lookup.text("UI.Tag.restaurant"), "Restaurant");
}

TEST_F(LanguageTest, HintKeysHaveThreeDigits) {
    EXPECT_EQ(game::hintKey("Tips.", 7), "Tips.007");
    EXPECT_EQ(game::hintKey("Tips.", 42), "Tips.042");
    EXPECT_EQ(game::hintKey("Tips.", 120), "Tips.120");

    engine::World world;
    auto& o = world.create("Hint");
    auto& text = o.add<engine::Text>();
    auto& hints = o.add<game::MyLocalizedListOptions>();
    hints.nucleusLocalizationKey = "Tips.";
    // Until maxCrt is set, activation gives number 1 every time.
    for (int i = 0; i < 5; ++i) {
        o.setActive(false);
        o.setActive(true);
        EXPECT_EQ(text.localizationKey(), "Tips.001");
    }
    hints.maxCrt = 3;
    std::set<std::string> seen;
    // With even draws, the chance that 60 rounds miss one of the three numbers is below one in a
    // billion. The exact set also shows that 0 and 4 do not occur.
    for (int i = 0; i < 60; ++i) {
        o.setActive(false);
        o.setActive(true);
        seen.insert(text.localizationKey());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Tips.001", "Tips.002", "Tips.003"}));
}

}  // namespace
