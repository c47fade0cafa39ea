// The picture loader: strictly one download at a time, in array order; a failed picture keeps what its
// element showed and the chain goes on with the next.
#include "game/map/my_loader.h"

#include <cstdio>
#include <system_error>

#include "engine/log.h"
#include "game/map/shell_services.h"
#include "game/state/game_constan.h"
#include "platform/downloads.h"

namespace game {
namespace {

// Fills a screen's pictures from the disk cache or the network, one index at a time. onStart or
// InternetChecker starts the chain at 0; MyGetNewImg then shows the cached file or fetches it, and
// both ways finish in ended(), which moves to the next index or hides the download popup.
// curLoadedItem is the shared position: the popup texts, the chain and the fetch callback all rely
// on it. The cache file is named by a 64-bit hash of the full link, so a changed link is
// downloaded anew.
std::uint64_t fnv1a(std::string_view text) noexcept {
    std::uint64_t h = 1469598103934665603ull;
    // Read as unsigned char so that bytes above 127 are not sign-extended into the upper bits of
    // the hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool isPhoneBuild() {
    using B = GameConstan::BuildType;
    const B b = GameConstan::buildType;
    return b == B::GooglePlay || b == B::Amazon || b == B::IOS;
}

}  // namespace

std::filesystem::path pictureCacheFile(std::string_view url) {
    const auto& folder = shell::dataFolder();
    if (folder.empty()) return {};
    // 16 hex digits, the 8 characters of ".picture" and the terminator take 25 of the 32 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.picture", static_cast<unsigned long long>(fnv1a(url)));
    return folder / "pictures" / name;
}

std::string downloadedSprite(const std::filesystem::path& cacheFile) {
    // stem() drops ".picture", so the sprite name is "Downloaded/" and the 16 hex digits.
    return "Downloaded/" + cacheFile.stem().string();
}

int MyLoader::pictureCount() const {
    const auto& links =
        GameConstan::downloadType == GameConstan::DownloadType::Dropbox ? imageUrlDrop : imageUrl;
    // The shorter list decides: with 4 elements and 3 links, indices 0 to 2 are loaded and the
    // fourth element keeps its picture.
    return static_cast<int>(std::min(imageReplaced.size(), links.size()));
}

void MyLoader::onStart() {
    // Offline by choice, no news can come and no retry can bring them: the panel stays away.
    if (!shell::online()) {
        object().setActive(false);
        return;
    }
    if (!isPhoneBuild() && !forceOnMac) return;
    // Offline by choice (no content folder set): nothing to load and nothing to tell.
    if (pictureCount() == 0 || !shell::online()) return;
    const std::filesystem::path first = pictureCacheFile(MyUrl(0));
    std::error_code ec;
    // With the first picture on disk the chain starts straight away. The error_code form of
    // exists() reports a disk error as false instead of throwing.
    if (!first.empty() && std::filesystem::exists(first, ec))
        MyGetNewImg(0);
    else
        InternetChecker();
}

void MyLoader::InternetChecker() {
    if (!shell::online()) {
        if (engine::Object* o = noInternetPopup.get()) o->setActive(true);
        return;
    }
    if (engine::Object* o = noInternetPopup.get()) o->setActive(false);
    // A retry starts from the first picture again; those already cached come from disk, so only
    // the missing ones are fetched.
    curLoadedItem = 0;
    MyGetNewImg(0);
}

std::string MyLoader::MyUrl(int index) {
    // This changes the shared download type, not just this link: pictureCount() reads the same
    // setting to pick its list.
    if (GameConstan::buildType == GameConstan::BuildType::GooglePlay)
        GameConstan::downloadType = GameConstan::DownloadType::Drive;
    const bool drop = GameConstan::downloadType == GameConstan::DownloadType::Dropbox;
    const auto& links = drop ? imageUrlDrop : imageUrl;
    if (index < 0 || static_cast<std::size_t>(index) >= links.size()) return {};
    return shell::contentLink((drop ? radicalComunDrop : radicalComun) +
                              links[static_cast<std::size_t>(index)]);
}

// A picture's error stays in view until a later picture loads, so the chain going on does not wipe it
// in the same frame.
void MyLoader::started() {
    engine::Object* popup = downloadPopup.get();
    if (!popup) return;
    popup->setActive(true);
    if (curLoadedItem == 0)
        if (engine::Object* e = errorPanel.get()) e->setActive(false);
}

void MyLoader::loaded() {
    progress(100);
    if (engine::Object* e = errorPanel.get()) e->setActive(false);
}

void MyLoader::progress(int percent) {
    if (!downloadPopup) return;
    if (engine::Text* t = percentTxt.get()) t->text = std::to_string(percent);
    if (engine::Image* i = percentImg.get()) i->setFill(static_cast<float>(percent) / 100.0f);
}

void MyLoader::failed(const std::string& message) {
    engine::log::info("picture ", curLoadedItem, " not loaded: ", message);
    if (!downloadPopup) return;
    if (engine::Object* e = errorPanel.get()) e->setActive(true);
    if (engine::Text* t = errorTxt.get()) t->text = message;
}

void MyLoader::ended() {
    // Runs once for each picture, loaded or failed. With 3 pictures, the call after index 2 makes
    // this 3, which ends the chain and hides the popup.
    ++curLoadedItem;
    if (curLoadedItem < pictureCount()) {
        MyGetNewImg(curLoadedItem);
    } else if (engine::Object* popup = downloadPopup.get()) {
        popup->setActive(false);
    }
}

bool MyLoader::show(int i, const std::filesystem::path& file) {
    engine::Image* image = imageReplaced[static_cast<std::size_t>(i)].get();
    const std::string sprite = downloadedSprite(file);
    // The element gets its new sprite name only after the file was adopted; an empty element still
    // counts as shown.
    if (!shell::pictures().adopt(sprite, file)) return false;
    if (image) image->sprite = sprite;
    return true;
}

void MyLoader::MyGetNewImg(int i) {
    if (i < 0 || i >= pictureCount()) return;
    // Must be set before started(), which clears an old error only at index 0.
    curLoadedItem = i;
    started();
    progress(0);
    const std::string url = MyUrl(i);
    const std::filesystem::path file = pictureCacheFile(url);
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec)) {
        if (show(i, file)) {
            loaded();
        } else {
            // A file that cannot be shown is deleted, or it would be found here on each later run
            // and never downloaded again.
            std::filesystem::remove(file, ec);
            failed("not a picture");
        }
        ended();
        return;
    }
    platform::HttpClient* client = shell::http();
    if (!client || file.empty()) {
        failed("no internet");
        ended();
        return;
    }
    // The reply may come after the screen is gone; the Ref then yields null and the callback does
    // nothing.
    const engine::Ref<MyLoader> self(this);
    platform::FileFetcher(*client).fetch(
        url, kPictureMaxBytes, [self, i, file](const platform::Fetched& got) {
            MyLoader* loader = self.get();
            // A retry may have sent the chain back to 0 meanwhile; a late reply for another index
            // must not advance it.
            if (!loader || loader->curLoadedItem != i) return;
            if (!got.ok) {
                loader->failed(got.error);
            } else if (platform::pictureFormat(got.bytes) == platform::PictureFormat::None) {
                loader->failed("not a picture");
            } else if (!platform::replaceFile(file, got.bytes) || !loader->show(i, file)) {
                std::error_code gone;
                std::filesystem::remove(file, gone);
                loader->failed("not a picture");
            } else {
                loader->progress(100);
            }
            loader->ended();
        });
}

}  // namespace game
