// Layout files to layout trees: syntax and shape checks, includes of shared sub-layouts, repeated nodes.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "game/layout/component_registry.h"
#include "game/layout/layout.h"

namespace game::layout {
namespace {

using Json = nlohmann::json;

// Thrown inside the loader only; load() turns it into a LoadError.
struct Fail {
    LoadError error;
};

[[noreturn]] void fail(const std::string& file, const std::string& where, std::string message) {
    throw Fail{LoadError{file, where.empty() ? "/" : where, std::move(message)}};
}

std::string lineColumn(std::string_view text, std::size_t byte) {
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

class Reader {
  public:
    Reader(const LayoutLoader& loader) : loader_(loader) {}

    // `depth` is the level the file's root takes in the whole tree.
    Node readFile(const std::string& name, std::string_view text, int depth = 1) {
        stack_.push_back(name);
        Json doc;
        try {
            doc = Json::parse(text.begin(), text.end());
        } catch (const Json::parse_error& e) {
            fail(name, lineColumn(text, e.byte), "not valid JSON");
        }
        std::vector<Node> nodes = readNode(name, doc, "", depth);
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
        for (auto values = scope_.rbegin(); values != scope_.rend(); ++values)
            for (const auto& [from, to] : *values) replaceAll(text, from, to);
        return text;
    }

    // The values in scope change what a file reads as (its include paths, its `when`), so a part is
    // kept per set of values.
    std::string cacheKey(const std::string& name) const {
        std::string key = name;
        for (const Values& values : scope_)
            for (const auto& [from, to] : values) key += '\0' + from + '\0' + to;
        return key;
    }

    Node readInclude(const std::string& file, const std::string& where, const std::string& name, int depth) {
        if (!safeLayoutName(name))
            fail(file, where, "include \"" + name + "\" is not a name inside the layout folder");
        if (std::find(stack_.begin(), stack_.end(), name) != stack_.end() ||
            static_cast<int>(stack_.size()) >= LayoutLoader::kMaxIncludeDepth)
            fail(file, where, "include \"" + name + "\" includes itself");
        // A shared part is read once per load however often it is placed.
        const std::string key = cacheKey(name);
        if (auto it = included_.find(key); it != included_.end()) {
            const Extent& e = it->second.extent;
            if (depth + e.depth - 1 > LayoutLoader::kMaxDepth) tooDeep(file, where);
            addNodes(file, where, e.nodes);
            return it->second.node;
        }
        std::ifstream in(loader_.folder() / name, std::ios::binary);
        if (!in) fail(file, where, "include \"" + name + "\" not found");
        std::ostringstream text;
        text << in.rdbuf();
        Node node = readFile(name, text.str(), depth);
        included_.emplace(key, Included{node, extent(node)});
        return node;
    }

    static float number(const std::string& file, const Json& j, const std::string& where) {
        if (!j.is_number()) fail(file, where, "expected a number");
        return j.get<float>();
    }
    static bool flag(const std::string& file, const Json& j, const std::string& where) {
        if (!j.is_boolean()) fail(file, where, "expected true or false");
        return j.get<bool>();
    }
    static std::string string(const std::string& file, const Json& j, const std::string& where) {
        if (!j.is_string()) fail(file, where, "expected a string");
        return j.get<std::string>();
    }
    // [x, y] or [x, y, z]; z keeps `z` when left out.
    static engine::Vec3 vector(const std::string& file, const Json& j, const std::string& where, float z) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) fail(file, where, "expected [x, y] or [x, y, z]");
        engine::Vec3 v{number(file, j[0], where + "/0"), number(file, j[1], where + "/1"), z};
        if (j.size() == 3) v.z = number(file, j[2], where + "/2");
        return v;
    }
    static engine::Color color(const std::string& file, const Json& j, const std::string& where) {
        const std::string s = string(file, j, where);
        const auto c = hexColour(s);
        if (!c) fail(file, where, "expected a colour #rrggbb or #rrggbbaa");
        return *c;
    }

    // Whole numbers of JSON arrive as signed or unsigned 64 bits; both are checked before narrowing.
    static long long wholeNumber(const std::string& file, const Json& j, const std::string& where,
                                 std::string_view what, long long low, long long high) {
        std::optional<long long> value;
        if (j.is_number_unsigned()) {
            const std::uint64_t v = j.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
                value = static_cast<long long>(v);
        } else if (j.is_number_integer()) {
            value = j.get<std::int64_t>();
        }
        if (!value || *value < low || *value > high)
            fail(file, where,
                 "expected " + std::string(what) + " from " + std::to_string(low) + " to " +
                     std::to_string(high));
        return *value;
    }

    [[noreturn]] static void tooDeep(const std::string& file, const std::string& where) {
        fail(file, where, "nested deeper than " + std::to_string(LayoutLoader::kMaxDepth) + " levels");
    }

    // Counts objects into the tree being read, before they are made.
    void addNodes(const std::string& file, const std::string& where, long long count) {
        if (count > LayoutLoader::kMaxNodes - nodes_)
            fail(file, where,
                 "the layout would hold more than " + std::to_string(LayoutLoader::kMaxNodes) + " objects");
        nodes_ += count;
    }

    static void checkKeys(const std::string& file, const Json& j, const std::string& where,
                          std::initializer_list<std::string_view> allowed) {
        if (!j.is_object()) fail(file, where, "expected an object");
        for (const auto& item : j.items())
            if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end())
                fail(file, where + "/" + item.key(), "unknown field \"" + item.key() + "\"");
    }

    static ImageSpec image(const std::string& file, const Json& j, const std::string& where) {
        checkKeys(file, j, where, {"sprite", "color", "fill", "fillMethod"});
        ImageSpec out;
        if (j.contains("sprite")) out.sprite = string(file, j["sprite"], where + "/sprite");
        if (j.contains("color")) out.color = color(file, j["color"], where + "/color");
        if (j.contains("fill")) out.fill = std::clamp(number(file, j["fill"], where + "/fill"), 0.0f, 1.0f);
        if (j.contains("fillMethod")) {
            const std::string m = string(file, j["fillMethod"], where + "/fillMethod");
            if (m == "horizontal")
                out.fillMethod = engine::FillMethod::Horizontal;
            else if (m == "vertical")
                out.fillMethod = engine::FillMethod::Vertical;
            else if (m == "radial")
                out.fillMethod = engine::FillMethod::Radial;
            else
                fail(file, where + "/fillMethod", "expected horizontal, vertical or radial");
        }
        return out;
    }

    static TextSpec text(const std::string& file, const Json& j, const std::string& where) {
        checkKeys(file, j, where, {"text", "key", "size", "color", "align", "bold", "fit"});
        TextSpec out;
        if (j.contains("text")) out.text = string(file, j["text"], where + "/text");
        if (j.contains("key")) out.key = string(file, j["key"], where + "/key");
        if (j.contains("size")) out.size = number(file, j["size"], where + "/size");
        if (j.contains("color")) out.color = color(file, j["color"], where + "/color");
        if (j.contains("bold")) out.bold = flag(file, j["bold"], where + "/bold");
        if (j.contains("fit")) out.fit = flag(file, j["fit"], where + "/fit");
        if (j.contains("align")) {
            const std::string a = string(file, j["align"], where + "/align");
            if (a == "left")
                out.align = engine::TextAlign::Left;
            else if (a == "center")
                out.align = engine::TextAlign::Center;
            else if (a == "right")
                out.align = engine::TextAlign::Right;
            else
                fail(file, where + "/align", "expected left, center or right");
        }
        return out;
    }

    static std::string scalar(const std::string& file, const Json& j, const std::string& where) {
        if (j.is_string()) return j.get<std::string>();
        if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
        if (j.is_number_integer()) return std::to_string(j.get<long long>());
        if (j.is_number()) return j.dump();
        fail(file, where, "expected a string, number or true/false");
    }

    static ComponentSpec component(const std::string& file, const Json& j, const std::string& where) {
        checkKeys(file, j, where, {"type", "params"});
        ComponentSpec out;
        if (!j.contains("type")) fail(file, where, "a component needs a type");
        out.type = string(file, j["type"], where + "/type");
        if (out.type.empty()) fail(file, where + "/type", "empty component type");
        if (!j.contains("params")) return out;
        const Json& params = j["params"];
        if (!params.is_object()) fail(file, where + "/params", "expected an object");
        for (const auto& item : params.items()) {
            const std::string at = where + "/params/" + item.key();
            std::vector<std::string> values;
            if (item.value().is_array()) {
                for (std::size_t i = 0; i < item.value().size(); ++i)
                    values.push_back(scalar(file, item.value()[i], at + "/" + std::to_string(i)));
            } else {
                values.push_back(scalar(file, item.value(), at));
            }
            out.params.emplace(item.key(), std::move(values));
        }
        return out;
    }

    // One node, or its copies when it repeats.
    std::vector<Node> readNode(const std::string& file, const Json& j, const std::string& where, int depth) {
        if (depth > LayoutLoader::kMaxDepth) tooDeep(file, where);
        checkKeys(
            file, j, where,
            {"name", "position", "scale", "rotation", "size", "shown", "pointer", "image", "text",
             "components", "children", "include", "values", "patch", "repeat", "when", "onTop", "note"});
        if (j.contains("when") && !kept(file, j["when"], where + "/when")) return {};
        Node node;
        if (j.contains("include")) {
            const Values values =
                j.contains("values") ? readValues(file, j["values"], where + "/values") : Values{};
            const std::string name = resolve(string(file, j["include"], where + "/include"));
            scope_.push_back(values);
            node = readInclude(file, where + "/include", name, depth);
            scope_.pop_back();
            if (j.contains("image") || j.contains("text"))
                fail(file, where, "an include takes its picture and text from the included file");
            for (const auto& [from, to] : values) substitute(node, from, to);
            if (j.contains("patch")) patch(file, j["patch"], where + "/patch", node);
        } else {
            addNodes(file, where, 1);
            if (j.contains("values") || j.contains("patch"))
                fail(file, where, "values and patch change an included file; this node includes none");
        }
        if (j.contains("name")) node.name = string(file, j["name"], where + "/name");
        if (node.name.empty()) fail(file, where, "a node needs a name");
        if (node.name.find('/') != std::string::npos) fail(file, where + "/name", "a name cannot hold '/'");
        if (j.contains("position")) node.position = vector(file, j["position"], where + "/position", 0);
        if (j.contains("scale")) {
            const Json& s = j["scale"];
            if (s.is_number()) {
                const float k = s.get<float>();
                node.scale = {k, k, 1};
            } else {
                node.scale = vector(file, s, where + "/scale", 1);
            }
        }
        if (j.contains("rotation")) node.rotation = number(file, j["rotation"], where + "/rotation");
        if (j.contains("size")) {
            const engine::Vec3 s = vector(file, j["size"], where + "/size", 0);
            node.size = {s.x, s.y};
        }
        if (j.contains("shown")) node.shown = flag(file, j["shown"], where + "/shown");
        if (j.contains("pointer")) node.pointer = flag(file, j["pointer"], where + "/pointer");
        if (j.contains("onTop")) node.onTop = flag(file, j["onTop"], where + "/onTop");
        if (j.contains("image")) node.image = image(file, j["image"], where + "/image");
        if (j.contains("text")) node.text = text(file, j["text"], where + "/text");
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) fail(file, where + "/components", "expected a list");
            for (std::size_t i = 0; i < list.size(); ++i)
                node.components.push_back(
                    component(file, list[i], where + "/components/" + std::to_string(i)));
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array()) fail(file, where + "/children", "expected a list");
            for (std::size_t i = 0; i < list.size(); ++i)
                for (Node& child :
                     readNode(file, list[i], where + "/children/" + std::to_string(i), depth + 1))
                    node.children.push_back(std::move(child));
        }
        std::stable_partition(node.children.begin(), node.children.end(),
                              [](const Node& child) { return !child.onTop; });
        std::set<std::string_view> names;
        for (const Node& child : node.children)
            if (!names.insert(child.name).second)
                fail(file, where + "/children", "two children named \"" + child.name + "\"");
        if (!j.contains("repeat")) return {std::move(node)};
        return repeat(file, j["repeat"], where + "/repeat", node);
    }

    // `"values": {"r": "3"}` writes 3 for every {r} of the included part.
    static Values readValues(const std::string& file, const Json& j, const std::string& where) {
        if (!j.is_object()) fail(file, where, "expected an object");
        Values out;
        for (const auto& item : j.items()) {
            if (item.key().empty() || item.key() == "i")
                fail(file, where + "/" + item.key(), "a value needs a name other than i");
            out.emplace_back("{" + item.key() + "}", scalar(file, item.value(), where + "/" + item.key()));
        }
        return out;
    }

    // `"when": "{laterParts}"`: the node is read when the values make it true and left out when false.
    bool kept(const std::string& file, const Json& j, const std::string& where) const {
        const std::string value = resolve(scalar(file, j, where));
        if (value != "true" && value != "false")
            fail(file, where, "expected true or false once the values are written, not \"" + value + "\"");
        return value == "true";
    }

    // `"patch": [{"type": "T", "params": {...}}]` sets those parameters on the included root's first
    // component of type T, replacing what it had under the same keys.
    static void patch(const std::string& file, const Json& j, const std::string& where, Node& node) {
        if (!j.is_array()) fail(file, where, "expected a list");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string at = where + "/" + std::to_string(i);
            const ComponentSpec change = component(file, j[i], at);
            auto it = std::find_if(node.components.begin(), node.components.end(),
                                   [&](const ComponentSpec& c) { return c.type == change.type; });
            if (it == node.components.end())
                fail(file, at + "/type", "the included part has no component " + change.type);
            for (const auto& [key, values] : change.params) it->params[key] = values;
        }
    }

    std::vector<Node> repeat(const std::string& file, const Json& j, const std::string& where,
                             const Node& node) {
        checkKeys(file, j, where, {"count", "from", "step"});
        if (!j.contains("count")) fail(file, where + "/count", "a repeat needs a count");
        const long long count =
            wholeNumber(file, j["count"], where + "/count", "a count", 1, LayoutLoader::kMaxNodes);
        // The last index must still be a whole number the game can count to.
        const long long from = j.contains("from")
                                   ? wholeNumber(file, j["from"], where + "/from", "a whole number", 0,
                                                 std::numeric_limits<int>::max() - (count - 1))
                                   : 0;
        const engine::Vec3 step =
            j.contains("step") ? vector(file, j["step"], where + "/step", 0) : engine::Vec3{};
        if (count > 1 && node.name.find("{i}") == std::string::npos)
            fail(file, where, "a repeated node needs {i} in its name");
        // The node itself is counted already; its copies are counted before they are made.
        addNodes(file, where, (count - 1) * extent(node).nodes);  // both below kMaxNodes: no overflow
        std::vector<Node> out;
        out.reserve(static_cast<std::size_t>(count));
        for (long long i = 0; i < count; ++i) {
            Node copy = indexedCopy(node, std::to_string(from + i));
            copy.position = node.position + step * static_cast<float>(i);
            out.push_back(std::move(copy));
        }
        return out;
    }

    const LayoutLoader& loader_;
    std::vector<std::string> stack_;
    std::vector<Values> scope_;  // the values of the includes being read, outermost first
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
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find(':') != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

LayoutLoader::LayoutLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path LayoutLoader::defaultFolder() {
    return std::filesystem::path(KITCHORA_DATA_DIR) / "layouts";
}

LoadResult LayoutLoader::parse(std::string_view name, std::string_view text) const {
    LoadResult result;
    try {
        Reader reader(*this);
        result.layout = Layout{std::string(name), reader.readFile(std::string(name), text)};
    } catch (const Fail& f) {
        result.error = f.error;
    } catch (const std::exception& e) {
        result.error = LoadError{std::string(name), "/", e.what()};
    }
    return result;
}

LoadResult LayoutLoader::load(std::string_view name) const {
    if (!safeLayoutName(name))
        return {std::nullopt, LoadError{std::string(name), "/", "not a name inside the layout folder"}};
    std::ifstream in(folder_ / name, std::ios::binary);
    if (!in)
        return {std::nullopt, LoadError{std::string(name), "/", "file not found in " + folder_.string()}};
    std::ostringstream text;
    text << in.rdbuf();
    return parse(name, text.str());
}

}  // namespace game::layout
