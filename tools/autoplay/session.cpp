// Playing one level at a person's pace, and the station set-ups.
#include "session.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "game/kitchens/mode_rows.h"
#include "game/level/end/game_win.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/restaurant_core.h"
#include "game/map/event_table.h"
#include "game/map/level_start.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/level_bands.h"
#include "game/state/level_tables.h"
#include "game/state/tables.h"
#include "game/state/upgrade_tables.h"
#include "pointer.h"

namespace autoplay {
namespace {

namespace sfx = game::keys::suffix;

// What one upgrade-table station sets: a level key and, for pans and cook machines, the cook time its
// Index gives. Pans and plates are the four shared slots of keys::panOrPlate.
struct UpgradeKey {
    int station;
    int panOrPlate;  // -1: none
    std::string_view level;
    std::string_view seconds;
};

// Restaurant 1's upgrade table, station by station.
constexpr std::array<UpgradeKey, 16> kFirstKitchen{{
    {1, 0, "", "TimeMeat"},
    {2, 1, "", "TimeSausage"},
    {3, 2, "", ""},
    {4, 3, "", ""},
    {5, -1, "HotdogUp", ""},
    {6, -1, "BurgerUp", ""},
    {7, -1, "SausageUp", ""},
    {8, -1, "MeatUp", ""},
    {9, -1, "TomatoUp", ""},
    {10, -1, "KetchupUp", ""},
    {11, -1, "SodaUp", ""},
    {12, -1, "CheeseUp", ""},
    {13, -1, "LettuceUp", ""},
    {14, -1, "MachineUp", ""},
    {15, -1, "FriedUp", ""},
    {16, -1, "CokeUp", ""},
}};

// The later kitchens' tables: the keys carry the kitchen's prefix; the burrito buns only where the
// table has a seventeenth station.
constexpr std::array<UpgradeKey, 17> kLaterKitchens{{
    {1, 0, "", sfx::kTimeBurrito},
    {2, 1, "", sfx::kTimeTaco},
    {3, 2, "", ""},
    {4, 3, "", ""},
    {5, -1, sfx::kBurritoUp, ""},
    {6, -1, sfx::kTacoUp, ""},
    {7, -1, sfx::kCheese2Up, ""},
    {8, -1, sfx::kMeat2Up, ""},
    {9, -1, sfx::kSaladUp, ""},
    {10, -1, sfx::kGuacamoleUp, ""},
    {11, -1, sfx::kChilliUp, ""},
    {12, -1, sfx::kYogurtUp, ""},
    {13, -1, sfx::kSoda2Up, ""},
    {14, -1, sfx::kNachoUp, ""},
    {15, -1, sfx::kMachineNachoUp, sfx::kTimeMachineNacho},
    {16, -1, sfx::kCoke2Up, ""},
    {17, -1, sfx::kBurritoBunUp, ""},
}};

int frames(double seconds) {
    return static_cast<int>(seconds / engine::World::kFixedStep + 0.5);
}

engine::Object* resultScreen(bool won) {
    const game::GameManage* gm = game::GameManage::instance.get();
    const game::RestaurantCore* core = gm ? gm->restaurantCore.get() : nullptr;
    return core ? (won ? core->_gameWin : core->_gameLose).get() : nullptr;
}

// Off the result screen as a player leaves it: Great once it shows, or Map; the map loads behind it.
void leave(engine::World& world, bool won) {
    engine::Object* screen = resultScreen(won);
    if (!screen) return;
    for (int waited = 0; waited < frames(6); waited += Pace::kFramesPerLook) {
        engine::Object* button = screen->findDescendant(won ? "btnGreat" : "Map");
        if (const auto at = button ? aim(world, *button) : std::nullopt) {
            tap(world, *at);
            world.frames(frames(3));
            return;
        }
        world.frames(Pace::kFramesPerLook);
    }
}

}  // namespace

std::string_view stationsName(Stations stations) noexcept {
    return stations == Stations::Full ? "full" : "base";
}

std::optional<Stations> stationsNamed(std::string_view name) noexcept {
    if (name == "base") return Stations::Base;
    if (name == "full") return Stations::Full;
    return std::nullopt;
}

bool applyStations(platform::Store& store, int restaurant, Stations stations) {
    game::UpgradeLists& lists = game::GameConstan::upgrades(restaurant);
    if (!game::loadUpgradeTable(game::defaultTablesFolder(), restaurant, lists)) return false;
    const int rank = stations == Stations::Full ? 3 : 1;
    const bool first = restaurant == 1;
    const auto keyOf = [&](std::string_view suffix) {
        return first ? std::string(suffix) : game::keys::station(restaurant, suffix);
    };
    for (const UpgradeKey& k : first ? std::span<const UpgradeKey>(kFirstKitchen) : kLaterKitchens) {
        // Only restaurant 2's table has the burrito buns.
        if (game::upgradeRow(k.station, rank) >= static_cast<int>(lists.Upgrades_Index.size())) continue;
        const auto entry = game::upgradeEntry(lists, restaurant, k.station, rank);
        if (!entry) continue;
        if (k.panOrPlate >= 0) store.setInt(game::keys::panOrPlate(restaurant, k.panOrPlate), rank);
        if (!k.level.empty()) store.setInt(keyOf(k.level), rank);
        if (!k.seconds.empty()) store.setInt(keyOf(k.seconds), entry->Index);
    }
    return true;
}

std::string modeWord(game::Mode mode) {
    if (mode == game::Mode::Infinity) return "endless";
    const std::string_view suffix = game::modeRecord(mode).fileSuffix;
    return suffix.empty() ? "main" : std::string(suffix.substr(1));
}

std::optional<game::Mode> modeOfWord(const std::string& name) {
    if (name == "main") return game::Mode::Main;
    for (const game::Mode m : kModes)
        if (modeWord(m) == name) return m;
    return std::nullopt;
}

std::string modeWords(std::string_view last) {
    std::string out;
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        if (i > 0) out += i + 1 == std::size(kModes) ? last : std::string_view(", ");
        out += modeWord(kModes[i]);
    }
    return out;
}

int levelCount(game::Mode mode) {
    if (mode == game::Mode::Main) return game::kLevelCount;
    if (mode != game::Mode::Infinity) return game::kEventLevelCount;
    // The endless run cycles through the rows of its table.
    static const int rows = [] {
        std::ifstream in(game::defaultTablesFolder() / game::gameplayFileName(game::Mode::Infinity));
        int lines = 0;
        for (std::string line; std::getline(in, line);) lines += !line.empty();
        return lines > 1 ? lines - 1 : 0;
    }();
    return rows;
}

int kitchenOfLevel(const LevelRef& l) {
    return l.mode == game::Mode::Main ? game::restaurantOfLevel(l.level) : game::kitchenOf(l.mode);
}

double levelLimit() {
    using S = game::GameSetting;
    const double gap = S::ListTimeCusRandom.size() >= 2 ? S::ListTimeCusRandom[1] : 10.0;
    const bool timed = game::finishRule(S::isFinish).timeLimited;
    const double playing = timed ? S::TIME_LEVEL : S::CUS_NUM * (gap + S::TIME_CUS);
    return playing + 60.0;
}

bool Session::start(engine::World& world, const LevelRef& level, bool lessons) {
    world_ = &world;
    out_ = {};
    played_ = 0;
    eyes_.reset();
    player_.reset();
    // By default the player plays as one who has had every lesson, as a returning player does.
    if (!lessons) game::markLessonsDone();
    if (!game::openLevel(world, level.mode, level.level)) return false;
    using S = game::GameSetting;
    out_.limit = levelLimit();
    out_.goal = {S::isFinish, S::STAR1, S::STAR2, S::STAR3};
    eyes_ = Eyes::open(world);
    if (!eyes_) return false;
    const game::FailCondition fail = game::finishRule(S::isFinish).fail;
    player_.emplace(eyes_->recipes(), fail != game::FailCondition::Bin, fail == game::FailCondition::Burnt);
    return true;
}

bool Session::step(const std::function<void(const Press&, double)>& onPress) {
    if (!eyes_ || out_.ended || played_ >= frames(out_.limit)) return false;
    engine::World& world = *world_;
    const Screen screen = eyes_->look();
    if (screen.phase == Phase::Won || screen.phase == Phase::Lost) {
        out_.ended = true;
        out_.won = screen.phase == Phase::Won;
        out_.seconds = played_ * static_cast<double>(engine::World::kFixedStep);
        return false;
    }
    world.frames(Pace::kSightFrames);
    int rest = Pace::kFramesPerLook - Pace::kSightFrames;
    // A lesson slide that holds what it asks for (its Next, the burger to serve) is answered first; one
    // that names something in the kitchen is done by playing the kitchen.
    std::optional<Press> press;
    if (engine::Object* onSlide = slidePress())
        press = Press{ObjectRef(onSlide), "the lesson slide asks for it", screen.time};
    if (!press) press = player_->decide(screen);
    if (press)
        if (engine::Object* target = press->target.get())
            if (const auto at = aim(world, *target)) {
                if (onPress) onPress(*press, world.time().time);
                tap(world, *at);
                ++out_.presses;
                --rest;
            }
    world.frames(rest);
    played_ += Pace::kFramesPerLook;
    return true;
}

engine::Object* Session::slidePress() const {
    // The overlays' holders of slides: restaurant 1's, the burrito and later kitchens', restaurant 3's.
    static constexpr std::string_view kOverlays[] = {"Tutorial", "Lesson", "Slides"};
    const Sight sight(*world_);
    engine::Object* found = nullptr;
    // The scene's root at depth 0, the overlays among its children at depth 1.
    world_->visit([&](engine::Object& o, int depth) {
        if (found || !o.activeSelf()) return false;
        if (depth == 0) return true;
        if (std::find(std::begin(kOverlays), std::end(kOverlays), o.name()) == std::end(kOverlays))
            return false;
        for (const auto& slide : o.children()) {
            if (!slide->name().starts_with("Slide") || !slide->activeInHierarchy()) continue;
            // The parts of a slide that take a press: its button, or the dish or cup it shows; a tip's
            // shade only holds presses back.
            for (const auto& part : slide->children())
                if (part->raycastTarget && part->name() != "Block" && sight.drawn(part.get()) &&
                    aim(*world_, *part)) {
                    found = part.get();
                    return false;
                }
        }
        return false;
    });
    return found;
}

Outcome Session::finish() {
    if (!world_) return out_;
    if (out_.won) {
        // The win screen settles its stars over its first second.
        world_->frames(frames(1.5));
        if (const auto* win = resultScreen(true) ? resultScreen(true)->get<game::GameWin>() : nullptr)
            out_.stars = win->star;
    }
    out_.coins = game::GameSetting::Current_Coins;
    if (const game::GameManage* gm = game::GameManage::instance.get()) out_.score = gm->measuredValue();
    if (out_.ended) leave(*world_, out_.won);
    return out_;
}

Outcome playLevel(engine::World& world, const LevelRef& level,
                  const std::function<void(const Press&, double)>& onPress, bool lessons) {
    Session session;
    if (!session.start(world, level, lessons)) return session.finish();
    while (session.step(onPress)) {
    }
    return session.finish();
}

}  // namespace autoplay
