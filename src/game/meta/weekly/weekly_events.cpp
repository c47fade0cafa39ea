// The weekly events' badge and window on the map.
#include "game/meta/weekly/weekly_events.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/button.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/layout/component_registry.h"
#include "game/map/map_top_bar.h"
#include "game/services/notifications_manager.h"
#include "game/services/popup_bits.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "platform/moment.h"

namespace game {
namespace {

// Runs the weekly events from one table of rows, one row each for Food Jam, Dish Dash and Weekend
// Love. The TimedOffer badge checks level and weekday on a timer, copies the saved counter into
// the GameConstan fields and hides itself when its event is not due. FoodJamWindow reads those
// same fields to draw the tiers and pay the gifts, so the badge's check has to come before the
// window is filled. Claiming the last tier stores the finished mark, which the badge's check
// answers by resetting the event and hiding.
platform::Store& store() {
    return state::store();
}

// A zero amount makes no call. Food Jam's first tier, for example, gives 1 noBurn, 5 cupcakes and
// 10 gems through three calls.
void give(const weekly::TierReward& r) {
    if (r.noBurn) GameConstan::AddNumberNotFire(r.noBurn);
    if (r.doubleCoins) GameConstan::AddNumberDoubleCoin(r.doubleCoins);
    if (r.fastCook) GameConstan::AddNumberFastCook(r.fastCook);
    if (r.cupcakes) GameConstan::AddCupcake(r.cupcakes);
    if (r.gems) GameConstan::AddGem(r.gems);
    if (r.coins) GameConstan::AddCoin(r.coins);
}

constexpr auto& show = engine::setShown;

// An empty Ref is skipped, so a scene may leave out a text without its callers having to test for
// it.
void setText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (t) t->text = text;
}

void setFill(const engine::Ref<engine::Image>& image, float amount) {
    if (image) image->setFill(amount);
}

using popup_bits::bindClick;

// The first set flag wins, in the order Food Jam, Dish Dash, Weekend Love; with none set the
// result is Food Jam.
weekly::Event firstSet(bool a, bool b, bool c) {
    if (a) return weekly::Event::FoodJam;
    if (b) return weekly::Event::DishDash;
    if (c) return weekly::Event::WeekendLove;
    return weekly::Event::FoodJam;
}

}  // namespace

namespace weekly {
namespace {

constexpr double kSecondsPerDay = 86'400;

// row() uses the Event value as an index, so the rows must stay in the order of that enum. The
// second field is compared with dayOfWeek: 1 is Monday, 5 Friday and 6 Saturday. The on and
// counter entries return references, so a write through a const row changes the GameConstan field
// itself.
const std::array<EventRow, kEvents> kRows{{
    {"FoodJam",
     1,
     GameConstan::eventFoodJamUnlockLevel,
     {GameConstan::eventFoodJamLvl1, GameConstan::eventFoodJamLvl2, GameConstan::eventFoodJamLvl3},
     {{{.noBurn = 1, .cupcakes = 5, .gems = 10},
       {.doubleCoins = 1, .fastCook = 2, .gems = 10},
       {.noBurn = 1, .cupcakes = 10, .gems = 15}}},
     "FoodJamCustomers",
     {"FoodJamGift1", "FoodJamGift2", "FoodJamGift3"},
     "FoodJamEventFinished",
     "FoodJamEventPushed",
     "monday",
     []() -> bool& { return GameConstan::eventFoodJamOn; },
     []() -> int& { return GameConstan::eventFoodJamCustomers; },
     &MobileNotificationManager::FoodJamReadyPushNotiff},
    {"DishDash",
     5,
     GameConstan::eventDishDashUnlockLevel,
     {GameConstan::eventDishDashLvl1, GameConstan::eventDishDashLvl2, GameConstan::eventDishDashLvl3},
     {{{.noBurn = 1, .cupcakes = 8, .gems = 12},
       {.doubleCoins = 2, .fastCook = 3, .gems = 15},
       {.noBurn = 2, .cupcakes = 17, .gems = 25}}},
     "DishDashDishes",
     {"DishDashGift1", "DishDashGift2", "DishDashGift3"},
     "DishDashEventFinished",
     "DishDashEventPushed",
     "friday",
     []() -> bool& { return GameConstan::eventDishDashOn; },
     []() -> int& { return GameConstan::eventDishDashDishes; },
     &MobileNotificationManager::DishDashReadyPushNotiff},
    {"WeekendLove",
     6,
     GameConstan::eventWeekendLoveUnlockLevel,
     {GameConstan::eventWeekendLoveLvl1, GameConstan::eventWeekendLoveLvl2,
      GameConstan::eventWeekendLoveLvl3},
     {{{.noBurn = 1, .coins = 1000}, {.fastCook = 1, .coins = 2000}, {.doubleCoins = 1, .coins = 5000}}},
     "WeekendLoveHearts",
     {"WeekendLoveGift1", "WeekendLoveGift2", "WeekendLoveGift3"},
     "WeekendLoveEventFinished",
     "WeekendLoveEventPushed",
     "saturday",
     []() -> bool& { return GameConstan::eventWeekendLoveOn; },
     []() -> int& { return GameConstan::eventWeekendLoveHearts; },
     &MobileNotificationManager::WeekendLoveReadyPushNotiff},
}};

}  // namespace

const EventRow& row(Event e) {
    const auto i = static_cast<std::size_t>(e);
    // A value outside the table falls back to the first row, Food Jam, rather than reading past
    // the end.
    return kRows[i < kRows.size() ? i : 0];
}

std::string timeToMidnight(double now) {
    // The whole part of a moment is its day, so floor(now) + 1 is the coming midnight. At 18:00
    // the fraction is 0.75, the span is 21,600 seconds and the text is "06H 00M".
    const double span = (std::floor(now) + 1 - now) * kSecondsPerDay;
    // Rounded, because a span that comes out as 21,599.9999 seconds would otherwise be cut to 05H
    // 59M.
    const long long total = std::llround(std::fmax(span, 0));
    char text[32];
    // The remainder by 24 keeps the hours within 00 to 23, so exactly at midnight a full day
    // prints as "00H 00M".
    std::snprintf(text, sizeof text, "%02lldH %02lldM", total / 3600 % 24, total / 60 % 60);
    return text;
}

// A goal that is just met stays the target until the counter passes it. With thresholds of 10, 20
// and 30, a counter of 10 gives 10, 11 gives 20, and 21 or more gives 30.
int target(const EventRow& r, int counter) {
    if (counter > r.thresholds[1]) return r.thresholds[2];
    if (counter > r.thresholds[0]) return r.thresholds[1];
    return r.thresholds[0];
}

// Leaves finishedKey alone on purpose: it must outlive the reset to keep a finished event hidden
// for the rest of its day. WeeklyEvent deletes it on the first check that falls on another
// weekday.
void reset(const EventRow& r) {
    auto& s = store();
    s.deleteKey(r.counterKey);
    for (std::string_view key : r.giftKeys) s.deleteKey(key);
    s.deleteKey(r.pushedKey);
    r.on() = false;
    r.counter() = 0;
}

}  // namespace weekly

using weekly::EventRow;

namespace {

// Asks for the event's notice a moment after the day check; hiding the badge drops it.
engine::Routine DelayPushNotif(float timeT, double dateTimy, engine::Ref<engine::Object> pushesNotiffs,
                               const EventRow* r) {
    co_await engine::waitSeconds(timeT);
    // Looked up after the wait, since the object may be gone by then. The row pointer stays good
    // because it points into the static table.
    auto* manager = pushesNotiffs ? pushesNotiffs->get<MobileNotificationManager>() : nullptr;
    if (manager) {
        // Read again after the wait, so that the distance to dateTimy and the clock time it is
        // added to belong to the same moment.
        const double now = momentNow();
        // Whole milliseconds: the stored form of moments carries no finer part.
        const auto ahead = std::chrono::round<std::chrono::milliseconds>(
            std::chrono::duration<double>((dateTimy - now) * 86'400));
        // Turns the day-based moment into a clock time: a target 6.5 days ahead becomes the
        // clock's now plus 561,600 seconds.
        const auto at = state::clock().now() + ahead;
        (manager->*(r->ready))(at);
    }
}

}  // namespace

weekly::Event TimedOffer::event() const {
    return firstSet(mondayEvent, fridayEvent, saturdayEvent);
}

void TimedOffer::onStart() {
    bindClick(&object(), this, &TimedOffer::ClickOnTimedOffer);
    // The first check runs at once, then every 20 s while the map shows.
    invokeRepeating("WeeklyEvent", 0, kCheckPeriod, [this] { WeeklyEvent(); });
    // Called directly as well, so the badge is filled or hidden by the time onStart returns,
    // whenever the timer first ticks. A second run on the same day is harmless because pushedKey
    // stops a second notice.
    WeeklyEvent();
}

void TimedOffer::onHide() {
    stopRoutine(notice_);
}

void TimedOffer::WeeklyEvent() {
    // Once HideAll has switched the object off, later ticks end here, so this check never brings a
    // hidden badge back.
    if (!object().activeSelf()) return;
    const EventRow& r = weekly::row(event());
    auto& s = store();
    const double now = momentNow();
    // A locked event is only hidden; its saved counter and marks are not touched.
    if (GameSetting::Num_Levels < r.unlockLevel) {
        HideAll();
        return;
    }
    if (platform::fromOaDate(now).dayOfWeek != r.dayOfWeek) {
        // Dropped on any other weekday so that next week's event can run again. For Food Jam this
        // happens on a check from Tuesday to Sunday.
        if (s.hasKey(r.finishedKey)) s.deleteKey(r.finishedKey);
        weekly::reset(r);
        HideAll();
        return;
    }
    CalculateTime(now);
    r.on() = true;
    // The store holds the lasting count; this copy is the one the window reads in fill and
    // ClickOnGift.
    r.counter() = s.getInt(r.counterKey, 0);
    const int counter = r.counter();
    const int goal = weekly::target(r, counter);
    std::string progress = std::to_string(counter);
    progress += " / ";
    progress += std::to_string(goal);
    setText(progresstext, progress);
    // A counter of 15 with a goal of 20 fills 0.75 of the bar. A goal of zero gives a full bar
    // instead of a division by zero.
    setFill(progressbar, goal > 0 ? static_cast<float>(counter) / static_cast<float>(goal) : 1.f);
    // The mark limits the notice to one request per event day, although this check repeats; reset
    // removes it for the next week.
    if (!s.hasKey(r.pushedKey)) {
        // The notice announces the next event day: a moment still ahead when it is delivered.
        const double nextEventDay = std::floor(now) + kDaysToNextEvent;
        // The routine is kept in notice_ so that onHide can stop it while it is still waiting.
        notice_ = startRoutine(DelayPushNotif(1, nextEventDay, pushesNotiffs, &r));
        s.setInt(r.pushedKey, 1);
    }
    // Comes last because reset must undo the on flag and counter set above, and hiding the badge
    // also stops a notice started in this same pass.
    if (s.hasKey(r.finishedKey)) {
        weekly::reset(r);
        HideAll();
    }
}

void TimedOffer::ClickOnTimedOffer() {
    if (SoundManager* sound = SoundManager::instance()) sound->SoundButtonClick();
    show(popup, true);
}

void TimedOffer::CalculateTime(double now) {
    const std::string left = weekly::timeToMidnight(now);
    setText(texty, left);
    setText(texty2, left);
}

void TimedOffer::HideAll() {
    // The window is closed along with the badge, so one left open past midnight does not outlive
    // its event.
    show(popup, false);
    object().setActive(false);
}

std::string TimedOffer::describe() const {
    const EventRow& r = weekly::row(event());
    std::string out(r.name);
    out += r.on() ? " on " : " off ";
    out += std::to_string(r.counter());
    return out;
}

weekly::Event FoodJamWindow::event() const {
    return firstSet(foodJam, dishDash, weekendLove);
}

void FoodJamWindow::onStart() {
    // Bound here: the buttons' own components are made after this one's.
    engine::Ref<FoodJamWindow> self(this);
    for (std::size_t k = 0; k < gift.size(); ++k) {
        auto* button = gift[k] ? gift[k]->get<engine::Button>() : nullptr;
        // Each listener keeps its own tier number, counted from 1, so the first gift calls
        // ClickOnGift(1).
        if (button)
            button->addListener([self, nr = static_cast<int>(k) + 1] {
                if (FoodJamWindow* w = self.get()) w->ClickOnGift(nr);
            });
    }
    bindClick(claimButton.get(), this, &FoodJamWindow::ClaimRewardClick);
    bindClick(playButton.get(), this, &FoodJamWindow::Play);
    bindClick(closeButton.get(), this, &FoodJamWindow::Close);
}

void FoodJamWindow::onShow() {
    fill();
}

void FoodJamWindow::fill() {
    const EventRow& r = weekly::row(event());
    CalculateTime(momentNow());
    // Taken from the GameConstan field, not from the store, so it shows what the badge's last
    // check or play since then has put there.
    const int counter = r.counter();
    setText(totalCustomers, std::to_string(counter));
    for (int k = 0; k < weekly::kTiers; ++k) {
        const auto i = static_cast<std::size_t>(k);
        setText(progresstext[i], std::to_string(r.thresholds[i]));
        // Each bar covers only the stretch from the goal before it to its own. With goals of 10,
        // 20 and 30 and a counter of 15, the second bar is (15 - 10) / 10 = 0.5 and the third
        // stays at 0.
        const int from = k == 0 ? 0 : r.thresholds[i - 1];
        const int span = r.thresholds[i] - from;
        float amount = 0;
        if (k == 0 || counter > from) amount = span > 0 ? static_cast<float>(counter - from) / span : 1.f;
        setFill(progressbar[i], amount);
        // A reached gift shows until its key is stored. One that is not reached keeps the scene's
        // state, so a tap on it can still bring up the hint.
        if (counter >= r.thresholds[i]) show(gift[i], !store().hasKey(r.giftKeys[i]));
    }
}

void FoodJamWindow::CalculateTime(double now) {
    setText(timertext, weekly::timeToMidnight(now));
}

void FoodJamWindow::ClickOnGift(int nr) {
    if (nr < 1 || nr > weekly::kTiers) return;
    const EventRow& r = weekly::row(event());
    const auto i = static_cast<std::size_t>(nr - 1);
    // Too early a tap shows the tier's hover part and leaves nrr as it was, so nothing becomes
    // claimable.
    if (r.counter() < r.thresholds[i]) {
        show(hover[i], true);
        return;
    }
    if (store().hasKey(r.giftKeys[i])) return;
    // Remembers the tier for ClaimRewardClick, which gets no number of its own; nothing is paid
    // until then.
    nrr = nr;
    show(rewardpopup, true);
    for (std::size_t k = 0; k < rew.size(); ++k) show(rew[k], k == i);
}

void FoodJamWindow::ClaimRewardClick() {
    if (SoundManager* sound = SoundManager::instance()) sound->Sound_BuyIAP();
    const EventRow& r = weekly::row(event());
    // Guards the array index in case no valid tier has been chosen; the popup still closes below.
    if (nrr >= 1 && nrr <= weekly::kTiers) {
        const auto i = static_cast<std::size_t>(nrr - 1);
        // Marked before paying, so a second tap on a slow popup never pays twice.
        if (!store().hasKey(r.giftKeys[i])) {
            store().setInt(r.giftKeys[i], 1);
            show(gift[i], false);
            give(r.rewards[i]);
            // The last tier ends the event: the window and its button go away, and finishedKey
            // tells the badge's check to reset the counter and gift marks.
            if (nrr == weekly::kTiers) {
                show(foodJamBut, false);
                object().setActive(false);
                store().setInt(r.finishedKey, 1);
            }
        }
    }
    show(rewardpopup, false);
}

// Only closes the window, as Close does with a different sound; no level is started from here.
void FoodJamWindow::Play() {
    if (SoundManager* sound = SoundManager::instance()) sound->SoundButtonClick();
    object().setActive(false);
}

void FoodJamWindow::Close() {
    if (SoundManager* sound = SoundManager::instance()) sound->SoundButtonClosed();
    object().setActive(false);
}

std::string FoodJamWindow::describe() const {
    std::string out(weekly::row(event()).name);
    out += " tier ";
    out += std::to_string(nrr);
    return out;
}

namespace {

using layout::Params;

// A part named in the scene, else the one at its place in the shared badge or window.
template <class T>
engine::Ref<T> part(const Params& p, std::string_view key, std::string_view fallback) {
    // The name in the scene comes first and the fallback path second; if neither gives an object,
    // or it lacks the component, the Ref is empty and the setters skip it.
    engine::Object* o = p.objectOr(key, fallback);
    if constexpr (std::is_same_v<T, engine::Object>)
        return engine::Ref<T>(o);
    else
        return engine::Ref<T>(o ? o->get<T>() : nullptr);
}

template <class T, std::size_t N>
void tierParts(std::array<engine::Ref<T>, N>& out, const Params& p, std::string_view key,
               std::string_view at) {
    // The fallback names the tier's part with '#' standing for its number.
    const std::size_t hash = at.find('#');
    // For key "gift" and path "@./Panel/Tier#/Gift", the second pass looks for "gift2" and falls
    // back to "@./Panel/Tier2/Gift".
    for (std::size_t k = 0; k < N; ++k) {
        const std::string n = std::to_string(k + 1);
        // With no '#', hash is npos and substr returns the whole path, so all the tiers would
        // share one fallback.
        std::string fallback(at.substr(0, hash));
        if (hash != std::string_view::npos) {
            fallback += n;
            fallback.append(at.substr(hash + 1));
        }
        std::string name(key);
        name += n;
        out[k] = part<T>(p, name, fallback);
    }
}

void addBadge(engine::Object& o, const Params& p) {
    auto& badge = o.add<TimedOffer>();
    badge.mondayEvent = p.flag("mondayEvent");
    badge.fridayEvent = p.flag("fridayEvent");
    badge.saturdayEvent = p.flag("saturdayEvent");
    badge.texty = part<engine::Text>(p, "texty", "@./Timer");
    // texty2, popup and pushesNotiffs have no fallback path, so a scene that wants them must name
    // them.
    badge.texty2 = p.component<engine::Text>("texty2");
    badge.progresstext = part<engine::Text>(p, "progresstext", "@./Progress");
    badge.progressbar = part<engine::Image>(p, "progressbar", "@./Bar/Fill");
    badge.popup = p.ref("popup");
    badge.pushesNotiffs = p.ref("pushesNotiffs");
}

void addWindow(engine::Object& o, const Params& p) {
    auto& window = o.add<FoodJamWindow>();
    window.foodJam = p.flag("foodJam");
    window.dishDash = p.flag("dishDash");
    window.weekendLove = p.flag("weekendLove");
    window.timertext = part<engine::Text>(p, "timertext", "@./Panel/Timer");
    window.totalCustomers = part<engine::Text>(p, "totalCustomers", "@./Panel/Total");
    tierParts(window.progresstext, p, "progresstext", "@./Panel/Tier#/Goal");
    tierParts(window.progressbar, p, "progressbar", "@./Panel/Tier#/Bar/Fill");
    tierParts(window.gift, p, "gift", "@./Panel/Tier#/Gift");
    tierParts(window.hover, p, "hover", "@./Panel/Tier#/Hover");
    tierParts(window.rew, p, "rew", "@./Reward/Panel/Rew#");
    window.rewardpopup = part<engine::Object>(p, "rewardpopup", "@./Reward");
    // Read by name only, unlike the window's other parts, which have a default place below its own
    // object.
    window.foodJamBut = p.ref("foodJamBut");
    window.claimButton = part<engine::Object>(p, "claimButton", "@./Reward/Panel/Claim");
    window.playButton = part<engine::Object>(p, "playButton", "@./Panel/Play");
    window.closeButton = part<engine::Object>(p, "closeButton", "@./Panel/Close");
}

}  // namespace

// One badge class and one window class serve all three events; the flags in the scene pick the
// row, so a new event needs a flag and a row rather than a new component.
void registerWeeklyEventComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("TimedOffer", addBadge);
    registry.registerComponent("FoodJamWindow", addWindow);
}

}  // namespace game
