// Pictures by name: a PNG under data/art/ when one exists, otherwise a stand-in drawn from a recipe
// (data/art/recipes.csv: name prefix, shape, colours, label, size; data/art/shapes.csv: the vector
// shapes of a recipe), otherwise a labelled box.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/math.h"
#include "frontend/art_shapes.h"

namespace frontend {

// The writing a text needs a font for: DejaVu covers Latin, Cyrillic and Vietnamese; Arabic (shaped and
// laid out right to left) and Thai come from the Noto fonts in data/fonts/, Chinese, Japanese and Korean
// from the system's Noto CJK fonts.
enum class Script { Latin, Arabic, Thai, Cjk };

// The first letter of a script other than Latin decides; digits and punctuation follow the letters.
[[nodiscard]] Script scriptOf(std::string_view utf8) noexcept;

// Fonts by pixel size, weight and script.
class Fonts {
  public:
    explicit Fonts(const std::filesystem::path& dataDir);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    // Null when the font file is missing (logged once); a script whose font is missing falls back to the
    // Latin one.
    [[nodiscard]] TTF_Font* get(int pixelSize, bool bold = false, Script script = Script::Latin);
    // The colour emoji font (Debian's fonts-noto-color-emoji) at its one bitmap size; null when missing
    // (logged once), and its pictures are then left out.
    [[nodiscard]] TTF_Font* emoji();

  private:
    struct Files {
        std::filesystem::path regular, bold;
    };
    [[nodiscard]] TTF_Font* open(const Files& files, int px, bool bold, Script script);

    std::map<Script, Files> files_;
    std::map<std::tuple<int, bool, Script>, TTF_Font*> open_;
    std::filesystem::path emojiFile_;
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    bool ready_ = false;
    bool warned_ = false;
};

struct Recipe {
    enum class Shape { Rect, Rounded, Circle };
    std::string prefix;
    Shape shape = Shape::Rounded;
    SDL_Color fill{200, 200, 200, 255};
    SDL_Color outline{60, 60, 60, 255};
    SDL_Color ink{30, 30, 30, 255};
    std::string label;  // "*" for the picture's own name
    int width = 0, height = 0;
    // Drawn in order instead of the one shape above when present.
    std::vector<frontend::Shape> shapes;
};

class Art {
  public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    Art(SDL_Renderer* renderer, Fonts& fonts, const std::filesystem::path& dataDir);
    // With the recipes read beforehand (readRecipes), on any thread.
    Art(SDL_Renderer* renderer, Fonts& fonts, const std::filesystem::path& dataDir,
        std::vector<Recipe> recipes);
    // The recipes of data/art/ with their shapes, longest prefixes first; needs no renderer.
    [[nodiscard]] static std::vector<Recipe> readRecipes(const std::filesystem::path& dataDir);
    ~Art();
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;

    [[nodiscard]] const Picture& picture(const std::string& name);
    // Decodes a picture file (a download) and shows it under `name` from now on; false, and nothing
    // changed, when it is not a picture SDL_image reads.
    bool adoptFile(std::string_view name, const std::filesystem::path& file);
    // Size of the PNG, or the recipe's size; none for a name nothing knows.
    [[nodiscard]] std::optional<engine::Vec2> nativeSize(std::string_view name);
    // Longest matching prefix; null when no recipe fits.
    [[nodiscard]] const Recipe* recipeFor(std::string_view name) const;
    // Whether a picture has a PNG or a recipe, so it is not drawn as a labelled box.
    [[nodiscard]] bool knows(std::string_view name) const;
    // `name` + "@" + `state` when that picture has its own PNG or a recipe of exactly that prefix, else
    // null: a customer's picture for a mood, a bin's for its open lid. Answers are kept.
    [[nodiscard]] const std::string* variant(const std::string& name, const std::string& state);

  private:
    [[nodiscard]] std::optional<std::filesystem::path> pngFor(std::string_view name) const;
    static void readShapes(const std::filesystem::path& file, std::vector<Recipe>& recipes);
    SDL_Surface* drawStandIn(const std::string& name, const Recipe& recipe, int w, int h);
    void paintRecipe(Canvas& canvas, const Recipe& recipe, const Placement& at, int depth);
    void paintEmoji(Canvas& canvas, const Shape& shape, const Placement& at);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::filesystem::path artDir_;
    std::vector<Recipe> recipes_;
    std::map<std::string, Picture, std::less<>> cache_;
    std::map<std::string, engine::Vec2, std::less<>> sizes_;
    std::set<std::string, std::less<>> warned_;
    // Variant name to whether it exists; `key_` is reused so asking allocates nothing once known.
    std::map<std::string, bool, std::less<>> variants_;
    std::string key_;
};

}  // namespace frontend
