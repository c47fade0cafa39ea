// Stand-in art from a broken recipes table: the table is reported and every picture still draws.
#include "frontend/art.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/world.h"
#include "frontend/renderer.h"

namespace {

namespace fs = std::filesystem;

TEST(Art, RecipesWithoutAPrefixColumnAreReportedAndPicturesDrawAsBoxes) {
    // The process id in the folder name keeps test programs running at the same time out of each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("kitchora_art_noprefix_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // table is complete on disk before anything reads it. The first column is headed "name" where
    // "prefix" is expected.
    std::ofstream(dir / "art" / "recipes.csv") << "name,shape,fill,outline,ink,label,width,height\n"
                                                  "Food,rect,#102030,#000000,#ffffff,,50,40\n";

    engine::World world;
    world.scenes().add(0, "Test", [](engine::Object&) {});
    world.loadSceneNow(0);
    auto& food = world.create("Food");
    // The size of the whole design area, so at 64 x 36, a thirtieth of it, the picture covers
    // every pixel.
    food.size = {1920, 1080};
    food.add<engine::Image>("Food/Burger");

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 36, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    // Must exist before the renderer, because the table is read and reported while the renderer is
    // being constructed.
    engine::log::Capture log;
    {
        // Lives in its own block so that it lets go of its textures before the SDL renderer they
        // belong to is destroyed.
        frontend::Renderer renderer(r, dir);
        EXPECT_TRUE(log.contains("recipes.csv line 1: no \"prefix\" column; table skipped"));
        // The row for Food would match this name by prefix, so a null result shows that the whole
        // table was dropped.
        EXPECT_EQ(renderer.art().recipeFor("Food/Burger"), nullptr);
        EXPECT_EQ(renderer.art().picture("Food/Burger").width, 128);  // the labelled box
        renderer.draw(world, 64, 36);
        // SDL may queue drawing commands. The pixels are read straight from the surface below, so
        // the queue has to be run first.
        SDL_RenderFlush(r);
    }
    // The box covers the screen in its light grey.
    Uint8 red = 0, green = 0, blue = 0;
    // The pitch is in bytes and a pixel takes four, so dividing by 4 gives pixels per row. With a
    // pitch of 256 this is 18 * 64 + 32, the middle of the picture.
    SDL_GetRGB(static_cast<const Uint32*>(target->pixels)[18 * target->pitch / 4 + 32], target->format, &red,
               &green, &blue);
    EXPECT_EQ(red, 235);
    EXPECT_EQ(green, 235);
    // The software renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    fs::remove_all(dir);
}

// A picture drawn alone onto a 100 x 100 software target, for reading its pixels.
class Drawn {
  public:
    // Fonts and Art are local: they are needed only until the picture has been copied to the
    // target, which alone is kept for reading.
    Drawn(const fs::path& dir, const std::string& name, int size = 100) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        r_ = SDL_CreateSoftwareRenderer(target_);
        // Clears to opaque black, so the transparent parts of a picture read as (0, 0, 0).
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        frontend::Fonts fonts(dir);
        frontend::Art art(r_, fonts, dir);
        // Without rectangles the whole texture is stretched over the whole target, so the
        // coordinates of a 100 x 100 recipe can be read as pixel positions.
        SDL_RenderCopy(r_, art.picture(name).texture, nullptr, nullptr);
        // Has to come before the constructor ends, since the art that owns the texture is
        // destroyed there and a copy still queued would have lost its source.
        SDL_RenderFlush(r_);
    }
    ~Drawn() {
        SDL_DestroyRenderer(r_);
        SDL_FreeSurface(target_);
    }
    // Expects x and y inside the target; there is no range check. Alpha stays 0, because
    // SDL_GetRGB writes only the three colours.
    [[nodiscard]] SDL_Color at(int x, int y) const {
        SDL_Color c{};
        SDL_GetRGB(static_cast<const Uint32*>(target_->pixels)[y * target_->pitch / 4 + x], target_->format,
                   &c.r, &c.g, &c.b);
        return c;
    }

  private:
    SDL_Surface* target_;
    SDL_Renderer* r_;
};

::testing::AssertionResult near(SDL_Color c, int r, int g, int b) {
    // Allows 8 per channel for blending and rounding: 247 still counts as 255, 246 does not.
    if (std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8)
        return ::testing::AssertionSuccess();
    // The channels are bytes and would be printed as characters without the casts.
    return ::testing::AssertionFailure() << "got (" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

TEST(Art, ShapesPaintInOrderComposeOtherRecipesAndBrokenRowsAreSkipped) {
    const fs::path dir = fs::temp_directory_path() / ("kitchora_art_shapes_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    std::ofstream(dir / "art" / "recipes.csv") << "prefix,shape,fill,outline,ink,label,width,height\n"
                                                  "Dot,circle,#00ff00,#00ff00,#000000,,10,10\n"
                                                  "Sign,rect,#000000,#000000,#000000,,100,100\n"
                                                  "Plain,rect,#0000ff,#ffffff,#000000,,100,100\n"
                                                  "Fruit,rect,#000000,#000000,#000000,,100,100\n";
    // The last three rows are wrong in different ways: an unknown shape, too few numbers for a
    // circle, and a prefix without a recipe. Each must be reported on its own while the good rows
    // still paint. Rows for one recipe paint from top to bottom, so the later ones cover the
    // earlier.
    std::ofstream(dir / "art" / "shapes.csv") << "prefix,shape,fill,line,thick,at,text\n"
                                                 "Fruit,emoji,,,,50 50 60 60,\xF0\x9F\x8D\x85\n"
                                                 "Sign,rect,#ff0000,#ffffff,4,50 50 80 80 10,\n"
                                                 "Sign,poly,#0000ff,,,20 80 50 20 80 80,\n"
                                                 "Sign,use,,,,85 15 20 20,Dot\n"
                                                 "Sign,line,,#ffff00,6,10 95 90 95,\n"
                                                 "Sign,chord,#00ffff,,,30 50 8 10 90 270,\n"
                                                 "Sign,wobble,#ffffff,,,1 2 3,\n"
                                                 "Sign,circle,#ffffff,,,1 2,\n"
                                                 "Nobody,circle,#ffffff,,,1 2 3,\n";
    engine::log::Capture log;
    {
        const Drawn sign(dir, "Sign");
        // The triangle has its corners at (20, 80), (50, 20) and (80, 80). At height 65 it reaches
        // from 27.5 to 72.5, so 50 is well inside.
        EXPECT_TRUE(near(sign.at(50, 65), 0, 0, 255));      // the triangle over the square
        // At height 30 the triangle only begins at 45, so the square shows here.
        EXPECT_TRUE(near(sign.at(25, 30), 255, 0, 0));      // the square beside it
        EXPECT_TRUE(near(sign.at(11, 50), 255, 255, 255));  // the square's outline
        EXPECT_TRUE(near(sign.at(2, 2), 0, 0, 0));          // outside every shape: clear
        // Dot is a 10 x 10 recipe and its box is 20 x 20 around (85, 15), so it is scaled up to
        // twice its size.
        EXPECT_TRUE(near(sign.at(85, 15), 0, 255, 0));      // the used recipe, fitted to its box
        EXPECT_TRUE(near(sign.at(50, 95), 255, 255, 0));    // the stroke
        // A recipe without shapes draws its one outlined shape.
        const Drawn plain(dir, "Plain");
        EXPECT_TRUE(near(plain.at(50, 50), 0, 0, 255));
        EXPECT_TRUE(near(plain.at(1, 50), 255, 255, 255));
        // An emoji draws in its own colours, fitted to its box: a red tomato, nothing around it.
        const Drawn fruit(dir, "Fruit");
        const SDL_Color middle = fruit.at(50, 56);
        // Checked as a range because no recipe or shape row gives the emoji a colour to compare
        // with.
        EXPECT_TRUE(middle.r > 180 && middle.g < 100 && middle.b < 100)
            << int(middle.r) << "," << int(middle.g) << "," << int(middle.b);
        EXPECT_TRUE(near(fruit.at(10, 10), 0, 0, 0));
    }
    EXPECT_TRUE(log.contains("shapes.csv: Sign: unknown shape \"wobble\"; shape skipped"));
    EXPECT_TRUE(log.contains("shapes.csv: Sign: bad numbers \"1 2\" for circle; shape skipped"));
    EXPECT_TRUE(log.contains("shapes.csv: no recipe named Nobody; its shapes are skipped"));
    fs::remove_all(dir);
}

TEST(Art, AVariantIsAPictureOfItsOwnNotTheBaseByPrefix) {
    const fs::path dir = fs::temp_directory_path() / ("kitchora_art_variant_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    std::ofstream(dir / "art" / "recipes.csv") << "prefix,shape,fill,outline,ink,label,width,height\n"
                                                  "Guest,rect,#00ff00,#00ff00,#000000,,10,10\n"
                                                  "Guest@Angry,rect,#ff0000,#ff0000,#000000,,10,10\n";
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
        frontend::Fonts fonts(dir);
        frontend::Art art(r, fonts, dir);
        const std::string guest = "Guest";
        // The variant's name is the base, an @ and the mood. It is returned only if a recipe has
        // exactly that name, otherwise the result is null and the caller can keep the base
        // picture.
        ASSERT_NE(art.variant(guest, "Angry"), nullptr);
        EXPECT_EQ(*art.variant(guest, "Angry"), "Guest@Angry");
        EXPECT_EQ(art.variant(guest, "Happy"), nullptr);  // "Guest@Happy" would only match "Guest"
        // knows goes by prefix, so the recipe for Guest is enough here, although variant finds
        // nothing under the same name.
        EXPECT_TRUE(art.knows("Guest@Happy"));
        EXPECT_FALSE(art.knows("Host"));
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    fs::remove_all(dir);
}

TEST(Art, AnAnimatedObjectShowsThePictureOfItsMoodWhenTheArtHasOne) {
    const fs::path dir = fs::temp_directory_path() / ("kitchora_art_mood_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    // The base and two moods get clearly different colours, and State2 is left out on purpose for
    // the last check.
    std::ofstream(dir / "art" / "recipes.csv") << "prefix,shape,fill,outline,ink,label,width,height\n"
                                                  "Guest,rect,#00ff00,#00ff00,#000000,,10,10\n"
                                                  "Guest@State1,rect,#0000ff,#0000ff,#000000,,10,10\n"
                                                  "Guest@State4,rect,#ff0000,#ff0000,#000000,,10,10\n";
    engine::World world;
    world.scenes().add(0, "Test", [](engine::Object&) {});
    world.loadSceneNow(0);
    auto& guest = world.create("Guest");
    guest.size = {1920, 1080};
    guest.add<engine::Image>("Guest");
    auto& anim = guest.add<engine::Animator>();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 9, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
        frontend::Renderer renderer(r, dir);
        // Draws a new frame on each call and reads its middle pixel, column 8 of row 4, so every
        // check sees the animator as it is at that moment.
        const auto colour = [&] {
            renderer.draw(world, 16, 9);
            SDL_RenderFlush(r);
            SDL_Color c{};
            SDL_GetRGB(static_cast<const Uint32*>(target->pixels)[4 * target->pitch / 4 + 8], target->format,
                       &c.r, &c.g, &c.b);
            return c;
        };
        EXPECT_TRUE(near(colour(), 0, 255, 0));
        anim.setBool("State1", true);
        EXPECT_TRUE(near(colour(), 0, 0, 255));
        // State1 is still on, so two moods with a picture compete here.
        anim.setBool("State4", true);  // the later mood wins
        EXPECT_TRUE(near(colour(), 255, 0, 0));
        // A bool stays on until it is cleared. Without these two calls, the red or blue picture
        // would still be showing when State2 is tried.
        anim.setBool("State1", false);
        anim.setBool("State4", false);
        anim.setBool("State2", true);  // a mood without a picture of its own keeps the base
        EXPECT_TRUE(near(colour(), 0, 255, 0));
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    fs::remove_all(dir);
}

}  // namespace
