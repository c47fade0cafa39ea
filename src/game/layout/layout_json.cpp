// Recursive descent over the text; containers are the only allocations besides unescaped strings.
#include "game/layout/layout_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace game::layout::json {

float Value::asFloat() const noexcept {
    switch (kind_) {
        case Kind::Unsigned:
            return static_cast<float>(unsigned_);
        case Kind::Signed:
            return static_cast<float>(signed_);
        case Kind::Float:
            return static_cast<float>(float_);
        default:
            return 0;
    }
}

std::string Value::floatText() const {
    // The shortest text that reads back as the same number, in the form layouts always had.
    return nlohmann::json(float_).dump();
}

const Value* Value::find(std::string_view name) const noexcept {
    const auto it = std::lower_bound(members_.begin(), members_.end(), name,
                                     [](const Member& m, std::string_view n) { return m.name < n; });
    return it != members_.end() && it->name == name ? &it->value : nullptr;
}

// Nesting up to which a document is taken apart by its destructors' recursion.
constexpr std::size_t kShallow = 256;
// Members up to which an object is sorted by insertion.
constexpr std::size_t kSmallObject = 24;

class Parser {
  public:
    Parser(std::string_view text, Document& document) : text_(text), document_(document) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    }

    std::optional<SyntaxError> run() {
        if (!document()) return SyntaxError{std::min(at_ + 1, text_.size() + 1)};
        space();
        if (at_ < text_.size()) return SyntaxError{at_ + 1};
        return std::nullopt;
    }

  private:
    void space() noexcept {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++at_;
        }
    }

    bool literal(std::string_view word) noexcept {
        if (text_.substr(at_, word.size()) != word) {
            // Stop at the first character that differs, as a reader of the word would.
            while (at_ < text_.size() && !word.empty() && text_[at_] == word.front()) {
                ++at_;
                word.remove_prefix(1);
            }
            return false;
        }
        at_ += word.size();
        return true;
    }

    // A string, a number or a word at at_.
    bool scalar(Value& out) {
        switch (text_[at_]) {
            case '"':
                out.kind_ = Value::Kind::String;
                return string(out.string_);
            case 't':
                out.kind_ = Value::Kind::Bool;
                out.boolean_ = true;
                return literal("true");
            case 'f':
                out.kind_ = Value::Kind::Bool;
                return literal("false");
            case 'n':
                return literal("null");
            default:
                return number(out);
        }
    }

    // `"name":` of an object's next member; the member's value is read into the place it answers.
    Value* member(Value& object) {
        space();
        if (at_ >= text_.size() || text_[at_] != '"') return nullptr;
        Value::Member& m = object.members_.emplace_back();
        if (!string(m.name)) return nullptr;
        space();
        if (at_ >= text_.size() || text_[at_] != ':') return nullptr;
        ++at_;
        return &m.value;
    }

    // Sorted by name; of a name given twice the last value stays (the sort keeps their order).
    static void close(Value& object) {
        auto& members = object.members_;
        const auto byName = [](const Value::Member& a, const Value::Member& b) { return a.name < b.name; };
        // Most objects are small: an insertion sort, stable and without the buffer a library sort takes,
        // is the faster there.
        if (members.size() > kSmallObject) std::stable_sort(members.begin(), members.end(), byName);
        for (std::size_t i = 1; i < members.size(); ++i) {
            if (!byName(members[i], members[i - 1])) continue;
            Value::Member moving = std::move(members[i]);
            std::size_t j = i;
            for (; j > 0 && byName(moving, members[j - 1]); --j) members[j] = std::move(members[j - 1]);
            members[j] = std::move(moving);
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i + 1 < members.size() && members[i + 1].name == members[i].name) continue;
            if (kept != i) members[kept] = std::move(members[i]);
            ++kept;
        }
        members.resize(kept);
    }

    // Without recursion, so no nesting however deep runs the stack out: `open` holds the containers being
    // filled, each the last value of the one before it, so none of them moves while it is open.
    bool document() {
        std::vector<Value*> open;
        Value* next = &document_.root;  // where the next value is read into
        for (;;) {
            space();
            if (at_ >= text_.size()) return false;
            const char c = text_[at_];
            if (c == '{' || c == '[') {
                ++at_;
                next->kind_ = c == '{' ? Value::Kind::Object : Value::Kind::Array;
                space();
                if (at_ < text_.size() && text_[at_] == (c == '{' ? '}' : ']')) {
                    ++at_;  // empty
                } else {
                    open.push_back(next);
                    document_.deep = document_.deep || open.size() > kShallow;
                    next = c == '{' ? member(*next) : &next->elements_.emplace_back();
                    if (!next) return false;
                    continue;
                }
            } else if (!scalar(*next)) {
                return false;
            }
            // After a value: the next one of its container, or the container's end, maybe several.
            for (;;) {
                if (open.empty()) return true;
                Value& container = *open.back();
                space();
                if (at_ >= text_.size()) return false;
                const bool isObject = container.kind_ == Value::Kind::Object;
                if (text_[at_] == ',') {
                    ++at_;
                    next = isObject ? member(container) : &container.elements_.emplace_back();
                    if (!next) return false;
                    break;
                }
                if (text_[at_] != (isObject ? '}' : ']')) return false;
                ++at_;
                if (isObject) close(container);
                open.pop_back();
            }
        }
    }

    static bool hex(char c, unsigned& v) noexcept {
        if (c >= '0' && c <= '9') {
            v = v * 16 + static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            v = v * 16 + static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            v = v * 16 + static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        return true;
    }

    bool fourHex(unsigned& v) noexcept {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            ++at_;
            if (at_ >= text_.size() || !hex(text_[at_], v)) return false;
        }
        return true;
    }

    static void utf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One UTF-8 character of two to four bytes starting at at_ (RFC 3629: no overlong forms, no
    // surrogates, nothing past U+10FFFF); at_ ends on its last byte.
    bool multibyte() noexcept {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
        const unsigned char lead = byte(at_);
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        for (int i = 1; i <= more; ++i) {
            ++at_;
            if (at_ >= text_.size()) return false;
            const unsigned char b = byte(at_);
            if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return false;
        }
        return true;
    }

    // A string at at_ (its opening quote); the view points into the text, or into a kept copy when the
    // string had escapes.
    bool string(std::string_view& out) {
        const std::size_t start = ++at_;
        std::string* built = nullptr;
        std::size_t copied = start;  // text before this is in `built` already
        for (; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '"') {
                if (built) {
                    built->append(text_.substr(copied, at_ - copied));
                    out = *built;
                } else {
                    out = text_.substr(start, at_ - start);
                }
                ++at_;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (static_cast<unsigned char>(c) >= 0x80) {
                if (!multibyte()) return false;
                continue;
            }
            if (c != '\\') continue;
            if (!built) built = &document_.unescaped.emplace_back();
            built->append(text_.substr(copied, at_ - copied));
            ++at_;
            if (at_ >= text_.size()) return false;
            switch (text_[at_]) {
                case '"':
                    *built += '"';
                    break;
                case '\\':
                    *built += '\\';
                    break;
                case '/':
                    *built += '/';
                    break;
                case 'b':
                    *built += '\b';
                    break;
                case 'f':
                    *built += '\f';
                    break;
                case 'n':
                    *built += '\n';
                    break;
                case 'r':
                    *built += '\r';
                    break;
                case 't':
                    *built += '\t';
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (!fourHex(code)) return false;
                    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low half alone
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        // A high half needs its low half as the next escape.
                        if (at_ + 2 >= text_.size() || text_[at_ + 1] != '\\' || text_[at_ + 2] != 'u') {
                            ++at_;
                            return false;
                        }
                        at_ += 2;
                        unsigned lowHalf = 0;
                        if (!fourHex(lowHalf) || lowHalf < 0xDC00 || lowHalf > 0xDFFF) return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (lowHalf - 0xDC00);
                    }
                    utf8(*built, code);
                    break;
                }
                default:
                    return false;
            }
            copied = at_ + 1;
        }
        return false;
    }

    bool digits() noexcept {
        const std::size_t from = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return at_ > from;
    }

    bool number(Value& out) {
        const std::size_t start = at_;
        const bool negative = text_[at_] == '-';
        if (negative) ++at_;
        if (at_ >= text_.size()) return false;
        if (text_[at_] == '0') {
            ++at_;
        } else if (text_[at_] < '1' || text_[at_] > '9' || !digits()) {
            return false;
        }
        bool whole = true;
        if (at_ < text_.size() && text_[at_] == '.') {
            whole = false;
            ++at_;
            if (!digits()) return false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            whole = false;
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (!digits()) return false;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        // A whole number too large for 64 bits is read as a fraction, as before.
        if (whole && !negative) {
            if (std::from_chars(first, last, out.unsigned_).ec == std::errc()) {
                out.kind_ = Value::Kind::Unsigned;
                return true;
            }
        } else if (whole) {
            if (std::from_chars(first, last, out.signed_).ec == std::errc()) {
                out.kind_ = Value::Kind::Signed;
                return true;
            }
        }
        out.kind_ = Value::Kind::Float;
        const auto read = std::from_chars(first, last, out.float_);
        if (read.ec == std::errc::result_out_of_range) {
            // Too large or too small for a double: infinity or zero, with the number's sign.
            const std::string_view t(first, static_cast<std::size_t>(last - first));
            const auto e = t.find_first_of("eE");
            const bool tiny = e != std::string_view::npos && t.substr(e + 1).starts_with('-');
            out.float_ = tiny ? 0.0 : std::numeric_limits<double>::infinity();
            if (negative) out.float_ = -out.float_;
        } else if (read.ec != std::errc()) {
            return false;
        }
        return true;
    }

    std::string_view text_;
    Document& document_;
    std::size_t at_ = 0;
};

Document::~Document() {
    if (!deep) return;
    // Taken apart from a list, so that destroying a very deep tree does not recurse as deep.
    std::vector<Value> parts;
    parts.push_back(std::move(root));
    while (!parts.empty()) {
        Value part = std::move(parts.back());
        parts.pop_back();
        for (Value& e : part.elements_) parts.push_back(std::move(e));
        for (Value::Member& m : part.members_) parts.push_back(std::move(m.value));
    }
}

std::optional<SyntaxError> parse(std::string_view text, Document& into) {
    return Parser(text, into).run();
}

}  // namespace game::layout::json
