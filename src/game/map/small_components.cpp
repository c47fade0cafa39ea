// Small map and popup parts.
#include "game/map/small_components.h"

#include "engine/button.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "game/globals.h"
#include "game/map/popup_tween.h"
#include "game/map/scene_numbers.h"
#include "game/services/outreach_services.h"
#include "game/state/game_constan.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {
namespace {

// Gives the small map and popup parts their behaviour and ties each to a component name. A
// registration adds the component to an object, fills its fields from the layout's parameters and
// connects button presses to its methods. From then on the component acts through onStart, onShow
// and onFrame, or through presses and direct calls. The popups animate on real time, while
// MyUnhider counts with the world's deltaTime. The short name show stands for engine::setShown,
// which switches objects on and off here.
constexpr auto& show = engine::setShown;

// Reuses a button the object already has, so several onClick calls on one object add their
// listeners to the same button.
engine::Button& buttonOf(engine::Object& o) {
    auto* b = o.get<engine::Button>();
    return b ? *b : o.add<engine::Button>();
}

// Connects a press on o to a method of owner. The listener keeps a Ref and looks the owner up at
// each press, so a press after the owner is gone does nothing. With a null o nothing is connected.
template <class T>
void onClick(engine::Object* o, T& owner, void (T::*call)()) {
    if (!o) return;
    buttonOf(*o).addListener([ref = engine::Ref<T>(&owner), call] {
        if (T* t = ref.get()) (t->*call)();
    });
}

}  // namespace

// ---- Coming soon ----

void CommingSoon::shrinkAndDestroy() {
    // A second press during the shrink must not start another tween. The flag is not cleared
    // again, since the object is destroyed at the end.
    if (closing_) return;
    closing_ = true;
    world()
        .tweens()
        .scaleTo(object(), engine::Vec3{}, kPopupTweenTime)
        .ease(engine::Ease::InBack)
        .realTime()
        .onComplete([self = engine::Ref<engine::Object>(object())] {
            // The object may go before the tween ends, for example with its scene, so the callback
            // checks a Ref instead of keeping a raw pointer.
            if (engine::Object* o = self.get()) o->destroy();
        });
}

void CommingSoon::ClickOK_btn() {
    SoundManager::instance(world()).SoundButtonClosed();
    // With no link, OK does the same as the close button.
    if (!URL_link.empty()) outreach::links().open(URL_link);
    shrinkAndDestroy();
}

void CommingSoon::Click_closeBTN() {
    SoundManager::instance(world()).SoundButtonClosed();
    shrinkAndDestroy();
}

// ---- Map buttons by level ----

void HideSoonButsMap::onStart() {
    const int level = state::store().getInt(keys::kLevels, 0);
    // Holds the addresses of the fields, so the loop can pair a button with its level by index and
    // also recognise videoAdBut by address. The order must stay that of kShownFrom, or buttons get
    // another button's level.
    const std::array<engine::Ref<engine::Object>*, 10> buttons{
        &achievementsBut, &dailyTaskBut, &subscribeBut, &cupcakesBut, &reviewBut,
        &videoAdBut,      &cookbookBut,  &worldBut,     &newGameBut,  &collectiblesBut};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A reached button is left as it is, not switched on. At level 4 the first six entries (2,
        // 3, 3, 4, 4, 4) pass, and cookbookBut with 5 is the first to be hidden.
        if (level >= kShownFrom[i]) continue;
        // The desktop build for Apple computers always offers the video.
        if (buttons[i] == &videoAdBut && GameConstan::buildType == GameConstan::BuildType::Mac) continue;
        show(*buttons[i], false);
        if (buttons[i] == &videoAdBut)
            for (engine::Ref<engine::Object>& more : moreVideoButs) show(more, false);
    }
}

// ---- Missions ----

void MisionManage::onShow() {
    SoundManager::instance(world()).SoundButtonClick();
    // Starts from zero size at each show, so the tween grows the popup from nothing even when it
    // was open before.
    object().localScale = {};
    world().tweens().scaleTo(object(), engine::Vec3::one(), 0.3f).ease(engine::Ease::OutBack).realTime();
    LoadInfoMission();
}

void MisionManage::LoadInfoMission() {
    _numberMisionDone = GameConstan::getNumberMission();
    engine::Object* grid = _Grid.get();
    if (!grid) return;
    // Counts down because giving a row back may take it out of the grid and shift the rows after
    // it. The test comes before the subtraction, so the unsigned i visits 2, 1, 0 for three rows
    // and stops at once for none.
    for (std::size_t i = grid->childCount(); i-- > 0;)
        if (engine::Object* row = grid->child(i)) world().pool().despawn(*row);
}

void missionBtnController::missonClick() {
    show(misson, true);
}

void missionBtnController::ClosePopup() {
    if (engine::Object* popup = misson.get()) shrinkPopup(*popup);
}

// ---- Timed switch ----

void MyUnhider::onShow() {
    paused = false;
    // Counts on a copy, so _timer keeps its full value for the next show.
    _timerBackup = _timer;
}

void MyUnhider::onFrame() {
    if (paused) return;
    // With _timer at 3 the switch fires after slightly more than 2.5 s. Without Automatic the
    // count stands still, so onFrame fires only if _timer itself is below 0.5; otherwise a button
    // has to call hider.
    if (Automatic) _timerBackup -= world().time().deltaTime;
    if (_timerBackup < kFireBelow) hider();
}

void MyUnhider::hider() {
    // This also holds for a button press: the timer then stays quiet until the next show.
    if (canBePaused) paused = true;
    show(UnhideObj, true);
    show(UnhideObj2, true);
    // Hiding comes after showing, so an object named on both sides ends up hidden.
    show(HideObj, false);
    show(HideObj2, false);
    show(HideObj3, false);
    // The switch turns off its own object only when HideObj is empty; a set HideObj makes hideThis
    // ineffective.
    if (!HideObj && hideThis) object().setActive(false);
}

// ---- Timed return to the pool ----

void TimerLife::onShow() {
    invoke("ReturnToPool", time, [this] { world().pool().despawn(object()); });
}

void TimerLife::onHide() {
    // Drops the pending return when the object is hidden early; left running, it could cut a later
    // show short.
    cancelInvoke("ReturnToPool");
}

// ---- Download popup ----

void DownloadPopup::started() {
    object().setActive(true);
    show(errorPop, false);
    progress(0);
}

void DownloadPopup::progress(int percent) {
    // Keeps text and bar in range: 130 gives "100%" and a full bar, 37 gives "37%" and a fill of
    // 0.37.
    percent = std::clamp(percent, 0, 100);
    if (engine::Text* t = percText.get()) {
        t->text = std::to_string(percent);
        t->text += '%';
    }
    if (engine::Image* fill = percGraphic.get()) fill->setFill(static_cast<float>(percent) / 100.0f);
}

void DownloadPopup::failed(std::string_view error) {
    show(errorPop, true);
    if (engine::Text* t = errorText.get()) t->text = std::string(error);
}

void DownloadPopup::ReloadThisScene() {
    world().reloadScene();
}

// ---- Reset ----

void ResetGame::AskReset() {
    SoundManager::instance(world()).SoundButtonClick();
    if (!confirmPopup) {
        engine::log::warn("reset button without its confirmation; nothing is deleted");
        return;
    }
    show(confirmPopup, true);
}

void ResetGame::ReSetgame() {
    SoundManager::instance(world()).SoundButtonClick();
    CloudSync& cloud = state::cloud();
    if (cloud.signedIn()) cloud.signOut();
    platform::Store& store = state::store();
    // The save is tried only after a successful delete. If either fails, the return skips both
    // resetGlobals and the scene change.
    if (!store.deleteAll() || !store.save()) {
        engine::log::error("reset: the save store did not delete everything; the game goes on as it was");
        return;
    }
    engine::log::info("reset: every saved key deleted and the player signed out");
    // Static values outlive a scene change, so they are reset before the title loads and its parts
    // start.
    resetGlobals();
    world().loadScene(scenes::kTitle);
}

// Each p.has test comes before p.object, so a button that the layout leaves out reaches onClick as
// null and is skipped.
void registerSmallMapComponents(layout::ComponentRegistry& registry) {
    using layout::Params;
    registry.registerComponent("ClosePopup", [](engine::Object& o, const Params& p) {
        auto& popup = o.add<ClosePopup>();
        onClick(p.has("close") ? p.object("close") : nullptr, popup, &ClosePopup::closePopup);
    });
    registry.registerComponent("CommingSoon", [](engine::Object& o, const Params& p) {
        auto& c = o.add<CommingSoon>();
        c.URL_link = p.string("URL_link");
        onClick(p.has("ok") ? p.object("ok") : nullptr, c, &CommingSoon::ClickOK_btn);
        onClick(p.has("close") ? p.object("close") : nullptr, c, &CommingSoon::Click_closeBTN);
    });
    registry.registerComponent("HideSoonButsMap", [](engine::Object& o, const Params& p) {
        auto& h = o.add<HideSoonButsMap>();
        h.achievementsBut = p.ref("achievementsBut");
        h.dailyTaskBut = p.ref("dailyTaskBut");
        h.subscribeBut = p.ref("subscribeBut");
        h.cupcakesBut = p.ref("cupcakesBut");
        h.reviewBut = p.ref("reviewBut");
        h.videoAdBut = p.ref("videoAdBut");
        const auto videos = p.refs("videoAdBut");
        // The first entry is left to videoAdBut, so three references put two here. The size test
        // keeps begin() + 1 valid for an empty list.
        if (videos.size() > 1) h.moreVideoButs.assign(videos.begin() + 1, videos.end());
        h.cookbookBut = p.ref("cookbookBut");
        h.worldBut = p.ref("worldBut");
        h.newGameBut = p.ref("newGameBut");
        h.collectiblesBut = p.ref("collectiblesBut");
    });
    registry.registerComponent("MisionManage", [](engine::Object& o, const Params& p) {
        o.add<MisionManage>()._Grid = p.ref("grid");
    });
    registry.registerComponent("missionBtnController", [](engine::Object& o, const Params& p) {
        auto& m = o.add<missionBtnController>();
        m.misson = p.ref("misson");
        // The object carrying the component is itself the button that opens the popup.
        onClick(&o, m, &missionBtnController::missonClick);
        onClick(p.has("close") ? p.object("close") : nullptr, m, &missionBtnController::ClosePopup);
    });
    registry.registerComponent("MyUnhider", [](engine::Object& o, const Params& p) {
        auto& u = o.add<MyUnhider>();
        u.UnhideObj = p.ref("UnhideObj");
        u.UnhideObj2 = p.ref("UnhideObj2");
        u.HideObj = p.ref("HideObj");
        u.HideObj2 = p.ref("HideObj2");
        u.HideObj3 = p.ref("HideObj3");
        u._timer = p.number("timer");
        u.Automatic = p.flag("Automatic");
        u.hideThis = p.flag("hideThis");
        u.canBePaused = p.flag("canBePaused");
        if (p.has("button")) onClick(p.object("button"), u, &MyUnhider::hider);
    });
    registry.registerComponent("TimerLife", [](engine::Object& o, const Params& p) {
        o.add<TimerLife>().time = p.number("time", 1);
    });
    registry.registerComponent("DownloadPopup", [](engine::Object& o, const Params& p) {
        auto& d = o.add<DownloadPopup>();
        d.percText = p.component<engine::Text>("percText");
        d.percGraphic = p.component<engine::Image>("percGraphic");
        d.errorPop = p.ref("errorPop");
        d.errorText = p.component<engine::Text>("errorText");
        onClick(p.has("reload") ? p.object("reload") : nullptr, d, &DownloadPopup::ReloadThisScene);
    });
    registry.registerComponent("ResetGame", [](engine::Object& o, const Params& p) {
        auto& r = o.add<ResetGame>();
        r.confirmPopup = p.ref("confirmPopup");
        // Pressing the object only asks; the deletion hangs on the separate "yes" button.
        onClick(&o, r, &ResetGame::AskReset);
        onClick(p.has("yes") ? p.object("yes") : nullptr, r, &ResetGame::ReSetgame);
    });
}

}  // namespace game
