// Modal popups of the map: raised over the screen while shown, left one at a time by the back key.
#include "game/map/modal_popup.h"

#include <array>
#include <string_view>

#include "engine/button.h"
#include "engine/image.h"
#include "game/map/back_key_popup.h"
#include "game/map/map_controller.h"

namespace game {
namespace {

// Raises a popup above its neighbours while its shade shows, puts it back when the shade hides,
// and lets the back key leave it. makeShadesModal tags the full-window shades under a root; from
// then on the show and hide hooks of ModalShade do the reordering, with moved_ carrying the old
// places from one to the other. leaveTopModal gathers the shown shades in drawing order and asks
// them, last one first, to leave until one returns true.
constexpr std::string_view kShade = "Popup/Shade";
// A popup's own ways out, in the order a person would take them.
constexpr std::array<std::string_view, 3> kWaysOut{"Close", "NoThanks", "OK"};

bool isShade(const engine::Object& o) {
    const auto* image = o.get<engine::Image>();
    // The sprite alone is not enough: a smaller panel with the same picture, or one that lets
    // presses through, must not become modal.
    return image && image->sprite == kShade && o.raycastTarget && o.size.x >= 1900 && o.size.y >= 1000;
}

// The first shown object of that name below o (o excluded) that takes a press.
engine::Object* shownNamed(engine::Object& o, std::string_view name) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        engine::Object* c = o.child(i);
        if (!c->activeSelf()) continue;
        // A shown child with the right name that takes no press is not returned; the search goes
        // on below it.
        if (c->name() == name && (c->get<engine::Button>() || c->raycastTarget)) return c;
        if (engine::Object* deeper = shownNamed(*c, name)) return deeper;
    }
    return nullptr;
}

// Presses an object as a click on it would.
void press(engine::Object& o) {
    if (auto* button = o.get<engine::Button>()) {
        if (button->interactable) button->click();
        return;
    }
    engine::PointerEvent ev;
    ev.press = &o;
    // Without a button, each shown component gets the events its mask asks for, down before click
    // as in a real press.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        engine::Component& c = *o.components()[i];
        if (!c.isShown()) continue;
        if (c.pointerMask() & engine::kPointerDown) c.onPointerDown(ev);
        if (c.pointerMask() & engine::kPointerClick) c.onPointerClick(ev);
    }
}

void collectShown(engine::Object& o, std::vector<ModalShade*>& out) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        engine::Object* c = o.child(i);
        if (!c->activeSelf() || c->culled()) continue;
        // A shade is listed before the shades below it in the tree, so the end of the list is what
        // is drawn last.
        if (auto* shade = c->get<ModalShade>()) out.push_back(shade);
        collectShown(*c, out);
    }
}

}  // namespace

engine::Object& ModalShade::popup() const {
    engine::Object& shade = object();
    return shade.childCount() == 0 && shade.parent() ? *shade.parent() : shade;
}

void ModalShade::onShow() {
    moved_.clear();
    const engine::Object* top = within.get();
    // Standing last in its own holder is not enough when that holder is drawn under a neighbour,
    // so each level up to `within` is raised too.
    for (engine::Object* o = &popup(); o && o != top && o->parent(); o = o->parent()) {
        engine::Object& holder = *o->parent();
        const auto at = static_cast<std::size_t>(o->siblingIndex());
        if (at + 1 < holder.childCount()) {
            moved_.push_back(
                {engine::Ref<engine::Object>(o), engine::Ref<engine::Object>(holder.child(at + 1))});
            o->setAsLastSibling();
        }
        // Collected first and moved afterwards, since setAsLastSibling reorders the child list
        // being walked; the parts keep their order among themselves.
        std::vector<engine::Object*> onTop;
        for (std::size_t i = 0; i < holder.childCount(); ++i)
            if (engine::Object* s = holder.child(i); s != o)
                if (const auto* keep = s->get<KeepOnTop>(); keep && keep->keepsOver(popup()))
                    onTop.push_back(s);
        for (engine::Object* s : onTop) s->setAsLastSibling();
    }
}

bool KeepOnTop::keepsOver(const engine::Object& popup) const {
    if (!over) return true;
    for (const engine::Object* o = &popup; o; o = o->parent())
        if (o == over.get()) return true;
    return false;
}

void ModalShade::onHide() {
    for (auto it = moved_.rbegin(); it != moved_.rend(); ++it) {
        engine::Object* o = it->object.get();
        engine::Object* before = it->before.get();
        // If the neighbour is gone or now has another parent, the old place cannot be told and the
        // object stays where it is.
        if (!o || !before || before->parent() != o->parent() || o->destroying()) continue;
        const int from = o->siblingIndex(), to = before->siblingIndex();
        // Taking the object out shifts later siblings down by one. From A, B, P with P due before
        // B: from 2, to 1, so index 1 gives A, P, B. From P, A, B: from 0, to 2, so index 1 gives
        // A, P, B again.
        o->setSiblingIndex(from < to ? to - 1 : to);
    }
    moved_.clear();
}

bool ModalShade::leave() {
    engine::Object& p = popup();
    for (const auto& c : p.components())
        if (auto* own = dynamic_cast<BackKeyPopup*>(c.get()); own && c->isShown()) return own->backKey();
    if (const auto* mapPopup = p.get<MapPopup>(); mapPopup && mapPopup->closing()) return false;
    // A bare backdrop's popup is what its holder draws after it.
    engine::Object& shade = object();
    // The name is the outer loop, so a Close anywhere in the popup wins over a NoThanks that comes
    // earlier in the tree.
    for (const std::string_view way : kWaysOut) {
        engine::Object* found = nullptr;
        if (&p == &shade) {
            found = shownNamed(shade, way);
        } else {
            for (auto i = static_cast<std::size_t>(shade.siblingIndex()) + 1; i < p.childCount() && !found;
                 ++i)
                if (engine::Object* s = p.child(i); s->activeSelf())
                    found = s->name() == way ? s : shownNamed(*s, way);
        }
        if (found) {
            press(*found);
            // True even when the button found was disabled: the key is used up and no popup
            // underneath is left instead.
            return true;
        }
    }
    if (auto* mapPopup = p.get<MapPopup>()) {
        mapPopup->Close();
    } else if (&p == &shade) {
        shade.setActive(false);
    } else {
        // The backdrop and what it holds up, not the holder's other parts.
        for (auto i = static_cast<std::size_t>(shade.siblingIndex()) + 1; i < p.childCount(); ++i)
            p.child(i)->setActive(false);
        shade.setActive(false);
    }
    return true;
}

namespace {

void markShades(engine::Object& o, engine::Object& root) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        engine::Object& c = *o.child(i);
        // The check for an existing ModalShade lets the marking run again on the same tree without
        // adding a second one.
        if (isShade(c) && !c.get<ModalShade>())
            c.add<ModalShade>().within = engine::Ref<engine::Object>(root);
        markShades(c, root);
    }
}

}  // namespace

void makeShadesModal(engine::Object& root) {
    markShades(root, root);
}

bool leaveTopModal(engine::Object& root) {
    std::vector<ModalShade*> open;
    collectShown(root, open);
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->leave()) return true;
    return false;
}

}  // namespace game
