// Dish picture factories and the customer pool. Looks by level follow the picture a layer already
// shows in the layout, so a layout names each picture once.
#include "game/customers/customers_layout.h"

#include <cctype>
#include <optional>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/text.h"
#include "game/customers/kitchen_menus.h"
#include "game/customers/order_banner.h"
#include "game/customers/patience.h"
#include "game/customers/player_controller.h"
#include "game/level/hud/level_popups.h"

namespace game {

SpriteLevels levelLooks(const std::string& picture) {
    std::size_t end = picture.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(picture[end - 1]))) --end;
    if (end == picture.size() || end == 0) return {};
    const std::string stem = picture.substr(0, end);
    return {stem + "1", stem + "1", stem + "2", stem + "3"};
}

SpriteLevels stageLooks(const std::string& picture, const std::string& from, const std::string& to) {
    const std::size_t at = picture.rfind(from);
    if (at == std::string::npos) return {};
    std::string renamed = picture;
    renamed.replace(at, from.size(), to);
    return levelLooks(renamed);
}

engine::Object& templatePart(engine::Object& parent, const std::string& name, engine::Vec2 size,
                             engine::Vec3 at) {
    engine::Object& o = parent.world().create(name, &parent);
    o.size = size;
    o.localPosition = at;
    return o;
}

namespace {

constexpr std::size_t kIconNameRoom = 48;

using layout::Params;
using ObjectRef = engine::Ref<engine::Object>;

std::string pictureOf(const ObjectRef& o) {
    const engine::Image* image = o ? o->get<engine::Image>() : nullptr;
    return image ? image->sprite : std::string();
}

// The looks of one layer: the parameter's list, else the set of the layer's own picture.
SpriteLevels looksOf(const Params& p, const std::string& key, const ObjectRef& layer) {
    if (p.has(key)) return p.list(key);
    return levelLooks(pictureOf(layer));
}

void addSeparation(engine::Object& o, const Params& p) {
    auto& dish = o.add<Separation>();
    for (int i = 0; i < kLayerCount; ++i) {
        const auto layer = static_cast<Layer>(i);
        const std::string name(layerName(layer));
        if (!p.has(name)) continue;
        dish.layerObject(layer) = ObjectRef(p.object(name));
        dish.looks(layer) = looksOf(p, name + "Lvls", dish.layerObject(layer));
    }
    if (p.has("actualBurrito")) dish.actualBurrito = ObjectRef(p.object("actualBurrito"));
    if (p.has("topPartOfPlate")) dish.topPartOfPlate = ObjectRef(p.object("topPartOfPlate"));
}

void addSeparationCooking(engine::Object& o, const Params& p) {
    auto& item = o.add<SeparationCooking>();
    item.meat = ObjectRef(p.has("meat") ? p.object("meat") : &o);
    const std::string raw = pictureOf(item.meat);
    item.meatRawLvls = p.has("meatRawLvls") ? p.list("meatRawLvls") : levelLooks(raw);
    item.meatCookedLvls =
        p.has("meatCookedLvls") ? p.list("meatCookedLvls") : stageLooks(raw, "Raw", "Cooked");
    item.meatBurntLvls = p.has("meatBurntLvls") ? p.list("meatBurntLvls") : stageLooks(raw, "Raw", "Burnt");
    if (item.meatRawLvls.empty() || item.meatCookedLvls.empty())
        engine::log::warn(p.file(), ": pan item ", o.name(), " has no looks (picture '", raw, "')");
}

// The six layers of a dish picture on an icon and the plate's second part, hidden and without pictures
// until the banner draws a dish:
// then they take the looks of the level's own dish of that kind (dressIcon). Their names differ from
// the kitchen's station names, so a tap by name finds the station.
void addIconDish(engine::Object& icon) {
    auto& dish = icon.add<Separation>();
    const std::pair<const char*, ObjectRef Separation::*> layers[] = {
        {"DishPlate", &Separation::plate},   {"DishMeat", &Separation::meat},
        {"DishTomato", &Separation::tomato}, {"DishSalad", &Separation::salad},
        {"DishSauce", &Separation::sauce},   {"DishSauce2", &Separation::sauce2}};
    for (const auto& [name, field] : layers) {
        engine::Object& o = templatePart(icon, name, {0, 0});
        o.add<engine::Image>();
        o.setActive(false);
        dish.*field = ObjectRef(o);
    }
    // The plate's second part, in front of the rest; it takes no room until a dish with one is drawn.
    engine::Object& top = templatePart(icon, "DishTop", {0, 0});
    top.add<engine::Image>();
    top.setActive(false);
    dish.topPartOfPlate = ObjectRef(top);
    // A served dish's check mark lands on the icon before it moves to the level.
    icon.reserveChildren(1);
}

const PatternRow* bannerRow(int number) {
    for (const PatternRow& row : patternTable(PatternTableId::Restaurant1))
        if (row.banner == number) return &row;
    return nullptr;
}

}  // namespace

void setLayer(Separation& dish, Layer layer, engine::Object* object) {
    dish.layerObject(layer) = ObjectRef(object);
    dish.looks(layer) = levelLooks(pictureOf(dish.layerObject(layer)));
}

void buildBanner(engine::Object& o, int number, const CustomerTemplates& templates) {
    // Every pattern table shows a banner number with the same count of dishes.
    const PatternRow* row = bannerRow(number);
    int dishes = 0;
    if (row)
        for (const auto& slot : row->slots) dishes += slot ? 1 : 0;
    if (dishes == 0) dishes = 3;
    o.size = {static_cast<float>(40 + 90 * dishes), 110};
    o.add<engine::Image>("Banner/Order");
    auto& menu = o.add<MenuOrder>();
    o.add<OrderDoneSprite>().doneOrderPrefab = templates.checkMark;
    for (int i = 0; i < dishes; ++i) {
        const float x = static_cast<float>(i) * 90 - static_cast<float>(dishes - 1) * 45;
        engine::Object& icon = templatePart(o, "Icon" + std::to_string(i), {80, 80}, {x, 0, 0});
        auto& image = icon.add<engine::Image>("Banner/Slot");
        // A whole dish (a burrito, a taco) is drawn as the icon's own picture: room for its name.
        image.sprite.reserve(kIconNameRoom);
        addIconDish(icon);
        menu.listFood.emplace_back(image);
    }
}

void buildCustomer(engine::Object& o, const std::string& picture, const CustomerTemplates& templates) {
    o.size = {200, 300};
    o.add<engine::Image>(picture);
    o.add<engine::Animator>();
    auto& voice = o.add<engine::AudioSource>();
    auto& sounds = o.add<CharSounds>();
    sounds.sound_move = "Sounds/sound_move";
    sounds.sound_hello1 = "Sounds/sound_hello";
    sounds.sound_eatFood = "Sounds/sound_eat";
    sounds.sound_drink = "Sounds/sound_drink";
    sounds.sound_angry1 = "Sounds/sound_angry";
    auto& lists = o.add<OrdersList>();
    lists.ordy.emplace_back();
    for (int b = 1; b <= CustomerTemplates::kBanners; ++b)
        lists.ordy.push_back(templates.bannerPrefix + std::to_string(b));
    lists.expressionPrefab = templates.happy;
    auto& pc = o.add<PlayerController>();
    pc.characterSound = engine::Ref<engine::AudioSource>(voice);

    // Banner frame in front of the customer's chest, below the face (the top bar leaves no room above the
    // head): the patience bar, the heart and the anchor the order banner hangs on.
    engine::Object& frame = templatePart(o, "OrderBanner", {300, 30}, {0, -25, 0});
    frame.setActive(false);
    auto& bar = frame.add<CountTimeOrder>();
    auto& graphics = frame.add<MyCustomerBarsGraphics>();
    graphics.barfull = "Bar/Patience";
    graphics.bar50 = "Bar/PatienceHalf";
    graphics.bar20 = "Bar/PatienceLow";
    engine::Object& fill = templatePart(frame, "Bar", {240, 20}, {0, -70, 0});
    auto& fillImage = fill.add<engine::Image>(graphics.barfull);
    fillImage.fillMethod = engine::FillMethod::Horizontal;
    bar.img = engine::Ref<engine::Image>(fillImage);
    engine::Object& heart = templatePart(frame, "Heart", {40, 40}, {140, -70, 0});
    heart.add<engine::Image>("Heart");
    heart.setActive(false);
    bar.heart = ObjectRef(heart);
    engine::Object& anchor = templatePart(frame, "Anchor", {0, 0});
    anchor.reserveChildren(1);  // the order banner
    pc._OrderBanner = ObjectRef(frame);
    pc.MenuOrder = ObjectRef(anchor);
}

void prepareCustomerTemplates(engine::World& world, const std::vector<std::string>& customers,
                              const CustomerTemplates& templates) {
    // Four at the counter and one walking in or out; up to three dishes a banner.
    constexpr int kAtOnce = 5, kMarks = 3 * kAtOnce;
    engine::Pool& pool = world.pool();
    for (const std::string& name : customers) pool.prepare(name, kAtOnce);
    for (int b = 1; b <= CustomerTemplates::kBanners; ++b)
        pool.prepare(templates.bannerPrefix + std::to_string(b), kAtOnce);
    pool.prepare(templates.checkMark, kMarks);
    pool.prepare(templates.happy, kAtOnce);
}

void registerCustomerTemplates(engine::World& world, const CustomerTemplates& templates) {
    engine::Pool& pool = world.pool();
    for (const std::string& name : templates.customers)
        pool.registerTemplate(name,
                              [name, templates](engine::Object& o) { buildCustomer(o, name, templates); });
    for (const std::string& name : templates.thieves)
        pool.registerTemplate(name, [name, templates](engine::Object& o) {
            buildCustomer(o, name, templates);
            if (auto* pc = o.get<PlayerController>()) pc->isThief = true;
        });
    for (int b = 1; b <= CustomerTemplates::kBanners; ++b)
        pool.registerTemplate(templates.bannerPrefix + std::to_string(b),
                              [b, templates](engine::Object& o) { buildBanner(o, b, templates); });
    pool.registerTemplate(templates.checkMark, [](engine::Object& o) {
        o.size = {40, 40};
        o.add<engine::Image>("Banner/Check");
    });
    pool.registerTemplate(templates.happy, [](engine::Object& o) {
        o.size = {130, 130};
        auto& happy = o.add<ExpressionsController>();
        happy.ExpressImage = engine::Ref<engine::Image>(o.add<engine::Image>("Customer/Face"));
        engine::Object& line = templatePart(o, "Line", {300, 50}, {0, 90, 0});
        auto& text = line.add<engine::Text>("");
        text.fontSize = 34;
        happy.actualHappy = ObjectRef(line);
    });
}

void registerCustomerComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("Separation", addSeparation);
    registry.registerComponent("SeparationCooking", addSeparationCooking);
}

}  // namespace game
