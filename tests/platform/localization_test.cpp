// Localization: loading the tables, English as the fallback, language listeners, the device language.
#include "platform/localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/log.h"
#include "temp_folder.h"

namespace {

using platform::Localization;

// Checks how CSV tables become texts per language and how a locale name becomes one of those
// languages. Most tests fill a fresh Localization, choose a language, then compare looked-up texts
// and captured log lines. This small table is shared by the tests for fallback, unknown languages
// and listeners; its gaps are deliberate, since each one leads a lookup down a different path. The
// device language tests use free functions instead and read the process environment, which EnvVar
// changes and restores.
constexpr const char* kTexts =
    "key,English,German,French\n"
    "UI.Words.Finished,Finished,Fertig,Fini\n"
    "UI.Goal01,Earn coins,,Gagnez des pièces\n"
    "UI.OnlyEnglish,Only English\n"
    "UI.Blank,,,\n";

TEST(Localization, TheGamesOwnTablesLoad) {
    Localization loc;
    engine::log::Capture log;
    ASSERT_TRUE(loc.loadFolder(KITCHORA_DATA_DIR "/localization"));
    // Even a warning fails this test, so a table row that loads but is complained about is caught
    // here.
    EXPECT_EQ(log.count(engine::log::Level::Warn) + log.count(engine::log::Level::Error), 0);
    for (const char* language : {"English", "Arabic", "Dutch", "French", "German", "Indonesian", "Italian",
                                 "Japanese", "Korean", "Polish", "Portuguese", "Russian", "Spanish", "Thai",
                                 "Turkish", "Vietnamese", "ChineseSimplified", "ChineseTraditional"})
        EXPECT_TRUE(loc.hasLanguage(language)) << language;
    loc.setLanguage("Thai");
    EXPECT_EQ(loc.text("UI.PopupReward.RewardNotReady"), "ยังไม่พร้อม กลับมาใหม่ทีหลังนะ");
    loc.setLanguage("English");
    EXPECT_EQ(loc.text("UI.PopupReward.RewardNotReady"), "Not ready yet, come back later");
}

TEST(Localization, CurrentLanguageThenEnglishThenTheKey) {
    Localization loc;
    ASSERT_TRUE(loc.loadText(kTexts));
    loc.setLanguage("German");
    EXPECT_EQ(loc.current(), "German");
    EXPECT_EQ(loc.text("UI.Words.Finished"), "Fertig");
    EXPECT_EQ(loc.text("UI.Goal01"), "Earn coins");         // empty German text
    EXPECT_EQ(loc.text("UI.OnlyEnglish"), "Only English");  // short row
    EXPECT_EQ(loc.text("UI.Blank"), "");                    // a key with no text anywhere is still a key
    // The current language is German and this key has only an English text, so has() does not look
    // at the current language alone.
    EXPECT_TRUE(loc.has("UI.OnlyEnglish"));

    loc.setLanguage("French");
    EXPECT_EQ(loc.text("UI.Goal01"), "Gagnez des pièces");

    engine::log::Capture log;
    EXPECT_EQ(loc.text("UI.Nowhere"), "UI.Nowhere");
    EXPECT_EQ(loc.text("UI.Nowhere"), "UI.Nowhere");
    EXPECT_FALSE(loc.has("UI.Nowhere"));
    // Two lookups of the same missing key leave one log line, which keeps a text asked for again
    // and again from flooding the log.
    EXPECT_EQ(log.count("UI.Nowhere"), 1);
}

TEST(Localization, UnknownLanguageReadsAsEnglish) {
    Localization loc;
    ASSERT_TRUE(loc.loadText(kTexts));
    loc.setLanguage("Klingon");
    // Once tables are loaded, current() names the language really in use, not the one asked for.
    EXPECT_EQ(loc.current(), "English");
    EXPECT_EQ(loc.text("UI.Words.Finished"), "Finished");

    // Tables handed in directly; a language chosen before any table exists is kept as given.
    Localization early;
    early.setLanguage("German");
    EXPECT_EQ(early.current(), "German");
    early.setTable("English", {{"UI.A", "A"}});
    EXPECT_EQ(early.text("UI.A"), "A");
}

TEST(Localization, EveryListenerHearsALanguageChange) {
    Localization loc;
    ASSERT_TRUE(loc.loadText(kTexts));
    std::vector<std::string> heard;
    // Declared before the listener that captures it by reference, because the id is only known
    // after addListener returns.
    int second = 0;
    // The listener looks up a text during the call, so the new language must be in force before
    // listeners are told.
    loc.addListener([&] { heard.push_back("first:" + loc.text("UI.Words.Finished")); });
    second = loc.addListener([&] {
        heard.push_back("second");
        loc.removeListener(second);  // removing itself mid-call is safe
    });
    // A listener that throws must not keep later ones from being called; its message ends up in
    // the log.
    loc.addListener([] { throw std::runtime_error("broken screen"); });
    int last = loc.addListener([&] { heard.push_back("last"); });

    engine::log::Capture log;
    loc.setLanguage("German");
    EXPECT_EQ(heard, (std::vector<std::string>{"first:Fertig", "second", "last"}));
    EXPECT_TRUE(log.contains("broken screen"));

    heard.clear();
    loc.removeListener(last);
    loc.setLanguage("German");  // the same language again still refreshes
    // "second" removed itself in the first round and "last" was removed above. The throwing
    // listener is still registered but adds nothing to the list.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:Fertig"}));
}

TEST(Localization, BrokenTablesAreRejectedWhole) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    // Line numbers in the log count the header as 1, so the overlong row "c,d,e" is reported as
    // texts.csv:3. The good row before it is dropped as well, since the table must end up empty.
    const Case cases[] = {
        {"no key column", "id,English\na,b\n", "no \"key\" column"},
        {"unnamed column", "key,English,\na,b,c\n", "no language name"},
        {"language twice", "key,English,English\na,b,c\n", "appears twice"},
        {"row longer than the header", "key,English\na,b\nc,d,e\n", "texts.csv:3"},
        {"open quote", "key,English\na,\"b\n", "not closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Localization loc;
        engine::log::Capture log;
        EXPECT_FALSE(loc.loadText(c.text, "texts.csv"));
        EXPECT_TRUE(loc.empty());
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST(Localization, FolderMergesFilesAndKeepsTheFirstTextOfAKey) {
    TempFolder folder;
    // The third line has an empty key: that row is reported and skipped, while the rest of the
    // file is kept.
    std::ofstream(folder.path() / "a_texts.csv") << "key,English\nUI.A,first\n,no key\n";
    // The key column comes second here, so columns are found by their header and not by position.
    std::ofstream(folder.path() / "b_hints.csv") << "German,key\nzweite,UI.A\nHinweis,UI.Hint001\n";
    std::ofstream(folder.path() / "c_broken.csv") << "key,English\nUI.B,\"open\n";
    std::ofstream(folder.path() / "notes.txt") << "not a table";

    Localization loc;
    engine::log::Capture log;
    // One broken file makes the result false, yet the texts of the other files stay loaded, as the
    // lookups below show.
    EXPECT_FALSE(loc.loadFolder(folder.path().string()));  // the broken file
    EXPECT_TRUE(log.contains("a_texts.csv:3"));            // the row without a key
    EXPECT_EQ(loc.text("UI.A"), "first");
    loc.setLanguage("German");
    // The first text wins per language, not per key: UI.A takes English from a_texts.csv and
    // German from b_hints.csv.
    EXPECT_EQ(loc.text("UI.A"), "zweite");
    EXPECT_EQ(loc.text("UI.Hint001"), "Hinweis");
    EXPECT_FALSE(loc.has("UI.B"));

    Localization twice;
    // A repeated key is not an error, so loading still succeeds.
    EXPECT_TRUE(twice.loadText("key,English\nUI.A,first\nUI.A,second\n"));
    EXPECT_EQ(twice.text("UI.A"), "first");
}

TEST(DeviceLanguage, FromLocaleText) {
    // Chinese needs a region or a script to be told apart, and the script outweighs the region:
    // zh-Hant-CN is Traditional although zh_CN is Simplified. A bare zh gives English. The result
    // need not have a table, because setLanguage falls back to English for a language it does not
    // know.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"},
        {"fr_CA", "French"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"ar_EG", "Arabic"},
        {"id_ID", "Indonesian"},
        {"in_ID", "Indonesian"},
        {"ja_JP.eucJP", "Japanese"},
        {"zh_CN.GB2312", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        {"zh-Hant-CN", "ChineseTraditional"},
        {"zh", "English"},
        {"zh.UTF-8", "English"},
        {"da_DK", "Danish"},
        {"nb_NO", "Norwegian"},
        {"el_GR", "Greek"},
        {"sr_RS@latin", "Serbian"},
        {"uk_UA", "Ukrainian"},
        {"xx_YY", "English"},
        {"C", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"EN_us", "English"},
        {"de:en", "German"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(platform::languageFromLocale(locale), language) << locale;
}

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
  public:
    // A null value removes the variable. The old value is copied into a string because setenv may
    // invalidate the pointer getenv returned.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Objects for the same variable may be nested: they are destroyed in reverse order, so each
    // puts back what it found.
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object, as string literals do.
    const char* name_;
    // Empty when the variable was not set at all, which differs from being set to an empty text.
    std::optional<std::string> old_;
};

TEST(DeviceLanguage, EnvironmentOrder) {
    EnvVar language("LANGUAGE", nullptr), all("LC_ALL", nullptr), messages("LC_MESSAGES", "it_IT"),
        lang("LANG", "tr_TR");
    EXPECT_EQ(platform::deviceLanguage(), "Italian");
    {
        // LANGUAGE may hold a list separated by colons; the first entry decides, and it goes
        // before LC_MESSAGES.
        EnvVar first("LANGUAGE", "ko_KR:en");
        EXPECT_EQ(platform::deviceLanguage(), "Korean");
    }
    {
        // An empty LANGUAGE counts as not set, so LC_ALL is next and beats the it_IT in
        // LC_MESSAGES.
        EnvVar empty("LANGUAGE", ""), overall("LC_ALL", "pl_PL.UTF-8");
        EXPECT_EQ(platform::deviceLanguage(), "Polish");
    }
    // With LC_MESSAGES gone as well, LANG is the last one left to ask.
    EnvVar noMessages("LC_MESSAGES", nullptr);
    EXPECT_EQ(platform::deviceLanguage(), "Turkish");
    EnvVar noLang("LANG", nullptr);
    EXPECT_EQ(platform::deviceLanguage(), "English");
}

}  // namespace
