// The daily tasks window.
#include "game/meta/daily/daily_tasks.h"

#include "engine/button.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/meta/daily/daily_day.h"
#include "game/meta/progress_text.h"
#include "game/meta/window_parts.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/sound.h"

namespace game {
namespace {

using meta::setPressable;
using meta::show;
// Runs the daily tasks window on two copies of the day: the store holds counts and claims, and
// taskData mirrors them for drawing. Load copies the store into taskData and recounts the claims,
// UpdateList draws the rows from it, and CheckNotif sets the sign, so they are called in that
// order. A claim writes to both copies, pays, and passes the new claim count to CheckGiftProgress,
// which opens the way to ClaimBigGiftBUT.
constexpr auto click = meta::clickSound;

void setText(const engine::Ref<engine::Object>& o, std::string text) {
    if (auto* t = o ? o->get<engine::Text>() : nullptr) t->text = std::move(text);
}

// Takes the image on the object itself first and one among its children otherwise; with neither,
// nothing changes.
void setFill(const engine::Ref<engine::Object>& o, float amount) {
    if (!o) return;
    auto* image = o->get<engine::Image>();
    if (!image) image = o->getInChildren<engine::Image>(true);
    if (image) image->setFill(amount);
}

}  // namespace

// The number is the index ClaimBigGiftBUT draws from prizes, so the scene must list its prize
// objects in the order of these cases.
void DailyTasks::PayBigGiftPrize(int number) {
    switch (number) {
        case 0:
            GameConstan::AddGem(10);
            break;
        case 1:
            GameConstan::AddCoin(750);
            break;
        case 2:
            GameConstan::AddNumberDoubleCoin(1);
            break;
        case 3:
            GameConstan::AddNumberFastCook(1);
            break;
        case 4:
            GameConstan::AddNumberNotFire(1);
            break;
        case 5:
            GameConstan::AddCupcake(5);
            break;
        default:
            break;  // a number without a prize pays nothing
    }
}

void DailyTasks::onStart() {
    // Before Load, which would otherwise read the old day's counts and claims.
    if (meta::dailyDayChanged()) ResetDay();
    Load();
    UpdateList();
    CheckNotif();
}

// Clears the store and the copy in memory together. Load only ever turns finished and claimed on,
// so without this loop the old day's flags would survive it.
void DailyTasks::ResetDay() {
    meta::resetDailyDay();
    finishedTasksNr = 0;
    for (TaskData& t : taskData) {
        t.value = 0;
        t.finished = t.claimed = false;
    }
    show(claimGift, false);
    if (barProgress) barProgress->setFill(0);
}

void DailyTasks::Load() {
    platform::Store& store = state::store();
    // Counts claimed tasks, not finished ones, and is rebuilt from zero so that repeated loads
    // don't add up.
    finishedTasksNr = 0;
    for (std::size_t i = 0; i < taskData.size(); ++i) {
        TaskData& t = taskData[i];
        t.value = static_cast<float>(store.getInt(keys::dailyTask(static_cast<int>(i)), 0));
        if (t.finishedAtValue <= t.value) t.finished = true;
        // The key's presence is the claim; its value is never read.
        if (store.hasKey(keys::dailyTaskClaimed(static_cast<int>(i)))) {
            t.claimed = true;
            ++finishedTasksNr;
        }
    }
    CheckGiftProgress();
}

void DailyTasks::UpdateList() {
    for (std::size_t i = 0; i < taskData.size(); ++i) {
        setText(taskData[i].titleObj, engine::Text::localized(taskData[i].titleLocalized));
        setText(taskData[i].descriptObj, engine::Text::localized(taskData[i].descriptionLocalized));
        CheckPrintRewards(i);
    }
}

void DailyTasks::CheckPrintRewards(std::size_t i) {
    const TaskData& t = taskData[i];
    // A count of 3 towards a goal of 4 fills 0.75. The goal is the divisor, and the layout factory
    // accepts only goals above zero.
    setFill(t.loadBarObj, t.value / t.finishedAtValue);
    setText(t.numberObj, meta::progressText(t.value, t.finishedAtValue, t.finished));
    setPressable(t.claimBut, t.finished && !t.claimed);
}

bool DailyTasks::CheckNotif() {
    for (const TaskData& t : taskData) {
        if (t.finished && !t.claimed) {
            show(notificationSign, true);
            return true;
        }
    }
    show(notificationSign, false);
    return false;
}

void DailyTasks::OpenTasksWindow() {
    click();
    // Counts made since the last load went to the store and not to taskData, so they are fetched
    // before drawing.
    Load();
    UpdateList();
    meta::openWindow(actualTasksPop);
    CheckNotif();
}

void DailyTasks::CloseTasksWindow() {
    meta::closeSound();
    meta::closeWindow(actualTasksPop);
}

void DailyTasks::ClaimDailyTask(engine::Object& achievObj) {
    // The row's place among its siblings is the task's index, and also the number in its store
    // key; reordering the rows would claim the wrong task.
    const int at = achievObj.siblingIndex();
    if (at < 0 || static_cast<std::size_t>(at) >= taskData.size()) return;
    TaskData& t = taskData[static_cast<std::size_t>(at)];
    if (t.claimed) return;
    setPressable(t.claimBut, false);
    show(t.diamondsAnim, true);
    // Set before GiveRewards, whose UpdateList sets the button again from this flag and would
    // otherwise make it pressable once more.
    t.claimed = true;
    state::store().setInt(keys::dailyTaskClaimed(at), 1);
    GiveRewards(static_cast<std::size_t>(at));
    CheckNotif();
    click();
    // Raised before CheckGiftProgress reads it: the third claim makes it 3 and brings up the gift
    // button.
    ++finishedTasksNr;
    CheckGiftProgress();
}

void DailyTasks::GiveRewards(std::size_t i) {
    TaskData& t = taskData[i];
    // Checks the count itself, not the finished flag, before any gems are added.
    if (t.value < t.finishedAtValue) return;
    t.finished = true;
    GameConstan::AddGem(t.rewardInt);
    UpdateList();
}

void DailyTasks::CheckGiftProgress() {
    for (const auto& icon : task)
        if (icon) icon->sprite = taskUnfinished;
    if (finishedTasksNr < 1) {
        if (barProgress) barProgress->setFill(0);
        return;
    }
    for (std::size_t k = 0; k < task.size() && k < 3; ++k)
        if (task[k]) task[k]->sprite = taskFinished;
    if (finishedTasksNr >= 3) {
        // Load finds three or more claims again after the gift is taken, so this key is what keeps
        // the button hidden until the next day.
        const bool claimed = state::store().hasKey(keys::kDailyTaskGiftClaimed);
        show(claimGift, !claimed);
        if (claimed) show(bigGiftPopup, false);
    }
    // One claim fills 0.5, two 0.75 and three 1.0; no claims returned above with an empty bar.
    if (barProgress) barProgress->setFill(static_cast<float>(finishedTasksNr + 1) * 0.25f);
}

void DailyTasks::ClaimBigGiftBUT() {
    platform::Store& store = state::store();
    // One gift a day, however often the button is reached.
    if (store.hasKey(keys::kDailyTaskGiftClaimed)) return;
    // Written before the payment, so a second press finds the key and leaves.
    store.setInt(keys::kDailyTaskGiftClaimed, 1);
    show(claimGift, false);
    show(bigGiftPopup, false);
    // An empty prizes list gives 0: no object is shown, but prize 0 is still paid below.
    const int n = prizes.empty() ? 0 : world().random().range(0, static_cast<int>(prizes.size()));
    for (const auto& p : prizes) show(p, false);
    if (static_cast<std::size_t>(n) < prizes.size()) {
        show(prizes[static_cast<std::size_t>(n)], true);
        if (engine::Object* holder =
                prizes[static_cast<std::size_t>(n)] ? prizes[static_cast<std::size_t>(n)]->parent() : nullptr)
            holder->setActive(true);
    }
    PayBigGiftPrize(n);
    if (SoundManager* s = SoundManager::instance()) s->Sound_BuyIAP();
    if (barProgress) barProgress->setFill(0);
    // Lasts until the next Load, which counts the stored claims again.
    finishedTasksNr = 0;
    // The tasks stay claimed for the rest of the day: the gift clears nothing but the bar.
}

// One entry per task, as in "claimed=1 0:5c 1:2": c for claimed, f for finished but unclaimed,
// nothing while in progress.
std::string DailyTasks::describe() const {
    std::string line = "claimed=" + std::to_string(finishedTasksNr);
    for (const TaskData& t : taskData)
        line += " " + t.id + ":" + std::to_string(static_cast<int>(t.value)) +
                (t.claimed    ? "c"
                 : t.finished ? "f"
                              : "");
    return line;
}

}  // namespace game
