// The art of the shipped game: every picture a scene or a picture table names has art of its own, and
// every dish a customer can order looks like no other on its banner, its plate and in flight.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/particles.h"
#include "engine/world.h"
#include "frontend/art.h"
#include "frontend/paths.h"
#include "frontend/renderer.h"
#include "game/app.h"
#include "game/customers/generators.h"
#include "game/customers/order_banner.h"
#include "game/customers/order_patterns.h"
#include "game/customers/patience.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/layout/layout.h"
#include "game/level/effects/level_effects.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/game_manage.h"
#include "game/level/hud/goal_popup.h"
#include "game/level/hud/top_bar.h"
#include "game/level/need_buy_cus.h"
#include "game/map/level_start.h"
#include "game/serving/drag_oder_food.h"
#include "game/serving/drag_oder_food_r2_6.h"
#include "game/serving/time_cooking.h"
#include "game/serving/time_cooking_r2_6.h"
#include "headless/driver.h"

namespace {

using game::DishKind;

// Picture name to one place that uses it, for the failure message.
using Uses = std::map<std::string, std::string>;

// Gathers picture names from object trees into one map, so that a single pass at the end can
// compare them with the art. It may be fed the same tree many times, because repeated names change
// nothing.
struct Collector {
    Uses uses;
    // Icon names the game puts on an image when a level asks for them: empty ones draw white squares.
    std::set<std::string> emptyIcons;
    // The pictures of the customer templates, whose faces follow the customer's mood.
    std::set<std::string> customers;

    // Empty names are dropped here, since most fields may rightly be unset. emplace keeps the
    // first place seen, so a name used in ten scenes is reported once, with the place that was
    // walked first.
    void add(const std::string& name, const std::string& where) {
        if (!name.empty()) uses.emplace(name, where);
    }
    void add(const std::vector<std::string>& names, const std::string& where) {
        for (const auto& n : names) add(n, where);
    }
    // Unlike add alone, this treats an empty name as a finding: its place goes to emptyIcons, and
    // the add that follows then ignores the empty string.
    void icon(const std::string& name, const std::string& where) {
        if (name.empty()) emptyIcons.insert(where);
        add(name, where);
    }
    void icons(const game::GoalIcons& i, const std::string& at) {
        // The first entry spells out std::pair, which fixes the list's element type for the bare
        // braces after it. The field name is carried along so that a failure says which icon is
        // concerned.
        for (const auto& [name, field] : {std::pair{&i.peopleIco, "peopleIco"},
                                          {&i.timerIco, "timerIco"},
                                          {&i.noAngryIco, "noAngryIco"},
                                          {&i.noFireIco, "noFireIco"},
                                          {&i.heartIco, "heartIco"},
                                          {&i.noTrashIco, "noTrashIco"},
                                          {&i.dishIco, "dishIco"}})
            icon(*name, at + " " + field);
    }

    // Visits an object and then its children, depth first, without asking whether they are active,
    // so hidden parts are collected too. Each component is tested against each type in turn; a
    // component that holds picture names but has no branch here goes unchecked.
    void tree(const engine::Object& o) {
        const std::string at = o.path();
        for (const auto& c : o.components()) {
            if (auto* img = dynamic_cast<const engine::Image*>(c.get())) add(img->sprite, at);
            if (auto* fx = dynamic_cast<const engine::ParticleEffect*>(c.get())) add(fx->sprite, at);
            if (auto* d = dynamic_cast<const game::Separation*>(c.get()))
                for (const auto* l : {&d->plateLvls, &d->meatLvls, &d->tomatoLvls, &d->saladLvls,
                                      &d->sauceLvls, &d->sauce2Lvls})
                    add(*l, at + " dish layer");
            if (auto* p = dynamic_cast<const game::SeparationCooking*>(c.get()))
                for (const auto* l : {&p->meatRawLvls, &p->meatCookedLvls, &p->meatBurntLvls})
                    add(*l, at + " pan item");
            if (auto* p = dynamic_cast<const game::SeparationCooking2*>(c.get()))
                for (const auto* l : {&p->meat2RawLvls, &p->meat2CookedLvls, &p->meat2BurntLvls})
                    add(*l, at + " pan item");
            if (auto* s = dynamic_cast<const game::StationPictures*>(c.get())) {
                for (const auto& l : s->itemLvls) add(l, at + " station");
                for (const auto* l : {&s->aragazSteakLvls, &s->aragazSausageLvls, &s->drinkGlassLvls,
                                      &s->drinkGlassEmptyLvls, &s->friesServed})
                    add(*l, at + " station");
            }
            if (auto* w = dynamic_cast<const game::BurgersManualAddition*>(c.get())) {
                for (const auto& b : w->buns) add(b.burger, at + " whole burrito");
                for (const auto& b : w->buns2) add(b.hotdog, at + " whole taco");
                for (const auto* l :
                     {&w->meatsCooked, &w->meatsRaw, &w->meatsBurnt, &w->sausagesCooked, &w->sausagesRaw,
                      &w->sausagesBurnt, &w->drinkGlassLvls, &w->friesServed})
                    add(*l, at + " whole dish");
            }
            if (auto* g = dynamic_cast<const game::MyCustomerBarsGraphics*>(c.get()))
                for (const auto* n : {&g->barfull, &g->bar50, &g->bar20}) add(*n, at + " patience bar");
            if (auto* k = dynamic_cast<const game::burrito::BurritoClock*>(c.get()))
                for (const auto* d : {&k->clock1, &k->clock2, &k->clock3})
                    for (const auto* n : {&d->frame, &d->empty, &d->full}) add(*n, at + " clock dial");
            if (auto* k = dynamic_cast<const game::TimeCooking*>(c.get()))
                for (const auto* d : {&k->cookFace, &k->burnFace, &k->fastFace})
                    for (const auto* n : {&d->frame, &d->empty, &d->full}) add(*n, at + " clock dial");
            // The goal icons and the full star go through icon rather than add, because an empty
            // name here must fail the test instead of passing unnoticed.
            if (auto* t = dynamic_cast<const game::TopBar*>(c.get())) {
                icons(t->icons, at);
                icon(t->starFull, at + " starFull");
            }
            if (auto* g = dynamic_cast<const game::GoalPopup*>(c.get())) icons(g->icons, at);
            if (auto* n = dynamic_cast<const game::NeedBuyCus*>(c.get())) {
                icon(n->heartIco, at + " heartIco");
                icon(n->dishIco, at + " dishIco");
            }
        }
        // The recursion ends at objects without children; each level builds its own path, so the
        // reported place is that of the object itself.
        for (std::size_t i = 0; i < o.childCount(); ++i) tree(*o.child(i));
    }
};

// Every text a layout file hands a component, for the template names among them.
void layoutStrings(const game::layout::Node& node, std::set<std::string>& out) {
    for (const auto& c : node.components)
        for (const auto& [key, values] : c.params) out.insert(values.begin(), values.end());
    for (const auto& child : node.children) layoutStrings(child, out);
}

// Returns every parameter text in the layouts, most of which need not be template names;
// collectTemplates sorts them out by asking the pool. A layout that fails to load adds nothing
// here.
std::set<std::string> templateNamesInLayouts() {
    std::set<std::string> names;
    const game::layout::LayoutLoader loader;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(loader.folder())) {
        if (entry.path().extension() != ".json") continue;
        // The loader is given the path relative to its own folder, while the directory walk yields
        // paths that include that folder.
        const auto result = loader.load(std::filesystem::relative(entry.path(), loader.folder()).string());
        if (result.ok()) layoutStrings(result.layout->root, names);
    }
    return names;
}

// Spawns each named template once, adding the names its own parts hand on (banners, check marks).
void collectTemplates(engine::World& world, Collector& c, std::set<std::string> names) {
    // A work list: names holds what is still to be spawned and done what has been taken up.
    // Without done, two templates naming each other would keep the loop running forever.
    std::set<std::string> done;
    while (!names.empty()) {
        const std::string name = *names.begin();
        names.erase(names.begin());
        // The insert runs first, so even a text that is no template is remembered and not looked
        // up again.
        if (!done.insert(name).second || !world.pool().hasTemplate(name)) continue;
        engine::Object* o = world.pool().spawn(name, &world.sceneRoot());
        if (!o) continue;
        c.tree(*o);
        // A PlayerController marks the template as a customer. The set is keyed by picture, so two
        // templates sharing one sprite count as one customer.
        if (o->get<game::PlayerController>())
            if (auto* image = o->get<engine::Image>()) c.customers.insert(image->sprite);
        // The names are copied into the work list while the object is still spawned, as it goes
        // back to the pool at the end of the pass.
        if (auto* lists = o->get<game::OrdersList>()) {
            names.insert(lists->ordy.begin(), lists->ordy.end());
            names.insert(lists->expressionPrefab);
        }
        if (auto* done_ = o->get<game::OrderDoneSprite>()) names.insert(done_->doneOrderPrefab);
        world.pool().despawn(*o);
    }
}

class SceneArt : public ::testing::Test {
  protected:
    // The art needs a renderer to work with but nothing is looked at here, so a software renderer
    // on a tiny surface is enough and no window is opened.
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        fonts_ = std::make_unique<frontend::Fonts>(frontend::dataDir());
        art_ = std::make_unique<frontend::Art>(renderer_, *fonts_, frontend::dataDir());
    }
    void TearDown() override {
        // Taken down in the reverse of the order of creation: the art was given both the renderer
        // and the fonts, and the renderer draws into the surface.
        art_.reset();
        fonts_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<frontend::Fonts> fonts_;
    std::unique_ptr<frontend::Art> art_;
};

TEST_F(SceneArt, EveryPictureOfEveryShippedSceneAndPictureTableHasArt) {
    game::App app(nullptr);
    engine::World& world = app.world();
    Collector c;
    std::vector<int> numbers;
    // The scene numbers are copied out first, so the loading below does not run while the scene
    // table is being iterated.
    for (const auto& [number, info] : world.scenes().all()) numbers.push_back(number);
    for (const int number : numbers) {
        ASSERT_TRUE(world.loadSceneNow(number)) << number;
        c.tree(world.sceneRoot());
        // The persistent root is walked again after each load, which catches objects that a scene
        // adds to it; those already seen leave the map as it was.
        c.tree(world.persistentRoot());
    }
    // The level scenes as a level starts them, with the restaurant's stations and pictures set.
    for (const int level : {1, 16, 41, 71, 111, 151, 191, 431, 871, 1431, 1550}) {
        ASSERT_TRUE(game::openLevel(world, game::Mode::Main, level)) << level;
        // The two frames give the level's start code time to put its pictures in place before the
        // tree is read.
        world.frames(2);
        c.tree(world.sceneRoot());
    }
    collectTemplates(world, c, templateNamesInLayouts());

    // With KITCHORA_DUMP_PICTURES set to a file path, the collected names are written there, one
    // per line with a tab before the place. It does not affect the result of the test.
    if (const char* dump = std::getenv("KITCHORA_DUMP_PICTURES")) {
        std::ofstream out(dump);
        for (const auto& [name, where] : c.uses) out << name << "\t" << where << "\n";
    }
    // The misses are joined into one text and compared with an empty one, so a single run lists
    // them all instead of stopping at the first.
    std::string missing;
    for (const auto& [name, where] : c.uses)
        if (!art_->knows(name)) missing += "\n  " + name + " (" + where + ")";
    EXPECT_EQ(missing, "") << "pictures that would draw as labelled boxes:";
    std::string empty;
    for (const auto& where : c.emptyIcons) empty += "\n  " + where;
    EXPECT_EQ(empty, "") << "icons without a picture name:";
    EXPECT_GT(c.uses.size(), 150u);  // the walk reached the kitchens, not only the title
    // Every customer shows its patience on its face: calm, worried, angry.
    EXPECT_EQ(c.customers.size(), 4u);
    for (const std::string& customer : c.customers)
        for (const std::string mood : {"State1", "State3", "State4"})
            EXPECT_NE(art_->variant(customer, mood), nullptr) << customer << " has no face for " << mood;
}

// The level drawn at a third of its size into a software target, read back a region at a time.
class Camera {
  public:
    // 640 by 360 is 1920 by 1080 divided by three, the scale that shoot uses to turn scene units
    // into pixels.
    static constexpr int kWidth = 640, kHeight = 360;
    // The members are built in the order they are declared, and each needs the one before: the
    // surface, the SDL renderer drawing into it, then the game's renderer.
    Camera()
        : target_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl_(SDL_CreateSoftwareRenderer(target_)),
          renderer_(sdl_, frontend::dataDir()) {}
    ~Camera() {
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(target_);
    }
    // The pixels of a scene square around `at`, as bytes.
    std::string shoot(engine::World& world, engine::Vec3 at, float side) {
        renderer_.draw(world, kWidth, kHeight);
        // SDL may queue drawing commands, so without the flush the surface could still hold the
        // previous picture when its pixels are read.
        SDL_RenderFlush(sdl_);
        const float k = kWidth / 1920.0f;
        // The scene's origin is the middle of the picture and its y axis points up, hence the
        // minus for y. A square of side 100 around (0, -40) starts at pixel (303, 176) and is 33
        // pixels wide and high.
        const int x0 = std::clamp(int(kWidth / 2 + (at.x - side / 2) * k), 0, kWidth - 1);
        const int y0 = std::clamp(int(kHeight / 2 - (at.y + side / 2) * k), 0, kHeight - 1);
        const int n = int(side * k);
        std::string bytes;
        for (int y = y0; y < std::min(y0 + n, kHeight); ++y) {
            const auto* row = static_cast<const char*>(target_->pixels) + y * target_->pitch;
            // Copied row by row, because the pitch may be larger than the visible width. A pixel
            // takes 4 bytes, and a square reaching over the right or bottom edge is cut there,
            // giving a shorter string.
            bytes.append(row + x0 * 4, std::size_t(std::min(n, kWidth - x0)) * 4);
        }
        return bytes;
    }

  private:
    SDL_Surface* target_;
    SDL_Renderer* sdl_;
    frontend::Renderer renderer_;
};

// One restaurant's level, a few seconds in, so customers stand at the counter.
struct Level {
    explicit Level(int level) {
        std::ostringstream out;
        // The level is started through the same text commands the headless driver accepts, and
        // their output is dropped. The game manager exists only once a level runs, so it is
        // fetched last, and the test checks it for null.
        driver.run("play " + std::to_string(level), out);
        driver.run("wait 20", out);
        gm = game::GameManage::instance.get();
    }
    engine::World& world() { return driver.app().world(); }
    tools::Driver driver;
    game::GameManage* gm = nullptr;
};

// Hands `dishId` to the first waiting customer through the plate's serving tile; returns the flying copy.
engine::Object* serve(Level& level, engine::Object& tile, int dishId) {
    auto* customer = level.gm->currentSpawnedCustomer.empty()
                         ? nullptr
                         : level.gm->currentSpawnedCustomer.front()->get<game::PlayerController>();
    // Without a customer nobody could take the dish, so null is returned and the caller's
    // assertion names the dish.
    if (!customer) return nullptr;
    // The order is overwritten to hold just this dish, so that whoever stands in front wants what
    // the tile is about to serve.
    customer->idFood = {dishId, 0, 0};
    // A serving tile carries one of two components depending on the restaurant. Both get the dish
    // id before the tap, which acts on it; one takes a flat position and the other the full one.
    if (auto* t = tile.get<game::DragOderFood>()) {
        t->idFood = dishId;
        t->Tap(tile.position().xy());
    } else if (auto* b = tile.get<game::burrito::BurritoTile>()) {
        b->idFood = dishId;
        b->Tap(tile.position());
    }
    // The copy may hang under the tile or beside it, so both child lists are searched. A MoveOrder
    // alone is not enough: the object must also be currently spawned, which rules out copies
    // resting in the pool.
    for (auto* holder : {&tile, tile.parent()})
        for (const auto& c : holder->children())
            if (c->get<game::MoveOrder>() && level.world().pool().isSpawned(*c)) return c.get();
    return nullptr;
}

// Pictures are compared as raw bytes: each dish is drawn at a fixed place, and the bytes serve as
// the map key, so two dishes clash only when every pixel is equal. The camera is shared, while
// each restaurant gets a fresh level and a fresh map, so dishes of different restaurants may look
// alike.
TEST(DishPictures, EveryOrderableDishOfRestaurants1To6LooksDifferentOnTheBannerThePlateAndInFlight) {
    Camera camera;
    for (const int levelNumber : {15, 40, 70, 110, 150, 190}) {
        Level level(levelNumber);
        ASSERT_NE(level.gm, nullptr) << levelNumber;
        engine::World& world = level.world();
        const int kitchen = level.gm->Restaurant_NR;
        // view name -> picture -> the dish id that showed it
        std::map<std::string, std::map<std::string, int>> seen;
        std::string clashes;
        const auto keep = [&](const std::string& view, const std::string& picture, const std::string& empty,
                              int id) {
            // A shot equal to the same spot without the dish means nothing was drawn.
            if (picture == empty) clashes += "\n  " + view + " of " + std::to_string(id) + " shows nothing";
            // When the picture is already known, emplace leaves the old entry and returns it. If
            // dishes 3 and 7 look the same, 7 is reported as looking like 3.
            const auto [it, fresh] = seen[view].emplace(picture, id);
            if (!fresh)
                clashes +=
                    "\n  " + view + " of " + std::to_string(id) + " looks like " + std::to_string(it->second);
        };
        const engine::Vec3 bannerAt{0, -40, 0};
        // Reference shots are taken before anything is spawned at the spot, one for each square
        // size, since strings of different lengths could never be equal and the check for an empty
        // view would not work.
        const std::string noBanner = camera.shoot(world, bannerAt, 100);
        const std::string noFlight = camera.shoot(world, bannerAt, 170);
        for (const int id : game::orderableDishIds(kitchen)) {
            const auto dish = game::decodeDish(kitchen, id);
            ASSERT_TRUE(dish) << id;
            const auto picture = game::dishPicture(kitchen, dish->kind, dish->code);
            ASSERT_TRUE(picture) << id;

            engine::Object* banner = world.pool().spawn("Banner1", &world.sceneRoot(), bannerAt);
            ASSERT_NE(banner, nullptr);
            std::array<int, game::kOrderSlots> ids{};
            // The dish is drawn into the first slot, and the other order slots stay zero, so the
            // dish is the only thing that varies between banners.
            game::BannerSink(ids, banner, level.gm).drawDish(0, *picture);
            keep("banner", camera.shoot(world, bannerAt, 100), noBanner, id);
            // The banner must go before the next shot, because the flying copy is photographed at
            // the same spot.
            world.pool().despawn(*banner);

            // Dishes of other kinds are compared on the banner only; the plate and flight views
            // need one of the two main dish lists below.
            if (dish->kind != DishKind::Main1 && dish->kind != DishKind::Main2) continue;
            const bool first = dish->kind == DishKind::Main1;
            engine::Object* tile =
                (first ? level.gm->ListDish_Bugger : level.gm->ListDish_Hotdog).front().get();
            engine::Object* plate = (first ? level.gm->Bugger : level.gm->Hotdog).front().get();
            ASSERT_TRUE(tile && plate) << id;
            tile->setActive(true);
            // The plate is hidden for the reference shot while the tile stays on, so the tile's
            // own picture cannot pass for a dish.
            plate->setActive(false);
            const std::string noDish = camera.shoot(world, tile->position(), 170);
            plate->setActive(true);
            // The plate shows what the kitchen puts on it: the code's layers, or restaurant 2's whole dish.
            if (auto* image = plate->get<engine::Image>();
                image && picture->kind != game::PictureKind::Layers)
                game::drawPicture(*image, *picture, level.gm->object().get<game::BurgersManualAddition>());
            else if (auto* layers = plate->get<game::Separation>())
                for (int i = 0; i < picture->layerCount; ++i)
                    layers->Add(picture->layers[std::size_t(i)].layer, picture->layers[std::size_t(i)].level);
            keep("plate", camera.shoot(world, tile->position(), 170), noDish, id);

            // Served only after the plate has been photographed, since the tap sets the serving in
            // motion.
            engine::Object* flight = serve(level, *tile, id);
            ASSERT_NE(flight, nullptr) << "dish " << id << " did not fly";
            // The copy is moved from the tile to the empty spot under the scene root, so its
            // picture holds neither tile nor plate and can be compared with noFlight.
            flight->setParent(&world.sceneRoot(), false);
            flight->localPosition = bannerAt;
            keep("flight", camera.shoot(world, bannerAt, 170), noFlight, id);
            // Returned to the pool so that the next dish's banner is shot on an empty spot and
            // serve cannot find this copy again.
            world.pool().despawn(*flight);
        }
        EXPECT_EQ(clashes, "") << "restaurant " << kitchen;
        // Guards against a pass with too few dishes: an empty list of orderable ids would produce
        // no clashes either.
        EXPECT_GE(seen["banner"].size(), 6u) << "restaurant " << kitchen;
    }
}

}  // namespace
