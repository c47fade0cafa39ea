// CSV tables: the tokenizer, row records filled by column name, and a result that is rows or errors.
//
// Dialect: comma separator; LF, CR or CR LF ends a line; blank lines (empty or only spaces) are skipped;
// the first line left holds the column names; cells may be quoted, "" inside standing for one quote, and
// a quoted cell may hold commas and line breaks; spaces in front of a cell are dropped. Numbers are read
// without the locale. A name that is no field rejects the table at once; a bad number, an overflow or a
// row longer than the header are row errors, all collected, and any of them rejects the table.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct CsvError {
    std::string file;
    int line = 0;    // 1-based; 0 when the file itself cannot be read
    int column = 0;  // 1-based cell position in its row; 0 for a whole line or file
    std::string message;

    // "file:line:column: message"
    [[nodiscard]] std::string describe() const;
};

// The value, or every error that rejected it.
template <class V>
class CsvResult {
  public:
    CsvResult(V value) : state_(std::move(value)) {}
    CsvResult(std::vector<CsvError> errors) : state_(std::move(errors)) {}

    [[nodiscard]] bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }
    // Only when ok().
    [[nodiscard]] const V& value() const& { return std::get<0>(state_); }
    [[nodiscard]] V take() && { return std::get<0>(std::move(state_)); }
    [[nodiscard]] const std::vector<CsvError>& errors() const {
        static const std::vector<CsvError> none;
        return ok() ? none : std::get<1>(state_);
    }
    // Every error, one a line.
    [[nodiscard]] std::string describe() const;

  private:
    std::variant<V, std::vector<CsvError>> state_;
};

struct CsvCell {
    std::string_view text;  // unquoted; leading spaces dropped
    int line = 0;
    bool quoted = false;
};

// Splits text into records. Cells stay valid until the next call of next().
class CsvTokenizer {
  public:
    explicit CsvTokenizer(std::string_view text);

    // The next record that is not blank; false at the end or at a broken cell (then failed() is true).
    bool next(std::vector<CsvCell>& cells);
    [[nodiscard]] bool failed() const noexcept { return !error_.empty(); }
    [[nodiscard]] const std::string& error() const noexcept { return error_; }
    [[nodiscard]] int errorLine() const noexcept { return errorLine_; }
    [[nodiscard]] int errorColumn() const noexcept { return errorColumn_; }
    // Line where the last record read began.
    [[nodiscard]] int recordLine() const noexcept { return recordLine_; }

    // For readers that take plain rows themselves: the text not read yet, and moving past one line of it.
    [[nodiscard]] std::string_view rest() const noexcept { return text_.substr(pos_); }
    void skipLine(std::size_t length) noexcept {
        pos_ += length;
        recordLine_ = line_++;
    }

  private:
    bool quotedCell(std::vector<CsvCell>& cells, int column);
    bool fail(std::string message, int line, int column);

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int recordLine_ = 0;
    std::string scratch_;  // unescaped quoted cells of the current record; reserved once so views stay put
    std::string error_;
    int errorLine_ = 0;
    int errorColumn_ = 0;
};

// Header and rows as texts, for tables whose columns are only known at run time.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // never longer than the header; short rows stay short
    std::vector<int> lines;                      // line of each row
};

[[nodiscard]] CsvResult<CsvTable> parseCsvTable(std::string_view text, std::string_view file = "text");
[[nodiscard]] CsvResult<CsvTable> readCsvTableFile(const std::filesystem::path& file);

// Column names of a row record and the member each one fills. The names are not copied: give literals.
template <class T>
class CsvSchema {
  public:
    using Member = std::variant<int T::*, float T::*, double T::*, std::string T::*>;
    struct Column {
        std::string_view name;
        Member member;
    };

    CsvSchema(std::initializer_list<Column> columns) : columns_(columns) {
        for (const auto& c : columns_) names_.push_back(c.name);
    }
    [[nodiscard]] const std::vector<Column>& columns() const noexcept { return columns_; }
    [[nodiscard]] const std::vector<std::string_view>& names() const noexcept { return names_; }

  private:
    std::vector<Column> columns_;
    std::vector<std::string_view> names_;
};

namespace csv_detail {

// Header positions to schema columns; errors for unknown or repeated names.
[[nodiscard]] bool mapHeader(const std::vector<CsvCell>& header, const std::vector<std::string_view>& names,
                             std::string_view file, int line, std::vector<int>& fieldOf,
                             std::vector<CsvError>& errors);
// Reads one cell into a field; false (and one error) when it is not a number that fits.
bool readCell(const CsvCell& cell, int& out, std::string_view file, int column, std::string_view name,
              std::vector<CsvError>& errors);
bool readCell(const CsvCell& cell, float& out, std::string_view file, int column, std::string_view name,
              std::vector<CsvError>& errors);
bool readCell(const CsvCell& cell, double& out, std::string_view file, int column, std::string_view name,
              std::vector<CsvError>& errors);
bool readCell(const CsvCell& cell, std::string& out, std::string_view file, int column, std::string_view name,
              std::vector<CsvError>& errors);
// The usual table row, unsigned numbers of up to nine digits and empty cells, read in one pass straight
// into integer members. False, having moved nothing, for any row that needs the full tokenizer: quoted
// text, spaces, signs, fractions, blank lines, too many cells.
template <class T>
bool plainRow(CsvTokenizer& tokenizer, const std::vector<int T::*>& members, T& row) {
    const std::string_view rest = tokenizer.rest();
    const char* const begin = rest.data();
    const char* const end = begin + rest.size();
    const char* p = begin;
    if (p == end || *p == '\n' || *p == '\r') return false;
    std::size_t cell = 0;
    for (;;) {
        if (cell >= members.size()) return false;
        const bool quoted = p < end && *p == '"';  // spreadsheets quote numbers too
        p += quoted;
        const char* start = p;
        int v = 0;
        while (p < end) {
            unsigned d = static_cast<unsigned>(*p - '0');
            if (d > 9) break;
            if (p - start == 9) return false;
            v = v * 10 + static_cast<int>(d);
            ++p;
        }
        if (quoted && (p == start || p == end || *p++ != '"')) return false;
        if (p != start) row.*members[cell] = v;
        ++cell;
        if (p == end) break;
        if (*p == ',') {
            ++p;
            continue;
        }
        if (*p == '\n') {
            ++p;
            break;
        }
        if (*p == '\r') {
            ++p;
            if (p < end && *p == '\n') ++p;
            break;
        }
        return false;
    }
    tokenizer.skipLine(static_cast<std::size_t>(p - begin));
    return true;
}

void addError(std::vector<CsvError>& errors, std::string_view file, int line, int column,
              std::string message);
// The error of a table whose header line could not be read.
void noHeader(const CsvTokenizer& tokenizer, std::string_view file, std::vector<CsvError>& errors);
void tooLong(std::vector<CsvError>& errors, std::string_view file, int line, std::size_t cells,
             std::size_t header);
[[nodiscard]] std::size_t estimateRows(std::string_view text) noexcept;
[[nodiscard]] bool readFile(const std::filesystem::path& file, std::string& text,
                            std::vector<CsvError>& errors);
[[nodiscard]] std::string describe(const std::vector<CsvError>& errors);

}  // namespace csv_detail

template <class V>
std::string CsvResult<V>::describe() const {
    return csv_detail::describe(errors());
}

// Reads every row of a table into records; a rejected table gives no rows at all.
template <class T>
[[nodiscard]] CsvResult<std::vector<T>> parseCsv(std::string_view text, const CsvSchema<T>& schema,
                                                 std::string_view file = "text") {
    std::vector<CsvError> errors;
    CsvTokenizer tokenizer(text);
    std::vector<CsvCell> cells;
    cells.reserve(schema.columns().size() + 1);
    if (!tokenizer.next(cells)) {
        csv_detail::noHeader(tokenizer, file, errors);
        return errors;
    }
    std::vector<int> fieldOf;
    if (!csv_detail::mapHeader(cells, schema.names(), file, tokenizer.recordLine(), fieldOf, errors))
        return errors;

    std::vector<T> rows;
    rows.reserve(csv_detail::estimateRows(text));
    const auto& columns = schema.columns();
    // Integer members by header position, for the plain-row path; empty when any column is of another kind.
    std::vector<int T::*> plain;
    for (int field : fieldOf) {
        auto* m = std::get_if<int T::*>(&columns[static_cast<std::size_t>(field)].member);
        if (!m) {
            plain.clear();
            break;
        }
        plain.push_back(*m);
    }
    for (;;) {
        T& row = rows.emplace_back();
        if (!plain.empty() && csv_detail::plainRow(tokenizer, plain, row)) continue;
        row = T{};
        if (!tokenizer.next(cells)) {
            rows.pop_back();
            break;
        }
        std::size_t n = cells.size();
        if (n > fieldOf.size()) {
            csv_detail::tooLong(errors, file, tokenizer.recordLine(), n, fieldOf.size());
            n = fieldOf.size();
        }
        for (std::size_t i = 0; i < n; ++i) {
            const auto& column = columns[static_cast<std::size_t>(fieldOf[i])];
            std::visit(
                [&](auto member) {
                    csv_detail::readCell(cells[i], row.*member, file, static_cast<int>(i) + 1, column.name,
                                         errors);
                },
                column.member);
        }
    }
    if (tokenizer.failed())
        csv_detail::addError(errors, file, tokenizer.errorLine(), tokenizer.errorColumn(), tokenizer.error());
    if (!errors.empty()) return errors;
    return rows;
}

template <class T>
[[nodiscard]] CsvResult<std::vector<T>> readCsvFile(const std::filesystem::path& file,
                                                    const CsvSchema<T>& schema) {
    std::string text;
    std::vector<CsvError> errors;
    if (!csv_detail::readFile(file, text, errors)) return errors;
    return parseCsv(text, schema, file.string());
}

}  // namespace platform
