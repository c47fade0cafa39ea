// Layout factories of the outreach parts. Each finds its parts by the names the shared fragments use
// unless the layout names them, so a screen that includes a fragment only adds the component.
#include "game/services/outreach_layout.h"

#include "engine/button.h"
#include "game/level/level_components_layout.h"
#include "game/map/popup_tween.h"
#include "game/services/notifications_manager.h"
#include "game/services/promo.h"
#include "game/services/review_prompt.h"
#include "game/state/sound.h"

namespace game {
namespace {

using layout::Params;
using ObjectRef = engine::Ref<engine::Object>;

// The flag is read in the manager's onStart, so it has to be set here, before that runs. With
// false the component still answers the ready calls of its screen's features.
void addManager(engine::Object& o, const Params& p) {
    addNotificationManager(o).schedulesOnStart = p.flag("schedulesOnStart", true);
}

// The popup copies answer with the stars (one to four: the feedback mail, five: the store) or, on Apple
// builds, with two buttons; the settings copy is a button itself.
void addReview(engine::Object& o, const Params& p) {
    // One component serves three uses, told apart by two flags. They are read first because the
    // settings copy needs none of the popup's parts.
    auto& review = o.add<myReview>();
    review.isSettingsBut = p.flag("isSettingsBut");
    review.isWinGameBut = p.flag("isWinGameBut");
    // The object itself is the tap target here. Returning early leaves the popup, effect, text and
    // answer references empty, so code that runs for a settings copy must not count on them.
    if (review.isSettingsBut) {
        bindClick(&o, review, &myReview::OpenReview);
        return;
    }
    review.actualPopup = ObjectRef(p.objectOr("actualPopup", "@./Popup"));
    review.fxExplode = ObjectRef(p.objectOr("fxExplode", "@./Effect"));
    // A layout that gives texts replaces the default headlines altogether; the two lists are not
    // merged.
    if (p.has("texts")) {
        review.texts = p.refs("texts");
    } else {
        // A headline that is not found is skipped, so this path adds no empty reference to texts.
        for (const char* path : {"@./Popup/Panel/Headline1", "@./Popup/Panel/Headline2"})
            if (engine::Object* t = p.objectOr({}, path)) review.texts.emplace_back(t);
    }
    // Both answer groups are looked up on every build, and the taps of whichever exist are bound
    // below. A screen may therefore hold one group or both.
    review.butsNonIos = ObjectRef(p.objectOr("butsNonIos", "@./Popup/Panel/Answers"));
    review.butsIos = ObjectRef(p.objectOr("butsIos", "@./Popup/Panel/AnswersIos"));
    if (engine::Object* stars = review.butsNonIos.get())
        for (int n = 1; n <= 5; ++n)
            bindClick(stars->findChild("Star" + std::to_string(n)), review,
                      n == 5 ? &myReview::OpenReview : &myReview::OpenUnderFiveStarsReview);
    // Love takes the same path as five stars, Feedback the same path as one to four, so a change
    // to either handler affects both groups.
    if (engine::Object* apple = review.butsIos.get()) {
        bindClick(apple->findChild("Love"), review, &myReview::OpenReview);
        bindClick(apple->findChild("Feedback"), review, &myReview::OpenUnderFiveStarsReview);
    }
    bindClick(p.objectOr("closeButton", "@./Popup/Panel/Close"), review, &myReview::ClosePopup);
}

// The button's tap shows the link object, whose first showing opens the store.
void addReviewHider(engine::Object& o, const Params& p) {
    // The component sits on the parent of both the button and the link object, which is why its
    // default paths lead to children.
    auto& hider = o.add<MyReviewHider>();
    hider.reviewBut = ObjectRef(p.objectOr("reviewBut", "@./Button"));
    hider.reviewLink = ObjectRef(p.objectOr("reviewLink", "@./Link"));
    // The handler keeps a copy of the link's handle rather than a plain pointer and resolves it at
    // the tap, so a link object that is gone by then makes the tap do nothing.
    if (engine::Object* button = hider.reviewBut.get())
        button->add<ClickBinding>().handler = [link = hider.reviewLink] {
            if (engine::Object* l = link.get()) l->setActive(true);
        };
}

// The default path goes up one level because the link object lies beside the button: this is the
// same button that addReviewHider finds as "@./Button" from the parent.
void addReviewLink(engine::Object& o, const Params& p) {
    o.add<MyReviewLink>().reviewBut = ObjectRef(p.objectOr("reviewBut", "@../Button"));
}

// Without a text object TextRate stays empty, and the two buttons are bound all the same.
void addRating(engine::Object& o, const Params& p) {
    auto& rating = o.add<RatingManager>();
    if (engine::Object* t = p.objectOr("TextRate", "@./Panel/Text"))
        rating.TextRate = engine::Ref<engine::Text>(t->get<engine::Text>());
    bindClick(p.objectOr("closeButton", "@./Panel/Close"), rating, &RatingManager::closeRate);
    bindClick(p.objectOr("rateButton", "@./Panel/Rate"), rating, &RatingManager::SendRate);
}

// The component's own object is the button. The reward has no default path, so it is set only by a
// layout that names it.
void addNewsletter(engine::Object& o, const Params& p) {
    auto& button = o.add<SubscribeNewsletter>();
    button.reward = p.ref("reward");
    bindClick(&o, button, &SubscribeNewsletter::SubscribeToNewsletter);
}

// The counter sits on an object around the popup, not on the popup itself. crossPromo is on unless
// the layout turns it off.
void addCrossPromoCounter(engine::Object& o, const Params& p) {
    auto& counter = o.add<showCrossPromo>();
    counter.popup = ObjectRef(p.objectOr("popup", "@./Popup"));
    counter.crossPromo = p.flag("crossPromo", true);
}

// Gives an empty reference both when the object is missing and when it has no image, so callers
// can pass a lookup's result straight in.
engine::Ref<engine::Image> imageOf(engine::Object* o) {
    return engine::Ref<engine::Image>(o ? o->get<engine::Image>() : nullptr);
}

void addCrossPromote(engine::Object& o, const Params& p) {
    auto& promo = o.add<MyCrossPromote>();
    promo.screenshot = imageOf(p.objectOr("screenshot", "@./Panel/Screenshot"));
    promo.icon = imageOf(p.objectOr("icon", "@./Panel/Icon"));
    bindClick(p.objectOr("linkButton", "@./Panel/Get"), promo, &MyCrossPromote::ClickOnLink);
    // Closing does not go through MyCrossPromote: the handler plays the sound and shrinks the
    // object that holds the component. The popup is kept as a handle and the sound manager is
    // asked for at the tap, so either may be absent by then.
    if (engine::Object* close = p.objectOr("closeButton", "@./Panel/Close"))
        close->add<ClickBinding>().handler = [popup = ObjectRef(o)] {
            if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
            if (engine::Object* shown = popup.get()) shrinkPopup(*shown);
        };
}

}  // namespace

// The strings are the names layouts use for these components, so renaming one here means renaming
// it in each layout that has it. The first also covers iOS builds, where addManager ends up adding
// the iOS class.
void registerOutreachComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("MobileNotificationManager", addManager);
    registry.registerComponent("myReview", addReview);
    registry.registerComponent("MyReviewHider", addReviewHider);
    registry.registerComponent("MyReviewLink", addReviewLink);
    registry.registerComponent("RatingManager", addRating);
    registry.registerComponent("SubscribeNewsletter", addNewsletter);
    registry.registerComponent("showCrossPromo", addCrossPromoCounter);
    registry.registerComponent("MyCrossPromote", addCrossPromote);
    registry.registerComponent("FacebookScript",
                               [](engine::Object& o, const Params&) { o.add<FacebookScript>(); });
}

}  // namespace game
