// Locale-free number text on std::from_chars / std::to_chars.
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Reads and writes numbers without consulting the locale. The public functions hand integers to a
// hand-written digit loop and floating-point text to one template over from_chars; both trim
// first, and assign the result only on success. Only space and tab count as blank, so a line break
// next to a number makes it NotANumber.
bool isSpace(char c) noexcept {
    return c == ' ' || c == '\t';
}

// Hand-rolled because tables hold tens of thousands of small integers and this is several times faster.
NumberRead parseInt32(std::string_view text, int& out) noexcept {
    text = trimSpaces(text);
    if (text.empty()) return NumberRead::Empty;
    const char* p = text.data();
    const char* end = p + text.size();
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        if (++p == end) return NumberRead::NotANumber;
    }
    while (p + 1 < end && *p == '0') ++p;  // leading zeros take no room
    // More than ten digits cannot fit an int, but the rest is still scanned so that "12345678901x"
    // is NotANumber, not OutOfRange. At most ten digits remain after this, which a long long holds
    // without overflow.
    if (end - p > 10) {
        for (const char* q = p; q < end; ++q)
            if (*q < '0' || *q > '9') return NumberRead::NotANumber;
        return NumberRead::OutOfRange;
    }
    long long v = 0;
    for (; p < end; ++p) {
        // A character below '0' wraps to a huge unsigned value, so the one test d > 9 catches both
        // sides.
        unsigned d = static_cast<unsigned>(*p - '0');
        if (d > 9) return NumberRead::NotANumber;
        v = v * 10 + d;
    }
    // The sign is applied before the range check, in the wider type: "-2147483648" is accepted
    // while "2147483648" is OutOfRange.
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return NumberRead::OutOfRange;
    out = static_cast<int>(v);
    return NumberRead::Ok;
}

template <class T>
NumberRead parse(std::string_view text, T& out) noexcept {
    text = trimSpaces(text);
    if (text.empty()) return NumberRead::Empty;
    // from_chars takes no leading '+'; a sign after it ("+-1") stays an error.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return NumberRead::NotANumber;
    }
    const char* end = text.data() + text.size();
    T value{};
    std::from_chars_result r;
    r = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
    // from_chars stops at the first character it cannot use and still reports success, so "1,5"
    // would read as 1 without the check that all text was consumed.
    if (r.ec != std::errc{} || r.ptr != end) return NumberRead::NotANumber;
    // from_chars accepts "inf" and "nan" as values; they are turned away here.
    if (!std::isfinite(value)) return NumberRead::NotANumber;
    out = value;
    return NumberRead::Ok;
}

template <class T>
std::string format(T value) {
    // Ample room: the longest shortest-form double, such as -1.7976931348623157e+308, takes 24
    // characters.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string_view trimSpaces(std::string_view text) noexcept {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

NumberRead parseNumber(std::string_view text, int& out) noexcept {
    return parseInt32(text, out);
}
NumberRead parseNumber(std::string_view text, float& out) noexcept {
    return parse(text, out);
}
NumberRead parseNumber(std::string_view text, double& out) noexcept {
    return parse(text, out);
}

std::optional<double> parseDouble(std::string_view text) noexcept {
    // Left unset, since parse() fills it whenever it returns Ok and it is not read otherwise.
    double v;
    if (parse(text, v) != NumberRead::Ok) return std::nullopt;
    return v;
}

std::optional<int> parseInt(std::string_view text) noexcept {
    int v;
    if (parseInt32(text, v) != NumberRead::Ok) return std::nullopt;
    return v;
}

std::string formatNumber(double value) {
    return format(value);
}
std::string formatNumber(float value) {
    return format(value);
}

}  // namespace platform
