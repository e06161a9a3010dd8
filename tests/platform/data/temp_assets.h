/*
 * Gives a test its own directory tree on disk: the constructor picks a root and fills it, write()
 * adds or replaces files later, and the destructor deletes the tree. The object has to outlive any
 * harness that still reads from it.
 */
#pragma once
// A temporary assets folder holding the given files, removed with the object.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/testing/harness.h"

namespace data_test {

class TempAssets {
public:
    explicit TempAssets(const std::map<std::string, std::string>& files) {
        // The process id separates test processes running at once, and the counter separates
        // objects within one process, whose names end in -0, -1 and so on.
        static std::atomic<int> counter{0};
        root_ =
            std::filesystem::temp_directory_path() /
            ("vantor-data-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        for (const auto& [path, text] : files) write(path, text);
    }
    ~TempAssets() {
        // The error_code overload keeps a failed delete from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void write(const std::string& path, const std::string& text) const {
        const auto full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
    [[nodiscard]] std::string path() const { return root_.string(); }
    // Options for a harness that reads its assets from here.
    [[nodiscard]] platform::HarnessOptions harnessOptions() const {
        platform::HarnessOptions options;
        options.assetsPath = path();
        return options;
    }

private:
    std::filesystem::path root_;
};

}  // namespace data_test
