// Top bar: set-up by finish type, progress refreshes with their star bands and celebration, the timer
// and customer bars, and the weekly-event badges.
#include "game/level/hud/top_bar.h"

#include "engine/animator.h"
#include "engine/particles.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/state/counters.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"

namespace game {
namespace {

// For labels held as plain objects: the text component is looked up on each call. A missing object
// or component is passed over, so a layout may leave a label out.
void setText(const engine::Ref<engine::Object>& holder, const std::string& text) {
    if (engine::Object* o = holder.get())
        if (auto* t = o->get<engine::Text>()) t->text = text;
}

void setText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (t) t->text = text;
}

constexpr auto& show = engine::setShown;

void setSprite(const engine::Ref<engine::Image>& img, const std::string& sprite) {
    if (img) img->sprite = sprite;
}

// A quotient whose divisor may be zero: an empty span counts as reached.
float share(float part, int span) noexcept {
    return span != 0 ? part / static_cast<float>(span) : 1.0f;
}

}  // namespace

// Gives the stars reached and the bar fill. The first goal sits at 0.6 of the bar and the second
// at 0.75, and the last stretch climbs towards 0.9 before jumping to 1 at the third. With goals
// 100, 200 and 300, a value of 50 gives 0.3, 150 gives 0.675, 250 gives 0.825 and 300 gives 1.
// Past the third goal the quotient goes above 1, so 450 gives 1.5.
ProgressBand progressBand(int v, int s1, int s2, int s3) noexcept {
    // The first two bands cannot hold with an empty span, so only the outer two need the guard.
    if (s1 <= v && v < s2) return {1, 0.6f + share(static_cast<float>(v - s1) * 0.15f, s2 - s1)};
    if (s2 <= v && v < s3) return {2, 0.75f + share(static_cast<float>(v - s2) * 0.15f, s3 - s2)};
    if (v >= s3) return {3, s3 > 0 ? static_cast<float>(v) / static_cast<float>(s3) : 1.0f};
    return {0, s1 > 0 ? static_cast<float>(v) * 0.6f / static_cast<float>(s1) : 0.0f};
}

const std::string& GoalIcons::forFail(FailCondition fail) const noexcept {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    switch (fail) {
        case FailCondition::Angry:
            return noAngryIco;
        case FailCondition::Burnt:
            return noFireIco;
        case FailCondition::Bin:
            return noTrashIco;
        case FailCondition::None:
            break;
    }
    return none;
}

Mode levelMode() noexcept {
    const GameManage* gm = GameManage::instance.get();
    return gm ? gm->mode() : Mode::Main;
}

int savedStars(Mode mode) {
    return state::readCount(keys::modeStar(mode, GameSetting::levelNumber(mode)), 0, 0, 3);
}

// The goal after the stars already held: none gives STAR1, one gives STAR2, and two or three both
// give STAR3, as there is nothing beyond it.
int goalForStars(int stars) noexcept {
    if (stars == 1) return GameSetting::STAR2;
    if (stars >= 2) return GameSetting::STAR3;
    return GameSetting::STAR1;
}

// The set-up runs once. Running it at a later show would put the coin label back to "0/" and
// restart the timer span in the middle of a level.
void TopBar::onShow() {
    if (started_) return;
    started_ = true;
    start();
}

void TopBar::onDestroy() {
    // Cleared only while it still points at this bar, so a newer bar that has already taken the
    // slot keeps it.
    if (instance == this) instance.reset();
}

void TopBar::start() {
    setText(detailGoal1, std::to_string(GameSetting::STAR1));
    setText(detailGoal2, std::to_string(GameSetting::STAR2));
    setText(detailGoal3, std::to_string(GameSetting::STAR3));
    // The time a full timer bar stands for; onFrame divides by it.
    timeLevel = static_cast<float>(GameSetting::TIME_LEVEL);
    if (goldPopup) world().tweens().scaleTo(*goldPopup, engine::Vec3::one(), 4.5f);
    instance = this;
    prepareBursts();
    setText(txtCUS_NUM, std::to_string(GameSetting::CUS_NUM));
    setText(txtCoins, "0/" + GetCorrectGoal());
    setUpByFinishType();
    setText(lvlVar, std::to_string(GameSetting::levelNumber(levelMode())));
    constexpr std::string_view kBrightness = "BrightnessTutorial";
    // The stored key marks the hint as given. It is written as soon as the hint is shown, so later
    // levels skip it even if this one is left early.
    if (!state::store().hasKey(kBrightness) && GameSetting::Num_Levels >= 26) {
        state::store().setInt(kBrightness, 1);
        show(tutorialBrightness, true);
        // A moment on the counter, then gone: it must not stand over the orders for the whole level.
        invoke("brightness", kBrightnessHintShown, [this] { show(tutorialBrightness, false); });
    }
}

// An invalid rule leaves the icons as the scene has them. A time limit swaps the customer group
// for the timer, and a Coins measure keeps the coin picture because only Likes and Dishes replace
// it.
void TopBar::setUpByFinishType() {
    const int type = GameSetting::isFinish;
    const FinishRule rule = finishRule(type);
    if (!rule.valid) return;
    if (rule.timeLimited) {
        show(IconCus, false);
        show(IconTimer, true);
    }
    if (type == 15) show(IconTimer, true);  // beside the customers group
    if (rule.fail != FailCondition::None) show(bg_iconFinish, true);
    // Has to follow the line above, which may have just shown this background; type 1 ends with it
    // hidden whatever its fail condition.
    if (type == 1) show(bg_iconFinish, false);
    if (rule.fail != FailCondition::None) setSprite(iconFinish, icons.forFail(rule.fail));
    if (rule.measure == Measure::Likes) setSprite(iconCoins, icons.heartIco);
    if (rule.measure == Measure::Dishes) setSprite(iconCoins, icons.dishIco);
}

// Used for the opening label only, from the stars saved for this level. From the first refresh on,
// GetNextGoal takes over and counts the stars of the current play.
std::string TopBar::GetCorrectGoal() const {
    return std::to_string(goalForStars(savedStars(levelMode())));
}

std::string TopBar::GetNextGoal() const {
    if (curStars <= 0) return std::to_string(GameSetting::STAR1);
    if (curStars == 1) return std::to_string(GameSetting::STAR2);
    return std::to_string(GameSetting::STAR3);
}

// Coins change nothing here unless the level is measured in coins. The dish and like versions make
// no such check. A negative count is set to 0 in the shared setting itself, not just on the label.
void TopBar::updateProgressCoin() {
    const FinishRule rule = finishRule(GameSetting::isFinish);
    if (!rule.valid || rule.measure != Measure::Coins) return;
    if (GameSetting::Current_Coins < 1) GameSetting::Current_Coins = 0;
    refresh(GameSetting::Current_Coins, 1);
}

void TopBar::updateProgressNrDishes() {
    if (GameSetting::Current_NrDishes < 1) GameSetting::Current_NrDishes = 0;
    refresh(GameSetting::Current_NrDishes, 2);
}

void TopBar::updateProgressNrLikes() {
    refresh(GameSetting::Current_NrLikes, 3);
}

// The label is written before curStars changes, so on reaching star one or two it first carries
// the old goal and ChangeGoalUp then rewrites it. With goals 100 and 200, a value of 120 goes from
// "120/100" to "120/200" within the call.
void TopBar::refresh(int value, int type) {
    setText(txtCoins, std::to_string(value) + "/" + GetNextGoal());
    const ProgressBand at = progressBand(value, GameSetting::STAR1, GameSetting::STAR2, GameSetting::STAR3);
    if (imgCoin) imgCoin->setFill(at.fill);
    // Below the first goal curStars and the star pictures stay as they were, so a star already lit
    // is not put out when the value drops.
    if (at.band == 0) return;
    const engine::Ref<engine::Image>* stars[] = {&imgStar1, &imgStar2, &imgStar3};
    // Fills every star up to the band, so a jump over two goals lights the skipped one as well.
    for (int i = 0; i < at.band; ++i) setSprite(*stars[i], starFull);
    curStars = at.band;
    // Only coin refreshes celebrate, and they do so each time while in a band, on the highest star
    // reached.
    if (type == 1)
        if (engine::Image* top = stars[at.band - 1]->get()) celebrateStar(*top);
    // The third band has no further goal to move to.
    if (at.band <= 2) ChangeGoalUp(type);
}

void TopBar::celebrateStar(engine::Image& star) {
    world().tweens().shakeRotation(star.object(), 25, 0.75f);
    burst(star.object(), 1);
}

// A burst lasts a second or two and each coin in a band adds one on its star: room for a few at once on
// every star and the coin count, and their copies, made before play.
void TopBar::prepareBursts() {
    if (levelsParticles.empty()) return;
    constexpr int kAtOnce = 8;
    for (const engine::Ref<engine::Image>* star : {&imgStar1, &imgStar2, &imgStar3})
        if (engine::Image* image = star->get()) image->object().reserveChildren(kAtOnce);
    if (engine::Text* text = txtCoins.get()) text->object().reserveChildren(kAtOnce);
    // The eight prepared copies are shared by the stars and the coin count, while each of those
    // has child room for all eight.
    world().pool().prepare(levelsParticles, kAtOnce);
}

void TopBar::burst(engine::Object& on, float scale) {
    if (levelsParticles.empty()) return;
    engine::Object* fx = world().pool().spawn(levelsParticles, &on);
    if (!fx) return;
    fx->localPosition = {};
    fx->localScale = {scale, scale, scale};
    // Every refresh in a band adds a burst, so each goes back to the pool once its particles are done.
    const auto* effect = fx->get<engine::ParticleEffect>();
    // The last particles can be born at the end of the duration and still live their lifetime, so
    // both are added: 1 s and 0.5 s give 1.5 s. A looping effect has no end, so it gets the fixed
    // life, as does an object without an effect.
    const float life = effect && !effect->loop ? effect->duration + effect->lifetime : kBurstLife;
    engine::Ref<engine::Object> done(fx);
    // This tween moves nothing and serves as a timer tied to the burst. The handle covers a burst
    // that is gone before the time is up.
    world().tweens().value(*fx, 0, 1, life, {}).onComplete([done] {
        if (engine::Object* o = done.get()) o->world().pool().despawn(*o);
    });
}

// Tells whether a star is new. The flags for stars one and two latch, so each answers true once
// and later refreshes in the same band do not replay the label change. Three stars answer true on
// every call.
bool TopBar::CurStarsChange() {
    switch (curStars) {
        case 3:
            star3DoneNew = true;
            return true;
        case 2:
            if (star2DoneNew) return false;
            star2DoneNew = true;
            return true;
        case 1:
            if (star1DoneNew) return false;
            star1DoneNew = true;
            return true;
        default:
            return false;
    }
}

void TopBar::ChangeGoalUp(int type) {
    if (!CurStarsChange()) return;
    if (engine::Text* text = txtCoins.get()) {
        engine::Object& o = text->object();
        text->color = greenColor;
        auto& tw = world().tweens();
        // The label goes to full size in 0.15 s, then to half size in 0.1 s, where it stays. It
        // turns white again only when the second step ends, so the green lasts about 0.25 s.
        tw.scaleTo(o, engine::Vec3::one(), 0.15f)
            .ease(engine::Ease::InSine)
            .then(tw.scaleTo(o, {0.5f, 0.5f, 0.5f}, 0.1f)
                      .ease(engine::Ease::OutSine)
                      .onComplete([ref = txtCoins] {
                          if (ref) ref->color = engine::Color::white();
                      }));
        burst(o, 1.6f);
    }
    if (!star3DoneNew) show(detailsTab, true);
    int value = 0;
    switch (type) {
        case 1:
            value = GameSetting::Current_Coins;
            break;
        case 2:
            value = GameSetting::Current_NrDishes;
            break;
        case 3:
            value = GameSetting::Current_NrLikes;
            break;
        default:
            return;
    }
    // curStars has moved on by now, so this names the next goal. An unknown type returns above and
    // keeps the label refresh wrote.
    setText(txtCoins, std::to_string(value) + "/" + GetNextGoal());
}

// The restaurant core's popup decides when there is a core; the bar's own is asked only without
// one.
bool TopBar::goalPopupShowing() const {
    const GameManage* gm = GameManage::instance.get();
    if (gm && gm->restaurantCore) return RestaurantCore::isShowing(gm->restaurantCore->goldPopup);
    return RestaurantCore::isShowing(goldPopup);
}

void TopBar::onFrame() {
    // The bar waits while the goal popup is up, so that time is not taken off it. The last test
    // also guards the division below.
    if (GameSetting::TIME_LEVEL <= 0 || goalPopupShowing() || timeLevel <= 0) return;
    // Takes off the frame's share of the whole: with 60 s, a frame of 0.03 s removes 0.0005, and a
    // full bar empties in 60 s.
    if (engine::Image* bar = imgTimeProccess.get())
        bar->setFill(bar->fill() - world().time().deltaTime / timeLevel);
}

// Starts a fresh 30 s on a full bar. Both values are set because onFrame tests TIME_LEVEL but
// drains at the rate of timeLevel.
void TopBar::updateProcessTimer() {
    if (imgTimeProccess) imgTimeProccess->setFill(1);
    timeLevel = 30;
    GameSetting::TIME_LEVEL = 30;
}

// One is added to the count, so the customer at hand is included: a count of 4 out of 10 fills
// half. A total of 0 or less gives an empty bar instead of a division.
void TopBar::updateProcess() {
    const int total = GameSetting::CUS_NUM;
    if (imgNumberCustomer)
        imgNumberCustomer->setFill(total > 0 ? static_cast<float>(numberCus + 1) / static_cast<float>(total)
                                             : 0.0f);
}

void TopBar::updateCustomerProgress(int count) {
    numberCus = count;
    updateProcess();
}

void TopBar::setCustomersToCome(int count) {
    setText(txtCUS_NUM, std::to_string(count));
}
void TopBar::setTimerText(int seconds) {
    setText(txtTimer, std::to_string(seconds));
}
std::string TopBar::progressText() const {
    return txtCoins ? txtCoins->text : std::string();
}

// Each level needs 50 times its number, and the level rises only above that target. At level 2
// with 130 points the target is 100, so level 3 is stored, 30 is kept in Current_XP and the label
// reads "30/150". One call climbs one level at most: 400 at level 1 leaves 350 at level 2.
void TopBar::caculatorXP(int currentXP) {
    platform::Store& store = state::store();
    const int level = store.getInt(keys::kLevelXP, 1);
    // Multiplied in 64 bits and then saturated, so a very high stored level cannot overflow the
    // int.
    const int target = state::saturate(std::int64_t{50} * level);
    if (currentXP > target) {
        store.setInt(keys::kLevelXP, level + 1);  // no wrap: a level that high saturates the target
        const int rest = state::saturatingAdd(currentXP, -std::int64_t{target});
        setText(txtCoinsXP, std::to_string(rest) + "/" + std::to_string(state::saturatingAdd(target, 50)));
        GameSetting::Current_XP = rest;
    } else {
        setText(txtCoinsXP, std::to_string(currentXP) + "/" + std::to_string(target));
    }
    // Read again from the store because the branch above may have just raised it.
    setText(txtXP, std::to_string(store.getInt(keys::kLevelXP, 1)));
}

void TopBar::missonClick() {
    if (!RestaurantCore::isShowing(goldPopup)) show(misson, true);
}

void TopBar::HideShowDetails() {
    // Flips the tab's own flag, the same one ChangeGoalUp sets when it opens the tab for a new
    // star.
    if (detailsTab) detailsTab->setActive(!detailsTab->activeSelf());
}

namespace {

// Shared by the three weekly events, each passing its own counter by reference. The count goes up
// even when the layout has no badge or label.
void countEvent(const engine::Ref<engine::Object>& badge, const engine::Ref<engine::Object>& label,
                int& count) {
    show(badge, true);
    if (badge)
        if (auto* anim = badge->get<engine::Animator>()) anim->play(TopBar::kEventClip);
    ++count;
    setText(label, std::to_string(count));
}

}  // namespace

void TopBar::FoodJamUpdate() {
    countEvent(foodJamCus, foodJamCusNr, eventFoodJamCustomers);
}
void TopBar::DishDashUpdate() {
    countEvent(dishDashDishes, dishDashDishesNr, eventDishDashDishes);
}
void TopBar::WeekendLoveUpdate() {
    countEvent(weekendLoveHearts, weekendLoveHeartsNr, eventWeekendLoveHearts);
}

// A one-line summary of the bar's state. The fills are cut to four characters, not rounded, so
// 0.678 reads "0.67"; a bar without an image is left out.
std::string TopBar::describe() const {
    std::string out = "progress " + progressText() + ", stars " + std::to_string(curStars);
    if (imgCoin) out += ", goal bar " + std::to_string(imgCoin->fill()).substr(0, 4);
    if (imgTimeProccess) out += ", timer bar " + std::to_string(imgTimeProccess->fill()).substr(0, 4);
    return out;
}

}  // namespace game
