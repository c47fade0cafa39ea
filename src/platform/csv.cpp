// CSV tokenizer, header matching and cell reading.
#include "platform/csv.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/numbers.h"
#include "platform/text_file.h"

namespace platform {
namespace {

// Text is split into records of cells, the header's names are matched to fields, cells are
// converted, and problems are gathered with file, line and column. Cells are views into the text,
// or into the tokenizer's scratch buffer when a quoted cell holds doubled quotes, so they must be
// used before the next call of next() and while the text lives. A false from next() means the end
// or a failure, and failed() tells which. A row that is too long is reported and parsing goes on,
// while a tokenizer failure ends it.
bool isSpace(char c) noexcept {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) noexcept {
    return c == '\n' || c == '\r';
}

// Characters that end an unquoted cell, looked up rather than compared one by one.
constexpr auto kCellEnd = [] {
    std::array<bool, 256> t{};
    // Indexed as unsigned char, because bytes above 127 are negative where char is signed.
    t[static_cast<unsigned char>(',')] = t[static_cast<unsigned char>('\n')] =
        t[static_cast<unsigned char>('\r')] = true;
    return t;
}();

// Line ends from `from` to `to`: LF, CR LF, or a CR alone; `end` is the end of the whole text, to see
// past `to` whether a CR is followed by an LF.
int lineEnds(const char* from, const char* to, const char* end) noexcept {
    // The LF of a CR LF pair is counted here, so the loop below adds just the CRs that stand
    // alone: "a\r\nb\rc" gives 1 + 1 = 2. A text without CR skips the loop.
    auto n = std::count(from, to, '\n');
    if (std::memchr(from, '\r', static_cast<std::size_t>(to - from)))
        for (const char* p = from; p < to; ++p)
            if (*p == '\r' && !(p + 1 < end && p[1] == '\n')) ++n;
    return static_cast<int>(n);
}

// Appends pieces; GCC 12 warns falsely on chains of "literal" + std::string.
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto part : parts) out += part;
    return out;
}

}  // namespace

// A line or column of 0 means unknown and is left out: "a.csv:3:2: message" against "a.csv:
// message".
std::string CsvError::describe() const {
    std::string out = file;
    if (line > 0) out += cat({":", std::to_string(line)});
    if (column > 0) out += cat({":", std::to_string(column)});
    return cat({out, ": ", message});
}

CsvTokenizer::CsvTokenizer(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte-order mark some editors write
}

bool CsvTokenizer::fail(std::string message, int line, int column) {
    error_ = std::move(message);
    errorLine_ = line;
    errorColumn_ = column;
    // Moving to the end makes later calls of next() return false too. The false returned here lets
    // callers fail and return in one statement.
    pos_ = text_.size();
    return false;
}

// Reads one record into cells, replacing what was there. Clearing scratch_ ends the life of views
// handed out by the call before.
bool CsvTokenizer::next(std::vector<CsvCell>& cells) {
    cells.clear();
    scratch_.clear();
    const std::size_t size = text_.size();
    const char* s = text_.data();

    // Skip blank lines.
    for (;;) {
        if (pos_ >= size) return false;
        std::size_t p = pos_;
        while (p < size && isSpace(s[p])) ++p;
        // pos_ stays at the start of the line; the cell loop skips the leading spaces itself.
        if (p < size && !isLineEnd(s[p])) break;
        if (p < size) {
            if (s[p] == '\r' && p + 1 < size && s[p + 1] == '\n') ++p;
            ++p;
            ++line_;
        }
        pos_ = p;
    }

    // Kept apart from line_, which moves on when a quoted cell spans several lines.
    recordLine_ = line_;
    int column = 1;
    std::size_t p = pos_;  // a local index: the member would be stored back on every character
    for (;;) {
        while (p < size && isSpace(s[p])) ++p;
        if (p < size && s[p] == '"') {
            // quotedCell() works on the member, so the local index is handed over and taken back.
            pos_ = p;
            if (!quotedCell(cells, column)) return false;
            p = pos_;
        } else {
            // Leading spaces are already skipped, trailing ones stay in the cell: "a , b" gives "a
            // " and "b".
            std::size_t start = p;
            while (p < size && !kCellEnd[static_cast<unsigned char>(s[p])]) ++p;
            cells.push_back({std::string_view(s + start, p - start), line_, false});
        }
        if (p >= size) {
            pos_ = p;
            return true;
        }
        char c = s[p++];
        // The loop runs once more after a comma even at the end of the text, so "a," has two
        // cells, the second one empty.
        if (c == ',') {
            ++column;
            continue;
        }
        if (c == '\r' && p < size && s[p] == '\n') ++p;
        ++line_;
        pos_ = p;
        return true;
    }
}

// Expects pos_ on the opening quote. On success it leaves pos_ on a comma, a line end or the end
// of the text, which is what next() goes on from.
bool CsvTokenizer::quotedCell(std::vector<CsvCell>& cells, int column) {
    const std::size_t size = text_.size();
    const char* s = text_.data();
    const int startLine = line_;
    std::size_t start = ++pos_;
    bool escaped = false;
    // Earlier cells of the same record may already lie in scratch_, so this cell's text begins
    // here.
    std::size_t scratchStart = scratch_.size();
    for (;;) {
        // To the next quote in one search; the line ends passed on the way are counted after.
        const auto* quote = static_cast<const char*>(std::memchr(s + pos_, '"', size - pos_));
        const std::size_t at = quote ? static_cast<std::size_t>(quote - s) : size;
        line_ += lineEnds(s + pos_, s + at, s + size);
        pos_ = at;
        if (!quote) return fail("quoted cell is not closed", startLine, column);
        if (pos_ + 1 < size && s[pos_ + 1] == '"') {
            // First doubled quote of the cell: from here on the cell is built in scratch.
            if (!escaped) {
                // Room for the whole text is enough for all cells of a record, so scratch_ does
                // not grow again and views of earlier cells stay valid.
                if (scratch_.capacity() < size) scratch_.reserve(size);
                escaped = true;
            }
            // For "a""b" this adds a and one quote, then start moves to b; the closing quote adds
            // b, giving a"b.
            scratch_.append(s + start, pos_ - start);
            scratch_.push_back('"');
            pos_ += 2;
            start = pos_;
            continue;
        }
        break;
    }
    std::string_view value;
    if (escaped) {
        scratch_.append(s + start, pos_ - start);
        value = std::string_view(scratch_).substr(scratchStart);
    } else {
        // Without doubled quotes the cell is a plain view of the text, line ends included, with
        // nothing copied.
        value = text_.substr(start, pos_ - start);
    }
    ++pos_;  // closing quote
    while (pos_ < size && isSpace(s[pos_])) ++pos_;
    // Spaces may follow the closing quote, but "a"x is refused. The error names the line where the
    // cell ends, which can differ from where it began.
    if (pos_ < size && s[pos_] != ',' && !isLineEnd(s[pos_]))
        return fail("text after the closing quote of a cell", line_, column);
    cells.push_back({value, startLine, true});
    return true;
}

namespace csv_detail {

void addError(std::vector<CsvError>& errors, std::string_view file, int line, int column,
              std::string message) {
    errors.push_back({std::string(file), line, column, std::move(message)});
}

// Tells a text whose first record is broken from one that holds no record at all.
void noHeader(const CsvTokenizer& tokenizer, std::string_view file, std::vector<CsvError>& errors) {
    if (tokenizer.failed()) {
        addError(errors, file, tokenizer.errorLine(), tokenizer.errorColumn(), tokenizer.error());
    } else {
        addError(errors, file, 0, 0, "no header line");
    }
}

void tooLong(std::vector<CsvError>& errors, std::string_view file, int line, std::size_t cells,
             std::size_t header) {
    // Points at the first surplus cell: with a header of 3 the column is 4.
    addError(errors, file, line, static_cast<int>(header) + 1,
             cat({"row has ", std::to_string(cells), " cells, the header ", std::to_string(header)}));
}

// Fills fieldOf with the index in names for each header column, so columns may come in any order:
// names id, price and a header "price,id" give 1, 0. It stops at the first unknown or repeated
// name; a name the header lacks is not reported.
bool mapHeader(const std::vector<CsvCell>& header, const std::vector<std::string_view>& names,
               std::string_view file, int line, std::vector<int>& fieldOf, std::vector<CsvError>& errors) {
    fieldOf.assign(header.size(), -1);
    std::vector<bool> seen(names.size(), false);
    for (std::size_t i = 0; i < header.size(); ++i) {
        // Trailing spaces in a header are never meant; the name itself must match exactly.
        std::string_view name = trimSpaces(header[i].text);
        auto it = std::find(names.begin(), names.end(), name);
        int column = static_cast<int>(i) + 1;
        if (it == names.end()) {
            addError(errors, file, line, column, cat({"unknown column \"", name, "\""}));
            return false;
        }
        auto field = static_cast<std::size_t>(it - names.begin());
        if (seen[field]) {
            addError(errors, file, line, column, cat({"column \"", name, "\" appears twice"}));
            return false;
        }
        seen[field] = true;
        fieldOf[i] = static_cast<int>(field);
    }
    return true;
}

template <class N>
bool readNumber(const CsvCell& cell, N& out, std::string_view file, int column, std::string_view name,
                std::vector<CsvError>& errors) {
    switch (parseNumber(cell.text, out)) {
        case NumberRead::Ok:
        // An empty cell is accepted without an error, unlike text that is no number.
        case NumberRead::Empty:
            return true;
        case NumberRead::OutOfRange:
            addError(errors, file, cell.line, column,
                     cat({"\"", cell.text, "\" is out of range for column ", name}));
            return false;
        case NumberRead::NotANumber:
            break;
    }
    addError(errors, file, cell.line, column,
             cat({"\"", cell.text, "\" is not a number (column ", name, ")"}));
    return false;
}

bool readCell(const CsvCell& cell, int& out, std::string_view file, int column, std::string_view name,
              std::vector<CsvError>& errors) {
    return readNumber(cell, out, file, column, name, errors);
}
bool readCell(const CsvCell& cell, float& out, std::string_view file, int column, std::string_view name,
              std::vector<CsvError>& errors) {
    return readNumber(cell, out, file, column, name, errors);
}
bool readCell(const CsvCell& cell, double& out, std::string_view file, int column, std::string_view name,
              std::vector<CsvError>& errors) {
    return readNumber(cell, out, file, column, name, errors);
}
// Text cannot fail to convert; it is taken as the tokenizer gave it, trailing spaces included.
bool readCell(const CsvCell& cell, std::string& out, std::string_view, int, std::string_view,
              std::vector<CsvError>&) {
    out.assign(cell.text);
    return true;
}

// Counts LFs plus one, for reserving and not as an exact count: "a\nb\n" gives 3 for two records,
// blank lines and line ends inside quotes add to it, and a text with CR alone gives 1.
std::size_t estimateRows(std::string_view text) noexcept {
    std::size_t n = 1;
    const char* p = text.data();
    const char* end = p + text.size();
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) !=
           nullptr) {
        ++n;
        ++p;
    }
    return n;
}

bool readFile(const std::filesystem::path& file, std::string& text, std::vector<CsvError>& errors) {
    if (readTextFile(file, text)) return true;
    addError(errors, file.string(), 0, 0, "cannot be read");
    return false;
}

std::string describe(const std::vector<CsvError>& errors) {
    std::string out;
    for (const auto& e : errors) {
        // The separator goes before all but the first error, so the text has no trailing line end.
        if (!out.empty()) out += '\n';
        out += e.describe();
    }
    return out;
}

}  // namespace csv_detail

CsvResult<CsvTable> parseCsvTable(std::string_view text, std::string_view file) {
    std::vector<CsvError> errors;
    CsvTokenizer tokenizer(text);
    std::vector<CsvCell> cells;
    CsvTable table;
    if (!tokenizer.next(cells)) {
        csv_detail::noHeader(tokenizer, file, errors);
        return errors;
    }
    // Taken over now, since the next call of next() refills cells.
    for (const auto& c : cells) table.header.emplace_back(trimSpaces(c.text));
    while (tokenizer.next(cells)) {
        if (cells.size() > table.header.size()) {
            csv_detail::tooLong(errors, file, tokenizer.recordLine(), cells.size(), table.header.size());
            // The row is left out but reading goes on, so one run reports all rows that are too
            // long. Shorter rows are kept at their own length, so a reader must check a row's size
            // before indexing by header column.
            continue;
        }
        auto& row = table.rows.emplace_back();
        row.reserve(cells.size());
        for (const auto& c : cells) row.emplace_back(c.text);
        // Pushed along with the row, so lines[i] is the line where rows[i] starts.
        table.lines.push_back(tokenizer.recordLine());
    }
    // The loop ends the same way at the end of the text and at a broken cell, so the failure has
    // to be asked for.
    if (tokenizer.failed())
        csv_detail::addError(errors, file, tokenizer.errorLine(), tokenizer.errorColumn(), tokenizer.error());
    // A single error withholds the whole table, including the rows that were read well.
    if (!errors.empty()) return errors;
    return table;
}

CsvResult<CsvTable> readCsvTableFile(const std::filesystem::path& file) {
    std::string text;
    std::vector<CsvError> errors;
    if (!csv_detail::readFile(file, text, errors)) return errors;
    return parseCsvTable(text, file.string());
}

}  // namespace platform
