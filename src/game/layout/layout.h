// Scene layouts as data: a tree of named objects with transform, picture, text, pointer input and
// components by type name. Loaded from JSON files under data/layouts/, checked whole before anything
// is built, so a broken file builds nothing.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/image.h"
#include "engine/math.h"
#include "engine/text.h"

namespace game::layout {

struct ImageSpec {
    std::string sprite;
    engine::Color color;
    float fill = 1;
    engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
};

struct TextSpec {
    std::string text;
    std::string key;  // a localization key; wins over text once a localizer exists
    float size = 36;
    engine::Color color;
    engine::TextAlign align = engine::TextAlign::Center;
    bool bold = false;
    bool fit = false;  // shrinks to fit its box
};

// Parameter values as text; a JSON array gives several values under one key. A value starting with
// '@' names another object of the layout by its path below the layout root.
using ParamMap = std::map<std::string, std::vector<std::string>, std::less<>>;

struct ComponentSpec {
    std::string type;
    ParamMap params;
};

struct Node {
    std::string name;
    engine::Vec3 position;
    engine::Vec3 scale = engine::Vec3::one();
    float rotation = 0;
    engine::Vec2 size;
    bool shown = true;
    bool pointer = false;
    // Drawn after every sibling, those an including file adds included: a scene's popups.
    bool onTop = false;
    std::optional<ImageSpec> image;
    std::optional<TextSpec> text;
    std::vector<ComponentSpec> components;
    std::vector<Node> children;
};

struct Layout {
    std::string file;  // the name it was loaded by, for log lines
    Node root;
};

struct LoadError {
    std::string file;
    std::string
        where;  // "line 3, column 14" for a syntax error, a JSON pointer such as /children/2/size otherwise
    std::string message;
    [[nodiscard]] std::string describe() const;
};

// Either a layout or the first error that rejected it.
struct LoadResult {
    std::optional<Layout> layout;
    std::optional<LoadError> error;
    [[nodiscard]] bool ok() const noexcept { return layout.has_value(); }
};

// Reads layouts by name ("restaurant1.json", "shared/counter.json") below one folder; includes are
// named the same way. Names that would leave the folder are refused.
class LayoutLoader {
  public:
    explicit LayoutLoader(std::filesystem::path folder = defaultFolder());

    [[nodiscard]] LoadResult load(std::string_view name) const;
    // The same from text, for tests; includes still come from the folder.
    [[nodiscard]] LoadResult parse(std::string_view name, std::string_view text) const;

    [[nodiscard]] const std::filesystem::path& folder() const noexcept { return folder_; }
    [[nodiscard]] static std::filesystem::path defaultFolder();

    // Include depth beyond which a file counts as including itself.
    static constexpr int kMaxIncludeDepth = 16;
    // Bounds on one loaded tree, repeats and includes counted, checked before the copies are made: a
    // map scene's 1,550 level buttons with a handful of children each fit with room to spare, while a
    // file asking for more builds nothing instead of running out of memory or stack.
    static constexpr int kMaxNodes = 200'000;
    static constexpr int kMaxDepth = 64;  // levels of nesting, the root being the first

  private:
    // Reads the text, or copies the tree kept under `key` while the files it came from are unchanged.
    [[nodiscard]] LoadResult read(std::string_view name, std::string_view text, std::string key,
                                  std::vector<std::pair<std::filesystem::path, std::string>> files) const;

    std::filesystem::path folder_;
};

// A copy of a node with "{i}" replaced by index in its names, pictures, texts and parameters, as a repeat
// makes its copies; for builders that place one part for each entry of a table.
[[nodiscard]] Node indexedCopy(const Node& node, std::string_view index);

// True for a relative name without "..", backslashes or a drive; such a name stays inside the folder.
[[nodiscard]] bool safeLayoutName(std::string_view name) noexcept;

}  // namespace game::layout
