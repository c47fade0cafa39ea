// Reading the running level from what is drawn.
#include "screen.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "game/customers/generators.h"
#include "game/customers/order_banner.h"
#include "game/customers/patience.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/drag_button.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/game_manage.h"
#include "game/level/restaurant_core.h"
#include "game/serving/cooking_clock.h"
#include "game/serving/drag_oder_food.h"
#include "game/serving/drag_oder_food_r2_6.h"
#include "game/serving/later_tile.h"
#include "game/serving/time_cooking.h"

namespace autoplay {
namespace {

using game::DishKind;
using game::Layer;

// The tick a banner puts over a served dish.
constexpr std::string_view kCheckMark = "Banner/Check";
// A thief shows as one: served, it would lose the endless run.
constexpr std::string_view kThief = "Customer/Thief";
// The array takes its size from kLayerCount, so a layer added to the enum but not here leaves a
// value-initialised entry instead of failing to build.
constexpr std::array<Layer, game::kLayerCount> kLayers{Layer::plate, Layer::tomato, Layer::salad,
                                                       Layer::sauce, Layer::sauce2, Layer::meat};

// The sprite an object draws now; empty when it draws none.
std::string_view drawnSprite(const Sight& sight, const engine::Object* o) {
    const engine::Image* image = o ? o->get<engine::Image>() : nullptr;
    // A null object, a disabled or fully transparent image and an empty sprite name all end as the
    // same empty view, so callers test only for emptiness.
    if (!image || !image->enabled() || image->color.a <= 0 || image->sprite.empty() || !sight.drawn(o))
        return {};
    // The result is a view, not a copy: use it within the same look, before the image can change
    // its sprite.
    return image->sprite;
}

// Gives null both for an index outside the list, negative ones included, and for an entry that
// holds no object, so callers need one test.
engine::Object* entry(const game::GameManage::ObjectList& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get()
                                                               : nullptr;
}

bool isClock(const engine::Object& o) {
    return o.get<game::TimeCooking>() || o.get<game::serving::CookingClock>();
}

// The customer's place in ListOrders, found by comparing target objects. The test of _target comes
// first because an unset target would otherwise match any empty entry of the list. Gives -1 when
// nothing matches.
int slotOf(const game::GameManage& gm, const game::PlayerController& c) {
    for (std::size_t i = 0; i < gm.ListOrders.size(); ++i)
        if (c._target && c._target.get() == gm.ListOrders[i].get()) return static_cast<int>(i);
    return -1;
}

// Only the two plate lines have a dish kind. Cups (2) and baskets (3) give nothing, so dereference
// the result only after checking that the list is below kRows.
std::optional<DishKind> kindOfRow(int list) {
    if (list == 0) return DishKind::Main1;
    if (list == 1) return DishKind::Main2;
    return std::nullopt;
}

}  // namespace

// ---- The kitchen's pictures ----

void PictureBook::addWhole(std::string sprite, DishKind kind, int code) {
    // A code of 0 or more names a dish; -1 marks a part that is not a dish by itself. Empty names
    // are dropped, since an object that draws nothing must not match a picture.
    if (!sprite.empty()) whole_.push_back({std::move(sprite), kind, code});
}
// The code is a fixed 0 here, so when two kinds share a look, seal()'s stable sort keeps the one
// added first. The order of the calls in readPictures() therefore decides.
void PictureBook::addMeat(std::string sprite, DishKind kind) {
    if (!sprite.empty()) meat_.push_back({std::move(sprite), kind, 0});
}
// The stage travels in the code field and Main1 is only a filler. If one sprite is added under two
// stages, seal() keeps the one with the higher enum value.
void PictureBook::addStage(std::string sprite, PanStage stage) {
    if (!sprite.empty()) stage_.push_back({std::move(sprite), DishKind::Main1, static_cast<int>(stage)});
}

// Sorts each list by sprite and leaves one entry per sprite. It has to run after the last add and
// before the first lookup, because find() is a binary search.
void PictureBook::seal() {
    for (auto* list : {&whole_, &meat_, &stage_}) {
        // The first entry of a sprite wins: a dish code before a part of the same picture.
        std::stable_sort(list->begin(), list->end(), [](const Entry& a, const Entry& b) {
            if (a.sprite != b.sprite) return a.sprite < b.sprite;
            // The higher code comes first among equal sprites. A picture added as a part (-1) and
            // as dish code 4 sorts as 4, -1, and the erase below keeps the 4.
            return a.code > b.code;
        });
        list->erase(std::unique(list->begin(), list->end(),
                                [](const Entry& a, const Entry& b) { return a.sprite == b.sprite; }),
                    list->end());
    }
}

// Binary search over a sealed list. The pointer is into the vector, so it holds only until the
// list is next changed.
const PictureBook::Entry* PictureBook::find(const std::vector<Entry>& list, std::string_view sprite) const {
    if (sprite.empty()) return nullptr;
    const auto it = std::lower_bound(list.begin(), list.end(), sprite,
                                     [](const Entry& e, std::string_view s) { return e.sprite < s; });
    return it != list.end() && it->sprite == sprite ? &*it : nullptr;
}

// True only for pictures filed with a negative code. A picture that is also a complete dish kept
// its dish code in seal() and is no part.
bool PictureBook::isPart(std::string_view sprite) const {
    const Entry* e = find(whole_, sprite);
    return e && e->code < 0;
}

std::optional<PanStage> PictureBook::stageOf(std::string_view sprite) const {
    const Entry* e = find(stage_, sprite);
    return e ? std::optional<PanStage>(static_cast<PanStage>(e->code)) : std::nullopt;
}

std::optional<DishKind> PictureBook::meatKind(std::string_view sprite) const {
    const Entry* e = find(meat_, sprite);
    return e ? std::optional<DishKind>(e->kind) : std::nullopt;
}

// Tries the whole picture first, then the single look of a drink or side, then the set of layers.
// A given `kind` limits the answer to that plate line; without one, as for a customer's icon, the
// picture itself must tell the kind.
std::optional<int> PictureBook::dishOf(const Drawn& d, std::optional<DishKind> kind) const {
    if (const Entry* e = find(whole_, d.whole); e && e->code >= 0 && (!kind || *kind == e->kind))
        return game::makeDishId(kitchen_, e->kind, e->code);
    // A drink or side shows its one look, as a layer or as the whole picture.
    auto seen = meatKind(d.meat);
    // A drink or side may be drawn as the object's own sprite with no layers at all, so it skips
    // the test for a meat layer. Anything else without meat is an unfinished dish and gets no id.
    if (const auto whole = meatKind(d.whole); whole == DishKind::Drink || whole == DishKind::Side)
        seen = whole;
    else if (!game::has(d.layers, Layer::meat))
        return std::nullopt;
    if (seen == DishKind::Drink || seen == DishKind::Side) {
        // A kind is passed only for plates, pre-oven slots and pans, and a drink or side look
        // there is not a dish of that line.
        if (kind) return std::nullopt;
        const auto codes = game::codesOf(kitchen_, *seen);
        return codes.empty() ? std::nullopt : game::makeDishId(kitchen_, *seen, codes.front());
    }
    // Without a given kind the meat's look decides the line, since the same layer mask can be read
    // in the code space of either main dish.
    if (!kind) kind = seen;
    if (!kind) return std::nullopt;
    const auto code = game::codeOfLayers(game::codeSpace(kitchen_, *kind), d.layers);
    return code ? game::makeDishId(kitchen_, *kind, *code) : std::nullopt;
}

// ---- Finding the kitchen ----

std::optional<Eyes> Eyes::open(engine::World& world) {
    // Gives nothing when no level is running or when Recipes knows no such kitchen. The helpers
    // called below use the level object without testing it again.
    const game::GameManage* gm = game::GameManage::instance.get();
    if (!gm) return std::nullopt;
    const auto recipes = Recipes::of(gm->kitchen().number);
    if (!recipes) return std::nullopt;
    Eyes eyes(world, *recipes);
    eyes.findStations(world);
    eyes.findTiles(world);
    // Comes after both searches because it collects looks from the pan items and plate pictures
    // they found.
    eyes.readPictures();
    for (int row = 0; row < kRows; ++row) eyes.setOut_[static_cast<std::size_t>(row)] = recipes->setOut(row);
    return eyes;
}

namespace {

// A clock's dial pictures, whichever kitchen's clock it is.
template <class Dial>
void dialOf(const engine::Object* clockObject, Dial& d) {
    // Without a clock the dial stays empty, and readDial() then reports it as not running.
    if (!clockObject) return;
    if (const auto* c = clockObject->get<game::TimeCooking>()) {
        d.frame = c->imgClock, d.fill = c->imgClockFull, d.burnFrame = c->burnFace.frame;
        // The window is the dial's fallback length in seconds, used by readDial() until two looks
        // have shown the real pace. It differs by clock type, so it is copied along with the
        // pictures.
        d.window = game::TimeCooking::kBurnWindow;
    } else if (const auto* cc = clockObject->get<game::serving::CookingClock>()) {
        d.frame = cc->imgClock, d.fill = cc->imgClockFull, d.burnFrame = cc->clock2.frame;
        d.window = game::serving::CookingClock::kBurnWindow;
    }
}

const engine::Object* clockBelow(const engine::Object& o) {
    if (auto* c = o.getInChildren<game::TimeCooking>(true)) return &c->object();
    if (auto* c = o.getInChildren<game::serving::CookingClock>(true)) return &c->object();
    return nullptr;
}

// The item picture on a pan: the first picture under it that is not its clock.
ObjectRef itemOf(const engine::Object& pan) {
    // Looks at direct children only, in order. Clocks are skipped because a clock may carry an
    // image of its own and would be taken for the food. An empty reference means the pan has no
    // such child.
    for (std::size_t i = 0; i < pan.childCount(); ++i) {
        const engine::Object* c = pan.child(i);
        if (c->get<engine::Image>() && !isClock(*c)) return ObjectRef(*pan.child(i));
    }
    return {};
}

}  // namespace

// Collects the stations once, when the eyes open; later looks only read them. Three component
// types can be a station, and all go through `add`, which fills in the item and dial only for the
// roles that need them.
void Eyes::findStations(engine::World& world) {
    const game::GameManage& gm = *game::GameManage::instance.get();
    const auto add = [&](engine::Object& o, int kind) {
        const StationRole role = recipes_.role(kind);
        // A pre-oven slot is read as a tile of its own.
        if (role.role == Role::Oven) return;
        Station s{ObjectRef(o), kind, role, {}, {}, {}};
        if (role.role == Role::Pan) {
            s.item = itemOf(o);
            // Noodles draw the cheese they take between their stages as a second picture.
            if (const engine::Object* item = s.item.get())
                if (const auto* cheese = item->getInChildren<game::SeparationCooking2>(true))
                    s.second = cheese->meat;
            dialOf(clockBelow(o), s.dial);
        }
        // A side machine without a clock of its own below it uses the level's shared ClockMachine.
        if (role.role == Role::Fryer) dialOf(clockBelow(o) ? clockBelow(o) : gm.ClockMachine.get(), s.dial);
        panTopping_ = panTopping_ || role.role == Role::PanTopping;
        stations_.push_back(std::move(s));
    };
    for (game::DragButton* b : world.findObjectsOfType<game::DragButton>(true))
        add(b->object(), static_cast<int>(b->FoodID));
    for (game::burrito::BurritoStation* b : world.findObjectsOfType<game::burrito::BurritoStation>(true))
        add(b->object(), static_cast<int>(b->FoodID));
    for (game::DragButton7* b : world.findObjectsOfType<game::DragButton7>(true))
        add(b->object(), static_cast<int>(b->FoodID));
}

// Gathers what food is served from into one list: plates 0 and 1, cups 2, baskets 3, and pre-oven
// slots as list 0 with the oven flag set.
void Eyes::findTiles(engine::World& world) {
    const game::GameManage& gm = *game::GameManage::instance.get();
    // Plates, cups and baskets: the list a tile serves from, and its dish picture or glass.
    const auto add = [&](engine::Object& o, int list, int slot, const ObjectRef& burger,
                         const ObjectRef& hotdog, const engine::Ref<engine::Image>& glass) {
        Tile t{ObjectRef(o), list, slot, list == 1 ? hotdog : burger, {}, false};
        // A cup is judged by its glass picture, or by its own image where it has no separate
        // glass. Only cups get a dial here.
        if (list == 2) {
            t.picture = glass ? ObjectRef(glass->object()) : ObjectRef(o);
            dialOf(clockBelow(o), t.dial);
        }
        tiles_.push_back(std::move(t));
    };
    for (game::DragOderFood* t : world.findObjectsOfType<game::DragOderFood>(true)) {
        const int list = static_cast<int>(t->_listFoodOrder);
        add(t->object(), list, list == 1 ? t->PanSucsageID : t->PanMeatID, t->burger, t->hotdog, t->glass);
    }
    for (game::burrito::BurritoTile* t : world.findObjectsOfType<game::burrito::BurritoTile>(true)) {
        const int list = static_cast<int>(t->_listFoodOrder);
        add(t->object(), list, list == 1 ? t->PanSucsageID : t->PanMeatID, t->burger, t->hotdog, t->glass);
    }
    using L = game::DragOderFood7::ListFood;
    for (game::DragOderFood7* t : world.findObjectsOfType<game::DragOderFood7>(true)) {
        // Only cups and baskets are taken in this pass. Their slot is the number of tiles found so
        // far, which keeps them in the order found when the list is sorted.
        if (t->_listFoodOrder == L::Coke || t->_listFoodOrder == L::Nacho)
            add(t->object(), t->_listFoodOrder == L::Coke ? 2 : 3, static_cast<int>(tiles_.size()), {}, {},
                t->glass);
    }
    // The later kitchen's plates stand in the level's lists, their pictures beside them.
    for (int list = 0; list < kRows; ++list) {
        const auto& tiles = list == 0 ? gm.ListDish_Bugger : gm.ListDish_Hotdog;
        const auto& pictures = list == 0 ? gm.Bugger : gm.Hotdog;
        // The component test keeps out plates of the other two tile types, which the loops above
        // have already added. The picture shares the plate's index in the parallel list and stays
        // empty if that list is shorter.
        for (int i = 0; i < static_cast<int>(tiles.size()); ++i)
            if (engine::Object* o = entry(tiles, i); o && o->get<game::DragOderFood7>()) {
                engine::Object* picture = entry(pictures, i);
                tiles_.push_back({*o, list, i, picture ? ObjectRef(*picture) : ObjectRef(), {}, false});
            }
    }
    for (int i = 0; i < static_cast<int>(gm.pizzaPreOven.size()); ++i)
        if (engine::Object* o = entry(gm.pizzaPreOven, i))
            if (auto* t = o->get<game::DragOderFood7>()) tiles_.push_back({*o, 0, i, t->burger, {}, true});
    std::stable_sort(tiles_.begin(), tiles_.end(), [](const Tile& a, const Tile& b) {
        if (a.oven != b.oven) return b.oven;
        return a.list != b.list ? a.list < b.list : a.slot < b.slot;
    });
}

// The kitchen's picture tables: the whole pictures its generators draw for each dish, the meat looks of
// its two plate lines, the drink and side looks, and the cooking looks of its pan items.
void Eyes::readPictures() {
    const game::GameManage& gm = *game::GameManage::instance.get();
    const int kitchen = recipes_.kitchen();
    book_ = PictureBook(kitchen);
    const auto* art = gm.object().get<game::BurgersManualAddition>();
    for (const DishKind kind : {DishKind::Main1, DishKind::Main2})
        for (const int code : game::codesOf(kitchen, kind)) {
            const auto picture = game::dishPicture(kitchen, kind, code);
            // Dishes drawn as layers have no picture to file; dishOf() works those out from the
            // layer mask instead.
            if (!picture || picture->kind == game::PictureKind::Layers || !art) continue;
            const bool buns = picture->table == game::PictureTable::buns;
            if (buns)
                for (const game::Buns& b : art->buns) {
                    // The entry may lie beyond the end of a shorter table, so each one is checked
                    // before it is indexed.
                    const auto e = static_cast<std::size_t>(picture->entry);
                    if (e < b.burger.size()) book_.addWhole(b.burger[e], kind, code);
                }
            else
                for (const game::Buns2& b : art->buns2) {
                    const auto e = static_cast<std::size_t>(picture->entry);
                    if (e < b.hotdog.size()) book_.addWhole(b.hotdog[e], kind, code);
                }
        }
    // Every other whole picture of those tables is a part a dish is built on (a bun, a shell).
    if (art) {
        // This pass adds the dish pictures a second time, now as -1. That does no harm, because
        // seal() prefers the dish code from the pass above.
        for (const game::Buns& b : art->buns)
            for (const std::string& s : b.burger) book_.addWhole(s, DishKind::Main1, -1);
        for (const game::Buns2& b : art->buns2)
            for (const std::string& s : b.hotdog) book_.addWhole(s, DishKind::Main2, -1);
        for (const std::string& s : art->drinkGlassLvls) book_.addMeat(s, DishKind::Drink);
        for (const std::string& s : art->friesServed) book_.addMeat(s, DishKind::Side);
        for (const auto& [list, stage] : {std::pair{&art->meatsRaw, PanStage::Raw},
                                          {&art->meatsCooked, PanStage::Cooked},
                                          {&art->meatsBurnt, PanStage::Burnt},
                                          {&art->sausagesRaw, PanStage::Raw},
                                          {&art->sausagesCooked, PanStage::Cooked},
                                          {&art->sausagesBurnt, PanStage::Burnt}})
            for (const std::string& s : *list) book_.addStage(s, stage);
    }
    if (const game::StationPictures* pics = game::StationPictures::of(gm)) {
        for (const std::string& s : pics->drinkGlassLvls) book_.addMeat(s, DishKind::Drink);
        for (const std::string& s : pics->friesServed) book_.addMeat(s, DishKind::Side);
    }
    const auto meatsOf = [&](const game::Separation* dish, DishKind kind) {
        if (dish)
            for (const std::string& s : dish->meatLvls) book_.addMeat(s, kind);
    };
    for (const Tile& t : tiles_) {
        const engine::Object* p = t.picture.get();
        // The list test must stay in front of kindOfRow(), whose empty result for cups and baskets
        // is dereferenced here.
        if (t.list < kRows && !t.oven && p) meatsOf(p->get<game::Separation>(), *kindOfRow(t.list));
    }
    // The cooking looks of every pan item (and of the pre-oven dishes, which show them raw).
    const auto stages = [&](const engine::Object& o) {
        if (const auto* c = o.get<game::SeparationCooking>())
            for (const auto& [list, stage] : {std::pair{&c->meatRawLvls, PanStage::Raw},
                                              {&c->meatCookedLvls, PanStage::Cooked},
                                              {&c->meatBurntLvls, PanStage::Burnt}})
                for (const std::string& s : *list) book_.addStage(s, stage);
        if (const auto* c = o.get<game::SeparationExtraCooking>())
            for (const auto& [list, stage] : {std::pair{&c->meatRawLvls, PanStage::Raw},
                                              {&c->meatCookedLvls, PanStage::Cooked},
                                              {&c->meatBurntLvls, PanStage::Burnt}})
                for (const std::string& s : *list) book_.addStage(s, stage);
    };
    for (const Station& s : stations_) {
        if (const engine::Object* item = s.item.get()) stages(*item);
        if (const engine::Object* item = s.item.get())
            if (const auto* cheese = item->getInChildren<game::SeparationCooking2>(true))
                for (const auto& [list, stage] : {std::pair{&cheese->meat2RawLvls, PanStage::Raw},
                                                  {&cheese->meat2CookedLvls, PanStage::Cooked},
                                                  {&cheese->meat2BurntLvls, PanStage::Burnt}})
                    for (const std::string& sprite : *list) book_.addStage(sprite, stage);
    }
    // All lookups from here on rely on the sorted lists, so new pictures have to be added above
    // this line.
    book_.seal();
    // The first code stands for the whole kind, as in dishOf(). A kitchen without drinks or sides
    // gets 0, the same value the views use for no dish.
    const auto first = [&](DishKind kind) {
        const auto codes = game::codesOf(kitchen, kind);
        return codes.empty() ? 0 : game::makeDishId(kitchen, kind, codes.front()).value_or(0);
    };
    drinkId_ = first(DishKind::Drink);
    sideId_ = first(DishKind::Side);
}

// ---- Looking ----

Drawn Eyes::read(const Sight& sight, const engine::Object* picture) {
    Drawn d;
    if (!sight.drawn(picture)) return d;
    const std::string_view own = drawnSprite(sight, picture);
    d.anything = !own.empty();
    // The object's own sprite is only the starting value. A drawn actualBurrito picture further
    // down replaces it, since that shows the finished dish.
    d.whole = own;
    const auto* dish = picture->get<game::Separation>();
    if (!dish) return d;
    for (const Layer layer : kLayers) {
        const std::string_view s = drawnSprite(sight, dish->layerObject(layer).get());
        if (s.empty()) continue;
        d.layers |= game::bit(layer);
        d.anything = true;
        // The meat's sprite name is kept beside its bit because its look tells the two plate
        // lines, drinks and sides apart.
        if (layer == Layer::meat) d.meat = s;
    }
    if (const std::string_view whole = drawnSprite(sight, dish->actualBurrito.get()); !whole.empty()) {
        d.whole = whole;
        d.anything = true;
    }
    return d;
}

// Estimates the time until the ring is full. Although const, it stores this look's values in the
// dial for the next one, so read each dial once per look: a second read at the same time falls
// back to the usual pace.
Eyes::DialRead Eyes::readDial(const Sight& sight, const Dial& dial, double now) const {
    const engine::Image* frame = dial.frame.get();
    const engine::Image* ring = dial.fill.get();
    if (!frame || !ring || !sight.drawn(&frame->object())) {
        // Forgets the last fill when the clock is gone, so the next item's pace is not measured
        // against this one.
        dial.lastFill = -1;
        return {};
    }
    DialRead r{true, !dial.burnFrame.empty() && frame->sprite == dial.burnFrame, 0};
    const float fill = ring->fill();
    // The ring's pace from the last look on the same dial, else the length it usually takes.
    float pace = 1.0f / std::max(0.5f, dial.window);
    // The pace is measured only while the same phase goes on and both fill and time have grown,
    // which also rules out a division by zero. From 0.2 at 10 s to 0.3 at 10.5 s the pace is 0.2
    // per second, leaving 0.7 / 0.2 = 3.5 s.
    if (dial.lastFill >= 0 && dial.lastBurn == r.burn && fill > dial.lastFill && now > dial.lastTime)
        pace = static_cast<float>((fill - dial.lastFill) / (now - dial.lastTime));
    // The lower bound on the pace caps the answer at 1000 s for a ring that hardly moves, and an
    // overfull ring gives 0 rather than a negative time.
    r.secondsLeft = std::max(0.0f, 1.0f - fill) / std::max(pace, 1e-3f);
    dial.lastFill = fill;
    dial.lastTime = now;
    dial.lastBurn = r.burn;
    return r;
}

PanStage Eyes::stageOf(const Sight& sight, const engine::Object* item) const {
    if (!sight.drawn(item)) return PanStage::Free;
    std::string_view sprite = drawnSprite(sight, item);
    // A layered item shows its cooking on its meat layer, so that sprite takes the place of the
    // object's own when it is drawn.
    if (const auto* dish = item->get<game::Separation>())
        if (const std::string_view meat = drawnSprite(sight, dish->meat.get()); !meat.empty()) sprite = meat;
    if (const auto stage = book_.stageOf(sprite)) return *stage;
    // A picture the book does not know counts as Raw: the pan is in use, but nothing on it is
    // reported ready to take.
    return sprite.empty() ? PanStage::Free : PanStage::Raw;
}

void Eyes::readStation(const Sight& sight, const Station& s, Screen& out) const {
    // Stations that are not drawn are left out of the screen altogether, so neither their view nor
    // their bit in shownKinds appears.
    if (!sight.drawn(s.object.get())) return;
    out.stations.push_back({s.object, s.kind, s.role});
    // The mask has 32 bits, and a shift by a negative amount or by 32 and more is undefined, hence
    // the range test.
    if (s.kind >= 0 && s.kind < 32) out.shownKinds |= 1u << s.kind;
    const DialRead dial = readDial(sight, s.dial, out.time);
    if (s.role.role == Role::Fryer) {
        // Any one running machine marks the side as busy, whatever the other stations read before
        // or after it show.
        out.fryerBusy = out.fryerBusy || dial.running;
        return;
    }
    if (s.role.role != Role::Pan) return;
    // Without a running dial (the no-burn booster) a cooked item waits as long as it must.
    PanView pan{s.object, s.role.row, stageOf(sight, s.item.get()), dial.running ? dial.secondsLeft : 1e3f,
                0};
    // Noodles: cooked once, they wait for their topping; with it on, its looks tell the stage.
    if (sight.drawn(s.second.get()))
        pan.stage = stageOf(sight, s.second.get());
    else if (pan.stage == PanStage::Cooked && panTopping_ && s.role.row == 0)
        pan.stage = PanStage::Topping;
    // Where dishes bake, the pan holds an assembled dish, so its layers are read for the id. Other
    // pans keep 0, as does a dish that is not recognised.
    if (pan.stage != PanStage::Free && recipes_.bakesOn(s.role.row))
        pan.dish = book_.dishOf(read(sight, s.item.get()), DishKind::Main1).value_or(0);
    out.pans.push_back(pan);
}

// A recognised dish gives its state directly. Otherwise the plate is placed on the line's chain of
// set-out states by whether anything beyond the plate and meat is drawn.
int Eyes::plateState(int row, const Drawn& d, int dish) const {
    if (dish != 0)
        if (const auto state = recipes_.stateOf(dish)) return *state;
    const auto& chain = setOut_[static_cast<std::size_t>(row)];
    if (!d.anything || chain.empty()) return Recipes::kNoPlate;
    // A plate alone, or a plate with what readies it: a bun, a shell, a whole part.
    const bool readied =
        book_.isPart(d.whole) || (d.layers & ~(game::bit(Layer::plate) | game::bit(Layer::meat)));
    // Index 0 of the chain is no plate, 1 the bare plate, 2 the readied one. On a line without a
    // bun step the chain has two entries, so a readied plate is held to min(2, 1) = 1. The empty
    // chain was dealt with above, so size() - 1 cannot wrap.
    const std::size_t at = std::min<std::size_t>(readied ? 2 : 1, chain.size() - 1);
    return chain[at];
}

void Eyes::readTile(const Sight& sight, const Tile& t, Screen& out) const {
    if (!sight.drawn(t.object.get())) return;
    if (t.list == 2) {
        // A cup holds its drink once the full glass shows and its clock has gone.
        const std::string_view glass = drawnSprite(sight, t.picture.get());
        const bool full =
            book_.meatKind(glass) == DishKind::Drink && !readDial(sight, t.dial, out.time).running;
        out.cups.push_back({t.object, full ? drinkId_ : 0});
        return;
    }
    if (t.list == 3) {
        // A basket shows only with a portion in it.
        out.baskets.push_back({t.object, drawnSprite(sight, t.object.get()).empty() ? 0 : sideId_});
        return;
    }
    const Drawn d = read(sight, t.picture.get());
    if (t.oven) {
        // A pre-oven dish: the state its layers show, as the slot counts it.
        const int dish = d.anything ? book_.dishOf(d, DishKind::Main1).value_or(0) : 0;
        int state = Recipes::kNoPlate;
        // The id is taken apart again to get its code, because a pre-oven slot's state is computed
        // from the code space and not from the plate states that Recipes keeps.
        if (const auto ref = dish ? game::decodeDish(recipes_.kitchen(), dish) : std::nullopt)
            state = game::plateState(game::codeSpace(recipes_.kitchen(), ref->kind), ref->code).value_or(0);
        out.ovens.push_back({t.object, 0, t.slot, state, dish});
        return;
    }
    // Passing the line's kind stops a picture of the other main dish from being accepted. An
    // unfinished plate gets 0 here, and plateState() then judges it by its parts.
    const int dish = book_.dishOf(d, kindOfRow(t.list)).value_or(0);
    out.plates.push_back({t.object, t.list, t.slot, plateState(t.list, d, dish), dish});
}

void Eyes::readCustomers(const Sight& sight, Screen& out) const {
    const game::GameManage* gm = game::GameManage::instance.get();
    // The ticks over served dishes stand on the level controller's object.
    ticks_.clear();
    const engine::Object& holder = gm->object();
    for (std::size_t i = 0; i < holder.childCount(); ++i) {
        const engine::Object* o = holder.child(i);
        // The ticks are kept as world points, since they are not children of the icons they cover
        // and can be matched only by position.
        if (drawnSprite(sight, o) == kCheckMark) ticks_.push_back(o->localToWorld({0, 0}));
    }
    for (const ObjectRef& ref : gm->currentSpawnedCustomer) {
        const engine::Object* o = ref.get();
        const auto* c = o && sight.drawn(o) ? o->get<game::PlayerController>() : nullptr;
        const engine::Object* banner = c ? c->objInitFood.get() : nullptr;
        const auto* menu = banner && sight.drawn(banner) ? banner->get<game::MenuOrder>() : nullptr;
        if (!menu) continue;
        // Patience starts at full and stays there when the customer has no drawn bar to read.
        CustomerView view{slotOf(*gm, *c), {}, 1.0f};
        bool any = false;
        // Bounded by both lists, so a menu with more icons than the view has places is cut short.
        // Each dish keeps its icon's index, and skipped icons leave a 0.
        for (std::size_t i = 0; i < menu->listFood.size() && i < view.dishes.size(); ++i) {
            const engine::Image* icon = menu->listFood[i].get();
            if (!icon || !sight.drawn(&icon->object())) continue;
            const bool ticked = std::any_of(ticks_.begin(), ticks_.end(), [&](engine::Vec2 at) {
                return icon->object().containsWorldPoint(at);
            });
            if (ticked) continue;
            view.dishes[i] = book_.dishOf(read(sight, &icon->object()), std::nullopt).value_or(0);
            any = any || view.dishes[i] != 0;
        }
        // A customer whose dishes are all ticked, hidden or unrecognised asks for nothing and is
        // left out, thieves included.
        if (!any) continue;
        // A dish goes to the first customer who waits for it, so what a thief wants before anyone else
        // is held back until the thief has gone.
        const auto wantedBefore = [&out](int dish) {
            // out.customers holds only those met earlier in the spawn list, so this asks who is
            // ahead of the thief. If an earlier customer wants 5 and the thief wants 5 and 7, only
            // 7 is held back.
            return std::any_of(out.customers.begin(), out.customers.end(), [dish](const CustomerView& v) {
                return std::find(v.dishes.begin(), v.dishes.end(), dish) != v.dishes.end();
            });
        };
        if (drawnSprite(sight, o).starts_with(kThief)) {
            for (const int dish : view.dishes)
                if (dish && !wantedBefore(dish)) out.stolen.push_back(dish);
            // The thief never enters out.customers, so nothing is planned for it from that list.
            continue;
        }
        if (const game::CountTimeOrder* bar = c->bar())
            if (const engine::Image* fill = bar->img.get(); fill && sight.drawn(&fill->object()))
                view.patience = fill->fill();
        out.customers.push_back(view);
    }
}

// Builds a fresh screen each time. The phase is settled first, and the kitchen is read only while
// the level is being played.
Screen Eyes::look() const {
    Screen out;
    out.time = world_->time().time;
    const game::GameManage* gm = game::GameManage::instance.get();
    if (!gm) {
        out.phase = Phase::Lost;
        return out;
    }
    const Sight sight(*world_);
    if (const game::RestaurantCore* core = gm->restaurantCore.get()) {
        if (sight.drawn(core->_gameWin.get())) {
            out.phase = Phase::Won;
        } else if (sight.drawn(core->_gameLose.get())) {
            out.phase = Phase::Lost;
        } else {
            // Both offers are tried. The decline button is set only if it is drawn, so an offer
            // may be reported with no button to press yet.
            for (const ObjectRef* offer : {&core->_CusBuy, &core->_CusBuyTime})
                if (sight.drawn(offer->get())) {
                    out.phase = Phase::Offer;
                    if (engine::Object* no = offer->get()->findDescendant("NoThanks"); sight.drawn(no))
                        out.decline = *no;
                }
        }
    }
    // With an end panel or an offer up, the lists stay empty and the dials keep the values of the
    // last look during play.
    if (out.phase != Phase::Playing) return out;
    readCustomers(sight, out);
    for (const Station& s : stations_) readStation(sight, s, out);
    for (const Tile& t : tiles_) readTile(sight, t, out);
    for (const ObjectRef& pile : gm->coins)
        if (sight.drawn(pile.get())) out.coins.push_back(pile);
    return out;
}

}  // namespace autoplay
