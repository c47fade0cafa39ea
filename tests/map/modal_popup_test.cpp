// Modal popups: a shown shade lies over everything drawn after its popup until it hides, the map lesson
// stays over those it points into, and the back key leaves only the top popup, its own way.
#include "game/map/modal_popup.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/world.h"

namespace {

using engine::Object;

// The members are initialised in the order they are declared, and that order matters twice: the
// world must exist before its objects, and the children of the root are drawn as Before, Holder,
// After, Lesson.
struct Modal : ::testing::Test {
    engine::World world;
    Object& root = world.create("Root");
    Object& before = button("Before", root);
    Object& holder = world.create("Holder", &root);
    Object& popup = shade("Popup", holder);
    Object& after = button("After", root);
    Object& lesson = world.create("Lesson", &root);

    // The buttons share one place and size, so a press at the centre meets whichever is drawn
    // last.
    Object& button(const char* name, Object& parent) {
        Object& o = world.create(name, &parent);
        o.size = {200, 100};
        o.raycastTarget = true;
        o.add<engine::Button>();
        return o;
    }
    // Starts hidden, so each test decides when the shade is shown and the order changes.
    Object& shade(const char* name, Object& parent) {
        Object& o = world.create(name, &parent);
        o.size = {1920, 1080};
        o.raycastTarget = true;
        o.add<engine::Image>("Popup/Shade");
        o.setActive(false);
        return o;
    }
    // The lesson is marked before the shades are made modal, so it is in place when the first one
    // is shown.
    void SetUp() override {
        lesson.add<game::KeepOnTop>();
        game::makeShadesModal(root);
    }
    [[nodiscard]] std::vector<Object*> order() const {
        std::vector<Object*> out;
        for (std::size_t i = 0; i < root.childCount(); ++i) out.push_back(root.child(i));
        return out;
    }
};

TEST_F(Modal, AShownShadeTakesEveryPressUntilItHidesAndTheOrderComesBack) {
    const auto rest = order();
    // Before lies at the same spot but is drawn earlier, so After takes the press.
    EXPECT_EQ(world.input().raycast({0, 0}), &after);
    popup.setActive(true);
    EXPECT_EQ(world.input().raycast({0, 0}), &popup);
    // Raised under the lesson only.
    EXPECT_EQ(order().back(), &lesson);
    // It is the holder, the root's own child, that moves; the popup stays inside it.
    EXPECT_EQ(order()[order().size() - 2], &holder);
    popup.setActive(false);
    EXPECT_EQ(order(), rest);
    EXPECT_EQ(world.input().raycast({0, 0}), &after);
}

TEST_F(Modal, ALessonKeptOverOneHolderLetsAPopupFromElsewhereRiseOverIt) {
    // This shade did not exist when SetUp ran, so the root is gone through again to include it.
    // The popup from SetUp passes a second time and must still behave as before.
    Object& other = shade("Other", world.create("Elsewhere", &root));
    game::makeShadesModal(root);
    // Ties the lesson to this holder. It stays above popups inside it, while one from another
    // branch may cover it.
    lesson.get<game::KeepOnTop>()->over = engine::Ref<Object>(&holder);
    popup.setActive(true);
    EXPECT_EQ(order().back(), &lesson);
    popup.setActive(false);
    other.setActive(true);
    EXPECT_EQ(order().back(), other.parent());
    EXPECT_EQ(world.input().raycast({0, 0}), &other);
}

TEST_F(Modal, TheBackKeyLeavesOnlyTheTopPopupByItsCloseButton) {
    Object& inner = shade("Inner", popup);
    Object& close = button("Close", inner);
    game::makeShadesModal(root);
    int closes = 0;
    close.get<engine::Button>()->addListener([&] {
        ++closes;
        inner.setActive(false);
    });
    popup.setActive(true);
    // Both are now open, one inside the other, and the inner one is on top.
    inner.setActive(true);
    // The inner popup hides through the button's listener, which also counts, so the check on
    // closes proves the button was used.
    EXPECT_TRUE(game::leaveTopModal(root));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(inner.activeSelf());
    EXPECT_TRUE(popup.activeSelf());
    // The outer one has no close button: it hides.
    EXPECT_TRUE(game::leaveTopModal(root));
    EXPECT_FALSE(popup.activeSelf());
    // With nothing left open the answer is false, which tells the caller that the back key was not
    // used up.
    EXPECT_FALSE(game::leaveTopModal(root));
}

}  // namespace
