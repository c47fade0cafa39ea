// The game's dictionary: CSV tables of texts per language, lookup with English as the fallback.
#include "platform/localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <unordered_set>

#include "engine/log.h"
#include "platform/csv.h"

namespace platform {
namespace {

constexpr std::string_view kEnglish = "English";

}  // namespace

bool Localization::loadText(std::string_view csv, std::string_view name) {
    auto parsed = parseCsvTable(csv, name);
    if (!parsed) {
        engine::log::error("localization: table rejected:\n", parsed.describe());
        return false;
    }
    const CsvTable& table = parsed.value();
    // One pass over the header and one lookup per cell, so a wide table costs what its cells cost.
    std::optional<std::size_t> keyColumn;
    std::unordered_set<std::string_view> seen;
    seen.reserve(table.header.size());
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        const std::string& column = table.header[i];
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
    }
    if (!keyColumn) {
        engine::log::error("localization: ", name, ": no \"key\" column; table rejected");
        return false;
    }

    const std::size_t k = *keyColumn;
    std::vector<Table*> columnTable(table.header.size(), nullptr);  // map nodes stay put
    for (std::size_t c = 0; c < table.header.size(); ++c)
        if (c != k) columnTable[c] = &tables_[table.header[c]];
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        if (k >= row.size() || row[k].empty()) {
            engine::log::warn("localization: ", name, ":", table.lines[r], ": row without a key; skipped");
            continue;
        }
        const std::string& key = row[k];
        for (std::size_t c = 0; c < table.header.size(); ++c) {
            if (c == k) continue;
            const std::string_view text = c < row.size() ? std::string_view(row[c]) : std::string_view();
            if (!columnTable[c]->try_emplace(key, text).second)
                engine::log::warn("localization: ", name, ":", table.lines[r], ": key \"", key,
                                  "\" given twice for ", table.header[c], "; the first text stays");
        }
    }
    return true;
}

bool Localization::loadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".csv") files.push_back(entry.path());
    if (ec) {
        engine::log::error("localization: cannot read folder ", folder, ": ", ec.message());
        return false;
    }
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
        all = loadText(text, file.string()) && all;
    }
    return all;
}

void Localization::setTable(const std::string& language, Table table) {
    tables_[language] = std::move(table);
}

bool Localization::hasLanguage(std::string_view language) const {
    return tables_.find(language) != tables_.end();
}

void Localization::setLanguage(std::string language) {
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
        auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
        if (it == listeners_.end() || !it->second) continue;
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

std::string Localization::text(std::string_view key) const {
    const std::string* emptyText = nullptr;
    for (std::string_view language : {std::string_view(current_), kEnglish}) {
        auto table = tables_.find(language);
        if (table == tables_.end()) continue;
        auto it = table->second.find(key);
        if (it == table->second.end()) continue;
        if (!it->second.empty()) return it->second;
        emptyText = &it->second;
    }
    if (emptyText) return *emptyText;
    if (reportedMissing_.insert(std::string(key)).second)
        engine::log::warn("localization: no text for key \"", key, "\"");
    return std::string(key);
}

bool Localization::has(std::string_view key) const {
    for (std::string_view language : {std::string_view(current_), kEnglish}) {
        auto table = tables_.find(language);
        if (table != tables_.end() && table->second.find(key) != table->second.end()) return true;
    }
    return false;
}

int Localization::addListener(Listener listener) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Localization::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

namespace {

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

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string languageFromLocale(std::string_view locale) {
    // "ll_RR.charset@modifier" or "ll-Script-RR"; only the first entry of a LANGUAGE list counts.
    locale = locale.substr(0, locale.find(':'));
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    while (!locale.empty()) {
        std::size_t cut = locale.find_first_of("_-");
        parts.push_back(lower(locale.substr(0, cut)));
        locale = cut == std::string_view::npos ? std::string_view() : locale.substr(cut + 1);
    }
    if (parts.empty()) return std::string(kEnglish);
    if (parts[0] == "zh") {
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

std::string deviceLanguage() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return languageFromLocale(value);
    }
    return std::string(kEnglish);
}

}  // namespace platform
