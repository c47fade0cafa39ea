// Replaces pictures of a screen by pictures downloaded from the file share, one after another, with a
// disk cache, the download popup's progress and its error panel. Only the bytes and the cached file are
// handled here; the window decodes the picture (PictureFiles).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

// Build settings of the two download schemes: folders of the content folder ("ContentServer").
inline constexpr std::string_view kPictureUrlPrefix = "files/";
inline constexpr std::string_view kPictureUrlPrefixDrop = "pictures/";
inline constexpr std::size_t kPictureMaxBytes = 4 * 1024 * 1024;

class MyLoader : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Image>> imageReplaced;
    std::vector<std::string> imageUrl, imageUrlDrop;
    std::string radicalComun{kPictureUrlPrefix}, radicalComunDrop{kPictureUrlPrefixDrop};
    std::int32_t curLoadedItem = 0;
    engine::Ref<engine::Object> downloadPopup, noInternetPopup;
    // Parts of the download popup.
    engine::Ref<engine::Text> percentTxt, errorTxt;
    engine::Ref<engine::Image> percentImg;
    engine::Ref<engine::Object> errorPanel;
    bool forceOnMac = false;

    void onStart() override;
    void InternetChecker();
    void RetryInternet() { InternetChecker(); }
    [[nodiscard]] std::string MyUrl(int index);
    void MyGetNewImg(int i);
    // Pictures that have both a screen element and a link under the current scheme.
    [[nodiscard]] int pictureCount() const;
    [[nodiscard]] const char* typeName() const override { return "MyLoader"; }

  private:
    void started();
    void progress(int percent);
    void loaded();
    void failed(const std::string& message);
    void ended();
    bool show(int i, const std::filesystem::path& file);
};

// Where a picture's download is kept: the data folder's "pictures" folder, named by the link's hash;
// empty without a data folder.
[[nodiscard]] std::filesystem::path pictureCacheFile(std::string_view url);
// The picture name a downloaded file is shown under.
[[nodiscard]] std::string downloadedSprite(const std::filesystem::path& cacheFile);

}  // namespace game
