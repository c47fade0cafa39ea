// The daily tasks window of the map: today's counters against their goals, a claim for gems on each
// finished task, and after three claims the big gift, one random prize of six.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/text.h"

namespace game {

class DailyTasks : public engine::Component {
  public:
    struct TaskData {
        std::string id;
        std::string titleLocalized, descriptionLocalized;
        float value = 0;
        float finishedAtValue = 1;
        bool finished = false;
        bool claimed = false;
        int rewardInt = 0;
        engine::Ref<engine::Object> diamondsAnim, claimBut, titleObj, descriptObj, loadBarObj, numberObj;
    };

    // ---- Scene values ----
    engine::Ref<engine::Object> actualTasksPop, notificationSign, claimGift, bigGiftPopup;
    engine::Ref<engine::Image> barProgress;
    std::vector<engine::Ref<engine::Image>> task;  // the three icons on the gift bar
    std::string taskUnfinished = "Daily/Icon", taskFinished = "Daily/IconDone";
    std::vector<engine::Ref<engine::Object>> prizes;
    std::vector<TaskData> taskData;

    // ---- Working values ----
    int finishedTasksNr = 0;

    // What the big gift pays, by the number drawn: gems, coins, the three boosters, cupcakes.
    static constexpr int kPrizeCount = 6;
    static void PayBigGiftPrize(int number);

    void OpenTasksWindow();
    void CloseTasksWindow();
    void ClaimDailyTask(engine::Object& achievObj);
    void ClaimBigGiftBUT();
    void ResetDay();
    void Load();
    void UpdateList();
    bool CheckNotif();
    void CheckGiftProgress();

    void onStart() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "DailyTasks"; }

  private:
    void CheckPrintRewards(std::size_t i);
    void GiveRewards(std::size_t i);
};

}  // namespace game
