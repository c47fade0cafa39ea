// Stand-in art from a broken recipes table: the table is reported and every picture still draws.
#include "frontend/art.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/world.h"
#include "frontend/renderer.h"

namespace {

namespace fs = std::filesystem;

TEST(Art, RecipesWithoutAPrefixColumnAreReportedAndPicturesDrawAsBoxes) {
    const fs::path dir = fs::temp_directory_path() / ("kitchora_art_noprefix_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    std::ofstream(dir / "art" / "recipes.csv") << "name,shape,fill,outline,ink,label,width,height\n"
                                                  "Food,rect,#102030,#000000,#ffffff,,50,40\n";

    engine::World world;
    world.scenes().add(0, "Test", [](engine::Object&) {});
    world.loadSceneNow(0);
    auto& food = world.create("Food");
    food.size = {1920, 1080};
    food.add<engine::Image>("Food/Burger");

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 36, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    engine::log::Capture log;
    {
        frontend::Renderer renderer(r, dir);
        EXPECT_TRUE(log.contains("recipes.csv line 1: no \"prefix\" column; table skipped"));
        EXPECT_EQ(renderer.art().recipeFor("Food/Burger"), nullptr);
        EXPECT_EQ(renderer.art().picture("Food/Burger").width, 128);  // the labelled box
        renderer.draw(world, 64, 36);
        SDL_RenderFlush(r);
    }
    // The box covers the screen in its light grey.
    Uint8 red = 0, green = 0, blue = 0;
    SDL_GetRGB(static_cast<const Uint32*>(target->pixels)[18 * target->pitch / 4 + 32], target->format, &red,
               &green, &blue);
    EXPECT_EQ(red, 235);
    EXPECT_EQ(green, 235);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    fs::remove_all(dir);
}

}  // namespace
