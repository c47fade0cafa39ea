// The game's dictionary: CSV tables of texts per language, lookup with English as the fallback.
#include "platform/localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <optional>
#include <tuple>
#include <unordered_set>

#include "engine/log.h"
#include "platform/csv.h"
#include "platform/numbers.h"

namespace platform {
namespace {

// Keeps CSV tables of texts and looks keys up in the current language, then in English. A table is
// checked whole when it is loaded; its English column is taken over at once, while another
// language is read out of the kept sources when it is first asked for. Each language counts the
// sources already read into it, so a source is added once and in load order, which lets a key's
// first text win. Lookups fill the tables from const methods, so even they change shared state.
// The functions at the end turn a locale into a language name.
constexpr std::string_view kEnglish = "English";

}  // namespace

namespace {

// A key's first text stays; a later one is logged and dropped.
void addText(Localization::Table& table, std::string_view key, std::string_view text, std::string_view file,
             int line, std::string_view language) {
    // lower_bound gives the key's entry or the place where it belongs, so one search serves both
    // the test and the insertion.
    const auto at = table.lower_bound(key);
    if (at == table.end() || at->first != key) {
        table.emplace_hint(at, std::piecewise_construct, std::forward_as_tuple(key),
                           std::forward_as_tuple(text));
    } else {
        engine::log::warn("localization: ", file, ":", line, ": key \"", key, "\" given twice for ", language,
                          "; the first text stays");
    }
}

}  // namespace

// Copies the text, since an accepted table is kept and parsed again for other languages.
bool Localization::loadText(std::string_view csv, std::string_view name) {
    return loadSource(std::string(csv), name);
}

bool Localization::loadSource(std::string csv, std::string_view name) {
    Source source;
    source.name = std::string(name);
    source.text = std::move(csv);
    // The whole table is checked before any of it is used, as a broken one is rejected whole.
    CsvTokenizer tokenizer(source.text);
    std::vector<CsvCell> cells;
    if (!tokenizer.next(cells)) {
        std::vector<CsvError> errors;
        csv_detail::noHeader(tokenizer, name, errors);
        engine::log::error("localization: table rejected:\n", csv_detail::describe(errors));
        return false;
    }
    source.header.reserve(cells.size());
    // The names are copied, as cells is filled again by the next row.
    for (const auto& c : cells) source.header.emplace_back(trimSpaces(c.text));
    // One pass over the header and one lookup per cell, so a wide table costs what its cells cost.
    std::optional<std::size_t> keyColumn;
    std::optional<std::size_t> englishColumn;
    // Holds views into source.header, which must not change while the loop below uses them.
    std::unordered_set<std::string_view> seen;
    seen.reserve(source.header.size());
    for (std::size_t i = 0; i < source.header.size(); ++i) {
        const std::string& column = source.header[i];
        if (column.empty()) {
            engine::log::error("localization: ", name, ": column ", i + 1,
                               " has no language name; table rejected");
            return false;
        }
        if (!seen.insert(column).second) {
            engine::log::error("localization: ", name, ": column \"", column,
                               "\" appears twice; table rejected");
            return false;
        }
        if (column == "key") keyColumn = i;
        if (column == kEnglish) englishColumn = i;
    }
    if (!keyColumn) {
        engine::log::error("localization: ", name, ": no \"key\" column; table rejected");
        return false;
    }
    source.keyColumn = *keyColumn;
    const std::size_t k = source.keyColumn;

    // English, every language's fallback, is kept from the checking pass: views into the text, or copies
    // of the cells the tokenizer unescaped, which it overwrites on the next row.
    struct Entry {
        std::string_view key, text;
        int line;
    };
    std::vector<Entry> english;
    // A deque leaves its earlier strings in place as it grows; a growing vector would move them
    // and break the views held in english.
    std::deque<std::string> unescaped;
    const auto lasting = [&](std::string_view cell) {
        const bool inText = cell.data() >= source.text.data() &&
                            cell.data() + cell.size() <= source.text.data() + source.text.size();
        return inText ? cell : std::string_view(unescaped.emplace_back(cell));
    };
    std::vector<CsvError> errors;
    // Lines of rows without a key. They do not reject the table and are reported only once it is
    // accepted.
    std::vector<int> keyless;
    while (tokenizer.next(cells)) {
        // A row longer than the header rejects the table, while a shorter one is allowed and its
        // absent texts count as empty. With 3 columns, 4 cells are an error and 2 are not.
        if (cells.size() > source.header.size()) {
            csv_detail::tooLong(errors, name, tokenizer.recordLine(), cells.size(), source.header.size());
        } else if (k >= cells.size() || cells[k].text.empty()) {
            keyless.push_back(tokenizer.recordLine());
        } else if (englishColumn && errors.empty()) {
            // After the first error no more entries are kept, since the table will be rejected;
            // the loop goes on only to gather further errors.
            const std::size_t e = *englishColumn;
            english.push_back({lasting(cells[k].text),
                               e < cells.size() ? lasting(cells[e].text) : std::string_view(),
                               tokenizer.recordLine()});
        }
    }
    // next also ends the loop when the tokenizer fails, so the end of the loop alone does not
    // prove that the whole table was read.
    if (tokenizer.failed())
        csv_detail::addError(errors, name, tokenizer.errorLine(), tokenizer.errorColumn(), tokenizer.error());
    if (!errors.empty()) {
        engine::log::error("localization: table rejected:\n", csv_detail::describe(errors));
        return false;
    }
    for (int line : keyless)
        engine::log::warn("localization: ", name, ":", line, ": row without a key; skipped");

    // A language the table brings in is read when it is asked for; English and the languages already read
    // take the table now.
    for (std::size_t c = 0; c < source.header.size(); ++c)
        if (c != k) tables_.try_emplace(source.header[c]);
    const auto englishTable = tables_.find(kEnglish);
    // This also runs when the new table has no English column but English is already known; the
    // entry list is then empty.
    if (englishTable != tables_.end()) {
        Language& into = englishTable->second;
        readSources(kEnglish, into);  // the sources before this one, when English was set anew
        for (const Entry& entry : english)
            addText(into.table, entry.key, entry.text, name, entry.line, kEnglish);
    }
    // Moved only after the English entries were added: their views may point into source.text, and
    // moving a short string changes its address.
    sources_.push_back(std::move(source));
    // The new source's English is already in, so it counts as read. Otherwise the loop below would
    // parse it again and log its keys as given twice.
    if (englishTable != tables_.end()) englishTable->second.sourcesRead = sources_.size();
    // A language whose count is still 0 is left for table() to read at its first lookup.
    for (auto& [language, entry] : tables_)
        if (entry.sourcesRead > 0) readSources(language, entry);
    return true;
}

// Catches one language up with the accepted sources. With 3 sources and a count of 1, it parses
// sources_[1] and then sources_[2] and leaves the count at 3; a further call does nothing. Errors
// are not checked again, because loadSource keeps only tables that passed.
void Localization::readSources(std::string_view language, Language& into) const {
    std::vector<CsvCell> cells;
    for (; into.sourcesRead < sources_.size(); ++into.sourcesRead) {
        const Source& source = sources_[into.sourcesRead];
        const auto column = static_cast<std::size_t>(
            std::find(source.header.begin(), source.header.end(), language) - source.header.begin());
        // A source without this language still counts as read, because continue passes through the
        // loop's increment.
        if (column >= source.header.size()) continue;
        const std::size_t k = source.keyColumn;
        CsvTokenizer tokenizer(source.text);
        tokenizer.next(cells);  // the header
        while (tokenizer.next(cells)) {
            // The same rows that loadSource skipped, and already logged, when it checked the
            // table.
            if (k >= cells.size() || cells[k].text.empty()) continue;
            addText(into.table, cells[k].text,
                    column < cells.size() ? cells[column].text : std::string_view(), source.name,
                    tokenizer.recordLine(), language);
        }
    }
}

// Brings the language up to date on demand, which is why tables_ is mutable. Map entries do not
// move, so the pointer stays valid when other languages are added.
const Localization::Table* Localization::table(std::string_view language) const {
    auto it = tables_.find(language);
    if (it == tables_.end()) return nullptr;
    if (it->second.sourcesRead < sources_.size()) readSources(it->first, it->second);
    return &it->second.table;
}

bool Localization::loadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // If the folder cannot be opened, ec is set and the iterator equals the end, so the body does
    // not run and the check below reports it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".csv") files.push_back(entry.path());
    if (ec) {
        engine::log::error("localization: cannot read folder ", folder, ": ", ec.message());
        return false;
    }
    // Directory order is unspecified. Sorting fixes which file's text wins when two files hold the
    // same key.
    std::sort(files.begin(), files.end());
    bool all = true;
    for (const auto& file : files) {
        std::string text;
        std::vector<CsvError> errors;
        if (!csv_detail::readFile(file, text, errors)) {
            engine::log::error("localization: ", csv_detail::describe(errors));
            all = false;
            continue;
        }
        // loadSource stands on the left so that it still runs after an earlier file has failed.
        all = loadSource(std::move(text), file.string()) && all;
    }
    return all;
}

// Replaces the language's whole table, including texts read from sources. With 2 sources loaded
// the count becomes 2, so only later sources add to it, and only keys it lacks.
void Localization::setTable(const std::string& language, Table table) {
    // The given table stands for every source read so far.
    tables_[language] = Language{std::move(table), sources_.size()};
}

// True as soon as an accepted header names the language, even if its texts have not been read yet.
bool Localization::hasLanguage(std::string_view language) const {
    return tables_.find(language) != tables_.end();
}

void Localization::setLanguage(std::string language) {
    // While no table is loaded any name is accepted, so the language can be chosen before the
    // texts arrive.
    if (!tables_.empty() && !hasLanguage(language)) {
        engine::log::warn("localization: no texts for language \"", language, "\"; using English");
        language = std::string(kEnglish);
    }
    current_ = std::move(language);
    // A listener may add or remove listeners; each runs from a copy, and one that throws ends only itself.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& l : listeners_) ids.push_back(l.first);
    for (int id : ids) {
        // Searched again by id, because a listener that ran earlier may have removed this one.
        // Listeners added during the round are not called in it.
        auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
        if (it == listeners_.end() || !it->second) continue;
        // The copy keeps the function alive if the listener removes itself or adds others and the
        // vector reallocates.
        Listener call = it->second;
        try {
            call();
        } catch (const std::exception& e) {
            engine::log::error("localization: a language listener failed: ", e.what());
        } catch (...) {
            engine::log::error("localization: a language listener failed");
        }
    }
}

// An empty text does not end the search but is remembered. If German holds "" and English "Play",
// the answer is "Play"; if no language holds more than "", the answer is "" and not the key.
std::string Localization::text(std::string_view key) const {
    const std::string* emptyText = nullptr;
    for (std::string_view language : {std::string_view(current_), kEnglish}) {
        const Table* texts = table(language);
        if (!texts) continue;
        auto it = texts->find(key);
        if (it == texts->end()) continue;
        if (!it->second.empty()) return it->second;
        emptyText = &it->second;
    }
    if (emptyText) return *emptyText;
    // insert tells whether the key is new. The set is not cleared on a language change, so a key
    // already logged stays quiet.
    if (reportedMissing_.insert(std::string(key)).second)
        engine::log::warn("localization: no text for key \"", key, "\"");
    return std::string(key);
}

// A key with an empty text counts as present here, and so does one that only English holds.
// Nothing is logged for a missing key.
bool Localization::has(std::string_view key) const {
    for (std::string_view language : {std::string_view(current_), kEnglish}) {
        const Table* texts = table(language);
        if (texts && texts->find(key) != texts->end()) return true;
    }
    return false;
}

// Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
int Localization::addListener(Listener listener) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

// An unknown id is ignored.
void Localization::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

namespace {

// Codes must be in lower case, because they are compared with a lowered locale part. Several codes
// may share a name, as "id" and "in" do.
struct LanguageCode {
    std::string_view code;
    std::string_view name;
};

// The game's languages and those of the privacy-notice group, by ISO 639 code.
constexpr LanguageCode kLanguageCodes[] = {
    {"ar", "Arabic"},
    {"bg", "Bulgarian"},
    {"ca", "Catalan"},
    {"cs", "Czech"},
    {"da", "Danish"},
    {"de", "German"},
    {"el", "Greek"},
    {"en", "English"},
    {"es", "Spanish"},
    {"et", "Estonian"},
    {"fi", "Finnish"},
    {"fr", "French"},
    {"hu", "Hungarian"},
    {"id", "Indonesian"},
    {"in", "Indonesian"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"lt", "Lithuanian"},
    {"lv", "Latvian"},
    {"nb", "Norwegian"},
    {"nl", "Dutch"},
    {"nn", "Norwegian"},
    {"no", "Norwegian"},
    {"pl", "Polish"},
    {"pt", "Portuguese"},
    {"ro", "Romanian"},
    {"ru", "Russian"},
    {"sk", "Slovak"},
    {"sl", "Slovenian"},
    {"sv", "Swedish"},
    {"th", "Thai"},
    {"tr", "Turkish"},
    {"vi", "Vietnamese"},
    // Other common languages, so that they are not taken for English by the callers' group rules.
    {"af", "Afrikaans"},
    {"am", "Amharic"},
    {"az", "Azerbaijani"},
    {"be", "Belarusian"},
    {"bn", "Bengali"},
    {"bs", "Bosnian"},
    {"cy", "Welsh"},
    {"eu", "Basque"},
    {"fa", "Persian"},
    {"fil", "Filipino"},
    {"ga", "Irish"},
    {"gl", "Galician"},
    {"gu", "Gujarati"},
    {"he", "Hebrew"},
    {"hi", "Hindi"},
    {"hr", "Croatian"},
    {"hy", "Armenian"},
    {"is", "Icelandic"},
    {"iw", "Hebrew"},
    {"ka", "Georgian"},
    {"kk", "Kazakh"},
    {"km", "Khmer"},
    {"kn", "Kannada"},
    {"lo", "Lao"},
    {"mk", "Macedonian"},
    {"ml", "Malayalam"},
    {"mn", "Mongolian"},
    {"mr", "Marathi"},
    {"ms", "Malay"},
    {"mt", "Maltese"},
    {"my", "Burmese"},
    {"ne", "Nepali"},
    {"si", "Sinhala"},
    {"sq", "Albanian"},
    {"sr", "Serbian"},
    {"sw", "Swahili"},
    {"ta", "Tamil"},
    {"te", "Telugu"},
    {"tl", "Filipino"},
    {"uk", "Ukrainian"},
    {"ur", "Urdu"},
    {"uz", "Uzbek"},
    {"zu", "Zulu"},
};

// The cast matters: tolower is undefined for negative values other than EOF, which a plain char
// may hold.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Cuts the locale down to its parts and looks up the first one. "de_DE.UTF-8" becomes "de_DE",
// then "de" and "de", and gives "German"; "C" becomes "c", matches no code and gives "English".
std::string languageFromLocale(std::string_view locale) {
    // "ll_RR.charset@modifier" or "ll-Script-RR"; only the first entry of a LANGUAGE list counts.
    locale = locale.substr(0, locale.find(':'));
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    while (!locale.empty()) {
        std::size_t cut = locale.find_first_of("_-");
        parts.push_back(lower(locale.substr(0, cut)));
        // Without a separator the rest must be emptied by hand: npos + 1 wraps to 0, so substr
        // would return the same text and the loop would not end.
        locale = cut == std::string_view::npos ? std::string_view() : locale.substr(cut + 1);
    }
    // Reached for an empty text or one such as ".UTF-8", where nothing stands before the cut.
    if (parts.empty()) return std::string(kEnglish);
    if (parts[0] == "zh") {
        // The first part that matches decides, so "zh-Hans-HK" is simplified: the script comes
        // before the region.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string& p = parts[i];
            if (p == "hans" || p == "cn" || p == "sg") return "ChineseSimplified";
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return "ChineseTraditional";
        }
        return std::string(kEnglish);  // Chinese without a script or region
    }
    for (const auto& entry : kLanguageCodes)
        if (entry.code == parts[0]) return std::string(entry.name);
    return std::string(kEnglish);
}

// The first variable that is set and not empty decides, even if its value only falls back to
// English. With LANGUAGE "xx" and LANG "de_DE" the answer is "English", as LANG is not reached.
std::string deviceLanguage() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return languageFromLocale(value);
    }
    return std::string(kEnglish);
}

}  // namespace platform
