// Goal popup: the hidden first tutorial levels, goal lines by finish type, the star goal, and the
// timeline of slide-in, icon shakes and flights, sound and slide-out.
#include "game/level/hud/goal_popup.h"

#include "engine/tween.h"
#include "engine/world.h"
#include "game/level/finish_types.h"
#include "game/level/hud/top_bar.h"
#include "game/level/level_flags.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {
namespace {

// Presents the level's goal and then clears itself away. The first show fills in texts, icons and
// star mark from the finish rule and the saved stars, then starts a schedule of tweens and delayed
// calls. Each visible icon shakes, and when its shake ends a pooled copy flies to its destination.
// The member time staggers the shakes. When the panel has slid out, leave hides it and, in a
// running tutorial, shows the current step again.
bool seasonal(Mode m) noexcept {
    return m != Mode::Main && m != Mode::Infinity;
}

constexpr auto& show = engine::setShown;

// A line with a key is shown; an empty one goes, so no blank row stands in the panel.
void writeLine(const engine::Ref<engine::Object>& holder, std::string_view key) {
    engine::Text* t = holder ? holder->get<engine::Text>() : nullptr;
    if (!t) return;
    // An empty key is written too, so a line left over from the scene does not keep its old text.
    t->setLocalizationKey(std::string(key));
    // Without a lookup (headless tools) the key itself stands in.
    if (key.empty() || !engine::Text::hasLocalizer()) t->text = std::string(key);
    show(holder, !key.empty());
}

}  // namespace

void GoalPopup::onShow() {
    // Shown once per level scene; a later show replays nothing.
    if (started_) return;
    started_ = true;
    start();
}

void GoalPopup::start() {
    // Comes first so that the pooled carriers exist before any icon takes off.
    prepareFlights();
    Oldie();
    const Mode mode = levelMode();
    const int level = GameSetting::levelNumber(mode);
    if (levelText) levelText->text = "Level " + std::to_string(level);
    CorrectStarsNewGoals(savedStars(mode));

    auto& tw = world().tweens();
    engine::Ref<engine::Component> self(this);
    // The slide takes 1 s and the shakes wait another 0.5, so they begin about 1.5 s after the
    // show; the sound comes at 0.6 s and the exit at 3 s.
    tw.moveLocal(object(), {0, 0, 0}, 1).ease(engine::Ease::InBack).onComplete([this, self] {
        if (self) invoke("startPOP", 0.5f, [this] { startPOP(); });
    });
    tw.rotateTo(object(), 0, 1);
    invoke("SoundGoalPlay", 0.6f, [this] { SoundGoalPlay(); });
    invoke("MovePopup", 3, [this] { MovePopup(); });
}

// Hides the popup on tutorial levels whose key is not yet stored, for example level 2 without
// "TutorialDay2". The goals are filled in and the schedule started all the same, so leave still
// gets its turn to show the tutorial step.
void GoalPopup::Oldie() {
    if (!seasonal(levelMode())) {
        const platform::Store& store = state::store();
        const int level = GameSetting::Num_Levels;
        const bool firstDays = (!store.hasKey("TutorialDay1") && level < 3) ||
                               (!store.hasKey("TutorialDay2") && level == 2) ||
                               (!store.hasKey("TutorialRes2Day1") && level == 16) ||
                               (!store.hasKey("TutorialRes2Day2") && level == 17);
        if (firstDays) object().setActive(false);
    }
    // Must be set before PrintCorrectGoals, which moves the limit icon there when the level has no
    // fail condition.
    center = kCenter;
    PrintCorrectGoals();
}

void GoalPopup::PrintCorrectGoals() {
    const int type = GameSetting::isFinish;
    const FinishRule rule = finishRule(type);
    // Without a valid rule the scene's own texts and icons stay as they are.
    if (!rule.valid) return;

    // The default covers the remaining measures, for which imgGoal1 keeps the sprite it has in the
    // scene.
    std::string_view goalLine = "UI.Goal01";
    if (rule.measure == Measure::Likes) {
        goalLine = "UI.Goal03";
        if (imgGoal1) imgGoal1->sprite = icons.heartIco;
    } else if (rule.measure == Measure::Dishes) {
        goalLine = "UI.Goal04";
        if (imgGoal1) imgGoal1->sprite = icons.dishIco;
    }
    if (imgFinish) imgFinish->sprite = rule.timeLimited ? icons.timerIco : icons.peopleIco;
    // The number matches the icon beside it: the time limit with the timer, the customer count
    // with the people.
    if (finish)
        finish->text = std::to_string(rule.timeLimited ? GameSetting::TIME_LEVEL : GameSetting::CUS_NUM);

    // Stays empty without a fail condition, and writeLine then hides the third row. A timed dish
    // level that fails on burnt food shows UI.Goal04, UI.Goal02 and UI.Goal06.
    std::string_view failLine;
    switch (rule.fail) {
        case FailCondition::Angry:
            failLine = "UI.Goal05";
            break;
        case FailCondition::Burnt:
            failLine = "UI.Goal06";
            break;
        case FailCondition::Bin:
            failLine = "UI.Goal07";
            break;
        case FailCondition::None:
            break;
    }
    if (rule.fail == FailCondition::None) {
        // The limit icon stands alone, centred.
        if (imgIcon) imgIcon->object().setActive(false);
        if (imgPlus) imgPlus->object().setActive(false);
        if (imgFinish) imgFinish->object().localPosition = center;
    } else if (imgIcon) {
        imgIcon->sprite = icons.forFail(rule.fail);
        imgIcon->object().setActive(true);
    }
    writeLine(goalTxt1, goalLine);
    writeLine(goalTxt2, rule.timeLimited ? "UI.Goal02" : "UI.Goal08");
    writeLine(goalTxt3, failLine);
}

void GoalPopup::CorrectStarsNewGoals(int numberStar) {
    if (numberStar < 0) return;
    // Marks the star to be won next: 0 saved stars mark the first, 1 the second, and 2 or more the
    // third. A negative number changes nothing.
    const int mark = numberStar >= 2 ? 3 : numberStar + 1;
    if (goldText) goldText->text = std::to_string(goalForStars(numberStar));
    show(star1Goal, mark == 1);
    show(star2Goal, mark == 2);
    show(star3Goal, mark == 3);
}

void GoalPopup::startPOP() {
    engine::Ref<engine::Component> self(this);
    const auto shake = [&](const engine::Ref<engine::Image>& icon, void (GoalPopup::*landed)()) {
        // A hidden icon is skipped before time grows, so it leaves no gap in the sequence.
        if (!icon || !icon->object().activeSelf()) return;
        world()
            .tweens()
            .shakeRotation(icon->object(), 15, 0.5f)
            .delay(time * 0.5f)
            .onComplete([this, self, landed] {
                if (self) (this->*landed)();
            });
        // Half of time is the delay, so starting from 0 the visible icons shake at 0, 0.5 and 1 s.
        time += 1;
    };
    shake(imgGoal1, &GoalPopup::coinAnim);
    shake(imgFinish, &GoalPopup::finishAnim);
    shake(imgIcon, &GoalPopup::iconAnim);
    // Back to zero, so another call would start its first shake without delay.
    time = 0;
}

void GoalPopup::coinAnim() {
    if (imgGoal1) makeObjectPOP(imgGoal1->object(), desCoin.get());
}
void GoalPopup::finishAnim() {
    if (imgFinish) makeObjectPOP(imgFinish->object(), desFinish.get());
}
void GoalPopup::iconAnim() {
    if (imgIcon) makeObjectPOP(imgIcon->object(), desIcon.get());
}

namespace {
constexpr std::string_view kFlight = "GoalIconFlight";
}  // namespace

// The icons' flights come from the pool, made with the popup, so their landing takes nothing from the
// heap; each holds the icon's copy.
void GoalPopup::prepareFlights() {
    engine::Pool& pool = world().pool();
    // Registered once per pool; a later popup finds the template and reuses it.
    if (!pool.hasTemplate(kFlight))
        pool.registerTemplate(std::string(kFlight), [](engine::Object& o) {
            constexpr std::size_t kNameRoom = 48;
            // Room for the sprite name is reserved here, so copying a name of up to 48 characters
            // in flight needs no allocation.
            o.createChild("Icon").add<engine::Image>().sprite.reserve(kNameRoom);
        });
    int shown = 0;
    for (const engine::Ref<engine::Image>* from : {&imgGoal1, &imgFinish, &imgIcon})
        if (engine::Object* parent = *from ? (*from)->object().parent() : nullptr) {
            // Three, because all the icons may share one parent and each adds a carrier to it.
            parent->reserveChildren(3);
            ++shown;
        }
    pool.prepare(kFlight, shown);
}

// Two objects share the motion: the carrier travels to the destination while the copy inside it
// sways and shrinks in local space, so the tweens do not fight over one position.
void GoalPopup::makeObjectPOP(engine::Object& obj, engine::Object* destination) {
    engine::Object* parent = obj.parent();
    if (!parent) return;
    engine::Object* pooled = world().pool().spawn(kFlight, parent, obj.position());
    engine::Object* icon = pooled ? pooled->findChild("Icon") : nullptr;
    engine::Image* image = icon ? icon->get<engine::Image>() : nullptr;
    if (!image) {
        // A carrier without a usable image goes straight back, or it would stay in the panel.
        if (pooled) world().pool().despawn(*pooled);
        return;
    }
    engine::Object& carrier = *pooled;
    carrier.localScale = engine::Vec3::one();
    carrier.setAsLastSibling();  // above its neighbours
    engine::Object& copy = *icon;
    const engine::Image* source = obj.get<engine::Image>();
    if (source)
        image->sprite = source->sprite;
    else
        image->sprite.clear();
    // A reused copy still has the scale its last flight left, so place, size and scale are all set
    // anew.
    copy.localPosition = {};
    copy.size = obj.size;
    copy.localScale = obj.localScale;

    auto& tw = world().tweens();
    tw.moveBy(copy, {-0.2f, 0, 0}, 0.3f).ease(engine::Ease::OutExpo);
    // Undoes the sway: 0.3 s out and 0.2 s back end at 0.5 s, together with the flight.
    tw.moveBy(copy, {0.2f, 0, 0}, 0.2f).delay(0.3f).ease(engine::Ease::InCubic);
    tw.scaleTo(copy, {0.7f, 0.7f, 0.7f}, 0.5f).ease(engine::Ease::OutExpo);
    engine::Ref<engine::Object> carried(carrier);
    engine::Ref<engine::Object> target(destination);
    // References are captured because either object may be gone on landing. The destination jumps
    // to 1.3 and settles, and the carrier returns to the pool.
    const auto arrive = [&tw, carried, target] {
        if (engine::Object* d = target.get())
            tw.scaleFrom(*d, {1.3f, 1.3f, 1.3f}, 0.5f).ease(engine::Ease::OutExpo);
        if (engine::Object* c = carried.get()) c->world().pool().despawn(*c);
    };
    if (destination) {
        tw.moveTo(carrier, *destination, 0.5f).onComplete(arrive);
    } else {
        // With nowhere to fly, the carrier is given back at once.
        arrive();
    }
}

void GoalPopup::SoundGoalPlay() {
    // A popup hidden from the start plays its schedule unseen and unheard.
    if (!object().activeInHierarchy()) return;
    const int type = GameSetting::isFinish;
    // Types 1 to 4 get the plain sound and 5 to 15 the other; any other type stays silent.
    if (type >= 1 && type <= 4) SoundManager::PlaySound(object(), kSoundPlain);
    if (type >= 5 && type <= 15) SoundManager::PlaySound(object(), kSoundWithFail);
}

void GoalPopup::MovePopup() {
    auto& tw = world().tweens();
    engine::Ref<engine::Component> self(this);
    // Tilts for 0.3 s and then slides away for 0.5 s; leave waits for the end of the slide, so the
    // panel is not cut off on screen.
    tw.rotateTo(object(), 8, 0.3f)
        .then(
            tw.moveLocal(object(), {1024, 768, 0}, 0.5f).ease(engine::Ease::InBack).onComplete([this, self] {
                if (self) leave();
            }));
}

void GoalPopup::leave() {
    object().setActive(false);
    const LevelFlagsData& flags = LevelFlags::data();
    // Seasonal modes never resume the tutorial from here, even if its flag is set.
    if (!flags.tutorialRunning || seasonal(levelMode())) return;
    LevelTutorial* t = tutorial.get();
    // The linked tutorial has precedence; the scene is searched only when there is none.
    if (!t) t = world().findObjectOfType<LevelTutorial>(true);
    if (t) t->SetStep(flags.tutorialStep);
}

}  // namespace game
