// Offscreen rendering: pixels where objects are, fills, sibling order, letterbox, art lookup.
#include "frontend/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "frontend/art.h"
#include "frontend/paths.h"
#include "frontend/renderer.h"

namespace {

namespace fs = std::filesystem;

// The channels are ints so that a test can put a worked-out colour such as (255 + stage.r) / 2
// into braces without a narrowing error.
struct Pixel {
    int r, g, b;
};

// Owns the picture loaded from a PNG file. Loading gives null on failure, so ok has to be checked
// before width or at, which read the surface without looking.
class Shot {
  public:
    explicit Shot(const fs::path& file) : s_(IMG_Load(file.c_str())) {}
    ~Shot() {
        if (s_) SDL_FreeSurface(s_);
    }
    [[nodiscard]] bool ok() const { return s_ != nullptr; }
    [[nodiscard]] int width() const { return s_->w; }
    [[nodiscard]] Pixel at(int x, int y) const {
        Uint8 r, g, b;
        // The pitch counts bytes, so the row is found on a byte pointer before the column is
        // added.
        const auto* row = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch;
        Uint32 v = 0;
        // Copies just the bytes of one pixel into a cleared value. A PNG may load with three bytes
        // per pixel, and reading four would take in part of the next pixel, or run past the end at
        // the last one.
        std::memcpy(&v, row + x * s_->format->BytesPerPixel, s_->format->BytesPerPixel);
        SDL_GetRGB(v, s_->format, &r, &g, &b);
        return {r, g, b};
    }

  private:
    SDL_Surface* s_;
};

::testing::AssertionResult near(Pixel p, Pixel want, int tol = 12) {
    // The default tolerance of 12 per channel absorbs blending and rounding; checks on soft edges
    // pass a wider one.
    if (std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol && std::abs(p.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << p.r << "," << p.g << "," << p.b << ") want (" << want.r
                                         << "," << want.g << "," << want.b << ")";
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed output size makes the pixel positions in the tests independent of the machine's
        // screen.
        auto device = std::make_unique<engine::FixedDevice>();
        device->width = 320;  // 1920 x 1080 design at a sixth
        device->height = 180;
        world.setDevice(std::move(device));
        // The scene is empty, so the objects in the picture are those the test itself adds.
        world.scenes().add(0, "Test", [](engine::Object&) {});
        world.loadSceneNow(0);
        file = fs::temp_directory_path() / ("kitchora_render_" + std::to_string(::getpid()) + ".png");
    }
    // Removing a file that was never written is not an error, so this also works after a failed
    // render.
    void TearDown() override { fs::remove(file); }

    // Boxes made one after another under the same parent become siblings in that order, and a
    // later one is drawn in front. The Image is returned, and its object is reached through
    // object().
    engine::Image& box(const char* name, engine::Vec3 at, engine::Vec2 size, engine::Color c,
                       engine::Object* parent = nullptr) {
        auto& o = world.create(name, parent);
        o.localPosition = at;
        o.size = size;
        auto& img = o.add<engine::Image>();
        img.color = c;
        return img;
    }
    Shot shoot() {
        std::string error;
        // An ASSERT cannot be used in a function that returns a value, so a failed render is only
        // recorded here, and the tests stop at their own check of ok.
        EXPECT_TRUE(frontend::renderToPng(world, file.string(), error)) << error;
        return Shot(file);
    }
    // Scene point to output pixel at the 320 x 180 output.
    static int px(float x) { return int(160 + x / 6); }
    // Scene y grows upwards from the centre and picture rows grow downwards, hence the minus sign:
    // y = 200 gives 90 - 33.3, row 56. It holds only for an output 180 rows high.
    static int py(float y) { return int(90 - y / 6); }

    engine::World world;
    fs::path file;
};

TEST_F(RenderTest, ImagesLandWhereTheirObjectsAreWithColourFillAndOrder) {
    const Pixel red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    box("Red", {-600, 200, 0}, {300, 300}, {1, 0, 0, 1});
    // The box reaches from x = 0 to 600, so half a fill covers 0 to 300. The probes at 150 and 450
    // lie in the middle of each half.
    box("Half", {300, 200, 0}, {600, 300}, {0, 1, 0, 1}).setFill(0.5f);
    box("Under", {-600, -250, 0}, {300, 300}, {1, 0, 0, 1});
    box("Over", {-600, -250, 0}, {150, 150}, {0, 0, 1, 1});  // later sibling: in front
    auto& hidden = box("Hidden", {300, -250, 0}, {300, 300}, {0, 0, 1, 1});
    hidden.object().setActive(false);
    box("Faded", {600, -250, 0}, {200, 200}, {1, 0, 0, 0.5f});
    auto& turned = box("Turned", {0, -250, 0}, {400, 60}, {0, 1, 0, 1});
    // Unturned, the box would reach from x = -200 to 200 and cover the probe at 150. Turned, it
    // reaches from y = -450 to -50 and covers the probe at -100.
    turned.object().localRotation = 90;
    auto& culled = box("Culled", {-150, 200, 0}, {150, 150}, {1, 0, 0, 1});
    culled.object().setCulled(true);  // outside a scroll view: shown, but not drawn

    Shot shot = shoot();
    ASSERT_TRUE(shot.ok());
    // No box reaches this corner, so it gives the background colour. The checks for empty places
    // compare with it and do not depend on which colour that is.
    const Pixel stage = shot.at(2, 2);
    EXPECT_TRUE(near(shot.at(px(-600), py(200)), red));
    EXPECT_TRUE(near(shot.at(px(150), py(200)), green));  // left half filled
    EXPECT_TRUE(near(shot.at(px(450), py(200)), stage));  // right half empty
    EXPECT_TRUE(near(shot.at(px(-600), py(-250)), blue));
    // Over reaches only to x = -675 and Under to -750, so at -690 the lower box is still seen.
    EXPECT_TRUE(near(shot.at(px(-690), py(-250)), red));
    EXPECT_TRUE(near(shot.at(px(300), py(-250)), stage));  // hidden draws nothing
    EXPECT_TRUE(near(shot.at(px(-150), py(200)), stage));
    const Pixel half = shot.at(px(600), py(-250));
    // Half opacity mixes the box evenly with the background, so the expected value is the mean of
    // the two.
    EXPECT_TRUE(near(half, {(255 + stage.r) / 2, stage.g / 2, stage.b / 2}, 16));
    // Turned a quarter: tall, not wide.
    EXPECT_TRUE(near(shot.at(px(0), py(-250 + 150)), green));
    EXPECT_TRUE(near(shot.at(px(150), py(-250)), stage));
}

TEST_F(RenderTest, LetterboxAroundTheDesignAreaAndChildrenFollowTheirParent) {
    auto device = std::make_unique<engine::FixedDevice>();
    device->width = 320;
    // The width still sets the scale at a sixth, so the design area takes 180 of the 240 rows and
    // the other 60 are split evenly.
    device->height = 240;  // 30 rows of letterbox above and below
    world.setDevice(std::move(device));
    // A box of size zero covers no pixels: it serves only as an offset and a scale for its child.
    auto& parent = box("Parent", {300, 0, 0}, {0, 0}, {1, 1, 1, 1}).object();
    parent.localScale = {2, 2, 1};
    // The parent's scale doubles the size as well as the offset. The probe lies 8 pixels right of
    // the child's centre, inside its doubled half width of 10 pixels but outside the undoubled 5.
    box("Child", {100, 0, 0}, {60, 60}, {0, 0, 1, 1}, &parent);
    Shot shot = shoot();
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(near(shot.at(160, 5), {0, 0, 0}, 2));
    // This point is inside the design area, where the background is not black, so it tells the
    // stage from the letterbox.
    EXPECT_FALSE(near(shot.at(160, 60), {0, 0, 0}, 2));
    // Child at 300 + 2 x 100 = 500 scene units, 120 units wide.
    EXPECT_TRUE(near(shot.at(160 + 500 / 6 + 8, 120), {0, 0, 255}));
}

TEST_F(RenderTest, TextsStandInsAndParticlesAreVisible) {
    auto& label = world.create("Label");
    label.localPosition = {0, 300, 0};
    label.size = {1600, 200};
    auto& text = label.add<engine::Text>("WWWWWW", 150);
    text.color = {1, 1, 0, 1};
    auto& burger = world.create("Burger");
    burger.localPosition = {-500, -200, 0};
    burger.size = {300, 300};
    burger.add<engine::Image>("Food/Burger");
    auto& odd = world.create("Odd");
    odd.localPosition = {500, -200, 0};
    odd.size = {300, 300};
    odd.add<engine::Image>("No/SuchPicture");
    auto& fx = world.create("Burst").add<engine::ParticleEffect>();
    fx.rate = 600;
    // Without speed and gravity the particles stay where they appear, piled up at the origin,
    // where one probe can find them.
    fx.speed = 0;
    fx.gravity = 0;
    fx.size = 120;
    fx.color = {0, 1, 1, 1};
    // Particles come into being as time passes, so some frames have to run before the picture is
    // taken.
    world.frames(3);

    engine::log::Capture capture;
    Shot shot = shoot();
    ASSERT_TRUE(shot.ok());
    int yellow = 0;
    // Where the strokes cross this row depends on the font, so the yellow pixels along it are
    // counted instead of probing one fixed place. The wide tolerance takes in softened edges.
    for (int x = 40; x < 280; ++x) yellow += near(shot.at(x, py(300)), {255, 255, 0}, 40) ? 1 : 0;
    EXPECT_GT(yellow, 20);
    // The burger's vector picture: its top bun.
    EXPECT_TRUE(near(shot.at(px(-500), py(-200 + 110)), {0xea, 0xa5, 0x4a}, 20));
    EXPECT_TRUE(near(shot.at(px(500), py(-200 + 100)), {235, 235, 235}, 20));
    EXPECT_TRUE(near(shot.at(px(0), py(0)), {0, 255, 255}, 40));
    // A missing picture still gets its box, and the warning appears exactly once for this drawing.
    EXPECT_EQ(capture.count("no art for picture No/SuchPicture"), 1);
}

TEST_F(RenderTest, AnimatorStatesAndBoolsGetTheirMotionFromTheTable) {
    // data/anim/motions.csv: "Hide" fades fully out and back over 0.6 s, so at 0.3 s nothing shows.
    auto& byState = box("ByState", {-400, 0, 0}, {300, 300}, {1, 0, 0, 1});
    byState.object().add<engine::Animator>().play("Hide");
    auto& byBool = box("ByBool", {400, 0, 0}, {300, 300}, {1, 0, 0, 1});
    // The same motion reached the other way, through a bool instead of a played state. Both boxes
    // must be gone at the same moment.
    byBool.object().add<engine::Animator>().setBool("Hide", true);
    auto& still = box("Still", {0, 0, 0}, {200, 200}, {1, 0, 0, 1});
    // A state without a motion in the table must leave the picture as it is, so this box stays
    // fully red.
    still.object().add<engine::Animator>().play("NoMotion");
    world.advance(0.3);
    Shot shot = shoot();
    ASSERT_TRUE(shot.ok());
    const Pixel stage = shot.at(2, 2);
    EXPECT_TRUE(near(shot.at(px(-400), py(0)), stage));
    EXPECT_TRUE(near(shot.at(px(400), py(0)), stage));
    EXPECT_TRUE(near(shot.at(px(0), py(0)), {255, 0, 0}));
}

TEST(Art, RecipesByLongestPrefixPngsFirstAndNoPathsOutOfTheFolder) {
    // Carries the process id so that test programs running side by side do not share the folder.
    const fs::path dir = fs::temp_directory_path() / ("kitchora_art_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art" / "Food");
    std::ofstream(dir / "art" / "recipes.csv")
        << "prefix,shape,fill,outline,ink,label,width,height\n"
           "Food,rect,#102030,#000000,#ffffff,,50,40\n"
           "Food/Burger,circle,#c8843c,#5a3a18,#ffffff,Burger,220,180\n"
           "# a comment\n"
           "Broken,rect,#fff,#000,#000,x,1,2,3,4\n";
    // No recipe has the size 33 x 17, and Food by prefix would give 50 x 40, so this size can only
    // come from the PNG.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(IMG_SavePNG(png, (dir / "art" / "Food" / "Taco.png").c_str()), 0);
    SDL_FreeSurface(png);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
        // Declared before the Art that takes it, and so destroyed after it.
        frontend::Fonts fonts(dir);
        frontend::Art art(r, fonts, dir);
        ASSERT_NE(art.recipeFor("Food/Burger2"), nullptr);
        // Both Food and Food/Burger are prefixes of this name, and the longer one wins. For
        // Food/Fries below only Food fits.
        EXPECT_EQ(art.recipeFor("Food/Burger2")->prefix, "Food/Burger");
        EXPECT_EQ(art.recipeFor("Food/Fries")->prefix, "Food");
        // The row has ten fields under eight columns, and no recipe comes from it.
        EXPECT_EQ(art.recipeFor("Broken"), nullptr);
        EXPECT_EQ(art.nativeSize("Food/Taco"), (engine::Vec2{33, 17}));
        EXPECT_EQ(art.nativeSize("Food/Fries"), (engine::Vec2{50, 40}));
        EXPECT_EQ(art.nativeSize("Nothing"), std::nullopt);
        // Followed as a path, this would lead back to the very PNG written above, so an empty
        // result shows that the name itself was refused.
        EXPECT_EQ(art.nativeSize("../art/Food/Taco"), std::nullopt);  // never a path out of the art folder
        EXPECT_EQ(art.picture("Food/Taco").width, 33);
        EXPECT_NE(art.picture("Nothing").texture, nullptr);  // a labelled box, without fonts even
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    fs::remove_all(dir);
}

}  // namespace

namespace {

// An idle screen is not drawn again; any visible change, or a while passing, draws it; a culled one does
// not count.
TEST(IdleFrames, OnlyAVisibleChangeOrAWhileDrawsAgain) {
    engine::World world;
    world.scenes().add(0, "Test", [](engine::Object&) {});
    world.loadSceneNow(0);
    auto& o = world.create("Box");
    o.size = {100, 100};
    auto& img = o.add<engine::Image>();
    auto& label = world.create("Label").add<engine::Text>("3");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 36, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        frontend::Renderer renderer(sdl, frontend::dataDir());
        // A new renderer has nothing to compare with, so its first call draws; the second finds
        // the same screen and does not.
        EXPECT_TRUE(renderer.drawIfChanged(world, 64, 36));
        EXPECT_FALSE(renderer.drawIfChanged(world, 64, 36));
        // At this size a pixel is 30 units: a twentieth of one shows nothing new.
        o.localPosition.x += 1;
        EXPECT_FALSE(renderer.drawIfChanged(world, 64, 36)) << "a move within a pixel";
        // The changes run in this order on the same objects and build on each other. The one that
        // hides the box comes last, because later changes to the box would not be seen.
        const std::vector<std::function<void()>> changes = {
            [&] { o.localPosition.x += 30; }, [&] { img.color.g = 0.5f; },  [&] { img.setFill(0.5f); },
            [&] { label.text = "4"; },        [&] { img.sprite = "Coin"; }, [&] { o.setActive(false); },
        };
        for (std::size_t i = 0; i < changes.size(); ++i) {
            changes[i]();
            EXPECT_TRUE(renderer.drawIfChanged(world, 64, 36)) << "change " << i;
            // The second call checks that the change was remembered: a renderer that kept
            // comparing with the old state would draw again each time.
            EXPECT_FALSE(renderer.drawIfChanged(world, 64, 36)) << "change " << i;
        }
        // Culled content is left out of the comparison as it is left out of the picture.
        label.object().setCulled(true);
        // Culling takes the label out of the picture, and that is itself a visible change.
        EXPECT_TRUE(renderer.drawIfChanged(world, 64, 36)) << "culled";
        label.color.r = 0.25f;
        EXPECT_FALSE(renderer.drawIfChanged(world, 64, 36)) << "a change to what is culled";
        EXPECT_TRUE(renderer.drawIfChanged(world, 64, 40)) << "a new output size";
        renderer.forceRedraw();
        EXPECT_TRUE(renderer.drawIfChanged(world, 64, 40)) << "asked to";
        // Counts the calls that drew nothing. The limit of 1000 ends the loop with a failed check
        // if the redraw never comes.
        int idle = 0;
        while (!renderer.drawIfChanged(world, 64, 40) && idle < 1000) ++idle;
        EXPECT_LT(idle, 1000) << "an unchanged screen is still redrawn now and then";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// A frame drawn in parts, into a kept texture or in place, shows what a whole redraw shows, through
// moves, hides, new objects, order changes and motions.
TEST(IdleFrames, PartsDrawnAgainMatchAWholeFrame) {
    engine::World world;
    auto device = std::make_unique<engine::FixedDevice>();
    device->width = 320;
    device->height = 180;
    world.setDevice(std::move(device));
    world.scenes().add(0, "Test", [](engine::Object&) {});
    world.loadSceneNow(0);
    auto box = [&](const char* name, engine::Vec3 at, engine::Color c) -> engine::Object& {
        auto& o = world.create(name);
        o.localPosition = at;
        o.size = {300, 200};
        o.add<engine::Image>().color = c;
        return o;
    };
    engine::Object& back = box("Back", {0, 0, 0}, {0.2f, 0.6f, 0.3f, 1});
    // Fills the whole stage, so wherever something moves away or is hidden, the drawing in parts
    // has to bring this background back.
    back.size = {1920, 1080};
    engine::Object& a = box("A", {-400, 200, 0}, {1, 0, 0, 1});
    // Half transparent, so painting it a second time over its own old pixels would give a stronger
    // blue than a whole redraw and show up as a difference.
    engine::Object& b = box("B", {300, -100, 0}, {0, 0, 1, 0.5f});
    b.add<engine::Animator>().play("Idle");
    // A child of A, so moving A has to redraw the text at both its old and its new place.
    auto& label = world.create("Label", &a).add<engine::Text>("12");
    label.fontSize = 80;

    auto surface = [] { return SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888); };
    // Counts the rows that differ, and 0 means equal pictures. It compares only the w * 4 bytes of
    // real pixels, since any padding up to the pitch has no defined content.
    auto same = [](SDL_Surface* x, SDL_Surface* y) {
        int differ = 0;
        for (int row = 0; row < x->h; ++row)
            differ +=
                std::memcmp(static_cast<Uint8*>(x->pixels) + row * x->pitch,
                            static_cast<Uint8*>(y->pixels) + row * y->pitch, std::size_t(x->w) * 4) != 0;
        return differ;
    };
    // Each step starts from what the one before left. The world is also kept between the two
    // passes below, so the second pass begins where the first ended and adds another C.
    const std::vector<std::function<void()>> steps = {
        [&] { a.localPosition.x += 200; },
        [&] { label.text = "345"; },
        [&] { b.setActive(false); },
        [&] { b.setActive(true); },
        [&] {
            box("C", {-200, -300, 0}, {1, 1, 0, 1});
        },
        [&] { a.setSiblingIndex(a.siblingIndex() + 3); },
        [&] { world.step(0.25f); },
        [&] { world.step(0.5f); },
    };
    for (bool inPlace : {false, true}) {
        SDL_Surface* kept = surface();
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(kept);
        {
            frontend::Renderer parts(sdl, frontend::dataDir());
            // Chosen before the first frame, so that the whole pass runs in one way of drawing.
            parts.drawInPlace(inPlace);
            ASSERT_TRUE(parts.drawIfChanged(world, 320, 180));
            for (std::size_t i = 0; i < steps.size(); ++i) {
                steps[i]();
                // The result is not checked, because a step may change nothing visible: in the
                // second pass the label already reads 345.
                parts.drawIfChanged(world, 320, 180);
                SDL_RenderFlush(sdl);
                SDL_Surface* whole = surface();
                SDL_Renderer* wholeSdl = SDL_CreateSoftwareRenderer(whole);
                {
                    // A renderer without any earlier frame has to draw everything, so its picture
                    // is the reference for the one drawn in parts.
                    frontend::Renderer fresh(wholeSdl, frontend::dataDir());
                    // The same stepped motions as the window shows.
                    EXPECT_TRUE(fresh.drawIfChanged(world, 320, 180));
                    SDL_RenderFlush(wholeSdl);
                }
                // No tolerance here: both pictures come from the same kind of renderer, so even
                // one differing byte in a row counts.
                EXPECT_EQ(same(kept, whole), 0)
                    << "rows differing after step " << i << (inPlace ? " in place" : "");
                SDL_DestroyRenderer(wholeSdl);
                SDL_FreeSurface(whole);
            }
        }
        // The renderer drawing in parts has gone with its block by now, so its textures are
        // released before the SDL renderer, and the surface goes last.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(kept);
    }
}

}  // namespace
