/*
 * Builds a small folder under the test temp directory and checks that the asset reader returns a
 * file's exact bytes, and that it throws a std::runtime_error naming the path when it cannot read.
 */
#include "platform/core/asset_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

TEST(AssetReader, ReadsAWholeFileAndNamesTheFileItCannotRead) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "asset_reader";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "sub");
    // The explicit length 4 keeps the zero byte and what follows it. The temporary stream closes
    // at the end of this statement, so the bytes are written out before the read.
    std::ofstream(folder / "clip.bin", std::ios::binary) << std::string("a\0b\n", 4);

    const platform::AssetReader& reader = platform::assetReader();
    EXPECT_TRUE(reader.isFile(folder / "clip.bin"));
    EXPECT_EQ(reader.read(folder / "clip.bin"), (std::vector<std::uint8_t>{'a', 0, 'b', '\n'}));
    // One name does not exist; the other exists but is a directory, which must not count as a
    // file.
    for (const char* name : {"missing.bin", "sub"}) {
        EXPECT_FALSE(reader.isFile(folder / name)) << name;
        try {
            (void)reader.read(folder / name);
            ADD_FAILURE() << name << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).find("cannot read " + (folder / name).string() + ": "),
                      0u)
                << e.what();
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
