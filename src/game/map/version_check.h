// The map's check for a newer published build (a one-column table downloaded from a file host), the
// reward popup shown once after the installed build changed, and the label with the built-in version.
#pragma once

#include <string>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

// One row of the remote version table.
struct VersionClass {
    int v = 0;
};

// The build settings of the table's two download links, inside the content folder ("ContentServer").
inline constexpr std::string_view kVersionUrlPattern = "sheets/{0}/{1}.csv";
inline constexpr std::string_view kVersionTableId = "kitchora-version";
inline constexpr std::string_view kVersionUrlPatternDrop = "CurrentVersion.csv";
inline constexpr std::string_view kVersionFile = "CurrentVersion.csv";
// Far more than a table of version numbers needs.
inline constexpr std::size_t kVersionTableMaxBytes = 64 * 1024;
inline constexpr int kVersionCheckFromLevel = 40;

class CheckNewVersion : public engine::Component {
  public:
    engine::Ref<engine::Object> updateAvailablePopup;
    engine::Ref<engine::Text> newVersionTxt;
    int newVersionOnServer = 0;
    std::string UrlPattern{kVersionUrlPattern}, tableId{kVersionTableId}, sheetId = "0";
    std::string UrlPatternDrop{kVersionUrlPatternDrop};

    void onStart() override;
    // Restarts the download of the table into the data folder.
    void Sync();
    // Reads the local copy: the last row's number, then the popup when it is newer than this build.
    void NewVersionOnServer();
    // The update popup's button: the store page of this build, then the popup hides.
    void GoToStoreForUpdate();
    // The link chosen by the download scheme; empty while offline.
    [[nodiscard]] std::string link() const;
    [[nodiscard]] const char* typeName() const override { return "CheckNewVersion"; }
};

// The table's rows from text; false for text that is not the table (nothing is read then).
[[nodiscard]] bool readVersionTable(std::string_view text, int& last);

class UpdatedVersionReward : public engine::Component {
  public:
    engine::Ref<engine::Text> debugLog;
    engine::Ref<engine::Object> gemIco, coinIco;
    engine::Ref<engine::Button> butClaim;

    void onStart() override;
    void ClaimReward();
    [[nodiscard]] const char* typeName() const override { return "UpdatedVersionReward"; }
};

class VersionCurrent : public engine::Component {
  public:
    engine::Ref<engine::Text> nrVar;
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "VersionCurrent"; }
};

}  // namespace game
