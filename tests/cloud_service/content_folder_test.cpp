// The service's content folder: files below it are served as they are, with their type; nothing outside
// it is reached, by a path or by a link inside it.
#include "server/content_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/temp_folder.h"

namespace {

// Builds a small content tree with a secret file beside it, then puts a table of calls through
// ContentFolder::serve and compares status, type and, where one is given, the body. The folder is
// called directly with no HTTP server in between, so each path arrives exactly as the table spells
// it. A refusal is still a reply with a JSON type; a path that is not under /content gives no
// value at all.
TEST(ContentFolder, ServesItsOwnFilesOnlyAndOnlyToAGet) {
    TempFolder temp;
    const auto root = temp.path() / "content";
    std::filesystem::create_directories(root / "pictures" / "news");
    std::ofstream(root / "CurrentVersion.csv") << "v\n1886\n";
    std::ofstream(root / "pictures" / "news" / "1.png") << "png bytes";
    std::ofstream(root / ".hidden") << "hidden";
    std::ofstream(temp.path() / "secret.txt") << "outside";
    // The link's own path lies inside the root and only its target lies outside, so comparing path
    // texts alone would let it through.
    std::filesystem::create_symlink(temp.path() / "secret.txt", root / "link.txt");
    const cloud::ContentFolder folder(root);

    struct Case {
        const char* method;
        const char* path;
        int status;
        const char* body;
        const char* type;
    };
    // The climbing paths aim at a file that exists: from the root, ../secret.txt and
    // pictures/../../secret.txt both lead to the secret, so their 404 is a refusal and not a
    // missing file.
    const Case cases[] = {
        {"GET", "/content/CurrentVersion.csv", 200, "v\n1886\n", "text/csv; charset=utf-8"},
        {"GET", "/content/pictures/news/1.png", 200, "png bytes", "image/png"},
        {"POST", "/content/CurrentVersion.csv", 405, nullptr, "application/json"},
        {"GET", "/content/missing.csv", 404, nullptr, "application/json"},
        {"GET", "/content/../secret.txt", 404, nullptr, "application/json"},
        {"GET", "/content/pictures/../../secret.txt", 404, nullptr, "application/json"},
        {"GET", "/content/%2e%2e/secret.txt", 404, nullptr, "application/json"},
        {"GET", "/content//etc/passwd", 404, nullptr, "application/json"},
        {"GET", "/content/.hidden", 404, nullptr, "application/json"},
        {"GET", "/content/link.txt", 404, nullptr, "application/json"},
        {"GET", "/content/pictures", 404, nullptr, "application/json"},
        {"GET", "/content/pictures/", 404, nullptr, "application/json"},
        {"GET", "/content/", 404, nullptr, "application/json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        cloud::Call call;
        call.method = c.method;
        call.path = c.path;
        const auto reply = folder.serve(call);
        // Stops the test here on an empty reply, because the checks below dereference it.
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->status, c.status);
        if (c.body) {
            EXPECT_EQ(reply->body, c.body);
        }
        EXPECT_EQ(reply->contentType, c.type);
    }
    cloud::Call api;
    api.method = "GET";
    api.path = "/v1/health";
    EXPECT_FALSE(folder.serve(api).has_value()) << "the API is not the folder's";
}

}  // namespace
