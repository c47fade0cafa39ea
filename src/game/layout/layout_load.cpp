// Layout files to layout trees: syntax and shape checks, includes of shared sub-layouts, repeated nodes.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "game/layout/component_registry.h"
#include "game/layout/layout.h"
#include "game/layout/layout_json.h"
#include "platform/text_file.h"

namespace game::layout {
namespace {

using json::Value;

// Where in a file a value is, as a JSON pointer (/children/2/size) made only when an error names it:
// each step keeps its parent and one member name or element index.
class Where {
  public:
    // The file's root: it has no parent and its text is empty, which fail() writes as "/".
    Where() = default;
    // The step points to its parent and views the name, so both must outlive it. A temporary such
    // as `where / "size"` lasts to the end of the full expression, long enough for the call it is
    // passed to; a step used later needs a named parent, as `at` and `paramsWhere` are.
    [[nodiscard]] Where operator/(std::string_view name) const noexcept {
        return Where(this, name, kNoIndex);
    }
    [[nodiscard]] Where operator/(std::size_t index) const noexcept { return Where(this, {}, index); }
    [[nodiscard]] std::string text() const {
        // Recursion to the root first, so the steps come out outermost first: children, then 2,
        // then size gives /children/2/size.
        std::string out = parent_ ? parent_->text() : std::string();
        if (!parent_) return out;
        out += '/';
        if (index_ == kNoIndex) {
            out += name_;
        } else {
            out += std::to_string(index_);
        }
        return out;
    }

  private:
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
    Where(const Where* parent, std::string_view name, std::size_t index) noexcept
        : parent_(parent), name_(name), index_(index) {}

    const Where* parent_ = nullptr;
    std::string_view name_;
    std::size_t index_ = kNoIndex;
};

// Thrown inside the loader only; load() turns it into a LoadError.
struct Fail {
    LoadError error;
};

[[noreturn]] void fail(const std::string& file, const std::string& where, std::string message) {
    throw Fail{LoadError{file, where.empty() ? "/" : where, std::move(message)}};
}
[[noreturn]] void fail(const std::string& file, const Where& where, std::string message) {
    fail(file, where.text(), std::move(message));
}

std::string lineColumn(std::string_view text, std::size_t byte) {
    // The parser may answer one past the end of the text; without the clamp the loop would read
    // beyond it.
    byte = std::min(byte, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The search goes on behind the text just written, so a `to` that holds `from` is not replaced
// again and the loop ends. `from` must not be empty, as an empty text is found at every position;
// the callers pass a name in braces.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Replaces `from` by `to` in names, pictures, texts, component types and parameters of the subtree.
void substitute(Node& node, std::string_view from, std::string_view to) {
    replaceAll(node.name, from, to);
    if (node.image) replaceAll(node.image->sprite, from, to);
    if (node.text) {
        replaceAll(node.text->text, from, to);
        replaceAll(node.text->key, from, to);
    }
    for (auto& c : node.components) {
        replaceAll(c.type, from, to);
        // Just the values are rewritten; a parameter's key keeps a placeholder as it was written.
        for (auto& [key, values] : c.params)
            for (auto& v : values) replaceAll(v, from, to);
    }
    for (auto& child : node.children) substitute(child, from, to);
}

void substitute(Node& node, std::string_view index) {
    substitute(node, "{i}", index);
}

// Objects in a subtree and its levels of nesting; bounded by the loader's limits, so the walk is too.
struct Extent {
    long long nodes = 1;
    int depth = 1;
};

// A leaf is 1 object and 1 level. A root with two children, one of which has a child itself, gives
// 4 objects and 3 levels.
Extent extent(const Node& node) {
    Extent out;
    for (const Node& child : node.children) {
        const Extent c = extent(child);
        out.nodes += c.nodes;
        out.depth = std::max(out.depth, c.depth + 1);
    }
    return out;
}

// `{"r": "3"}` of an include as the text to find and the text written for it: {"{r}", "3"}.
using Values = std::vector<std::pair<std::string, std::string>>;

// The files a layout was read from, with the text each had.
using FilesRead = std::vector<std::pair<std::filesystem::path, std::string>>;

// Reads one tree: readFile() parses a text, readNode() turns its values into nodes, and an include
// goes through readInclude() back into readFile(). The object count, the open files and the values
// in scope are shared by all files of that tree. A Fail leaves stack_ and scope_ as they stood at
// the throw, so a Reader must not be used again after one.
class Reader {
  public:
    Reader(const LayoutLoader& loader, FilesRead& files) : loader_(loader), files_(files) {}

    // `depth` is the level the file's root takes in the whole tree.
    Node readFile(const std::string& name, std::string_view text, int depth = 1) {
        // Pushed before the nodes are read, so that an include further down which names this file
        // again is found in the list.
        stack_.push_back(name);
        // The values view `text`, and a Where views the member names in them; the nodes copy what
        // they keep into strings of their own, so the document may end with this call.
        json::Document doc;
        if (const auto error = json::parse(text, doc))
            fail(name, lineColumn(text, error->byte), "not valid JSON");
        // The list is empty when the root's `when` is false and longer than one when it repeats. A
        // repeat with a count of 1 gives one node and passes.
        std::vector<Node> nodes = readNode(name, doc.root, Where(), depth);
        if (nodes.empty()) fail(name, "/when", "the root of a layout cannot be left out");
        if (nodes.size() != 1) fail(name, "/repeat", "the root of a layout cannot repeat");
        stack_.pop_back();
        return std::move(nodes.front());
    }

  private:
    struct Included {
        Node node;
        Extent extent;
    };

    // Writes the values of the includes being read into a text of the file being read, the innermost
    // include's first, as their values are written into the tree read.
    std::string resolve(std::string text) const {
        // An inner value may itself hold a placeholder of an outer include, so the order matters:
        // with an inner {part} = "card{r}" and an outer {r} = "3", "{part}.json" becomes
        // "card{r}.json" and then "card3.json". Outermost first would leave the {r} standing.
        for (auto values = scope_.rbegin(); values != scope_.rend(); ++values)
            for (const auto& [from, to] : *values) replaceAll(text, from, to);
        return text;
    }

    // The values in scope change what a file reads as (its include paths, its `when`), so a part is
    // kept per set of values.
    std::string cacheKey(const std::string& name) const {
        // Zero bytes part the name, the placeholders and their values, so that neighbouring pieces
        // do not run together into another set's key. All values in scope count, even those the
        // file does not use.
        std::string key = name;
        for (const Values& values : scope_)
            for (const auto& [from, to] : values) key += '\0' + from + '\0' + to;
        return key;
    }

    Node readInclude(const std::string& file, const Where& where, const std::string& name, int depth) {
        if (!safeLayoutName(name))
            fail(file, where, "include \"" + name + "\" is not a name inside the layout folder");
        // The names compared are those after resolve(). The size limit also ends a chain whose
        // names keep differing, for example through another spelling of the same path; the file
        // being loaded counts as the first level.
        if (std::find(stack_.begin(), stack_.end(), name) != stack_.end() ||
            static_cast<int>(stack_.size()) >= LayoutLoader::kMaxIncludeDepth)
            fail(file, where, "include \"" + name + "\" includes itself");
        // A shared part is read once per load however often it is placed.
        const std::string key = cacheKey(name);
        // A kept part skips readNode() and with it the checks made there, so its depth and object
        // count are checked again for this place. A part of 3 levels placed at level 5 reaches
        // level 5 + 3 - 1 = 7.
        if (auto it = included_.find(key); it != included_.end()) {
            const Extent& e = it->second.extent;
            if (depth + e.depth - 1 > LayoutLoader::kMaxDepth) tooDeep(file, where);
            addNodes(file, where, e.nodes);
            // A copy: the caller writes its values, patches and own fields into it, and the kept
            // part must stay as it was read for the next place.
            return it->second.node;
        }
        std::string text;
        if (!platform::readTextFile(loader_.folder() / name, text))
            fail(file, where, "include \"" + name + "\" not found");
        // `text` may be moved into the list of files just after this, since the parsed document
        // views it until readFile() returns.
        Node node = readFile(name, text, depth);
        // Recorded so that a layout kept for later loads can be checked against the files it came
        // from. The same file read under two sets of values is recorded twice.
        files_.emplace_back(loader_.folder() / name, std::move(text));
        included_.emplace(key, Included{node, extent(node)});
        return node;
    }

    static float number(const std::string& file, const Value& j, const Where& where) {
        if (!j.isNumber()) fail(file, where, "expected a number");
        return j.asFloat();
    }
    static bool flag(const std::string& file, const Value& j, const Where& where) {
        if (!j.isBool()) fail(file, where, "expected true or false");
        return j.boolean();
    }
    static std::string string(const std::string& file, const Value& j, const Where& where) {
        if (!j.isString()) fail(file, where, "expected a string");
        return std::string(j.string());
    }
    // [x, y] or [x, y, z]; z keeps `z` when left out.
    static engine::Vec3 vector(const std::string& file, const Value& j, const Where& where, float z) {
        // A value of another kind has no elements, so the span may be taken before the kind is
        // checked; the size check must come before e[0] and e[1] are read.
        const auto e = j.elements();
        if (!j.isArray() || e.size() < 2 || e.size() > 3) fail(file, where, "expected [x, y] or [x, y, z]");
        engine::Vec3 v{number(file, e[0], where / 0), number(file, e[1], where / 1), z};
        if (e.size() == 3) v.z = number(file, e[2], where / 2);
        return v;
    }
    static engine::Color color(const std::string& file, const Value& j, const Where& where) {
        const std::string s = string(file, j, where);
        const auto c = hexColour(s);
        if (!c) fail(file, where, "expected a colour #rrggbb or #rrggbbaa");
        return *c;
    }

    // Whole numbers arrive as signed or unsigned 64 bits; both are checked before narrowing.
    static long long wholeNumber(const std::string& file, const Value& j, const Where& where,
                                 std::string_view what, long long low, long long high) {
        // Stays empty for an unsigned number beyond the range of long long, which then fails with
        // the same message as any other number out of range.
        std::optional<long long> value;
        if (j.isUnsigned()) {
            const std::uint64_t v = j.unsignedNumber();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
                value = static_cast<long long>(v);
        } else if (j.isWholeNumber()) {
            value = j.signedNumber();
        }
        if (!value || *value < low || *value > high)
            fail(file, where,
                 "expected " + std::string(what) + " from " + std::to_string(low) + " to " +
                     std::to_string(high));
        return *value;
    }

    [[noreturn]] static void tooDeep(const std::string& file, const Where& where) {
        fail(file, where, "nested deeper than " + std::to_string(LayoutLoader::kMaxDepth) + " levels");
    }

    // Counts objects into the tree being read, before they are made.
    void addNodes(const std::string& file, const Where& where, long long count) {
        // Written as a subtraction because nodes_ never passes kMaxNodes, so the right side cannot
        // be negative, while nodes_ + count could overflow for a huge count.
        if (count > LayoutLoader::kMaxNodes - nodes_)
            fail(file, where,
                 "the layout would hold more than " + std::to_string(LayoutLoader::kMaxNodes) + " objects");
        nodes_ += count;
    }

    static void checkKeys(const std::string& file, const Value& j, const Where& where,
                          std::initializer_list<std::string_view> allowed) {
        // The object check comes first, so callers may go straight on to find(). Refusing unknown
        // names turns a misspelt field into an error instead of a silent default.
        if (!j.isObject()) fail(file, where, "expected an object");
        for (const auto& member : j.members())
            if (std::find(allowed.begin(), allowed.end(), member.name) == allowed.end())
                fail(file, where / member.name, "unknown field \"" + std::string(member.name) + "\"");
    }

    static ImageSpec image(const std::string& file, const Value& j, const Where& where) {
        checkKeys(file, j, where, {"sprite", "color", "fill", "fillMethod"});
        ImageSpec out;
        if (const Value* v = j.find("sprite")) out.sprite = string(file, *v, where / "sprite");
        if (const Value* v = j.find("color")) out.color = color(file, *v, where / "color");
        // A fill out of range is no error but is drawn to the nearer end: 1.5 becomes 1.
        if (const Value* v = j.find("fill"))
            out.fill = std::clamp(number(file, *v, where / "fill"), 0.0f, 1.0f);
        if (const Value* v = j.find("fillMethod")) {
            const std::string m = string(file, *v, where / "fillMethod");
            if (m == "horizontal")
                out.fillMethod = engine::FillMethod::Horizontal;
            else if (m == "vertical")
                out.fillMethod = engine::FillMethod::Vertical;
            else if (m == "radial")
                out.fillMethod = engine::FillMethod::Radial;
            else
                fail(file, where / "fillMethod", "expected horizontal, vertical or radial");
        }
        return out;
    }

    static TextSpec text(const std::string& file, const Value& j, const Where& where) {
        checkKeys(file, j, where, {"text", "key", "size", "color", "align", "bold", "fit"});
        TextSpec out;
        if (const Value* v = j.find("text")) out.text = string(file, *v, where / "text");
        if (const Value* v = j.find("key")) out.key = string(file, *v, where / "key");
        if (const Value* v = j.find("size")) out.size = number(file, *v, where / "size");
        if (const Value* v = j.find("color")) out.color = color(file, *v, where / "color");
        if (const Value* v = j.find("bold")) out.bold = flag(file, *v, where / "bold");
        if (const Value* v = j.find("fit")) out.fit = flag(file, *v, where / "fit");
        if (const Value* v = j.find("align")) {
            const std::string a = string(file, *v, where / "align");
            if (a == "left")
                out.align = engine::TextAlign::Left;
            else if (a == "center")
                out.align = engine::TextAlign::Center;
            else if (a == "right")
                out.align = engine::TextAlign::Right;
            else
                fail(file, where / "align", "expected left, center or right");
        }
        return out;
    }

    // Parameters and include values are kept as text whatever they were in JSON: true becomes
    // "true", 3 becomes "3" and 0.5 becomes "0.5". Null, objects and lists are refused;
    // component() takes a parameter's list apart before it calls this.
    static std::string scalar(const std::string& file, const Value& j, const Where& where) {
        if (j.isString()) return std::string(j.string());
        if (j.isBool()) return j.boolean() ? "true" : "false";
        if (j.isUnsigned()) return std::to_string(static_cast<long long>(j.unsignedNumber()));
        // An unsigned number is a whole number too, but its signed field stays 0, so the test for
        // unsigned has to come before this one.
        if (j.isWholeNumber()) return std::to_string(j.signedNumber());
        if (j.isNumber()) return j.floatText();
        fail(file, where, "expected a string, number or true/false");
    }

    static ComponentSpec component(const std::string& file, const Value& j, const Where& where) {
        checkKeys(file, j, where, {"type", "params"});
        ComponentSpec out;
        const Value* type = j.find("type");
        if (!type) fail(file, where, "a component needs a type");
        out.type = string(file, *type, where / "type");
        if (out.type.empty()) fail(file, where / "type", "empty component type");
        const Value* params = j.find("params");
        if (!params) return out;
        const Where paramsWhere = where / "params";
        if (!params->isObject()) fail(file, paramsWhere, "expected an object");
        // A single value is stored as a list of one: "speed": 3 gives {"3"}, and "items": [1, 2.5]
        // gives {"1", "2.5"}. Names cannot clash in the emplace below, since the parser keeps one
        // member per name.
        for (const auto& member : params->members()) {
            const Where at = paramsWhere / member.name;
            std::vector<std::string> values;
            if (member.value.isArray()) {
                const auto elements = member.value.elements();
                values.reserve(elements.size());
                for (std::size_t i = 0; i < elements.size(); ++i)
                    values.push_back(scalar(file, elements[i], at / i));
            } else {
                values.push_back(scalar(file, member.value, at));
            }
            out.params.emplace(std::string(member.name), std::move(values));
        }
        return out;
    }

    // One node, or its copies when it repeats.
    std::vector<Node> readNode(const std::string& file, const Value& j, const Where& where, int depth) {
        // Checked before anything of the node is read, which bounds the recursion through children
        // and includes and that of the later walks over the tree.
        if (depth > LayoutLoader::kMaxDepth) tooDeep(file, where);
        checkKeys(
            file, j, where,
            {"name", "position", "scale", "rotation", "size", "shown", "pointer", "image", "text",
             "components", "children", "include", "values", "patch", "repeat", "when", "onTop", "note"});
        // Decided before the include is opened and before the object is counted, so a node left
        // out costs nothing, needs no existing include file and is not checked further than its
        // field names.
        if (const Value* when = j.find("when"); when && !kept(file, *when, where / "when")) return {};
        Node node;
        const Value* values = j.find("values");
        const Value* patchList = j.find("patch");
        if (const Value* include = j.find("include")) {
            const Values written = values ? readValues(file, *values, where / "values") : Values{};
            // The name is resolved before this include's own values enter the scope, so it sees
            // those of the enclosing includes; its own are meant for the file it names.
            const std::string name = resolve(string(file, *include, where / "include"));
            scope_.push_back(written);
            node = readInclude(file, where / "include", name, depth);
            scope_.pop_back();
            if (j.find("image") || j.find("text"))
                fail(file, where, "an include takes its picture and text from the included file");
            // Values are written in the order of their names, so a value may hold a placeholder of
            // a later one: with a = "{b}" and b = "2", {a} ends as 2. This comes before the patch
            // and the fields below, whose text belongs to the current file and keeps its
            // placeholders for the include around that file.
            for (const auto& [from, to] : written) substitute(node, from, to);
            if (patchList) patch(file, *patchList, where / "patch", node);
        } else {
            // An including node becomes the root of the included part, which readInclude() has
            // counted; counting here as well would count it twice.
            addNodes(file, where, 1);
            if (values || patchList)
                fail(file, where, "values and patch change an included file; this node includes none");
        }
        // From here on a field that is given replaces what the included root had, and one left out
        // keeps it, so an include without a name takes the name of the file's root.
        if (const Value* v = j.find("name")) node.name = string(file, *v, where / "name");
        if (node.name.empty()) fail(file, where, "a node needs a name");
        if (node.name.find('/') != std::string::npos) fail(file, where / "name", "a name cannot hold '/'");
        if (const Value* v = j.find("position")) node.position = vector(file, *v, where / "position", 0);
        if (const Value* s = j.find("scale")) {
            // One number scales x and y alike and leaves z at 1: "scale": 2 gives {2, 2, 1}.
            if (s->isNumber()) {
                const float k = s->asFloat();
                node.scale = {k, k, 1};
            } else {
                node.scale = vector(file, *s, where / "scale", 1);
            }
        }
        if (const Value* v = j.find("rotation")) node.rotation = number(file, *v, where / "rotation");
        if (const Value* v = j.find("size")) {
            // A third number is accepted by vector() but not used, as a size has two sides.
            const engine::Vec3 s = vector(file, *v, where / "size", 0);
            node.size = {s.x, s.y};
        }
        if (const Value* v = j.find("shown")) node.shown = flag(file, *v, where / "shown");
        if (const Value* v = j.find("pointer")) node.pointer = flag(file, *v, where / "pointer");
        if (const Value* v = j.find("onTop")) node.onTop = flag(file, *v, where / "onTop");
        if (const Value* v = j.find("image")) node.image = image(file, *v, where / "image");
        if (const Value* v = j.find("text")) node.text = text(file, *v, where / "text");
        if (const Value* list = j.find("components")) {
            const Where at = where / "components";
            if (!list->isArray()) fail(file, at, "expected a list");
            const auto elements = list->elements();
            // Components and children are appended, so those of an included part stay in front of
            // the ones written here.
            node.components.reserve(node.components.size() + elements.size());
            for (std::size_t i = 0; i < elements.size(); ++i)
                node.components.push_back(component(file, elements[i], at / i));
        }
        if (const Value* list = j.find("children")) {
            const Where at = where / "children";
            if (!list->isArray()) fail(file, at, "expected a list");
            const auto elements = list->elements();
            node.children.reserve(node.children.size() + elements.size());
            for (std::size_t i = 0; i < elements.size(); ++i)
                for (Node& child : readNode(file, elements[i], at / i, depth + 1))
                    node.children.push_back(std::move(child));
        }
        // Children with onTop move behind the others and both groups keep their order: a, b
        // (onTop), c becomes a, c, b. It runs on the joined list, so an included child with onTop
        // also stays behind the children added here.
        std::stable_partition(node.children.begin(), node.children.end(),
                              [](const Node& child) { return !child.onTop; });
        // The set views the names inside node.children, so that list must not change while the set
        // is used. Copies of a repeated child are already in the list with their indices written,
        // so two repeats that give the same name are caught here.
        std::set<std::string_view> names;
        for (const Node& child : node.children)
            if (!names.insert(child.name).second)
                fail(file, where / "children", "two children named \"" + child.name + "\"");
        const Value* repeated = j.find("repeat");
        if (!repeated) {
            // Not as {std::move(node)}: a list made from braces copies the whole subtree.
            std::vector<Node> one;
            one.push_back(std::move(node));
            return one;
        }
        // Repeated last, so every copy carries the finished node. Its children have been repeated
        // by then and have used up their own {i}: a row{i} with count 2 over a cell{i} with count
        // 3 gives each row cell0 to cell2, not cells named by the row.
        return repeat(file, *repeated, where / "repeat", node);
    }

    // `"values": {"r": "3"}` writes 3 for every {r} of the included part.
    static Values readValues(const std::string& file, const Value& j, const Where& where) {
        if (!j.isObject()) fail(file, where, "expected an object");
        Values out;
        for (const auto& member : j.members()) {
            // {i} is the index a repeat writes; a value of that name would take its place in the
            // included part before the repeat of the including node sees it.
            if (member.name.empty() || member.name == "i")
                fail(file, where / member.name, "a value needs a name other than i");
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "{" + string + "}".
            std::string placeholder = "{";
            placeholder += member.name;
            placeholder += '}';
            out.emplace_back(std::move(placeholder), scalar(file, member.value, where / member.name));
        }
        return out;
    }

    // `"when": "{laterParts}"`: the node is read when the values make it true and left out when false.
    bool kept(const std::string& file, const Value& j, const Where& where) const {
        // A plain true or false passes through scalar() as text and is treated alike. A
        // placeholder that no include in scope gives a value stays as written and fails below;
        // this includes {i}, which is written after the node has been read.
        const std::string value = resolve(scalar(file, j, where));
        if (value != "true" && value != "false")
            fail(file, where, "expected true or false once the values are written, not \"" + value + "\"");
        return value == "true";
    }

    // `"patch": [{"type": "T", "params": {...}}]` sets those parameters on the included root's first
    // component of type T, replacing what it had under the same keys.
    static void patch(const std::string& file, const Value& j, const Where& where, Node& node) {
        if (!j.isArray()) fail(file, where, "expected a list");
        const auto elements = j.elements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Where at = where / i;
            const ComponentSpec change = component(file, elements[i], at);
            // The patch runs after the include's values are written, so the type to match is the
            // one the component has then.
            auto it = std::find_if(node.components.begin(), node.components.end(),
                                   [&](const ComponentSpec& c) { return c.type == change.type; });
            if (it == node.components.end())
                fail(file, at / "type", "the included part has no component " + change.type);
            // A list is replaced whole, not joined; a key the component did not have is added, and
            // its other keys stay.
            for (const auto& [key, values] : change.params) it->params[key] = values;
        }
    }

    std::vector<Node> repeat(const std::string& file, const Value& j, const Where& where, const Node& node) {
        checkKeys(file, j, where, {"count", "from", "step"});
        const Value* countValue = j.find("count");
        if (!countValue) fail(file, where / "count", "a repeat needs a count");
        const long long count =
            wholeNumber(file, *countValue, where / "count", "a count", 1, LayoutLoader::kMaxNodes);
        // The last index must still be a whole number the game can count to.
        const Value* fromValue = j.find("from");
        // The bound leaves room for the last index: with a count of 3 and a 32-bit int, `from` may
        // be at most 2147483645, so the last copy gets 2147483647.
        const long long from = fromValue ? wholeNumber(file, *fromValue, where / "from", "a whole number", 0,
                                                       std::numeric_limits<int>::max() - (count - 1))
                                         : 0;
        const Value* stepValue = j.find("step");
        const engine::Vec3 step = stepValue ? vector(file, *stepValue, where / "step", 0) : engine::Vec3{};
        // Copies become siblings, and without the index they would share one name, which the
        // parent refuses. A count of 1 makes no second name and needs no {i}.
        if (count > 1 && node.name.find("{i}") == std::string::npos)
            fail(file, where, "a repeated node needs {i} in its name");
        // The node itself is counted already; its copies are counted before they are made.
        addNodes(file, where, (count - 1) * extent(node).nodes);  // both below kMaxNodes: no overflow
        std::vector<Node> out;
        out.reserve(static_cast<std::size_t>(count));
        for (long long i = 0; i < count; ++i) {
            // The name counts from `from`, the position from 0, so the first copy stays where the
            // node was put. With count 3, from 5, x 10 and a step of 20, the indices 5, 6 and 7
            // stand at x 10, 30 and 50.
            Node copy = indexedCopy(node, std::to_string(from + i));
            copy.position = node.position + step * static_cast<float>(i);
            out.push_back(std::move(copy));
        }
        return out;
    }

    const LayoutLoader& loader_;
    // The caller's list; readInclude() appends to it, and the caller keeps it with the layout.
    FilesRead& files_;
    // Names of the files being read, outermost first.
    std::vector<std::string> stack_;
    std::vector<Values> scope_;  // the values of the includes being read, outermost first
    // Parts by cacheKey(), as their file gave them, before the including node's values, patch and
    // fields are applied.
    std::map<std::string, Included, std::less<>> included_;
    long long nodes_ = 0;  // objects in the tree read so far
};

}  // namespace

Node indexedCopy(const Node& node, std::string_view index) {
    Node copy = node;
    substitute(copy, index);
    return copy;
}

std::string LoadError::describe() const {
    return file + ": " + where + ": " + message;
}

bool safeLayoutName(std::string_view name) noexcept {
    // A leading slash must go because joining a folder with an absolute path drops the folder. The
    // test for ".." is on the plain text, so a name such as "a..b" is refused as well;
    // "shared/card.json" passes.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find(':') != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

LayoutLoader::LayoutLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path LayoutLoader::defaultFolder() {
    return std::filesystem::path(KITCHORA_DATA_DIR) / "layouts";
}

namespace {

// Layouts read whole, kept for the run: the next loads of the same file (the next level's scene, a new
// game's) copy the kept tree instead of reading it again, as long as every file it was read from still
// holds the same text. A tree is kept from its second read on, so a file read once costs no copy.
// Only layouts that read without an error are kept.
struct Kept {
    FilesRead files;
    std::optional<Layout> layout;  // empty after the first read
};
// Guards `kept`. It is held for the lookup, including the comparison of the files, and for
// storing, but not while a layout is read, so two threads may read the same layout at once; the
// later one to finish replaces the entry.
std::mutex keptLock;
std::map<std::string, Kept, std::less<>> kept;  // by the folder, the name and, read from text, the text

// Compares the whole texts; a file that can no longer be read counts as changed. An empty list is
// unchanged, which suits a layout given as text without includes, since its text is part of the
// key.
bool unchanged(const FilesRead& files) {
    std::string now;
    for (const auto& [path, text] : files)
        if (!platform::readTextFile(path, now) || now != text) return false;
    return true;
}

}  // namespace

LoadResult LayoutLoader::read(std::string_view name, std::string_view text, std::string key,
                              FilesRead files) const {
    // True when an earlier read left an entry whose files are still the same. The first load
    // stores just the files, the second finds them, reads once more and stores the tree, and the
    // third is answered with a copy. A changed file removes the entry and the count starts over.
    bool again = false;
    {
        std::lock_guard guard(keptLock);
        if (const auto it = kept.find(key); it != kept.end()) {
            again = unchanged(it->second.files);
            if (again && it->second.layout) return {it->second.layout, std::nullopt};
            if (!again) kept.erase(it);
        }
    }
    LoadResult result;
    try {
        // The reader adds each include to `files`, so after a good read the list holds what
        // unchanged() must compare.
        Reader reader(*this, files);
        result.layout = Layout{std::string(name), reader.readFile(std::string(name), text)};
    } catch (const Fail& f) {
        // Fail is not derived from std::exception, so it needs a handler of its own; it carries
        // the file and the place inside it.
        result.error = f.error;
    } catch (const std::exception& e) {
        // Other standard exceptions, such as running out of memory, become an error as well,
        // placed at the layout's root because no closer place is known.
        result.error = LoadError{std::string(name), "/", e.what()};
    }
    if (result.ok()) {
        std::lock_guard guard(keptLock);
        // The tree is copied, not moved, because `result` is still returned to the caller.
        kept.insert_or_assign(std::move(key),
                              Kept{std::move(files), again ? result.layout : std::optional<Layout>()});
    }
    return result;
}

LoadResult LayoutLoader::parse(std::string_view name, std::string_view text) const {
    std::string key = folder_.string();
    key += '\0';
    key += name;
    key += '\0';
    // With the text in the key, a changed text is simply another entry, and the list of files
    // starts empty since just the includes can change on disk.
    key += text;
    return read(name, text, std::move(key), {});
}

LoadResult LayoutLoader::load(std::string_view name) const {
    if (!safeLayoutName(name))
        return {std::nullopt, LoadError{std::string(name), "/", "not a name inside the layout folder"}};
    const std::filesystem::path path = folder_ / name;
    std::string text;
    if (!platform::readTextFile(path, text))
        return {std::nullopt, LoadError{std::string(name), "/", "file not found in " + folder_.string()}};
    // The file itself is checked like its includes.
    FilesRead files;
    // A copy, since read() still parses `text` through a view while the list is moved into it.
    files.emplace_back(path, text);
    return read(name, text, path.string(), std::move(files));
}

}  // namespace game::layout
