// The CSV dialect, one table of cases, plus the generic table reader and the file reader.
#include "platform/csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "temp_folder.h"

namespace {

using platform::CsvSchema;

// Runs a table of short texts through the CSV parser, using a schema that ties column names to the
// members of one row type. Each case expects either rows or errors, and the dialect test picks its
// branch by whether the error list is empty. The remaining tests cover the error text, the untyped
// table and reading from disk. Rows compare by value and can be printed, so a mismatch shows their
// fields.
struct Row {
    int a = 0;
    int b = 0;
    float f = 0;
    double d = 0;
    std::string s;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{" << r.a << ", " << r.b << ", " << r.f << ", " << r.d << ", \"" << r.s << "\"}";
}

// The defaults equal what an absent column or empty cell leaves behind, so a case names only the
// fields it sets.
Row row(int a, int b, float f = 0, double d = 0, std::string s = {}) {
    return {a, b, f, d, std::move(s)};
}

// Covers int, float, double and string members, so each kind of cell conversion is reached.
const CsvSchema<Row> kSchema{{"a", &Row::a}, {"b", &Row::b}, {"f", &Row::f}, {"d", &Row::d}, {"s", &Row::s}};

// Lines and columns count from 1, and 0, 0 marks an error of the whole text. The fragment need
// only occur somewhere in the message.
struct ExpectedError {
    int line;
    int column;
    const char* fragment;
};

struct DialectCase {
    const char* name;
    const char* text;
    std::vector<Row> rows;              // when accepted
    std::vector<ExpectedError> errors;  // when rejected
};

const DialectCase kCases[] = {
    {"record order",
     "a,b,f,d,s\n1,2,0.5,0.25,x\n3,4,1,2,y\n",
     {row(1, 2, 0.5f, 0.25, "x"), row(3, 4, 1, 2, "y")},
     {}},
    {"any order",
     "s,d,b,f,a\nx,0.25,2,0.5,1\ny,2,4,1,3",
     {row(1, 2, 0.5f, 0.25, "x"), row(3, 4, 1, 2, "y")},
     {}},
    {"missing columns stay 0", "b\n5\n6\n", {row(0, 5, 0, 0, ""), row(0, 6, 0, 0, "")}, {}},
    {"blank lines anywhere", "\n  \na,b\n\n1,2\n \t \n\n3,4\n\n\n", {row(1, 2), row(3, 4)}, {}},
    {"CR LF and lone CR", "a,b\r\n1,2\r\n\r\n3,4\r5,6\r", {row(1, 2), row(3, 4), row(5, 6)}, {}},
    {"byte-order mark",
     "\xEF\xBB\xBF"
     "a,b\n1,2\n",
     {row(1, 2)},
     {}},
    {"empty cells and short rows", "a,b,s\n,7,\n8\n,,\n", {row(0, 7), row(8, 0), row(0, 0)}, {}},
    {"quoted number", "a,b\n\"7\", \"-3\"\n", {row(7, -3)}, {}},
    {"quoted text with quotes, commas and lines",
     "s,a\n\"say \"\"hi\"\", ok\",1\n\"two\nlines\",2\n\"\"\"\",3\n",
     {{1, 0, 0, 0, "say \"hi\", ok"}, {2, 0, 0, 0, "two\nlines"}, {3, 0, 0, 0, "\""}},
     {}},
    {"spaces in front and around numbers",
     "a, b, s\n  1 ,  +2 , text kept \n",
     {row(1, 2, 0, 0, "text kept ")},
     {}},
    {"int limits", "a,b\n-2147483648,2147483647\n", {row(-2147483647 - 1, 2147483647)}, {}},
    {"floats without the locale",
     "f,d\n1.5e3,-0.125\n.5,1e-300\n",
     {row(0, 0, 1500.f, -0.125), row(0, 0, 0.5f, 1e-300)},
     {}},
    {"header only", "a,b\n", {}, {}},
    {"quoted and empty quoted integers", "a,b\n\"7\",\"8\"\n\"\",5\n", {row(7, 8), row(0, 5)}, {}},
    {"long digit strings that fit", "a,b\n1234567890,0000000000012\n", {row(1234567890, 12)}, {}},

    {"unknown column", "a,Levelz,b\n1,2,3\n", {}, {{1, 2, "unknown column \"Levelz\""}}},
    {"repeated column", "a,b,a\n1,2,3\n", {}, {{1, 3, "appears twice"}}},
    {"no header", "\n  \n", {}, {{0, 0, "no header line"}}},
    {"letters in a number", "a,b\n1,2\n3,4x\n", {}, {{3, 2, "\"4x\" is not a number (column b)"}}},
    {"int overflow", "a\n2147483648\n-2147483649\n", {}, {{2, 1, "out of range"}, {3, 1, "out of range"}}},
    {"float overflow", "f\n1e40\n", {}, {{2, 1, "out of range"}}},
    {"not finite", "d\ninf\nnan\n", {}, {{2, 1, "not a number"}, {3, 1, "not a number"}}},
    {"doubled sign", "a\n+-1\n", {}, {{2, 1, "not a number"}}},
    {"row longer than the header", "a,b\n1,2,3\n", {}, {{2, 3, "row has 3 cells, the header 2"}}},
    {"every row error is collected",
     "a,b\n1,x\n\n2,3,4\n99999999999,2\n5,6\n",
     {},
     {{2, 2, "not a number"}, {4, 3, "row has 3"}, {5, 1, "out of range"}}},
    {"errors after a quoted line break count lines", "s,a\n\"one\ntwo\",x\n", {}, {{3, 2, "not a number"}}},
    {"quote not closed", "a,s\n1,\"open\n2,3\n", {}, {{2, 2, "not closed"}}},
    {"text after a closing quote", "s\n\"a\"b\n", {}, {{2, 1, "after the closing quote"}}},
};

TEST(Csv, Dialect) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto result = platform::parseCsv(c.text, kSchema, "table.csv");
        // Rows cannot decide the branch: the header-only case is accepted and still has none.
        if (c.errors.empty()) {
            ASSERT_TRUE(result.ok()) << result.describe();
            EXPECT_EQ(result.value(), c.rows);
            continue;
        }
        ASSERT_FALSE(result.ok());
        const auto& errors = result.errors();
        // Stops here when the counts differ, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(errors.size(), c.errors.size()) << result.describe();
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].file, "table.csv");
            EXPECT_EQ(errors[i].line, c.errors[i].line) << errors[i].describe();
            EXPECT_EQ(errors[i].column, c.errors[i].column) << errors[i].describe();
            EXPECT_NE(errors[i].message.find(c.errors[i].fragment), std::string::npos)
                << errors[i].describe();
        }
    }
}

TEST(Csv, ErrorTextNamesFileLineAndColumn) {
    auto result = platform::parseCsv("a,b\n1,2\n3,zz\n", kSchema, "data/GamePlay.csv");
    // The form is file, line, column and message, and the message names the column from the header
    // as well.
    EXPECT_EQ(result.describe(), "data/GamePlay.csv:3:2: \"zz\" is not a number (column b)");
}

TEST(Csv, GenericTableKeepsTextsAndRejectsLongRows) {
    auto table = platform::parseCsvTable("key,English,German\nhello,\"Hello, you\",Hallo\n\nbye,Bye\n");
    ASSERT_TRUE(table.ok()) << table.describe();
    const auto& t = table.value();
    EXPECT_EQ(t.header, (std::vector<std::string>{"key", "English", "German"}));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0], (std::vector<std::string>{"hello", "Hello, you", "Hallo"}));
    // A short row keeps its two cells here and is not filled up to the header's three.
    EXPECT_EQ(t.rows[1], (std::vector<std::string>{"bye", "Bye"}));
    EXPECT_EQ(t.lines, (std::vector<int>{2, 4}));

    auto longRow = platform::parseCsvTable("key,English\na,b,c\n", "texts.csv");
    ASSERT_FALSE(longRow.ok());
    EXPECT_EQ(longRow.errors()[0].line, 2);
}

TEST(Csv, FileReader) {
    TempFolder folder;
    auto file = folder.path() / "FOOD.csv";
    // The temporary stream is destroyed at the end of this statement, so the file is complete
    // before it is read.
    std::ofstream(file) << "a,b\n1,2\n";
    auto rows = platform::readCsvFile(file, kSchema);
    ASSERT_TRUE(rows.ok()) << rows.describe();
    EXPECT_EQ(rows.value(), (std::vector<Row>{row(1, 2)}));

    // A missing file comes back as a failed result that names the file, in the same form as a
    // parse error.
    auto missing = platform::readCsvFile(folder.path() / "none.csv", kSchema);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.describe().find("none.csv"), std::string::npos);
    EXPECT_NE(missing.describe().find("cannot be read"), std::string::npos);
}

}  // namespace
