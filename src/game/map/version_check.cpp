// The version check: the table goes to a part file and replaces the local copy only once it reads as
// the table; the compare reads whatever copy is on disk 1 s after the start.
#include "game/map/version_check.h"

#include <filesystem>

#include "engine/log.h"
#include "game/map/shell_services.h"
#include "game/services/outreach_services.h"
#include "game/services/outreach_settings.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "platform/csv.h"
#include "platform/downloads.h"
#include "platform/text_file.h"

namespace game {
namespace {

// Seconds between the start of the download and the compare. It is a plain delay, not a wait for
// the download: a table that arrives later is seen by a later check.
constexpr float kCompareDelay = 1;
constexpr float kRewardHideDelay = 1;

// Fills the first {0} with a and the first {1} with b, so "x/{0}/{1}" with "t" and "s" gives
// "x/t/s". A mark that is absent is skipped. The pattern is taken by value, so the caller's text
// is not changed.
std::string fillLink(std::string pattern, std::string_view a, std::string_view b) {
    auto put = [&](std::string_view mark, std::string_view value) {
        if (const std::size_t at = pattern.find(mark); at != std::string::npos)
            pattern.replace(at, mark.size(), value);
    };
    put("{0}", a);
    put("{1}", b);
    return pattern;
}

// An empty path means there is no data folder. Sync and NewVersionOnServer both test for it and
// give up, so no file is written relative to the working directory.
std::filesystem::path localCopy() {
    const auto& folder = shell::dataFolder();
    return folder.empty() ? std::filesystem::path{} : folder / kVersionFile;
}

}  // namespace

// Returns whether the text parses as the table. On failure last is untouched, and a table without
// rows succeeds but also leaves it as it was.
bool readVersionTable(std::string_view text, int& last) {
    static const platform::CsvSchema<VersionClass> schema{{"v", &VersionClass::v}};
    auto rows = platform::parseCsv(text, schema, kVersionFile);
    if (!rows.ok()) {
        engine::log::warn("version table: ", rows.describe());
        return false;
    }
    // The last row wins, not the highest number: rows 3, 5, 4 give 4.
    for (const VersionClass& row : rows.value()) last = row.v;
    return true;
}

void CheckNewVersion::onStart() {
    // One map start in two (a draw apart from the game's seeded sequence), online, and only for players
    // past the first restaurants.
    const bool draw = outreach::random().range(0, 2) == 1;
    if (!draw || !shell::online() || state::store().getInt(keys::kLevels, 0) < kVersionCheckFromLevel) return;
    // Sync has to come before the invoke below, because it begins by cancelling this component's
    // invokes and would otherwise drop the compare.
    Sync();
    const engine::Ref<CheckNewVersion> self(this);
    invoke("NewVersionOnServer", kCompareDelay, [self] {
        if (CheckNewVersion* c = self.get()) c->NewVersionOnServer();
    });
}

// The Dropbox pattern is used as it stands, while the other download type needs the table and
// sheet ids filled in first.
std::string CheckNewVersion::link() const {
    if (GameConstan::downloadType == GameConstan::DownloadType::Dropbox)
        return shell::contentLink(UrlPatternDrop);
    return shell::contentLink(fillLink(UrlPattern, tableId, sheetId));
}

void CheckNewVersion::Sync() {
    cancelInvokes();
    platform::HttpClient* client = shell::http();
    const std::filesystem::path file = localCopy();
    const std::string url = link();
    // Without a client, a folder or a link the download is skipped quietly. A copy from an earlier
    // run stays on disk and the compare can still use it.
    if (!client || file.empty() || url.empty()) return;
    engine::log::info("Sync started, please wait for confirmation message...");
    engine::log::info("Downloading: ", platform::linkForLog(url), "...");
    // The callback captures the path by value and not this component, so it can finish after the
    // map screen has gone.
    platform::FileFetcher(*client).fetch(url, kVersionTableMaxBytes, [file](const platform::Fetched& got) {
        if (!got.ok) {
            engine::log::info("version table not downloaded: ", got.error);
            return;
        }
        // The check reads the part file back from disk and parses it, so an error page or a
        // damaged table does not replace a good copy. The number read here is thrown away; the
        // compare reads the file again.
        const bool kept = platform::replaceFile(file, got.bytes, [](const std::filesystem::path& part) {
            std::string text;
            int last = 0;
            return platform::readTextFile(part, text) && readVersionTable(text, last);
        });
        if (!kept) return;
        engine::log::info("Sheet 0 downloaded to ", file.string());
        engine::log::info("Version Server downloaded successfully!");
    });
}

void CheckNewVersion::NewVersionOnServer() {
    const std::filesystem::path file = localCopy();
    std::string text;
    if (file.empty() || !platform::readTextFile(file, text)) return;
    if (!readVersionTable(text, newVersionOnServer)) return;
    // The popup needs a strictly higher number. With build 12, a table ending in 12 shows nothing
    // and one ending in 13 shows "v. 13".
    if (GameConstan::version >= newVersionOnServer) return;
    if (engine::Text* t = newVersionTxt.get()) t->text = "v. " + std::to_string(newVersionOnServer);
    if (engine::Object* popup = updateAvailablePopup.get()) popup->setActive(true);
}

void CheckNewVersion::GoToStoreForUpdate() {
    const std::string_view page = outreach::gameStorePage(GameConstan::buildType);
    // Whether the page opened is deliberately not looked at: the popup closes either way, also
    // when this build type has no store page.
    if (!page.empty()) (void)outreach::links().open(page);
    if (engine::Object* popup = updateAvailablePopup.get()) popup->setActive(false);
}

// A text with a key follows the language; without one it shows the build's own line.
void UpdatedVersionReward::onStart() {
    if (engine::Text* t = debugLog.get(); t && t->localizationKey().empty()) t->text = GameConstan::updateLog;
}

void UpdatedVersionReward::ClaimReward() {
    engine::Button* claim = butClaim.get();
    if (claim && !claim->interactable) return;
    // The button is disabled before anything is granted, so a second click during the delay before
    // hiding returns at the check above and the reward is not paid twice.
    if (claim) claim->interactable = false;
    GameConstan::AddGem(30);
    GameConstan::AddCoin(250);
    if (engine::Object* o = gemIco.get()) o->setActive(true);
    if (engine::Object* o = coinIco.get()) o->setActive(true);
    GameConstan::StartVibrate();
    // The delayed call goes through a Ref, so it does nothing if the popup has been destroyed in
    // the meantime. The delay leaves the gem and coin icons on screen for a moment.
    const engine::Ref<UpdatedVersionReward> self(this);
    invoke("Hide", kRewardHideDelay, [self] {
        if (UpdatedVersionReward* r = self.get()) r->object().setActive(false);
    });
}

void VersionCurrent::onStart() {
    if (engine::Text* t = nrVar.get()) t->text = "v. " + std::to_string(GameConstan::version);
}

}  // namespace game
