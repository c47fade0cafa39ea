// The screen check's findings: the geometry it judges, and the known list a run is compared with.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace screencheck {

// A rectangle in window pixels, x right and y down.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    [[nodiscard]] float width() const noexcept { return right > left ? right - left : 0; }
    [[nodiscard]] float height() const noexcept { return bottom > top ? bottom - top : 0; }
    [[nodiscard]] bool empty() const noexcept { return width() <= 0 || height() <= 0; }
};

[[nodiscard]] Box intersect(const Box& a, const Box& b) noexcept;
// `inner` lies inside `outer`, give or take `slack` pixels on each side.
[[nodiscard]] bool inside(const Box& inner, const Box& outer, float slack = 1) noexcept;

// Two hit areas overlap when they share more than `minSide` pixels each way, unless one lies inside the
// other (a badge on its button). The shared part, or an empty box.
[[nodiscard]] Box overlapOf(const Box& a, const Box& b, float minSide = 2) noexcept;

// A finding: the stable line known.txt holds, and the figures that go to the detailed report only.
struct Finding {
    std::string line;
    std::string detail;
};

// The lines of a known list this tool owns: comments, blank lines and other tools' lines (first word
// "sight") are left out.
[[nodiscard]] std::set<std::string> readKnown(const std::string& text);
// The first word of a line names its check.
[[nodiscard]] std::string checkOf(const std::string& line);

struct Comparison {
    std::vector<std::string> added;  // found but not listed
    std::vector<std::string> gone;   // listed but not found
    [[nodiscard]] bool passed() const noexcept { return added.empty() && gone.empty(); }
};
// `ran` are the checks that ran: a listed line of a check that did not run is neither found nor gone.
[[nodiscard]] Comparison compare(const std::set<std::string>& found, const std::set<std::string>& known,
                                 const std::set<std::string>& ran);

}  // namespace screencheck
