// Dish and pan pictures: checked sprite lookups, layers that show themselves, resets on hide.
#include "game/customers/separation.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/log.h"

namespace game {

// Level 0 is the first entry, so a table of 4 accepts 0 to 3, while -1 and 4 log and give null; an
// empty table refuses even level 0. The pointer refers into the table itself, so it must be used
// before that table is changed, for instance by a later takeLooks.
const std::string* spriteAt(const SpriteLevels& sprites, int lvl, const char* what) {
    if (lvl < 0 || lvl >= static_cast<int>(sprites.size())) {
        engine::log::warn("no picture for ", what, " at level ", lvl, " (", sprites.size(), " entries)");
        return nullptr;
    }
    return &sprites[static_cast<std::size_t>(lvl)];
}

namespace {

// Tells apart a missing layer object and an object without an image, with a different log line for
// each, so a caller getting null needs no warning of its own.
engine::Image* imageOf(const engine::Ref<engine::Object>& layer, const char* what) {
    engine::Object* o = layer.get();
    if (!o) {
        engine::log::warn("dish picture has no ", what, " layer");
        return nullptr;
    }
    engine::Image* image = o->get<engine::Image>();
    if (!image) engine::log::warn("dish picture layer ", what, " has no image");
    return image;
}

// An empty reference is skipped silently, which lets the HideAll methods pass optional parts
// without testing them first.
void hide(const engine::Ref<engine::Object>& o) {
    if (engine::Object* p = o.get()) p->setActive(false);
}

}  // namespace

bool drawLayer(const engine::Ref<engine::Object>& layer, const SpriteLevels& sprites, int lvl,
               const char* what) {
    // Image and sprite are both looked up before anything is changed, so a failed draw leaves the
    // layer with its earlier picture and its earlier visibility.
    engine::Image* image = imageOf(layer, what);
    if (!image) return false;
    const std::string* sprite = spriteAt(sprites, lvl, what);
    if (!sprite) return false;
    // The name is set before the layer is activated, so the layer doesn't come up with the picture
    // of an earlier dish.
    image->sprite = *sprite;
    layer->setActive(true);
    return true;
}

// Unlike the toppings, the plate is drawn on a whole-dish picture too. The top part has no table
// by level: it keeps the sprite it has and is shown only once the plate itself was drawn.
bool Separation::AddPlate(int lvl) {
    if (!drawLayer(plate, plateLvls, lvl, "plate")) return false;
    if (engine::Object* top = topPartOfPlate.get()) top->setActive(true);
    return true;
}

bool Separation::AddMeat(int lvl) {
    // The whole-dish test comes first, so a refused topping returns false without the warning that
    // a missing layer or level would log. The other toppings follow the same rule.
    return !isWholeDish() && drawLayer(meat, meatLvls, lvl, "meat");
}
bool Separation::AddTomato(int lvl) {
    return !isWholeDish() && drawLayer(tomato, tomatoLvls, lvl, "tomato");
}
bool Separation::AddSalad(int lvl) {
    return !isWholeDish() && drawLayer(salad, saladLvls, lvl, "salad");
}
bool Separation::AddSauce(int lvl) {
    return !isWholeDish() && drawLayer(sauce, sauceLvls, lvl, "sauce");
}
bool Separation::AddSauce2(int lvl) {
    return !isWholeDish() && drawLayer(sauce2, sauce2Lvls, lvl, "sauce2");
}

bool Separation::Add(Layer layer, int lvl) {
    switch (layer) {
        case Layer::plate:
            return AddPlate(lvl);
        case Layer::meat:
            return AddMeat(lvl);
        case Layer::tomato:
            return AddTomato(lvl);
        case Layer::salad:
            return AddSalad(lvl);
        case Layer::sauce:
            return AddSauce(lvl);
        case Layer::sauce2:
            return AddSauce2(lvl);
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, so a
    // compiler can point out a layer added later but not handled here.
    return false;
}

void Separation::ActualBurrito() {
    if (engine::Object* whole = actualBurrito.get()) whole->setActive(true);
}

// Covers the whole dish and the top part as well as the six layers. Since onHide calls this, a
// pooled picture comes back with no layers active and activeLayers gives 0 until something is
// drawn again.
void Separation::HideAll() {
    for (const ObjectRef* o :
         {&plate, &meat, &tomato, &salad, &sauce, &sauce2, &actualBurrito, &topPartOfPlate})
        hide(*o);
}

namespace {

// The layer object and sprite table of each slot, in the order of Layer.
struct LayerMembers {
    Separation::ObjectRef Separation::*object;
    SpriteLevels Separation::*looks;
};
constexpr std::array<LayerMembers, kLayerCount> kLayerMembers{
    {{&Separation::plate, &Separation::plateLvls},
     {&Separation::meat, &Separation::meatLvls},
     {&Separation::tomato, &Separation::tomatoLvls},
     {&Separation::salad, &Separation::saladLvls},
     {&Separation::sauce, &Separation::sauceLvls},
     {&Separation::sauce2, &Separation::sauce2Lvls}}};
// The enumerator's value is the array index and isn't checked, so the rows above must keep pace
// with Layer: a swapped row would make one layer draw on another's object.
const LayerMembers& members(Layer layer) noexcept {
    return kLayerMembers[static_cast<std::size_t>(layer)];
}

}  // namespace

const Separation::ObjectRef& Separation::layerObject(Layer layer) const noexcept {
    return this->*members(layer).object;
}
Separation::ObjectRef& Separation::layerObject(Layer layer) noexcept {
    return this->*members(layer).object;
}
const SpriteLevels& Separation::looks(Layer layer) const noexcept {
    return this->*members(layer).looks;
}
SpriteLevels& Separation::looks(Layer layer) noexcept {
    return this->*members(layer).looks;
}

// Pooled pictures are made before play: room made here for a table of four names per layer and for each
// layer's sprite name lets the first tables they take in play allocate nothing.
void Separation::onCreate() {
    constexpr std::size_t kLevels = 4, kNameRoom = 48;
    // These two parts have no table by level, so only the room of their image's own sprite name
    // matters.
    for (const ObjectRef* part : {&actualBurrito, &topPartOfPlate})
        if (engine::Image* image = part->get() ? (*part)->get<engine::Image>() : nullptr)
            image->sprite.reserve(kNameRoom);
    for (int i = 0; i < kLayerCount; ++i) {
        const auto layer = static_cast<Layer>(i);
        engine::Object* o = layerObject(layer).get();
        if (!o) continue;
        if (engine::Image* image = o->get<engine::Image>()) image->sprite.reserve(kNameRoom);
        looks(layer).reserve(kLevels);
        // Table and spares together come to at least four names: a layer with one look starts with
        // three spares, one with four or more looks starts with none.
        SpriteLevels& spare = spare_[static_cast<std::size_t>(i)];
        spare.reserve(kLevels);
        while (spare.size() + looks(layer).size() < kLevels) spare.emplace_back().reserve(kNameRoom);
    }
}

// A banner icon or flying dish takes other pictures' tables over and over: the strings keep their room
// (moved aside when the table is shorter), so taking a table it had before allocates nothing.
void Separation::setLooks(Layer layer, const SpriteLevels& pictures) {
    SpriteLevels& to = looks(layer);
    if (&to == &pictures) return;
    SpriteLevels& spare = spare_[static_cast<std::size_t>(layer)];
    // Growing takes spare strings first. A table of 1 with 3 spares that receives 4 pictures moves
    // all three over, and the copy below then writes into strings that already have room.
    while (to.size() < pictures.size() && !spare.empty()) {
        to.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    // Surplus strings are moved to the spares rather than destroyed; an empty table passed in
    // therefore parks every name the layer had.
    while (to.size() > pictures.size()) {
        spare.push_back(std::move(to.back()));
        to.pop_back();
    }
    for (std::size_t i = 0; i < to.size(); ++i) to[i] = pictures[i];
    // Adds only what the spares couldn't cover: with 2 names, 1 spare and 4 pictures, the table
    // has grown to 3 and just the fourth is inserted. The table is never longer than the pictures
    // here, so the start offset stays in range.
    to.insert(to.end(), pictures.begin() + static_cast<std::ptrdiff_t>(to.size()), pictures.end());
}

// Changes tables, sizes and places but neither shows a layer nor changes its current sprite; a
// layer shows its new look at the next Add.
void Separation::takeLooks(const Separation& from, float scale) {
    for (int i = 0; i < kLayerCount; ++i) {
        const auto layer = static_cast<Layer>(i);
        engine::Object* mine = layerObject(layer).get();
        if (!mine) continue;
        const engine::Object* theirs = from.layerObject(layer).get();
        if (!theirs) {
            // With an empty table, a later Add for this layer fails the level check and draws
            // nothing, instead of showing a look left from the previous dish.
            setLooks(layer, {});
            continue;
        }
        setLooks(layer, from.looks(layer));
        mine->size = theirs->size * scale;
        mine->localPosition = theirs->localPosition * scale;
    }
    // The plate's second part (a taco shell's front over its fillings) shows with the plate; without one
    // on the other picture, ours takes no room.
    if (engine::Object* top = topPartOfPlate.get()) {
        const engine::Object* theirs = from.topPartOfPlate.get();
        const engine::Image* image = theirs ? theirs->get<engine::Image>() : nullptr;
        engine::Image* mine = top->get<engine::Image>();
        // AddPlate activates the top part whenever the plate is drawn, so a top part with nothing
        // to show is shrunk to zero size rather than hidden.
        top->size = image && mine ? theirs->size * scale : engine::Vec2{};
        if (image && mine) {
            mine->sprite = image->sprite;
            top->localPosition = theirs->localPosition * scale;
        }
    }
}

void Separation::takeLooks(Layer only, const SpriteLevels& pictures, engine::Vec2 size) {
    for (int i = 0; i < kLayerCount; ++i) {
        const auto layer = static_cast<Layer>(i);
        engine::Object* mine = layerObject(layer).get();
        if (!mine) continue;
        if (layer != only) {
            setLooks(layer, {});
            continue;
        }
        setLooks(layer, pictures);
        mine->size = size;
        mine->localPosition = {};
    }
}

// Copies the current sprites and not the tables, so the level each layer was drawn at needn't be
// known, and this picture's own tables stay as they were.
void Separation::copyShown(const Separation& from) {
    const auto copy = [](engine::Object* mine, const engine::Object* theirs) {
        if (!mine) return;
        // Tests the layer's own active flag and not the hierarchy, so the copy also works while
        // the source picture sits under a hidden parent.
        const engine::Image* look = theirs && theirs->activeSelf() ? theirs->get<engine::Image>() : nullptr;
        engine::Image* image = mine->get<engine::Image>();
        if (!look || !image) {
            mine->setActive(false);
            return;
        }
        image->sprite = look->sprite;
        image->color = look->color;
        mine->size = theirs->size;
        mine->localPosition = theirs->localPosition;
        mine->localScale = theirs->localScale;
        mine->setActive(true);
    };
    for (int i = 0; i < kLayerCount; ++i) {
        const auto layer = static_cast<Layer>(i);
        copy(layerObject(layer).get(), from.layerObject(layer).get());
    }
    copy(actualBurrito.get(), from.actualBurrito.get());
    copy(topPartOfPlate.get(), from.topPartOfPlate.get());
}

bool Separation::shown(Layer layer) const noexcept {
    const engine::Object* o = layerObject(layer).get();
    return o && o->activeInHierarchy();
}

// Reads each object's own flag, so a layer switched on under a hidden parent is counted here
// although shown() reports false for it.
LayerSet Separation::activeLayers() const noexcept {
    LayerSet set = 0;
    for (int i = 0; i < kLayerCount; ++i) {
        const auto layer = static_cast<Layer>(i);
        const engine::Object* o = layerObject(layer).get();
        if (o && o->activeSelf()) set = static_cast<LayerSet>(set | bit(layer));
    }
    return set;
}

std::string Separation::describe() const {
    std::string out = "layers";
    const LayerSet set = activeLayers();
    for (int i = 0; i < kLayerCount; ++i)
        if (has(set, static_cast<Layer>(i))) {
            out += ' ';
            out.append(layerName(static_cast<Layer>(i)));
        }
    if (set == 0) out += " none";
    return out;
}

namespace {

// A pan item's picture takes each of its stages' names in turn: room for the longest, made before play.
void keepRoomForStages(const engine::Ref<engine::Object>& item,
                       std::initializer_list<const SpriteLevels*> stages) {
    engine::Image* image = item ? item->get<engine::Image>() : nullptr;
    if (!image) return;
    std::size_t longest = 0;
    for (const SpriteLevels* sprites : stages)
        for (const std::string& name : *sprites) longest = std::max(longest, name.size());
    // Reserves for the longest name in the tables at creation: lengths 12, 20 and 16 give room for
    // 20. A longer name put into a table afterwards may still allocate.
    image->sprite.reserve(longest);
}

}  // namespace

void SeparationCooking::onCreate() {
    keepRoomForStages(meat, {&meatRawLvls, &meatCookedLvls, &meatBurntLvls});
}

void SeparationCooking2::onCreate() {
    keepRoomForStages(meat, {&meat2RawLvls, &meat2CookedLvls, &meat2BurntLvls});
}

bool SeparationCooking::stage(const SpriteLevels& sprites, int lvl, const engine::Color& tint,
                              const char* what) {
    if (!drawLayer(meat, sprites, lvl, what)) return false;
    // With colorOn off the image keeps the colour it already has. The tint is applied only after a
    // successful draw, when the item and its image are known to exist.
    if (colorOn)
        if (auto* image = meat->get<engine::Image>()) image->color = tint;
    return true;
}

bool SeparationCooking::MeatRaw(int lvl) {
    // Passing normalColor for raw and cooked is what clears the burnt tint when the same pan item
    // is used again.
    return stage(meatRawLvls, lvl, normalColor, "pan item raw");
}
bool SeparationCooking::MeatCooked(int lvl) {
    return stage(meatCookedLvls, lvl, normalColor, "pan item cooked");
}
bool SeparationCooking::MeatBurn(int lvl) {
    return stage(meatBurntLvls, lvl, burntColor, "pan item burnt");
}
void SeparationCooking::HideAll() {
    hide(meat);
}
void SeparationCooking2::HideAll() {
    hide(meat);
}

const SpriteLevels* SeparationExtraCooking::sprites(Layer layer, CookStage stage) const noexcept {
    // The parameters are references to members, so the address returned outlives the lambda call.
    // Any stage other than Raw and Cooked gives the burnt table.
    const auto pick = [stage](const SpriteLevels& raw, const SpriteLevels& cooked,
                              const SpriteLevels& burnt) {
        return stage == CookStage::Raw ? &raw : stage == CookStage::Cooked ? &cooked : &burnt;
    };
    switch (layer) {
        case Layer::meat:
            return pick(meatRawLvls, meatCookedLvls, meatBurntLvls);
        case Layer::tomato:
            return pick(tomatoRawLvls, tomatoCookedLvls, tomatoBurntLvls);
        case Layer::salad:
            return pick(saladRawLvls, saladCookedLvls, saladBurntLvls);
        case Layer::sauce:
            return pick(sauceRawLvls, sauceCookedLvls, sauceBurntLvls);
        case Layer::sauce2:
            return pick(sauce2RawLvls, sauce2CookedLvls, sauce2BurntLvls);
        case Layer::plate:
            return nullptr;
    }
    return nullptr;
}

bool SeparationExtraCooking::Draw(Layer layer, CookStage stage, int lvl) {
    const SpriteLevels* table = sprites(layer, stage);
    Separation* picture = object().get<Separation>();
    // Two causes share this warning: the plate, which has no cooking table, and an object without
    // a Separation, which adds the second half of the message.
    if (!table || !picture) {
        engine::log::warn("pan picture cannot draw ", layerName(layer),
                          picture ? "" : ": no dish picture beside it");
        return false;
    }
    // Calls drawLayer directly instead of Separation::Add, because Add would use the dish's own
    // tables and refuse toppings on a whole dish.
    return drawLayer(picture->layerObject(layer), *table, lvl, "cooking layer");
}

void SeparationExtraCooking::HideAll() {
    if (Separation* picture = object().get<Separation>())
        for (int i = 0; i < kLayerCount; ++i) hide(picture->layerObject(static_cast<Layer>(i)));
}

// The level picks the outer entry and k the sprite within it: level 1 with k 2 reads
// buns[1].burger[2]. When k is out of range the warning comes from spriteAt, and the "level" it
// prints is then k.
const std::string* BurgersManualAddition::burrito(int lvl, int k) const {
    if (lvl < 0 || lvl >= static_cast<int>(buns.size())) {
        engine::log::warn("no whole burrito pictures at level ", lvl);
        return nullptr;
    }
    return spriteAt(buns[static_cast<std::size_t>(lvl)].burger, k, "whole burrito");
}

const std::string* BurgersManualAddition::taco(int lvl, int k) const {
    if (lvl < 0 || lvl >= static_cast<int>(buns2.size())) {
        engine::log::warn("no whole taco pictures at level ", lvl);
        return nullptr;
    }
    return spriteAt(buns2[static_cast<std::size_t>(lvl)].hotdog, k, "whole taco");
}

}  // namespace game
