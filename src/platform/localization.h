// Localized text: per language name ("English", "German", ...) a table of keys and texts, English as the
// fallback.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Localization {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Reads every .csv table under a folder (texts.csv and any others, in name order): a column "key" and
    // one column per language name. A broken table logs and is skipped; false when any was.
    bool loadFolder(const std::string& folder);
    // One such table from text; `name` names it in log lines. Keys already known keep their first text.
    bool loadText(std::string_view csv, std::string_view name = "texts");
    void setTable(const std::string& language, Table table);
    [[nodiscard]] bool hasLanguage(std::string_view language) const;
    [[nodiscard]] bool empty() const noexcept { return tables_.empty(); }

    [[nodiscard]] const std::string& current() const noexcept { return current_; }
    // Makes a language current and tells every listener, so texts on screen refresh.
    void setLanguage(std::string language);
    // Text of a key in the current language; an unknown language or an empty text falls back to English;
    // a key no table holds reads as the key itself (logged once).
    [[nodiscard]] std::string text(std::string_view key) const;
    [[nodiscard]] bool has(std::string_view key) const;

    using Listener = std::function<void()>;
    int addListener(Listener listener);
    void removeListener(int id);

  private:
    // An accepted table, kept whole: a language is read out of it only once that language is asked for,
    // so a game reads English and its own language instead of all of them.
    struct Source {
        std::string name;
        std::string text;
        std::vector<std::string> header;
        std::size_t keyColumn = 0;
    };
    struct Language {
        Table table;
        std::size_t sourcesRead = 0;  // sources_ from the first already in table
    };
    bool loadSource(std::string csv, std::string_view name);
    // The language's table with every accepted source read into it; null when no table names it.
    const Table* table(std::string_view language) const;
    void readSources(std::string_view language, Language& into) const;

    std::vector<Source> sources_;
    mutable std::map<std::string, Language, std::less<>> tables_;
    std::string current_ = "English";
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

// The device's language as a name of the game's table, from the environment's locale (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG); a language the game lacks reads as its English name ("Danish") so callers can apply
// their rules. An unset, "C" or "POSIX" locale, an unlisted language and Chinese with neither script nor
// region read as "English".
[[nodiscard]] std::string deviceLanguage();
// The same for one locale text ("de_DE.UTF-8", "zh-Hant", "C").
[[nodiscard]] std::string languageFromLocale(std::string_view locale);

}  // namespace platform
