// Geometry of hit areas and the comparison with the known list.
#include "findings.h"

#include <algorithm>
#include <sstream>

namespace screencheck {

// Works out how rectangles meet and how a run's finding lines differ from a known list. overlapOf
// builds on intersect and inside, while compare takes the set readKnown makes and asks checkOf
// which check a listed line belongs to. Boxes that lie apart intersect to an inverted box, whose
// width or height reads as 0.
Box intersect(const Box& a, const Box& b) noexcept {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool inside(const Box& inner, const Box& outer, float slack) noexcept {
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
           inner.right <= outer.right + slack && inner.bottom <= outer.bottom + slack;
}

Box overlapOf(const Box& a, const Box& b, float minSide) noexcept {
    const Box both = intersect(a, b);
    if (both.width() <= minSide || both.height() <= minSide) return {};
    // The default slack of 1 applies, so a box sticking out by up to a pixel still counts as
    // nested.
    if (inside(a, b) || inside(b, a)) return {};
    return both;
}

std::string checkOf(const std::string& line) {
    return line.substr(0, line.find(' '));
}

std::set<std::string> readKnown(const std::string& text) {
    std::set<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A '\r' left by a CRLF file would keep the line from equaling a found one.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line.erase(0, start);
        if (checkOf(line) == "sight") continue;
        out.insert(line);
    }
    return out;
}

Comparison compare(const std::set<std::string>& found, const std::set<std::string>& known,
                   const std::set<std::string>& ran) {
    Comparison c;
    for (const std::string& f : found)
        if (!known.count(f)) c.added.push_back(f);
    for (const std::string& k : known)
        if (ran.count(checkOf(k)) && !found.count(k)) c.gone.push_back(k);
    return c;
}

}  // namespace screencheck
