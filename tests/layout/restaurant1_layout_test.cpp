// Restaurant 1's level layout: it builds without any game component, holds the objects where the level,
// kitchen and serving code look for them, every reference and picture resolves, every clip has a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/layout/layout_build.h"
#include "game/level/game_manage.h"
#include "game/level/hud/goal_popup.h"
#include "game/level/level_flags.h"
#include "game/map/loading_animation.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "platform/store.h"

namespace {

namespace fs = std::filesystem;
using game::layout::ComponentRegistry;
using game::layout::ComponentSpec;
using game::layout::Layout;
using game::layout::Node;
using game::layout::Params;

// Checks restaurant 1 both as layout data and as built objects. The fixture loads the layout and
// builds it with the engine's components only; its tests then go through nodes and objects in
// step, or look objects up by path. Two tests compare the picture and clip names used by the
// layout with the files below this folder. The last one registers a builder for GameManage, loads
// the layout as a scene and checks what the level start shows.
const fs::path kData = KITCHORA_DATA_DIR;

Layout restaurant1() {
    auto r = game::layout::LayoutLoader().load("restaurant1.json");
    // Throws because ASSERT macros work only in functions that return void, and this one also
    // initialises a fixture member. The test framework reports the exception as a failure with its
    // text.
    if (!r.ok()) throw std::runtime_error(r.error->describe());
    return std::move(*r.layout);
}

// Visits every node with the object built from it.
void walk(const Node& node, engine::Object& o, const std::function<void(const Node&, engine::Object&)>& f) {
    f(node, o);
    // Pairs child i of the node with child i of the object, so it holds only for a tree built from
    // this same layout, in the same order and with nothing inserted between.
    for (std::size_t i = 0; i < node.children.size(); ++i) walk(node.children[i], *o.child(i), f);
}

class Restaurant1Layout : public ::testing::Test {
  protected:
    void SetUp() override {
        ComponentRegistry registry;
        // Leaves out the game's own component types on purpose: the builder has to count them as
        // skipped and still create every object.
        game::layout::registerEngineComponents(registry);
        engine::log::Capture quiet;
        stats = game::layout::buildLayout(layout, world.sceneRoot(), registry);
    }
    [[nodiscard]] engine::Object* at(const std::string& path) const {
        return world.find("Restaurant1/" + path);
    }
    [[nodiscard]] const ComponentSpec* spec(const std::string& path, std::string_view type) const {
        // Goes through the whole tree for the node whose object stands at the path, because an
        // object does not lead back to its node. Returns null when the node has no such component,
        // and the last one if it has several. It needs a built root.
        const ComponentSpec* found = nullptr;
        walk(layout.root, *stats.root, [&](const Node& n, engine::Object& o) {
            if (&o != at(path)) return;
            for (const auto& c : n.components)
                if (c.type == type) found = &c;
        });
        return found;
    }

    // Kept for the whole test: spec() returns pointers into it, and walk() needs it beside the
    // objects built from it.
    Layout layout = restaurant1();
    engine::World world;
    game::layout::BuildStats stats;
};

TEST_F(Restaurant1Layout, BuildsWithoutGameComponentsAndHoldsTheNamedObjects) {
    ASSERT_NE(stats.root, nullptr);
    // A component that could not be built counts here, one of an unknown type does not.
    EXPECT_EQ(stats.failed, 0);
    EXPECT_GT(stats.skipped, 0);  // the game's components are not registered here

    // path, shown at the start (own flag)
    const std::pair<const char*, bool> objects[] = {
        {"Background", true},
        {"Spawnpoints/Spawnpoint0", true},
        {"Spawnpoints/Spawnpoint1", true},
        {"Counter/Closed", false},
        {"Kitchen/RecycleBin", true},
        {"Kitchen/Bun1", true},
        {"Kitchen/Meat", true},
        {"Kitchen/Coke", true},
        {"Kitchen/Bun2", false},
        {"Kitchen/Sausage", false},
        {"Kitchen/Tomato", false},
        {"Kitchen/Lettuce", false},
        {"Kitchen/Cheese", false},
        {"Kitchen/Ketchup", false},
        {"Kitchen/Potato", false},
        {"Kitchen/Machine", false},
        {"Kitchen/Potato/ClockMachine", false},
        {"Kitchen/Coke/Soda", false},
        {"Kitchen/StoveRound", true},
        {"Kitchen/StoveSquare", true},
        {"Kitchen/ReminderDish1", false},
        {"Kitchen/ReminderDish2", false},
        {"TopBar", true},
        {"TopBar/PauseButton", true},
        {"TopBar/Combo", false},
        {"Popups/GoalPopup", true},
        {"Popups/PausePopup", false},
        {"Popups/WinScreen", false},
        {"Popups/LoseScreen", false},
        {"Popups/CusBuy", false},
        {"Popups/CusBuyTime", false},
        {"BackgroundMusic", true},
    };
    for (const auto& [path, shown] : objects) {
        engine::Object* o = at(path);
        ASSERT_NE(o, nullptr) << path;
        // Reads the object's own flag. ClockMachine would be invisible anyway under the hidden
        // Potato, but it must be off itself, or it would appear together with Potato.
        EXPECT_EQ(o->activeSelf(), shown) << path;
    }
    // Each of the four order slots has its own coins, hidden until they are needed.
    for (int i = 0; i < 4; ++i) {
        const std::string slot = "Counter/ListOrders/ListOrder" + std::to_string(i);
        ASSERT_NE(at(slot), nullptr) << slot;
        ASSERT_NE(at(slot + "/Coins"), nullptr) << slot;
        EXPECT_FALSE(at(slot + "/Coins")->activeSelf()) << slot;
    }
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // Three of each exist in the layout and all start hidden, clocks and cups included. The
        // level then switches on as many pans and plates as its data asks for, as the last test
        // shows.
        for (const std::string& path :
             {"Kitchen/PanMeat" + n, "Kitchen/PanSausage" + n, "Kitchen/ListDish_Bugger" + n,
              "Kitchen/ListDish_Hotdog" + n, "Kitchen/Fried" + n, "Kitchen/PanMeat" + n + "/Clock",
              "Kitchen/PanSausage" + n + "/Clock", "Kitchen/Coke/CokeUp2/Cup" + n}) {
            ASSERT_NE(at(path), nullptr) << path;
            EXPECT_FALSE(at(path)->activeSelf()) << path << " is shown by the level, not by the scene";
        }
    }
}

TEST_F(Restaurant1Layout, StationsCarryTheirKindAndPansTheirIndex) {
    // The object name and the FoodID must be the same word.
    for (const char* kind : {"Lettuce", "Tomato", "Ketchup", "Sausage", "Cheese", "Meat", "Bun1", "Bun2",
                             "Potato", "Coke", "Machine"}) {
        const ComponentSpec* c = spec(std::string("Kitchen/") + kind, "DragButton");
        ASSERT_NE(c, nullptr) << kind;
        EXPECT_EQ(c->params.at("FoodID").front(), kind);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        const ComponentSpec* round = spec("Kitchen/PanMeat" + n, "DragButton");
        const ComponentSpec* square = spec("Kitchen/PanSausage" + n, "DragButton");
        // Stops here if either is missing, since the next lines read the parameters of both.
        ASSERT_TRUE(round && square) << i;
        EXPECT_EQ(round->params.at("FoodID").front(), "PanMeat");
        EXPECT_EQ(round->params.at("PanMeatID").front(), n);
        EXPECT_EQ(square->params.at("FoodID").front(), "PanSausage");
        // The key is looked up exactly as the layout spells it. Plates use PanMeatID for their own
        // index as well, as the next line shows.
        EXPECT_EQ(square->params.at("PanSucsageID").front(), n);
        EXPECT_EQ(spec("Kitchen/ListDish_Bugger" + n, "DragOderFood")->params.at("PanMeatID").front(), n);
        EXPECT_EQ(spec("Kitchen/Fried" + n, "Fried")->params.at("index").front(), n);
        // A clock finds its station among its parents; its ring fills radially.
        EXPECT_EQ(spec("Kitchen/PanMeat" + n + "/Clock", "TimeCooking")->params.at("_foodOption").front(),
                  "Meat");
        // The ring starts empty, so a clock that has not run shows no progress.
        auto* ring = at("Kitchen/PanMeat" + n + "/Clock/Full")->get<engine::Image>();
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->fillMethod, engine::FillMethod::Radial);
        EXPECT_FLOAT_EQ(ring->fill(), 0);
    }
    // The fryer's children 1 to 3 are its raw fries.
    engine::Object* fryer = at("Kitchen/Potato");
    // Child 0 is something else, so the order of the children matters here. With start 0, rfind
    // can match only at the beginning, which makes the comparison with 0 a prefix test.
    for (std::size_t k = 1; k <= 3; ++k)
        EXPECT_EQ(fryer->child(k)->get<engine::Image>()->sprite.rfind("Food/Fries/Raw", 0), 0u) << k;
}

TEST_F(Restaurant1Layout, EveryReferenceNamesAnObjectOfTheLayout) {
    int references = 0;
    walk(layout.root, *stats.root, [&](const Node& n, engine::Object& o) {
        for (const auto& c : n.components)
            for (const auto& [key, values] : c.params)
                // A lesson hand's target is an object path, not a picture.
                if (key != "target")
                    for (const auto& v : values) {
                        // A leading @ marks a reference to an object; other values are plain text.
                        // The empty check comes first because front() on an empty string is
                        // undefined.
                        if (v.empty() || v.front() != '@') continue;
                        ++references;
                        // Resolved from the object that carries the component as well as from the
                        // root, so the same text can lead elsewhere on another object.
                        EXPECT_NE(Params::resolve(*stats.root, o, v), nullptr)
                            << o.path() << " " << c.type << "." << key << " = " << v;
                    }
    });
    // Keeps the test from passing on a layout in which no references were found.
    EXPECT_GT(references, 100);
}

TEST_F(Restaurant1Layout, CounterSlotsRunLeftToRightAndEverythingFitsTheScreen) {
    // Starts below any real position, so the first slot always passes and each later one must lie
    // further right than the one before.
    float last = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const float x = at("Counter/ListOrders/ListOrder" + std::to_string(i))->position().x;
        EXPECT_GT(x, last) << i;
        last = x;
    }
    // The screen is centred on the origin and 1920 wide, so its edges are at -960 and 960.
    for (const char* entry : {"Spawnpoints/Spawnpoint0", "Spawnpoints/Spawnpoint1"})
        EXPECT_GT(std::abs(at(entry)->position().x), 960) << entry << " should be off screen";

    walk(layout.root, *stats.root, [&](const Node&, engine::Object& o) {
        // Objects without a width draw no area, which also leaves the off-screen spawn points out.
        if (o.size.x <= 0) return;
        const engine::Vec3 p = o.position(), s = o.lossyScale();
        // Half the drawn size on each side of the position: a width of 200 at scale 0.5 reaches 50
        // either way. The absolute value covers mirrored objects with a negative scale. The bounds
        // below allow half a unit for rounding.
        const float halfW = o.size.x * std::abs(s.x) / 2, halfH = o.size.y * std::abs(s.y) / 2;
        EXPECT_TRUE(p.x - halfW >= -960.5f && p.x + halfW <= 960.5f && p.y - halfH >= -540.5f &&
                    p.y + halfH <= 540.5f)
            << o.path() << " leaves the 1920x1080 screen";
    });
}

// Picture names of the layout: images, and parameters that list pictures by level.
std::set<std::string> pictureNames(const Node& node) {
    std::set<std::string> out;
    // A picture name has a folder that starts with a capital letter, as in "Food/Fries/Raw". An
    // object reference fails on its @, but clip names have the same form and are sorted out by
    // their folder below.
    const std::regex picture("^[A-Z][A-Za-z0-9]*/.*");
    // A std::function, because a lambda cannot call itself by name; it captures visit by reference
    // and so must not outlive this call.
    std::function<void(const Node&)> visit = [&](const Node& n) {
        if (n.image && !n.image->sprite.empty()) out.insert(n.image->sprite);
        for (const auto& c : n.components)
            for (const auto& [key, values] : c.params)
                for (const auto& v : values)
                    // A lesson hand's target is an object path, not a picture.
                    if (key != "target" && std::regex_match(v, picture) && !v.starts_with("Sounds/") &&
                        !v.starts_with("Music/"))
                        out.insert(v);
        for (const auto& child : n.children) visit(child);
    };
    visit(node);
    return out;
}

TEST(Restaurant1Art, EveryPictureHasAStandInRecipe) {
    std::ifstream in(kData / "art" / "recipes.csv");
    ASSERT_TRUE(in) << "no recipes file";
    std::vector<std::string> prefixes;
    // The first field of a line is a prefix, so one line can cover a family of pictures:
    // "Food/Fries" would match "Food/Fries/Raw". Blank lines have to be skipped, because an empty
    // prefix matches every name. A line without a comma is taken whole.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#') prefixes.push_back(line.substr(0, line.find(',')));
    const auto names = pictureNames(restaurant1().root);
    // Too few names would mean the search missed them, and the loop below would then prove little.
    EXPECT_GT(names.size(), 60u);
    for (const std::string& name : names) {
        const bool known =
            std::any_of(prefixes.begin(), prefixes.end(), [&](const auto& p) { return name.starts_with(p); });
        EXPECT_TRUE(known) << name << " would draw as a labelled box";
    }
}

TEST(Restaurant1Sounds, EveryClipNameHasAShortFile) {
    const game::SoundClips c;
    // Gathers the clips that code plays by name; those named in layout parameters are added
    // further down. The set drops repeats, so each file is checked once.
    std::set<std::string> clips = {c.sound_tap_food,
                                   c.sound_button_click,
                                   c.sound_button_closed,
                                   c.sound_cash,
                                   c.sound_clientCoins,
                                   c.sound_doneDrink,
                                   c.sound_RecycleBin,
                                   c.sound_meat,
                                   c.sound_cheese,
                                   c.sound_salad,
                                   c.sound_tomato,
                                   c.sound_materialOther,
                                   c.sound_iap,
                                   c.sound_buyTime,
                                   c.sound_clickCoin,
                                   c.sound_dish,
                                   c.sound_circleTutorial,
                                   c.sound_button_play,
                                   c.soundCollectGem,
                                   c.sound_cooking,
                                   c.sound_ServeFood,
                                   c.soundWin,
                                   c.soundCrowdWin,
                                   c.soundLost,
                                   c.soundCrowdLost,
                                   c.soundCombo1,
                                   c.soundCombo2,
                                   c.soundCombo3,
                                   c.soundTimer,
                                   c.sound_missile,
                                   c.sound_bomb,
                                   game::GoalPopup::kSoundPlain,
                                   game::GoalPopup::kSoundWithFail,
                                   game::LoadingAnimation::kSound,
                                   "Music/gamewin_1",
                                   "Music/gamewin_2",
                                   "Music/gamewin_3",
                                   "Music/meat_burn",
                                   "Music/hotdog_burn",
                                   "Music/upgrade_sound_growing",
                                   "Music/background_map"};
    // Only values that start with one of the two sound folders are taken, whatever their key is
    // called.
    std::function<void(const Node&)> visit = [&](const Node& n) {
        for (const auto& comp : n.components)
            for (const auto& [key, values] : comp.params)
                for (const auto& v : values)
                    if (v.starts_with("Sounds/") || v.starts_with("Music/")) clips.insert(v);
        for (const auto& child : n.children) visit(child);
    };
    visit(restaurant1().root);
    // This name is not among those written out above, so it shows whether names from the layout's
    // parameters were collected.
    EXPECT_TRUE(clips.count("Music/background_kitchen"));

    // Adds up every file below the folder, also those no clip names, and keeps the whole under 3
    // MiB.
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kData / "sounds"))
        if (entry.is_regular_file()) total += entry.file_size();
    EXPECT_LT(total, 3u * 1024 * 1024);
    for (const std::string& clip : clips) {
        // An empty name would otherwise be looked up as a file called ".wav".
        ASSERT_FALSE(clip.empty());
        // The clip keeps its folder, so "Music/background_kitchen" is looked up as
        // sounds/Music/background_kitchen.wav.
        const fs::path file = kData / "sounds" / (clip + ".wav");
        ASSERT_TRUE(fs::is_regular_file(file)) << clip;
        // 22,050 Hz mono 16-bit: 44,100 bytes a second; effects stay under a second, loops under 5 s.
        const bool music = clip.starts_with("Music/background");
        // The limits are 45100 bytes for an effect and 221500 for a background loop; the extra
        // 1000 leaves room for the file header.
        EXPECT_LT(fs::file_size(file), (music ? 5u : 1u) * 44100u + 1000u) << clip;
    }
}

// The level controller, filled from the layout as its owner will register it, starts a level on it.
TEST(Restaurant1Level, LevelStartShowsThePansAndPlatesOfTheLevel) {
    auto store = platform::makeMemoryStore();
    game::StateServices services;
    // A plain pointer, so store has to outlive the binding; the last line of the test takes the
    // binding away before store is destroyed.
    services.store = store.get();
    game::state::bind(services);
    // The game keeps its state in statics that other tests may have changed. The resets come
    // before the level data is filled in, since a later one would wipe it.
    game::GameConstan::reset();
    game::GameSetting::reset();
    game::LevelFlags::reset();
    game::GameManage::resetStatics();
    auto& s = game::GameSetting::data();
    s.Num_Levels = 3;
    s.CUS_NUM = 5;
    s.TIME_LEVEL = 100;
    s.isFinish = 1;
    s.ListTimeCusRandom = {3, 8};
    // The layout has three of each pan and plate. These four numbers say how many the level uses,
    // and the checks at the end follow from them.
    s.Round_Pan_Num = 2;
    s.Square_Pan_Num = 1;
    s.Dish_Bugger_Num = 3;
    s.Dish_Hotdog_Num = 2;
    s.FoodID1 = 1;
    s.FoodID2 = 1;

    ComponentRegistry registry;
    // Stands for the real registration: it adds the component and fills its lists from the
    // layout's parameters, turning references into objects. Types not registered here are left out
    // of the scene.
    registry.registerComponent("GameManage", [](engine::Object& o, const Params& p) {
        auto& gm = o.add<game::GameManage>();
        gm.Restaurant_NR = p.integer("Restaurant_NR", 1);
        const auto refs = [&](std::string_view key) {
            // Keeps the order of the layout, which matters because the level switches on entries
            // from the front of each list.
            game::GameManage::ObjectList out;
            for (engine::Object* x : p.objects(key)) out.emplace_back(x);
            return out;
        };
        gm.Round_Pan = refs("Round_Pan");
        gm.Square_Pan = refs("Square_Pan");
        gm.ListDish_Bugger = refs("ListDish_Bugger");
        gm.ListDish_Hotdog = refs("ListDish_Hotdog");
        gm.ListOrders = refs("ListOrders");
        gm.coins = refs("coins");
        gm.Spawnpoints = refs("Spawnpoints");
        gm.Background = p.object("Background");
        gm.customers = p.list("customers");
    });
    engine::World world;
    // Goes through the scene list and not a direct build, so that loading also runs the level's
    // start code.
    world.scenes().add(9, "restaurant1", game::layout::layoutScene("restaurant1.json", registry));
    {
        engine::log::Capture quiet;
        ASSERT_TRUE(world.loadSceneNow(9));
    }
    // An exception or failure inside a component need not make the load itself fail, so the
    // world's count is checked separately.
    EXPECT_EQ(world.failureCount(), 0);
    const auto shown = [&](const std::string& path) {
        return world.find("Restaurant1/Kitchen/" + path)->activeSelf();
    };
    // Two round pans are the ones with index 0 and 1, so 2 stays hidden; one square pan leaves
    // index 1 hidden. Three burger plates reach index 2, and two hot dog plates stop at index 1.
    EXPECT_TRUE(shown("PanMeat0"));
    EXPECT_TRUE(shown("PanMeat1"));
    EXPECT_FALSE(shown("PanMeat2"));
    EXPECT_TRUE(shown("PanSausage0"));
    EXPECT_FALSE(shown("PanSausage1"));
    EXPECT_TRUE(shown("ListDish_Bugger2"));
    EXPECT_TRUE(shown("ListDish_Hotdog1"));
    EXPECT_FALSE(shown("ListDish_Hotdog2"));
    auto* gm = game::GameManage::instance.get();
    ASSERT_NE(gm, nullptr);
    // State is kept only for the two round pans in use, while the list of order slots holds all
    // four from the layout.
    EXPECT_EQ(gm->SetState_Round_Pan.size(), 2u);
    EXPECT_EQ(gm->ListOrders.size(), 4u);

    // Replaces the level with an empty scene first, so its objects go while the store is still
    // bound. The statics are cleared after that, and the services are unbound last.
    world.scenes().add(0, "empty", [](engine::Object&) {});
    world.loadSceneNow(0);
    game::GameManage::resetStatics();
    game::GameSetting::reset();
    game::state::bind({});
}

}  // namespace
