// The achievements component: counting, loading, the window's rows and tabs, claims and their report.
#include "game/meta/achievements/achievements.h"

#include <algorithm>
#include <cmath>

#include "engine/button.h"
#include "engine/object.h"
#include "engine/scroll_view.h"
#include "engine/world.h"
#include "game/meta/progress_text.h"
#include "game/meta/window_parts.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "platform/game_services.h"

namespace game {

// Counts progress toward achievements, keeps progress and claims in the store, and runs the window
// that shows and pays them. Counts arrive through AchievementsUpdate, on the component's own copy
// of the table, or through countStoredAchievement, which touches only the store; Load therefore
// reads the store again before the window draws. Rows are spawned at the first opening, and row j
// stands for definition j in drawing, tabs, scrolling and claims. A claim is marked in the store,
// then paid, then followed by a redraw, a check of the sign and a delayed report to the game
// services.
engine::Ref<Achievements> Achievements::instance;

namespace {

using meta::show;

// Takes the effect as a member pointer, so that the check for a missing sound manager stands in
// one place.
void sound(void (SoundManager::*effect)()) {
    if (SoundManager* s = SoundManager::instance()) (s->*effect)();
}

// None pays nothing, whatever its amount.
void pay(meta::RewardType type, int amount) {
    if (type == meta::RewardType::Gem) GameConstan::AddGem(amount);
    if (type == meta::RewardType::Gold) GameConstan::AddCoin(amount);
}

// The label may sit in a child or on the button object itself, so both places are coloured.
void tint(const engine::Ref<engine::Object>& button, engine::Color back, engine::Color label) {
    if (!button) return;
    if (auto* image = button->get<engine::Image>()) image->color = back;
    if (auto* text = button->getInChildren<engine::Text>(true)) text->color = label;
    if (auto* text = button->get<engine::Text>()) text->color = label;
}

platform::GameServices* boundServices = nullptr;

}  // namespace

namespace meta {

// Only the pointer is kept, so the services must live as long as they are bound. Null goes back to
// the ones from the game state.
void bindGameServices(platform::GameServices* services) {
    boundServices = services;
}

platform::GameServices& gameServices() {
    return boundServices ? *boundServices : state::gameServices();
}

// Adds to the stored progress without a component. An unknown id, a claimed achievement or one
// already at its goal is left alone. The last count may pass the goal: 9 of 10 plus 5 stores 14.
void countStoredAchievement(std::string_view id, float value) {
    const AchievementData* d = findShippedAchievement(id);
    if (!d) return;
    platform::Store& store = state::store();
    // Keys made in place: counts come in a level's frames.
    const keys::KeyBuffer claimed = keys::achievementClaimedInPlace(d->id);
    // An empty buffer means the key could not be made in place; the allocating form of the same
    // key is used then.
    if (claimed.empty() ? store.hasKey(keys::achievementClaimed(d->id)) : store.hasKey(claimed.view()))
        return;
    const keys::KeyBuffer inPlace = keys::achievementInPlace(d->id);
    // The key below only views characters held by inPlace or spelled, so both must live until the
    // value is written.
    const std::string spelled = inPlace.empty() ? keys::achievement(d->id) : std::string();
    const std::string_view key = inPlace.empty() ? std::string_view(spelled) : inPlace.view();
    const float stored = store.getFloat(key, 0);
    if (stored >= d->finishedAtValue) return;
    store.setFloat(key, stored + value);
}

// Gives a progress key of 0 to achievements that have neither progress nor a claim. Existing
// progress stays as it is, and claimed ones are left out because nothing counts for them any more.
void prepareAchievementKeys() {
    platform::Store& store = state::store();
    for (const AchievementData& d : achievementTable()) {
        const std::string key = keys::achievement(d.id);
        if (!store.hasKey(key) && !store.hasKey(keys::achievementClaimed(d.id))) (void)store.setFloat(key, 0);
    }
}

}  // namespace meta

void Achievements::onCreate() {
    instance = engine::Ref<Achievements>(this);
    state::setAchievements(this);
    // A list already set on the component is kept. Otherwise this is a copy, so progress written
    // here does not reach the shared table.
    if (achievementData.empty()) achievementData = meta::achievementTable();
    byNumber_.assign(meta::kAchievementIds, -1);
    for (std::size_t i = 0; i < achievementData.size(); ++i) {
        const int n = meta::achievementNumber(achievementData[i].id);
        // If two definitions share a number, the first keeps it.
        if (n >= 0 && byNumber_[static_cast<std::size_t>(n)] < 0)
            byNumber_[static_cast<std::size_t>(n)] = static_cast<int>(i);
    }
}

void Achievements::onDestroy() {
    // Another component may have registered since; only this one's own registration is taken back.
    if (state::achievements() == this) state::setAchievements(nullptr);
}

void Achievements::onStart() {
    const engine::Device* device = state::device();
    // On a device with little memory the data is still loaded, but the sign's parent and this
    // object are switched off and no popup appears.
    if (device && device->memoryMB() < kLowMemoryMB) {
        Load();
        if (notificationSign && notificationSign->parent()) notificationSign->parent()->setActive(false);
        object().setActive(false);
        return;
    }
    Load();
    // In a level the component only counts; sign, popup and tabs belong to the map.
    if (isGameplay) return;
    // The rows wait for the window's first opening; the sign and the popup only read the data.
    CheckNotif();
    newAchievementPopup();
    SwapProgressCompleteTab(1);
}

void Achievements::buildRows() {
    // Rows are built once, and not at all in a level or without a holder.
    if (rowsBuilt_ || isGameplay || !buttonsHolderProgress) return;
    rowsBuilt_ = true;
    engine::Pool& pool = world().pool();
    for (std::size_t i = 0; i < achievementData.size(); ++i) {
        engine::Object* row = pool.spawn(buttonExample, buttonsHolderProgress.get());
        // Stops instead of skipping: a gap would shift later rows against their definitions. The
        // list may then be shorter than the data, which is why later loops check both sizes.
        if (!row) break;
        // The index comes back from the row's button when a reward is claimed.
        if (auto* but = row->get<AchiBut>()) but->indexInData = static_cast<int>(i);
        row->setName("Row" + achievementData[i].id);
        achievementsButs.emplace_back(row);
    }
    // Titles and descriptions are written only here; drawRow changes just the parts that depend on
    // progress.
    for (std::size_t j = 0; j < achievementsButs.size(); ++j) {
        engine::Object* row = achievementsButs[j].get();
        auto* but = row ? row->get<AchiBut>() : nullptr;
        if (!but) continue;
        const AchievementData& d = achievementData[j];
        if (but->title)
            but->title->text = meta::fillAchievementText(engine::Text::localized(d.titleLocalized), d);
        if (but->description)
            but->description->text =
                meta::fillAchievementText(engine::Text::localized(d.descriptionLocalized), d);
    }
    if (auto* scroll = scrollRect ? scrollRect->get<engine::ScrollView>() : nullptr) {
        if (scrolledContainer) scroll->setContent(*scrolledContainer);
        // The handler holds references instead of raw pointers and checks both, since it is kept
        // by the view and may run later.
        scroll->onScroll([self = engine::Ref<Achievements>(this),
                          view = engine::Ref<engine::ScrollView>(scroll)](engine::Vec2 offset) {
            Achievements* a = self.get();
            engine::ScrollView* v = view.get();
            if (!a || !v || !a->scrolledContainer) return;
            // 1 at the top, 0 at the bottom, as the list's paging reads it.
            const float room = static_cast<float>(a->achievementsButs.size()) * a->rowHeight;
            // With 50 rows of height 100 and a view 600 high the span is 4400, so an offset of
            // 2200 gives 0.5. The minimum of 1 avoids dividing by zero when the rows just fit.
            const float span = std::max(1.0f, room - v->object().size.y);
            a->InfinityScroll({0, 1 - std::clamp(offset.y / span, 0.0f, 1.0f)});
        });
    }
    showTab();
    drawAll();
}

void Achievements::Load() {
    platform::Store& store = state::store();
    for (AchievementData& d : achievementData) {
        d.value = store.getFloat(keys::achievement(d.id), 0);
        // Load only raises the flags; ClearAchievs is what lowers them.
        if (d.value >= d.finishedAtValue) d.finished = true;
        // A claim counts as finished even when the stored progress is missing or below the goal.
        if (store.hasKey(keys::achievementClaimed(d.id))) d.claimed = d.finished = true;
    }
}

int Achievements::FindAchievement(std::string_view achievName) const {
    // The definitions stand by id in the shipped order; any other list is searched.
    const int n = meta::achievementNumber(achievName);
    if (n >= 0 && static_cast<std::size_t>(n) < byNumber_.size()) {
        const int at = byNumber_[static_cast<std::size_t>(n)];
        // The index is built once in onCreate, so its answer counts only if the id at that place
        // still matches.
        if (at >= 0 && static_cast<std::size_t>(at) < achievementData.size() &&
            achievementData[static_cast<std::size_t>(at)].id == achievName)
            return at;
    }
    // Also the way for ids that are not plain numbers, for which achievementNumber gives -1.
    for (std::size_t i = 0; i < achievementData.size(); ++i)
        if (achievementData[i].id == achievName) return static_cast<int>(i);
    return kNotFound;
}

void Achievements::AchievementsUpdate(std::string_view achievName, float value) {
    const int i = FindAchievement(achievName);
    if (i == kNotFound) return;
    AchievementData& d = achievementData[static_cast<std::size_t>(i)];
    // Reaching the goal does not set the flag here; Load does when it next reads the value, and
    // until then counts still add up.
    if (d.finished) return;
    // The component's whole total is written below, not a difference, so it replaces what the
    // store held.
    d.value += value;
    // The key made in place: counts come in a level's frames.
    if (const keys::KeyBuffer key = keys::achievementInPlace(d.id); !key.empty())
        state::store().setFloat(key.view(), d.value);
    else
        state::store().setFloat(keys::achievement(d.id), d.value);
}

void Achievements::OpenAchieveWindow() {
    sound(&SoundManager::SoundButtonClick);
    // Counts may have gone straight to the store since the last load.
    Load();
    if (rowsBuilt_)
        drawAll();
    else
        buildRows();
    meta::openWindow(actualAchievePop);
    // Comes after the opening, because CheckNotif changes tab and scrolls only while the window is
    // active.
    CheckNotif();
}

void Achievements::CloseAchieve() {
    sound(&SoundManager::SoundButtonClosed);
    meta::closeWindow(actualAchievePop);
}

void Achievements::drawAll() {
    for (std::size_t j = 0; j < achievementsButs.size() && j < achievementData.size(); ++j)
        drawRow(static_cast<int>(j), static_cast<int>(j));
}

// i is the definition and j the row that shows it; drawAll passes the same number for both. An
// index outside its list or a row without its parts object is ignored.
void Achievements::drawRow(int i, int j) {
    if (i < 0 || j < 0 || static_cast<std::size_t>(i) >= achievementData.size() ||
        static_cast<std::size_t>(j) >= achievementsButs.size())
        return;
    engine::Object* row = achievementsButs[static_cast<std::size_t>(j)].get();
    auto* but = row ? row->get<AchiBut>() : nullptr;
    if (!but) return;
    const AchievementData& d = achievementData[static_cast<std::size_t>(i)];
    // Hides icon and amount together when there is no reward, so a row with one reward shows no
    // empty second slot.
    auto reward = [&](const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Text>& amount,
                      RewardType type, int value) {
        const bool shown = type != RewardType::None;
        if (icon) {
            icon->object().setActive(shown);
            if (shown) icon->sprite = type == RewardType::Gem ? icoGem : icoCoin;
        }
        if (amount) {
            amount->object().setActive(shown);
            if (shown) amount->text = "+ " + std::to_string(value);
        }
    };
    // A claimed row keeps its reward parts as they were.
    if (!d.claimed) {
        reward(but->reward1Icon, but->reward1Amount, d.rewardType, d.rewardInt);
        reward(but->reward2Icon, but->reward2Amount, d.rewardType2, d.rewardInt2);
    }
    // The share can go above 1, since the last count may pass the goal: 14 of 10 gives 1.4.
    if (but->barFill) but->barFill->setFill(d.value / d.finishedAtValue);
    if (but->background) but->background->sprite = d.finished ? iconBgFinished : iconBgNotFinished;
    if (but->bar) but->bar->sprite = d.finished ? progressBarFinished : progressBarNotFinished;
    if (but->progress) but->progress->text = meta::progressText(d.value, d.finishedAtValue, d.finished);
    show(but->claimButton, d.finished && !d.claimed);
}

// Tells whether a finished, unclaimed achievement exists. The first one found decides the row to
// scroll to.
bool Achievements::CheckNotif() {
    for (std::size_t i = 0; i < achievementData.size(); ++i) {
        const AchievementData& d = achievementData[i];
        if (!d.finished || d.claimed) continue;
        // Without a sign only the answer is given; tab and scroll position stay.
        if (!notificationSign) return true;
        show(notificationSign, true);
        if (actualAchievePop && actualAchievePop->activeInHierarchy()) {
            // The tab change also arranges the rows, so it must come before scrollToRow, which
            // reads the row's position.
            SwapProgressCompleteTab(2);
            scrollToRow(static_cast<int>(i));
        }
        return true;
    }
    show(notificationSign, false);
    return false;
}

void Achievements::newAchievementPopup() {
    // Only the first claimable achievement is announced, however many wait.
    const auto first = std::find_if(achievementData.begin(), achievementData.end(),
                                    [](const AchievementData& d) { return d.finished && !d.claimed; });
    if (first == achievementData.end()) {
        show(popupNewAchievement, false);
        return;
    }
    if (popupTitle)
        popupTitle->text = meta::fillAchievementText(engine::Text::localized(first->titleLocalized), *first);
    show(popupNewAchievement, true);
    // Saves only when the draw is 0, so not each popup leads to a save.
    if (world().random().range(0, 4) == 0) GameConstan::SaveAchievePlayfab();
}

void Achievements::SwapProgressCompleteTab(int value) {
    // A number other than 1 or 2 leaves the tab as it is and only plays the click.
    if (value == 1 || value == 2) {
        tabComplete = value == 2;
        tint(butProgress, tabComplete ? colorButOff : colorButOn, tabComplete ? colorTxtOff : colorTxtOn);
        tint(butComplete, tabComplete ? colorButOn : colorButOff, tabComplete ? colorTxtOn : colorTxtOff);
        showTab();
    }
    sound(&SoundManager::SoundButtonClick);
}

void Achievements::showTab() {
    for (std::size_t j = 0; j < achievementsButs.size() && j < achievementData.size(); ++j)
        show(achievementsButs[j], onTab(achievementData[j]));
    // Paging starts again from the first row. Visibility is set before arrange, which gives places
    // only to active rows.
    iTemp = 0;
    arrange();
}

// Turns a scroll position into the next page of rows to show. With infinityNr 10 and iTemp 20, a y
// of 0.1 or less continues from row 20 and a higher y goes back to row 10.
void Achievements::InfinityScroll(engine::Vec2 value) {
    if (infinityScrollStarted) return;
    const float y = value.y;
    const int rows = static_cast<int>(achievementsButs.size());
    int from = -1;
    if (y <= 0.1f) {
        // At the last row there is no further page.
        from = iTemp >= rows - 1 ? -1 : iTemp;
    } else if (y > 0) {
        from = iTemp - infinityNr;
        // Row 0 is not a valid start when paging back, so from iTemp 10 with infinityNr 10 nothing
        // is shown.
        if (from < 1) from = -1;
    } else {
        return;
    }
    // Further scroll events are ignored for 0.3 seconds, even when this one led to no page, since
    // scrolling can report many positions in a row.
    infinityScrollStarted = true;
    invoke("infinityScroll", 0.3f, [this] { infinityScrollStarted = false; });
    if (from >= 0) showRows(from);
}

void Achievements::showRows(int from) {
    const int rows = static_cast<int>(std::min(achievementsButs.size(), achievementData.size()));
    bool changed = false;
    for (int k = 0; from + k < rows; ++k) {
        // Set before the break, so it ends on the first row not yet handled: from 20 with
        // infinityNr 10 it stops at 30, where the next page begins. Near the end it stays on the
        // last row.
        iTemp = from + k;
        if (k > infinityNr - 1) break;
        const auto& row = achievementsButs[static_cast<std::size_t>(iTemp)];
        if (onTab(achievementData[static_cast<std::size_t>(iTemp)]) && row && !row->activeSelf()) {
            row->setActive(true);
            changed = true;
        }
    }
    // Newly shown rows push the ones below them down; without any the places still hold.
    if (changed) arrange();
}

// Shown rows stand one under the other from the top of the list, hidden ones take no room.
void Achievements::arrange() {
    int k = 0;
    for (const auto& ref : achievementsButs) {
        engine::Object* row = ref.get();
        if (!row || !row->activeSelf()) continue;
        // Rows are placed by their centre: at height 100 the first stands at -50, the second at
        // -150.
        row->localPosition = {0, -rowHeight * (static_cast<float>(k) + 0.5f), 0};
        ++k;
    }
    if (auto* scroll = scrollRect ? scrollRect->get<engine::ScrollView>() : nullptr) {
        // Twelve shown rows of 100 in a view of 600 leave 600 to scroll; a list that fits leaves
        // 0.
        const float room = std::max(0.0f, rowHeight * static_cast<float>(k) - scroll->object().size.y);
        scroll->setLimits({0, 0}, {0, room});
        // Culling comes last, once places and limits are set.
        scroll->cull();
    }
}

void Achievements::scrollToRow(int j) {
    auto* scroll = scrollRect ? scrollRect->get<engine::ScrollView>() : nullptr;
    if (!scroll || j < 0 || static_cast<std::size_t>(j) >= achievementsButs.size()) return;
    engine::Object* row = achievementsButs[static_cast<std::size_t>(j)].get();
    if (!row) return;
    // The row at the top of the view.
    const float top = -row->localPosition.y - rowHeight * 0.5f;
    // At height 100 the third shown row stands at -250, which gives an offset of 200. The sideways
    // offset is kept.
    scroll->setOffset({scroll->offset().x, top});
}

void Achievements::ClaimAchievmentReward(int indexInData) {
    if (indexInData < 0 || static_cast<std::size_t>(indexInData) >= achievementData.size()) return;
    AchievementData& d = achievementData[static_cast<std::size_t>(indexInData)];
    // The button only shows for a finished, unclaimed achievement; a second tap in the same frame pays
    // nothing.
    if (!d.finished || d.claimed) return;
    if (static_cast<std::size_t>(indexInData) < achievementsButs.size()) {
        engine::Object* row = achievementsButs[static_cast<std::size_t>(indexInData)].get();
        if (auto* but = row ? row->get<AchiBut>() : nullptr) show(but->claimButton, false);
    }
    // Marked in memory and store before the payment, because GiveRewards redraws the rows and
    // checks the sign, and both read this flag.
    d.claimed = true;
    state::store().setInt(keys::achievementClaimed(d.id), 1);
    // GiveRewards counts from 1, hence the added one.
    GiveRewards(indexInData + 1);
    sound(&SoundManager::Sound_cash);
}

void Achievements::GiveRewards(int indexInList) {
    if (indexInList < 1 || static_cast<std::size_t>(indexInList) > achievementData.size()) return;
    AchievementData& d = achievementData[static_cast<std::size_t>(indexInList - 1)];
    // Tests the progress itself, not the finished flag, so a value below the goal pays nothing.
    if (d.value < d.finishedAtValue) return;
    d.finished = true;
    pay(d.rewardType, d.rewardInt);
    pay(d.rewardType2, d.rewardInt2);
    // Queues the report; the redraw and the sign follow at once without waiting for it.
    AddNewAchiev(d.id, d.id_gp);
    drawAll();
    CheckNotif();
}

void Achievements::AddNewAchiev(const std::string& achievName, const std::string& id_gp) {
    // An id already in the list is not reported again until ClearAchievs empties it.
    if (std::find(achievementsUnlocked.begin(), achievementsUnlocked.end(), achievName) !=
        achievementsUnlocked.end())
        return;
    achievementsUnlocked.push_back(achievName);
    // The timer's name carries the id, so each achievement has its own. The services' id is copied
    // into the callback, since the reference may be gone when the delay ends.
    invoke("report" + achievName, kReportDelay, [id_gp] { UpdateLeaderboards(id_gp); });
}

void Achievements::UpdateLeaderboards(std::string_view id_gp) {
    // An achievement without an id for the game services is not reported, and their achievements
    // screen does not open for it.
    if (id_gp.empty()) return;
    platform::GameServices& services = meta::gameServices();
    services.unlockAchievement(id_gp);
    services.reportProgress(id_gp, 100);
    services.showAchievements();
}

void Achievements::ClearAchievs() {
    platform::Store& store = state::store();
    for (AchievementData& d : achievementData) {
        d.value = 0;
        d.finished = d.claimed = false;
        // Both keys go: a claim left behind would make the next Load mark the achievement finished
        // again.
        store.deleteKey(keys::achievement(d.id));
        store.deleteKey(keys::achievementClaimed(d.id));
    }
    // Lets the same achievements be reported again once they are earned anew.
    achievementsUnlocked.clear();
}

// Gives a line such as "progress finished=3 claimed=1"; claimed ones are normally among the
// finished, as Load and the claim path set both.
std::string Achievements::describe() const {
    int finished = 0, claimed = 0;
    for (const AchievementData& d : achievementData) {
        finished += d.finished;
        claimed += d.claimed;
    }
    return std::string(tabComplete ? "complete" : "progress") + " finished=" + std::to_string(finished) +
           " claimed=" + std::to_string(claimed);
}

void AchiBut::ClickedAchieve() {
    // The index was set when the row was built; the claim method checks its range and does nothing
    // for an unfinished or claimed achievement.
    if (Achievements* a = Achievements::instance.get()) a->ClaimAchievmentReward(indexInData);
}

}  // namespace game
