// The meta windows from layouts. Fields take "@path" references and keep the names of the fields they fill.
#include "game/meta/meta_layout.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/text.h"
#include "game/customers/customers_layout.h"
#include "game/meta/achievements/achievements.h"
#include "game/meta/collectibles/collectibles.h"
#include "game/meta/daily/daily_tasks.h"
#include "platform/numbers.h"

namespace game::meta {
namespace {

using layout::Params;

// Clicks bound once every factory ran: a part's button is added by its own factory, which may come later.
class DeferredClicks : public engine::Component {
  public:
    // Each entry pairs the object whose button is wanted with the handler to add. The button
    // itself is looked up later, in onStart.
    std::vector<std::pair<engine::Ref<engine::Object>, std::function<void()>>> binds;
    // Attaches each handler to the button its holder has by now. A holder that is gone or has no
    // button is passed over without a message.
    void onStart() override {
        for (auto& [holder, fn] : binds)
            if (auto* button = holder ? holder->get<engine::Button>() : nullptr) button->addListener(fn);
        // Emptied so that no handler could be attached twice and the captured state is let go.
        binds.clear();
    }
    [[nodiscard]] const char* typeName() const override { return "DeferredClicks"; }
};

// Queues a click on the owner's object, where all components share one DeferredClicks. A null
// holder is ignored, so callers can pass optional references unchecked. Call it while the layout
// is being built: a bind queued after onStart has run is not attached by that run.
void onClick(engine::Component& owner, engine::Object* holder, std::function<void()> fn) {
    if (!holder) return;
    auto* deferred = owner.object().get<DeferredClicks>();
    if (!deferred) deferred = &owner.object().add<DeferredClicks>();
    deferred->binds.emplace_back(engine::Ref<engine::Object>(holder), std::move(fn));
}

// Binds a method without arguments. The handler holds a Ref, not the raw pointer, so a click that
// outlives the component does nothing.
template <class T>
void bindClick(engine::Object* holder, T* self, void (T::*handler)()) {
    onClick(*self, holder, [ref = engine::Ref<T>(self), handler] {
        if (T* s = ref.get()) (s->*handler)();
    });
}

// The same for a method that takes a number. The value is copied when bound, which lets several
// buttons share one method, as the tabs do.
template <class T>
void bindClick(engine::Object* holder, T* self, void (T::*handler)(int), int value) {
    onClick(*self, holder, [ref = engine::Ref<T>(self), handler, value] {
        if (T* s = ref.get()) (s->*handler)(value);
    });
}

// Makes a named child with an empty text in the shared dark brown. The text is filled later
// through the reference the caller keeps, and a caller wanting another colour sets it on the
// result.
engine::Text& label(engine::Object& parent, const std::string& name, engine::Vec2 size, engine::Vec3 at,
                    float fontSize, engine::TextAlign align = engine::TextAlign::Left, bool bold = false) {
    engine::Object& o = templatePart(parent, name, size, at);
    auto& text = o.add<engine::Text>("", fontSize);
    text.color = engine::Color{0.23f, 0.16f, 0.06f, 1};
    text.align = align;
    text.bold = bold;
    return text;
}

// Builds one pooled row of the achievements list in code and hands AchiBut a Ref to each part it
// changes later. Positions are relative to the parent part, so Fill sits inside Bar and the rest
// are placed in the 1400 by 140 row.
void achievementRow(engine::Object& o) {
    o.size = {1400, 140};
    auto& but = o.add<AchiBut>();
    but.background = engine::Ref<engine::Image>(o.add<engine::Image>("Achievements/Row"));
    but.title = engine::Ref<engine::Text>(
        label(o, "Title", {760, 50}, {-260, 35, 0}, 38, engine::TextAlign::Left, true));
    but.description = engine::Ref<engine::Text>(label(o, "Description", {760, 44}, {-260, -20, 0}, 28));
    // Progress is created further down with this same size and position, so its text lies over the
    // bar.
    engine::Object& bar = templatePart(o, "Bar", {520, 34}, {-380, -55, 0});
    but.bar = engine::Ref<engine::Image>(bar.add<engine::Image>("Achievements/Bar"));
    // 10 narrower and 8 lower than the bar, which leaves a rim of the bar's image around it.
    engine::Object& fill = templatePart(bar, "Fill", {510, 26});
    auto& fillImage = fill.add<engine::Image>("Achievements/BarFill");
    fillImage.fillMethod = engine::FillMethod::Horizontal;
    but.barFill = engine::Ref<engine::Image>(fillImage);
    auto& progress = label(o, "Progress", {520, 34}, {-380, -55, 0}, 24, engine::TextAlign::Center, true);
    progress.color = engine::Color::white();
    but.progress = engine::Ref<engine::Text>(progress);
    engine::Object& icon1 = templatePart(o, "Reward1", {60, 60}, {200, 0, 0});
    but.reward1Icon = engine::Ref<engine::Image>(icon1.add<engine::Image>("Coin"));
    but.reward1Amount = engine::Ref<engine::Text>(
        label(o, "Reward1Amount", {130, 50}, {290, 0, 0}, 32, engine::TextAlign::Left, true));
    engine::Object& icon2 = templatePart(o, "Reward2", {60, 60}, {400, 0, 0});
    but.reward2Icon = engine::Ref<engine::Image>(icon2.add<engine::Image>("Gem"));
    but.reward2Amount = engine::Ref<engine::Text>(
        label(o, "Reward2Amount", {130, 50}, {490, 0, 0}, 32, engine::TextAlign::Left, true));
    engine::Object& claim = templatePart(o, "Claim", {200, 90}, {600, 0, 0});
    claim.raycastTarget = true;
    claim.add<engine::Image>("Button/Claim");
    auto& claimText = claim.add<engine::Text>("Claim", 34);
    claimText.setLocalizationKey("UI.Achievements.Claim");
    claimText.color = engine::Color{0.23f, 0.13f, 0, 1};
    claimText.bold = true;
    // Added directly, not through onClick: the button is created right here, so there is no other
    // factory to wait for.
    claim.add<engine::Button>().addListener([self = engine::Ref<AchiBut>(but)] {
        if (AchiBut* b = self.get()) b->ClickedAchieve();
    });
    but.claimButton = engine::Ref<engine::Object>(claim);
    // Hidden in a new row. The Ref stored above is the way to it from AchiBut.
    claim.setActive(false);
}

// Fills the window's references from the layout and queues its clicks. The two tab buttons share
// one handler and differ only in the number, 1 for progress and 2 for complete.
void addAchievements(engine::Object& o, const Params& p) {
    auto& a = o.add<Achievements>();
    a.isGameplay = p.flag("isGameplay", false);
    a.actualAchievePop = p.ref("actualAchievePop");
    a.notificationSign = p.ref("notificationSign");
    a.popupNewAchievement = p.ref("popupNewAchievement");
    a.popupTitle = p.component<engine::Text>("popupTitle");
    // The member's own value is the fallback, so an absent param keeps the class default;
    // rowHeight works the same way.
    a.buttonExample = p.string("buttonExample", a.buttonExample);
    a.buttonsHolderProgress = p.ref("buttonsHolderProgress");
    a.scrolledContainer = p.ref("scrolledContainer");
    a.scrollRect = p.ref("scrollRect");
    a.butProgress = p.ref("butProgress");
    a.butComplete = p.ref("butComplete");
    a.rowHeight = p.number("rowHeight", a.rowHeight);
    bindClick(p.ref("openButton").get(), &a, &Achievements::OpenAchieveWindow);
    bindClick(p.ref("closeButton").get(), &a, &Achievements::CloseAchieve);
    bindClick(a.butProgress.get(), &a, &Achievements::SwapProgressCompleteTab, 1);
    bindClick(a.butComplete.get(), &a, &Achievements::SwapProgressCompleteTab, 2);
}

// Tasks as "goal,gems,titleKey,descriptionKey" records, one per child of taskHolder, in order; each
// child holds Title, Description, Bar (its image's fill), Number, Claim and an optional Gems effect.
void addDailyTasks(engine::Object& o, const Params& p) {
    auto& d = o.add<DailyTasks>();
    d.actualTasksPop = p.ref("actualTasksPop");
    d.notificationSign = p.ref("notificationSign");
    d.claimGift = p.ref("claimGift");
    d.bigGiftPopup = p.ref("bigGiftPopup");
    d.barProgress = p.component<engine::Image>("barProgress");
    // An entry without an image still takes its place as an empty Ref, so the icons keep their
    // order; CheckGiftProgress steps over the empty ones.
    for (engine::Object* icon : p.objects("task"))
        d.task.emplace_back(icon ? icon->get<engine::Image>() : nullptr);
    d.prizes = p.refs("prizes");
    engine::Object* holder = p.object("taskHolder");
    const auto& records = p.list("tasks");
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::vector<std::string> cells;
        std::string cell;
        // The added comma closes the last cell, so "5,10,a,b" gives four cells. An empty record
        // gives one empty cell, and a comma inside a key gives a fifth, which is refused below.
        for (char c : records[i] + ",") {
            if (c == ',') {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell += c;
            }
        }
        float goal = 0;
        int gems = 0;
        // The cell count is tested first, since a short record has no cells[1] to read.
        const bool numbers = cells.size() == 4 &&
                             platform::parseNumber(cells[0], goal) == platform::NumberRead::Ok &&
                             platform::parseNumber(cells[1], gems) == platform::NumberRead::Ok;
        // Null when there is no holder or it has fewer children than there are records.
        engine::Object* row = holder && i < holder->childCount() ? holder->child(i) : nullptr;
        // Written as !(goal > 0) so that a goal that is not a number is refused along with zero
        // and negatives; the goal later divides the count. Zero gems are allowed.
        if (!numbers || !(goal > 0) || gems < 0 || !row) {
            engine::log::warn(
                "layout ", p.file(), ": ", o.path(), ": task record \"", records[i],
                "\" is not goal,gems,title,description with a row of its own; the rest are skipped");
            // Stops instead of skipping one record: a task's index must equal its row's place and
            // its store key. Dropping record 1 but keeping record 2 would put the latter at index
            // 1, while its row still reports 2.
            break;
        }
        DailyTasks::TaskData t;
        t.id = std::to_string(i);
        t.finishedAtValue = goal;
        t.rewardInt = gems;
        t.titleLocalized = cells[2];
        t.descriptionLocalized = cells[3];
        // A child that isn't there gives an empty Ref, which is how the optional Gems effect may
        // be left out.
        auto part = [row](const char* name) { return engine::Ref<engine::Object>(row->findChild(name)); };
        t.titleObj = part("Title");
        t.descriptObj = part("Description");
        t.loadBarObj = part("Bar");
        t.numberObj = part("Number");
        t.claimBut = part("Claim");
        t.diamondsAnim = part("Gems");
        // Captures the row and not the index; ClaimDailyTask reads the index from the row's place
        // when it is clicked.
        onClick(d, t.claimBut.get(),
                [self = engine::Ref<DailyTasks>(d), task = engine::Ref<engine::Object>(row)] {
                    DailyTasks* tasks = self.get();
                    engine::Object* obj = task.get();
                    if (tasks && obj) tasks->ClaimDailyTask(*obj);
                });
        // Comes after onClick, which still reads t.claimBut, because the move empties t.
        d.taskData.push_back(std::move(t));
    }
    bindClick(p.ref("openButton").get(), &d, &DailyTasks::OpenTasksWindow);
    bindClick(p.ref("closeButton").get(), &d, &DailyTasks::CloseTasksWindow);
    bindClick(d.claimGift.get(), &d, &DailyTasks::ClaimBigGiftBUT);
}

void addCollectibles(engine::Object& o, const Params& p) {
    auto& c = o.add<Collectibles>();
    c.collectibleHolder = p.ref("collectibleHolder");
    // Between 0 and 20 empty slots: 25 becomes 20, and -3 becomes 0 instead of a huge unsigned
    // size.
    c.inventory.assign(static_cast<std::size_t>(std::clamp(p.integer("slots", 20), 0, 20)), {});
    // Fourteen entries so that ids 1 to 13 index directly; entry 0 stays blank.
    c.collectibleData.assign(14, {});
    for (int id = 1; id <= 13; ++id) {
        auto& data = c.collectibleData[static_cast<std::size_t>(id)];
        data.icon = "Collectible/" + std::to_string(id);
        data.name = "Collectibles.Name." + std::to_string(id);
    }
    c.sellBut = p.refs("sellBut");
    // Combos are numbered from 1, so the first button sells combo 1. The order of sellBut in the
    // layout decides which is which.
    for (std::size_t k = 0; k < c.sellBut.size(); ++k)
        bindClick(c.sellBut[k].get(), &c, &Collectibles::SellCombo, static_cast<int>(k) + 1);
    c.window = p.ref("window");
    bindClick(p.ref("openButton").get(), &c, &Collectibles::OpenWindow);
    bindClick(p.ref("closeButton").get(), &c, &Collectibles::CloseWindow);
}

// The dish buttons are the descendants named "Dish" and their number; the tabs' buttons "Tab1" to "Tab6".
void addCookBook(engine::Object& o, const Params& p) {
    // Dishes are numbered from 1 and index itemsData directly, so its size follows the loaded
    // levels and entry 0 is left alone. With no levels loaded the list is empty and no dish is
    // bound.
    auto& book = o.add<CookBookInventory>();
    const std::vector<int> levels = loadCookBookLevels();
    book.itemsData.resize(levels.size());
    for (std::size_t n = 1; n < levels.size(); ++n) {
        book.itemsData[n].unlockAtLvl = levels[n];
        // A dish missing from the layout keeps its unlock level but has no button, and bindClick
        // ignores the null.
        engine::Object* dish = o.findDescendant("Dish" + std::to_string(n));
        book.itemsData[n].hideBut = engine::Ref<engine::Object>(dish);
        bindClick(dish, &book, &CookBookInventory::ShowItemDescription, static_cast<int>(n));
    }
    const auto tabs = p.objects("worlds");
    // Tabs beyond the size of worldTabs are ignored, and tabs the layout lacks leave their entries
    // as they were.
    for (std::size_t t = 0; t < tabs.size() && t < book.worldTabs.size(); ++t)
        book.worldTabs[t] = engine::Ref<engine::Object>(tabs[t]);
    const auto tabButtons = p.objects("tabButtons");
    // Worlds are numbered from 1 too, so the first button passes 1.
    for (std::size_t t = 0; t < tabButtons.size(); ++t)
        bindClick(tabButtons[t], &book, &CookBookInventory::ChangeWorld, static_cast<int>(t) + 1);
    book.titleObj = p.component<engine::Text>("titleObj");
    book.descriptionObj = p.component<engine::Text>("descriptionObj");
    book.descriptionContent = p.ref("descriptionContent");
    book.descripIcon = p.component<engine::Image>("descripIcon");
    book.window = p.ref("window");
    bindClick(p.ref("openButton").get(), &book, &CookBookInventory::OpenWindow);
    bindClick(p.ref("closeButton").get(), &book, &CookBookInventory::CloseWindow);
}

// A popup that a tap hides.
void addHideOnClick(engine::Object& o, const Params&) {
    // Queued by hand, since onClick wants an owning component and here the popup is both owner and
    // holder. Its own button may still be added by a later factory.
    auto& deferred = o.add<DeferredClicks>();
    deferred.binds.emplace_back(engine::Ref<engine::Object>(o), [self = engine::Ref<engine::Object>(o)] {
        if (engine::Object* popup = self.get()) popup->setActive(false);
    });
}

}  // namespace

// Ties the names used in layouts to their factories. Changing a string here breaks every layout
// that uses it.
void registerMetaComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("Achievements", addAchievements);
    registry.registerComponent("MetaHideOnClick", addHideOnClick);
    registry.registerComponent("DailyTasks", addDailyTasks);
    registry.registerComponent("Collectibles", addCollectibles);
    registry.registerComponent("CookBookInventory", addCookBook);
}

// Has to run before the pool is asked for "AchievementRow", the name under which the row is built.
void registerMetaTemplates(engine::World& world) {
    world.pool().registerTemplate("AchievementRow", achievementRow);
}

}  // namespace game::meta
