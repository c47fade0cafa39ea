// World selection menu.
#include "game/map/world_menu.h"

#include <cstdio>

#include "engine/image.h"
#include "engine/text.h"
#include "engine/world.h"
#include "game/map/gates.h"
#include "game/map/scene_loader.h"
#include "game/map/scene_numbers.h"
#include "game/map/world_table.h"
#include "game/state/game_constan.h"
#include "game/state/level_bands.h"
#include "game/state/sound.h"

namespace game {
namespace {

// Child positions of a world entry.
constexpr std::size_t kHighlight = 0, kButton = 1, kName = 2, kBar = 4, kPercent = 5, kLock = 6;

template <class T>
T* partOf(const engine::Object& entry, std::size_t index) {
    engine::Object* o = entry.child(index);
    return o ? o->get<T>() : nullptr;
}

}  // namespace

float WorldMenu::GetProgressForWorld(int index) {
    const WorldRow* row = worldRow(index);
    if (!row) row = worldRow(1);
    if (!row || row->levelCount() <= 0) return 0;
    const auto& store = state::store();
    int three = 0;
    for (int level = row->firstLevel; level <= row->lastLevel; ++level)
        three += store.getInt(keys::numberStar(level), 0) == 3;
    return static_cast<float>(three) / static_cast<float>(row->levelCount());
}

std::string WorldMenu::progressText(float share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(share) * 100);
    return text;
}

engine::Object* WorldMenu::entry(int world) const {
    if (!butsHolder || world < 1) return nullptr;
    return butsHolder->child(static_cast<std::size_t>(world - 1));
}

void WorldMenu::Close() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
    object().setActive(false);
}

void WorldMenu::onShow() {
    if (auto* close = closeButton ? closeButton->get<engine::Button>() : nullptr; close && !closeBound_) {
        closeBound_ = true;
        close->addListener([self = engine::Ref<WorldMenu>(this)] {
            if (self) self->Close();
        });
    }
    if (engine::ScrollView* view = scrollRect.get(); view && !scrollBound_) {
        scrollBound_ = true;
        view->onScroll([self = engine::Ref<WorldMenu>(this)](engine::Vec2) {
            if (self) self->cull();
        });
    }
    prepare();
    cull();
}

void WorldMenu::cull() {
    engine::ScrollView* view = scrollRect.get();
    if (!view || !butsHolder) return;
    const engine::Object& frame = view->object();
    for (std::size_t i = 0; i < butsHolder->childCount(); ++i) {
        engine::Object& e = *butsHolder->child(i);
        e.setActive(frame.containsWorldPoint(e.localToWorld({0, 0})));
    }
}

void WorldMenu::prepare() {
    worldsButs.clear();
    if (!butsHolder) return;
    const std::size_t entries = butsHolder->childCount();
    bound_.resize(entries, false);
    for (std::size_t i = 0; i < entries; ++i) {
        engine::Button* button = partOf<engine::Button>(*butsHolder->child(i), kButton);
        worldsButs.emplace_back(button);
        if (!button || bound_[i]) continue;
        bound_[i] = true;
        button->addListener([self = engine::Ref<WorldMenu>(this), w = static_cast<int>(i) + 1] {
            if (self) self->WorldTeleport(w);
        });
    }

    // A world opens once the last level of the world before it is passed; none is unlocked here.
    const int highest = state::store().getInt(keys::kLevels, 0);
    for (int w = 2; w <= kWorldCount && static_cast<std::size_t>(w) <= worldsButs.size(); ++w) {
        // Reached and opened: a world whose first restaurant's gate is still shut has nothing to show.
        const WorldRow* before = worldRow(w - 1);
        if (before && highest > before->lastLevel && restaurantOpen(firstRestaurantOfWorld(w))) continue;
        if (engine::Button* b = worldsButs[static_cast<std::size_t>(w - 1)].get()) b->interactable = false;
    }
    // The window draws a button that takes no press like any other, so a lock picture tells them apart.
    for (std::size_t i = 0; i < entries; ++i) {
        engine::Button* b = worldsButs[i].get();
        if (engine::Object* lock = butsHolder->child(i)->child(kLock)) lock->setActive(b && !b->interactable);
    }

    MapControllerHook* map = mapControllerOf(loadData, world());
    if (map && !map->eventMap()) {
        const int current = map->mapNumber();
        for (std::size_t i = 0; i < entries; ++i) {
            if (static_cast<int>(i) + 1 == current) continue;
            engine::Object& other = *butsHolder->child(i);
            other.localScale = {kUnselectedScale, kUnselectedScale, 1};
            if (auto* image = partOf<engine::Image>(other, kButton)) image->color = unselectedbgCol;
        }
        markCurrent(current);
        if (engine::Object* e = entry(current)) scrollTo(*e);
    }

    for (std::size_t i = 0; i + 1 < entries; ++i) {
        const float share = GetProgressForWorld(static_cast<int>(i) + 1);
        engine::Object& e = *butsHolder->child(i);
        if (auto* name = partOf<engine::Text>(e, kName))
            if (const std::string_view key = mapNameKey(static_cast<int>(i) + 1); !key.empty())
                name->text = engine::Text::localized(key);
        if (auto* text = partOf<engine::Text>(e, kPercent)) text->text = progressText(share);
        if (engine::Object* bar = e.child(kBar))
            if (engine::Object* fill = bar->firstChild())
                if (auto* image = fill->get<engine::Image>()) image->setFill(share);
    }
}

void WorldMenu::markCurrent(int world) {
    engine::Object* e = entry(world);
    if (!e) return;
    if (engine::Object* highlight = e->child(kHighlight)) highlight->setActive(true);
    if (auto* name = partOf<engine::Text>(*e, kName)) name->color = selectedTextCol;
}

// Brings the entry to the top of the view, a margin below its edge that grows with the display width.
void WorldMenu::scrollTo(engine::Object& e) {
    engine::ScrollView* view = scrollRect.get();
    engine::Object* content =
        scrolledContainer ? scrolledContainer.get() : (view ? view->content() : nullptr);
    if (!view || !content || view->content() != content) return;
    const float margin = static_cast<float>(world().device().screenWidth() / 56 + 30);
    const float viewTop = view->object().size.y / 2;
    const float entryInContent = content->worldToLocal(e.localToWorld({0, e.size.y / 2})).y;
    const engine::Vec2 offset = view->offset();
    // Content y that puts the entry's top edge at viewTop - margin; the offset counts from the rest place.
    const float wantedY = viewTop - margin - entryInContent;
    const float restY = content->localPosition.y - offset.y;
    view->setOffset({offset.x, wantedY - restY});
}

void WorldMenu::WorldTeleport(int newID) {
    markCurrent(newID);
    GameConstan::comingToMapFrom = "Map";
    MapControllerHook* map = mapControllerOf(loadData, world());
    // The map controller owns the load, so closing the menu in the meantime does not stop it.
    engine::Component& owner = map ? static_cast<engine::Component&>(*map) : *this;
    engine::Object& parent = canvas ? *canvas : object();
    // World 1 and any number without a world open the first map.
    const WorldRow* row = worldRow(newID);
    loadingDay(owner, parent, kSceneLoadDelay, row ? row->mapScene : scenes::worldMap(1),
               OverlayTiming::Later);
}

}  // namespace game
