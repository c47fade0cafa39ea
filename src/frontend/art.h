// Pictures by name: a PNG under data/art/ when one exists, otherwise a stand-in drawn from a recipe
// (data/art/recipes.csv: name prefix, shape, colours, label), otherwise a labelled box.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace frontend {

// Fonts from data/fonts/ by pixel size.
class Fonts {
  public:
    explicit Fonts(const std::filesystem::path& dataDir);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    // Null when the font file is missing (logged once).
    [[nodiscard]] TTF_Font* get(int pixelSize, bool bold = false);

  private:
    std::filesystem::path regular_, bold_;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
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
};

class Art {
  public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    Art(SDL_Renderer* renderer, Fonts& fonts, const std::filesystem::path& dataDir);
    ~Art();
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;

    [[nodiscard]] const Picture& picture(const std::string& name);
    // Size of the PNG, or the recipe's size; none for a name nothing knows.
    [[nodiscard]] std::optional<engine::Vec2> nativeSize(std::string_view name);
    // Longest matching prefix; null when no recipe fits.
    [[nodiscard]] const Recipe* recipeFor(std::string_view name) const;

  private:
    [[nodiscard]] std::optional<std::filesystem::path> pngFor(std::string_view name) const;
    SDL_Surface* drawStandIn(const std::string& name, const Recipe& recipe, int w, int h);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::filesystem::path artDir_;
    std::vector<Recipe> recipes_;
    std::map<std::string, Picture, std::less<>> cache_;
    std::map<std::string, engine::Vec2, std::less<>> sizes_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace frontend
