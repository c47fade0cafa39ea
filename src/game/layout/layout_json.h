// The JSON of layout files read in one pass into a small tree: strings are views of the file's text where
// they need no unescaping, an object keeps its members sorted by name (a name given twice keeps its last
// value), numbers keep whether they were whole and signed. Only the loader uses it, while the text lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game::layout::json {

class Value {
  public:
    enum class Kind : std::uint8_t { Null, Bool, Unsigned, Signed, Float, String, Array, Object };
    struct Member;

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    [[nodiscard]] bool isObject() const noexcept { return kind_ == Kind::Object; }
    [[nodiscard]] bool isArray() const noexcept { return kind_ == Kind::Array; }
    [[nodiscard]] bool isString() const noexcept { return kind_ == Kind::String; }
    [[nodiscard]] bool isBool() const noexcept { return kind_ == Kind::Bool; }
    [[nodiscard]] bool isNumber() const noexcept {
        return kind_ == Kind::Unsigned || kind_ == Kind::Signed || kind_ == Kind::Float;
    }
    [[nodiscard]] bool isWholeNumber() const noexcept {
        return kind_ == Kind::Unsigned || kind_ == Kind::Signed;
    }
    [[nodiscard]] bool isUnsigned() const noexcept { return kind_ == Kind::Unsigned; }

    // Each only for its kind.
    [[nodiscard]] bool boolean() const noexcept { return boolean_; }
    [[nodiscard]] std::uint64_t unsignedNumber() const noexcept { return unsigned_; }
    [[nodiscard]] std::int64_t signedNumber() const noexcept { return signed_; }
    [[nodiscard]] std::string_view string() const noexcept { return string_; }
    // Any number as a float, converted from the kind it was read as.
    [[nodiscard]] float asFloat() const noexcept;
    // A number that is no whole number, written as the game always wrote it ("0.5", "1e-05").
    [[nodiscard]] std::string floatText() const;

    [[nodiscard]] std::span<const Value> elements() const noexcept;
    [[nodiscard]] std::span<const Member> members() const noexcept;
    // The member of that name, or null.
    [[nodiscard]] const Value* find(std::string_view name) const noexcept;

  private:
    friend class Parser;
    friend struct Document;

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    std::uint64_t unsigned_ = 0;
    std::int64_t signed_ = 0;
    double float_ = 0;
    std::string_view string_;
    std::vector<Value> elements_;
    std::vector<Member> members_;
};

struct Value::Member {
    std::string_view name;
    Value value;
};

inline std::span<const Value> Value::elements() const noexcept {
    return elements_;
}
inline std::span<const Value::Member> Value::members() const noexcept {
    return members_;
}

// A parsed document: the root and the unescaped strings the values point to.
struct Document {
    Document() = default;
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Value root;
    std::deque<std::string> unescaped;
    bool deep = false;  // nested so far that it is taken apart without recursion
};

struct SyntaxError {
    std::size_t byte = 0;  // one past the character the reading stopped at
};

// The text must outlive the document. Strict JSON: one value, nothing but white space around it (a UTF-8
// byte-order mark may start it), strings of valid UTF-8.
[[nodiscard]] std::optional<SyntaxError> parse(std::string_view text, Document& into);

}  // namespace game::layout::json
