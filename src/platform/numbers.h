// Number text that never depends on the locale: saves, tables and moments read the same on every device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class NumberRead { Ok, Empty, NotANumber, OutOfRange };

// Plain decimal text with an optional sign; spaces around it are allowed. Floats also take a fraction and
// an exponent ("1.5", "-2e-3"); infinities and NaN are not numbers here. `out` is untouched unless Ok.
[[nodiscard]] NumberRead parseNumber(std::string_view text, int& out) noexcept;
[[nodiscard]] NumberRead parseNumber(std::string_view text, float& out) noexcept;
[[nodiscard]] NumberRead parseNumber(std::string_view text, double& out) noexcept;

[[nodiscard]] std::optional<double> parseDouble(std::string_view text) noexcept;
[[nodiscard]] std::optional<int> parseInt(std::string_view text) noexcept;

// Shortest text that reads back to the same value ("0.1", "45678.5", "1e+300").
[[nodiscard]] std::string formatNumber(double value);
[[nodiscard]] std::string formatNumber(float value);

[[nodiscard]] std::string_view trimSpaces(std::string_view text) noexcept;

}  // namespace platform
