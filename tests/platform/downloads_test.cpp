// Downloaded files: log lines without the link's key, the copy that replaces a file only once it is
// accepted, the picture check by first bytes, and links refused before anything is sent.
#include "platform/downloads.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/temp_folder.h"

namespace {

// Runs the download helpers without a network: links are shortened for the log, a file is replaced
// inside a temporary folder, bytes are sorted into picture formats, and a fetcher works over a
// fake client whose answers come from a lambda. File contents are read back in binary, so they are
// compared byte for byte. Fetch results arrive through a callback that appends to a list, and the
// tests call deliver() on the client before they look at that list.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileDownloads, LinksAreLoggedWithoutTheirKey) {
    EXPECT_EQ(platform::linkForLog("https://files.example/s/SECRETKEY/CurrentVersion.csv?dl=1"),
              "https://files.example/…");
    // The user name, password and query go too, and the slash before the ellipsis appears even
    // though this link has no path.
    EXPECT_EQ(platform::linkForLog("https://user:pw@host.example?id=SECRETKEY"), "https://host.example/…");
    EXPECT_EQ(platform::linkForLog("not a link SECRETKEY"), "(link)");
}

TEST(FileDownloads, AFileIsReplacedOnlyByACopyThatIsAccepted) {
    TempFolder folder;
    const auto file = folder.path() / "sub" / "table.csv";
    // The test never creates "sub", so replaceFile has to make the parent folder itself.
    ASSERT_TRUE(platform::replaceFile(file, "v\n1\n"));
    EXPECT_EQ(readAll(file), "v\n1\n");
    EXPECT_FALSE(platform::replaceFile(file, "broken", [](const std::filesystem::path&) { return false; }));
    EXPECT_EQ(readAll(file), "v\n1\n");
    // A refused copy must not leave its .part file beside the target.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "sub" / "table.csv.part"));
    ASSERT_TRUE(platform::replaceFile(file, "v\n2\n", [](const std::filesystem::path& part) {
        return readAll(part) == "v\n2\n";  // the check reads the copy, not the old file
    }));
    EXPECT_EQ(readAll(file), "v\n2\n");
}

TEST(FileDownloads, OnlyPngAndJpegCountAsPictures) {
    // The twelve bytes are the eight of the PNG signature plus "rest", so data after the signature
    // does not matter.
    EXPECT_EQ(platform::pictureFormat(std::string("\x89PNG\r\n\x1a\nrest", 12)),
              platform::PictureFormat::Png);
    EXPECT_EQ(platform::pictureFormat("\xFF\xD8\xFF\xE0"), platform::PictureFormat::Jpeg);
    EXPECT_EQ(platform::pictureFormat("<html>"), platform::PictureFormat::None);
    EXPECT_EQ(platform::pictureFormat(""), platform::PictureFormat::None);
}

TEST(FileDownloads, PlainHttpToAnotherMachineIsRefusedBeforeAnythingIsSent) {
    // This client answers 200 to everything, so a failed result below can only come from the
    // fetcher itself.
    platform::FakeHttpClient http([](const platform::HttpRequest&) {
        return platform::HttpResponse{200, "x", ""};
    });
    platform::FileFetcher fetcher(http);
    std::vector<platform::Fetched> answers;
    auto keep = [&](const platform::Fetched& f) { answers.push_back(f); };
    fetcher.fetch("http://files.example/a.csv", 100, keep);
    EXPECT_TRUE(http.sent().empty());
    fetcher.fetch("https://files.example/a.csv", 100, keep);
    // Plain http is accepted for the loopback address. A cap of 0 does not mean zero bytes, as the
    // one-byte body "x" still gets through.
    fetcher.fetch("http://127.0.0.1:9/a.csv", 0, keep);
    http.deliver();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_TRUE(answers[1].ok);
    EXPECT_EQ(answers[1].bytes, "x");
    EXPECT_TRUE(answers[2].ok);
    // Larger than the cap: refused even when the client let it through.
    platform::FakeHttpClient big([](const platform::HttpRequest&) {
        return platform::HttpResponse{200, std::string(200, 'x'), ""};
    });
    // The fetcher is a temporary that is gone after this statement, so the answer delivered next
    // must not need it alive. The body has 200 bytes against a cap of 100.
    platform::FileFetcher(big).fetch("https://files.example/a.csv", 100, keep);
    big.deliver();
    EXPECT_FALSE(answers.back().ok);
    // The cap is also handed to the client with the request, so the size is limited in two places.
    EXPECT_EQ(big.sent().at(0).maxBytes, 100u);
}

}  // namespace
