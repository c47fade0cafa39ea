// The dish check, in the shipped level scenes: the banner of a waiting customer is made to show each
// dish the kitchen's generators can order, through the level's own banner drawing; plates and served
// flights are read while the automated player cooks and serves, so they show what the kitchen drew.
#include "dishes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "autoplay/session.h"
#include "autoplay/sweep.h"
#include "engine/image.h"
#include "frontend/paths.h"
#include "game/app.h"
#include "game/customers/dish_ids.h"
#include "game/customers/generators.h"
#include "game/customers/order_banner.h"
#include "game/customers/order_patterns.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/kitchens/level_bands.h"
#include "game/level/effects/level_effects.h"
#include "game/level/game_manage.h"
#include "game/map/level_start.h"
#include "game/serving/drag_oder_food7.h"
#include "look.h"
#include "platform/clock.h"
#include "platform/store.h"

namespace screencheck {
namespace {

constexpr int kKitchens = 46;
// A banner icon's own picture, under the dish it shows.
constexpr std::string_view kSlotPicture = "Banner/Slot";
// Levels show weekly and seasonal extras by the calendar; the check reads a fixed, plain Wednesday.
constexpr platform::LocalDateTime kDishDate{.year = 2027, .month = 3, .day = 10, .hour = 10, .dayOfWeek = 3};

std::string kitchenName(int kitchen) {
    for (game::Mode m : autoplay::kModes)
        if (game::kitchenOf(m) == kitchen) return autoplay::modeWord(m);
    // Appended, not added: GCC 12 warns falsely (-Wrestrict) on a one-letter literal plus a string.
    std::string name(1, 'r');
    return name.append(std::to_string(kitchen));
}

const char* kindName(game::DishKind kind) {
    switch (kind) {
        case game::DishKind::Main1:
            return "main1";
        case game::DishKind::Main2:
            return "main2";
        case game::DishKind::Drink:
            return "drink";
        case game::DishKind::Side:
            return "side";
    }
    return "dish";
}

// A played level of the kitchen past its lessons: the fifth of a restaurant or of a mode, else (where
// that one opens with a tip that holds the customers) the thirteenth, else the last of its band.
constexpr int kTries = 3;
autoplay::LevelRef levelOf(int kitchen, int attempt = 0) {
    const int offset = attempt == 0 ? 4 : 12;
    if (kitchen <= game::kRestaurantCount) {
        const int first = game::levelRestaurant(kitchen), last = game::lastLevelOf(kitchen);
        return {game::Mode::Main, attempt + 1 >= kTries ? last : std::min(last, first + offset)};
    }
    for (game::Mode m : autoplay::kModes)
        if (game::kitchenOf(m) == kitchen)
            return {m, attempt + 1 >= kTries ? autoplay::levelCount(m) : 1 + offset};
    return {game::Mode::Main, 1};
}

std::string joined(const std::multiset<std::string>& pictures) {
    std::string out;
    for (const auto& p : pictures) out += (out.empty() ? "" : "+") + p;
    return out.empty() ? "nothing" : out;
}

// What an object and its shown children draw: the pictures the art knows (a name it does not know
// draws a labelled box, not a dish), in a sorted list.
class Pictures {
  public:
    [[nodiscard]] std::multiset<std::string> of(const engine::Object& root) {
        std::multiset<std::string> out;
        if (root.activeInHierarchy()) collect(root, out, false);
        return out;
    }
    // Every sprite name shown, pictures or not: what the report says an empty dish shows instead.
    [[nodiscard]] std::string named(const engine::Object& root) {
        std::multiset<std::string> out;
        if (root.activeInHierarchy()) collect(root, out, true);
        return joined(out);
    }

  private:
    void collect(const engine::Object& o, std::multiset<std::string>& out, bool any) {
        if (!o.activeSelf() || o.culled()) return;
        if (const auto* img = o.get<engine::Image>(); img && img->enabled() && !img->sprite.empty() &&
                                                      img->color.a > 0 && img->fill() > 0 && o.size.x > 0 &&
                                                      o.size.y > 0 && (any || eye_.art().knows(img->sprite)))
            out.insert(img->sprite);
        for (const auto& c : o.children()) collect(*c, out, any);
    }

    Eye eye_{frontend::dataDir()};  // the window's art, which knows what a picture name draws
};

struct Seen {
    bool banner = false, plate = false, flight = false;                 // judged at all
    bool bannerDrawn = false, plateDrawn = false, flightDrawn = false;  // drew something once
    std::multiset<std::string> bannerPictures, platePictures, flightPictures;
    std::string plateDetail, flightDetail;
    int ordered = 0;  // customers the check had order it
};

game::PlayerController* customerWithBanner(engine::World& world) {
    for (game::PlayerController* c : world.findObjectsOfType<game::PlayerController>(false))
        if (engine::Object* b = c->objInitFood.get();
            b && b->activeInHierarchy() && b->get<game::MenuOrder>())
            return c;
    return nullptr;
}

// The game on the check's date with the kitchen's level of this attempt open and every station at its top.
autoplay::LevelRef preparedLevel(game::App& app, int kitchen, int attempt) {
    app.setClockTo(kDishDate);
    const autoplay::LevelRef ref = levelOf(kitchen, attempt);
    app.store().setInt("Levels", ref.mode == game::Mode::Main ? ref.level : game::kLevelCount);
    autoplay::applyStations(app.store(), kitchen, autoplay::Stations::Full);
    return ref;
}

// Each orderable dish on the first icon of a waiting customer's banner, drawn by the level's own sink.
void judgeBanners(int kitchen, const std::vector<int>& ids, Pictures& pictures, std::map<int, Seen>& seen,
                  std::vector<Finding>& out, int attempt = 0) {
    game::App app(platform::makeMemoryStore());
    engine::World& world = app.world();
    const autoplay::LevelRef ref = preparedLevel(app, kitchen, attempt);
    const std::string name = kitchenName(kitchen);
    if (!game::openLevel(world, ref.mode, ref.level)) {
        out.push_back({"dish " + name + ": level cannot be opened", autoplay::levelName(ref)});
        return;
    }
    game::PlayerController* customer = nullptr;
    for (int s = 0; s < 120 && !customer; ++s) {
        world.advance(0.5);
        customer = customerWithBanner(world);
    }
    if (!customer && attempt + 1 < kTries) {
        judgeBanners(kitchen, ids, pictures, seen, out, attempt + 1);
        return;
    }
    if (!customer) {
        out.push_back({"dish " + name + ": no customer shows a banner", autoplay::levelName(ref)});
        return;
    }
    engine::Object* banner = customer->objInitFood.get();
    auto* menu = banner->get<game::MenuOrder>();
    engine::Image* icon = menu->listFood.empty() ? nullptr : menu->listFood[0].get();
    if (!icon) {
        out.push_back({"dish " + name + ": the banner has no icon", banner->path()});
        return;
    }
    // The icon's own slot picture is left out: only what the order draws counts.
    const std::string slot = icon->sprite;
    for (int id : ids) {
        const auto dish = game::decodeDish(kitchen, id);
        if (!dish) continue;
        icon->sprite.clear();
        if (auto* sep = icon->object().get<game::Separation>()) sep->HideAll();
        const auto picture = game::dishPicture(kitchen, dish->kind, dish->code);
        std::array<int, game::kOrderSlots> written{};
        game::BannerSink sink(written, banner, game::GameManage::instance.get());
        if (picture) sink.drawDish(0, *picture);
        const auto after = pictures.of(icon->object());
        Seen& s = seen[id];
        s.banner = true;
        s.bannerPictures = after;
        s.bannerDrawn = !after.empty();
        if (icon->sprite.empty()) icon->sprite = slot;
        if (!s.bannerDrawn)
            out.push_back(
                {"dish " + name + " " + kindName(dish->kind) + " " + std::to_string(id) + ": banner empty",
                 "draws " + joined(after) + " on " + icon->object().path()});
    }
}

// The player cooks and serves; every look, the plates, cups and baskets holding a dish and the served
// pictures in flight are read.
void judgePlay(int kitchen, const std::vector<int>& ids, int attempt, Pictures& pictures,
               std::map<int, Seen>& seen, std::vector<Finding>& out) {
    game::App app(platform::makeMemoryStore());
    engine::World& world = app.world();
    const autoplay::LevelRef ref = preparedLevel(app, kitchen, attempt);
    autoplay::Session session;
    if (!session.start(world, ref)) return;
    const auto note = [&](int id, const engine::Object& o, bool flight) {
        if (id == 0) return;
        Seen& s = seen[id];
        const auto drawn = pictures.of(o);
        (flight ? s.flight : s.plate) = true;
        if (!drawn.empty()) {
            (flight ? s.flightDrawn : s.plateDrawn) = true;
            (flight ? s.flightPictures : s.platePictures) = drawn;
        } else {
            (flight ? s.flightDetail : s.plateDetail) = o.path() + " shows " + pictures.named(o);
        }
    };
    // A flight carries its dish id only in restaurant 1's kitchen; elsewhere it is the dish of the
    // holder pressed just before it took off.
    std::map<const engine::Object*, int> held;  // holder objects of the last look and their dishes
    std::vector<int> pressed;
    std::set<const engine::Object*> flying;
    const auto onPress = [&](const autoplay::Press& p, double) {
        for (const engine::Object* o = p.target.get(); o; o = o->parent())
            if (auto it = held.find(o); it != held.end()) {
                pressed.push_back(it->second);
                return;
            }
    };
    // Each new customer orders, in each slot it filled, the dish of that kind made and served least so
    // far, drawn by the level's own banner drawing: so every dish is made and served in a few levels.
    std::set<const engine::Object*> ordered;
    const auto orderUnseen = [&] {
        const game::GameManage* gm = game::GameManage::instance.get();
        if (!gm) return;
        // Customers come from a pool: one that left and came back orders afresh.
        std::erase_if(ordered, [&](const engine::Object* o) {
            return std::none_of(gm->currentSpawnedCustomer.begin(), gm->currentSpawnedCustomer.end(),
                                [&](const auto& spawned) { return spawned.get() == o; });
        });
        for (const auto& spawned : gm->currentSpawnedCustomer) {
            auto* c = spawned ? spawned->get<game::PlayerController>() : nullptr;
            engine::Object* banner = c ? c->objInitFood.get() : nullptr;
            auto* menu = banner && banner->activeInHierarchy() ? banner->get<game::MenuOrder>() : nullptr;
            if (!menu || !ordered.insert(&c->object()).second) continue;
            for (std::size_t i = 0; i < c->idFood.size() && i < menu->listFood.size(); ++i) {
                const auto now = game::decodeDish(kitchen, c->idFood[i]);
                engine::Image* icon = menu->listFood[i].get();
                if (!now || !icon) continue;
                int best = 0;
                for (int id : ids) {
                    const auto d = game::decodeDish(kitchen, id);
                    const Seen& s = seen[id];
                    if (!d || d->kind != now->kind || (s.plate && s.flight)) continue;
                    if (!best || s.ordered < seen[best].ordered) best = id;
                }
                const auto dish = best ? game::decodeDish(kitchen, best) : std::nullopt;
                const auto picture = dish ? game::dishPicture(kitchen, dish->kind, dish->code) : std::nullopt;
                if (!picture) continue;
                ++seen[best].ordered;
                icon->sprite = std::string(kSlotPicture);
                if (auto* sep = icon->object().get<game::Separation>()) sep->HideAll();
                std::array<int, game::kOrderSlots> written{};
                game::BannerSink(written, banner, gm).drawDish(static_cast<int>(i), *picture);
                c->idFood[i] = best;
            }
        }
    };
    int steps = 0;
    while (session.step(onPress)) {
        ++steps;
        orderUnseen();
        const autoplay::Eyes* eyes = session.eyes();
        if (!eyes) break;
        std::set<const engine::Object*> now;
        std::vector<const game::MoveOrder*> fresh;
        for (game::MoveOrder* m : world.findObjectsOfType<game::MoveOrder>(false)) {
            if (!m->enabled() || !m->object().activeInHierarchy()) continue;
            now.insert(&m->object());
            if (!flying.count(&m->object())) fresh.push_back(m);
        }
        for (const game::MoveOrder* m : fresh)
            if (m->idFood) note(m->idFood, m->object(), true);
        if (fresh.size() == 1 && !fresh[0]->idFood && pressed.size() == 1)
            note(pressed[0], fresh[0]->object(), true);
        flying = std::move(now);
        pressed.clear();
        held.clear();
        const autoplay::Screen screen = eyes->look();
        for (const auto& p : screen.plates)
            if (const engine::Object* o = p.object.get(); o && p.dish) {
                note(p.dish, *o, false);
                held[o] = p.dish;
            }
        for (const auto* list : {&screen.cups, &screen.baskets})
            for (const auto& h : *list)
                if (const engine::Object* o = h.object.get(); o && h.dish) {
                    note(h.dish, *o, false);
                    held[o] = h.dish;
                }
    }
    const autoplay::Outcome o = session.finish();
    out.push_back({"", kitchenName(kitchen) + ": played " + autoplay::levelName(ref) +
                           (o.won ? ", won" : ", lost") + " in " + std::to_string(steps) + " looks"});
}

}  // namespace

std::vector<std::pair<int, int>> samePictures(const std::map<int, std::multiset<std::string>>& drawn) {
    // Two dishes on one picture: a person cannot tell which was ordered.
    std::vector<std::pair<int, int>> out;
    std::map<std::multiset<std::string>, int> byPicture;
    for (const auto& [id, pictures] : drawn) {
        auto [it, fresh] = byPicture.emplace(pictures, id);
        if (!fresh) out.emplace_back(it->second, id);
    }
    return out;
}

std::vector<std::pair<int, int>> dishGroups() {
    // Three kitchens a group: small enough that eight processes finish close together.
    std::vector<std::pair<int, int>> groups;
    for (int first = 1; first <= kKitchens; first += 3)
        groups.emplace_back(first, std::min(first + 2, kKitchens));
    return groups;
}

void checkDishes(int from, int to, std::vector<Finding>& out) {
    Pictures pictures;
    for (int kitchen = std::max(1, from); kitchen <= std::min(to, kKitchens); ++kitchen) {
        const std::vector<int> ids = game::orderableDishIds(kitchen);
        const std::string name = kitchenName(kitchen);
        std::map<int, Seen> seen;
        judgeBanners(kitchen, ids, pictures, seen, out);
        // Three levels of the kitchen, so more of its dishes are made and served.
        for (int attempt = 0; attempt < kTries; ++attempt)
            if (attempt == 0 || levelOf(kitchen, attempt) != levelOf(kitchen, attempt - 1))
                judgePlay(kitchen, ids, attempt, pictures, seen, out);
        for (int id : ids) {
            const auto dish = game::decodeDish(kitchen, id);
            const Seen& s = seen[id];
            const std::string head = "dish " + name + " " + (dish ? kindName(dish->kind) : "dish") + " " +
                                     std::to_string(id) + ": ";
            if (s.plate && !s.plateDrawn) out.push_back({head + "plate empty", s.plateDetail});
            if (s.flight && !s.flightDrawn) out.push_back({head + "flight empty", s.flightDetail});
            if (!s.plate || !s.flight) {
                std::string unseen = !s.plate && !s.flight ? "plate and flight"
                                     : !s.plate            ? "plate"
                                                           : "flight";
                out.push_back({"", name + " " + std::to_string(id) + ": the player made no " + unseen +
                                       " to judge in " + std::to_string(s.ordered) + " orders of it"});
            }
        }
        // Two dishes on one picture, on the banner, the plate or the flight: a person cannot tell which.
        const std::pair<const char*, std::multiset<std::string> Seen::*> places[] = {
            {"", &Seen::bannerPictures},
            {" plates", &Seen::platePictures},
            {" flights", &Seen::flightPictures}};
        for (const auto& [place, field] : places) {
            std::map<int, std::multiset<std::string>> drawn;
            for (int id : ids)
                if (!(seen[id].*field).empty()) drawn[id] = seen[id].*field;
            for (const auto& [first, second] : samePictures(drawn))
                out.push_back({"dish " + name + ": " + std::to_string(first) + " and " +
                                   std::to_string(second) + place + " draw the same picture",
                               joined(drawn[second])});
        }
    }
}

}  // namespace screencheck
