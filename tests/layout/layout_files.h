// A throwaway layout folder for loader and builder tests: files written into a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace layout_test {

// Gives a test its own directory below the system's temporary path, named after the running suite
// and test, and removes it with the object. It must be created inside a running test, because
// current_test_info() returns null elsewhere.
class LayoutFolder {
  public:
    LayoutFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                (std::string("kitchora_layout_") + info->test_suite_name() + "_" + info->name());
        // Clears whatever an earlier run that ended early left behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "shared");
    }
    ~LayoutFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    LayoutFolder(const LayoutFolder&) = delete;
    LayoutFolder& operator=(const LayoutFolder&) = delete;

    // Replaces an existing file and closes it before returning, so a loader can read the new text
    // at once.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace layout_test
