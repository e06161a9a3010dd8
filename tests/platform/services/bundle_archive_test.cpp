/*
 * Tests the bundle container on byte vectors in memory and on one folder packed to disk.
 * Well-formed archives come from sampleBundle or the packer, while withManifest, entry and crcOf
 * assemble archives by hand, so that a manifest can say things the writer refuses. Parsing takes
 * the bytes and a display name, and a refusal is a BundleError whose message begins with that
 * name. The last test hands a parsed archive to an AssetBundle and checks typed loading on top of
 * it.
 */
#include "platform/services/bundle_archive.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bundle_test_files.h"
#include "platform/services/asset_bundle.h"
#include "platform/services/atomic_file.h"
#include "temp_folder.h"

namespace platform {
namespace {

using testing_support::sampleBundle;

// A first-version archive: no manifest checksum to match.
std::vector<std::uint8_t> withManifest(const nlohmann::json& manifest, const std::string& payload) {
    const std::string text = manifest.dump();
    std::vector<std::uint8_t> out(BundleArchive::kMagic.begin(), BundleArchive::kMagic.end());
    // After the eight magic bytes come the version at offset 8 and the manifest size at offset 12,
    // each four bytes with the lowest first. A manifest of 300 bytes (0x12C) is written as 2C 01
    // 00 00. Shifting byte by byte gives this layout on a host of either byte order.
    for (const std::uint32_t value :
         {BundleArchive::kFirstVersion, static_cast<std::uint32_t>(text.size())}) {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    out.insert(out.end(), text.begin(), text.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::uint32_t crcOf(const std::string& text) {
    return crc32(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                               text.size()));
}

nlohmann::json entry(const std::string& name, std::uint64_t offset, std::uint64_t size,
                     std::uint32_t crc) {
    // Each inner pair starts with a string, so nlohmann::json builds an object here and not an
    // array of arrays. Offsets count from the start of the payload, which is why offset 5 is out
    // of range below for the payload "abc" although the whole file is longer.
    return {{"name", name}, {"type", "bytes"}, {"offset", offset}, {"size", size}, {"crc32", crc}};
}

TEST(BundleArchive, ReadsBackWhatTheWriterPacked) {
    const BundleArchive archive = BundleArchive::parse(sampleBundle("hello"), "ui.hd");
    ASSERT_EQ(archive.entries().size(), 3u);
    const BundleEntry* marker = archive.find("data/marker.txt");
    ASSERT_NE(marker, nullptr);
    const auto bytes = archive.bytesOf(*marker);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
    EXPECT_EQ(archive.find("prefabs/Coin.json")->type, BundleEntryType::Prefab);
    EXPECT_EQ(archive.find("missing"), nullptr);
}

TEST(BundleArchive, ARenamedOrRetypedEntryIsRefusedAndFirstVersionArchivesStillRead) {
    const std::vector<std::uint8_t> good = sampleBundle("hello");
    const std::string text(good.begin(), good.end());
    for (const std::string& field : {std::string("data/marker.txt"), std::string("\"prefab\"")}) {
        std::vector<std::uint8_t> damaged = good;
        // Flipping the lowest bit of the second matched character keeps the length and the JSON
        // syntax. For the quoted type, index 1 is the p, so "prefab" turns into "qrefab". The
        // entry checksums cover payload bytes, so the manifest needs its own checksum to catch
        // this.
        damaged[text.find(field) + 1] ^= 0x01;
        try {
            (void)BundleArchive::parse(damaged, "ui.hd");
            ADD_FAILURE() << "a changed " << field << " was accepted";
        } catch (const BundleError& e) {
            EXPECT_NE(std::string(e.what()).find("manifest is damaged"), std::string::npos)
                << e.what();
        }
    }
    // The same archive as the first version wrote it: no checksum after the manifest size.
    std::vector<std::uint8_t> first = good;
    // Magic fills bytes 0 to 7, the version 8 to 11, the manifest size 12 to 15 and the manifest
    // checksum 16 to 19. Erasing the last group moves the manifest up to offset 16, where
    // withManifest puts it too.
    first.erase(first.begin() + 16, first.begin() + 20);
    // The version is stored lowest byte first, so byte 8 alone turns it into 1. With the newer
    // number left in place, the first four manifest characters would be taken for the checksum.
    first[8] = 1;
    const BundleArchive archive = BundleArchive::parse(first, "old.hd");
    const auto bytes = archive.bytesOf(*archive.find("data/marker.txt"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
}

TEST(BundleArchive, Crc32MatchesTheStandardCheckValue) {
    // Ties crc32 to the published algorithm. Reader and writer share that function, so a mistake
    // in it would cancel out in a test that packs and reads back.
    EXPECT_EQ(crcOf("123456789"), 0xCBF43926u);
}

struct Refusal {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

TEST(BundleArchive, RefusesDamagedFilesNamingTheBundle) {
    std::vector<std::uint8_t> flipped = sampleBundle("payload");
    // The payload ends the file, so this damages an entry's data and leaves the header and
    // manifest whole.
    flipped.back() ^= 0x01;
    std::vector<std::uint8_t> truncated = sampleBundle();
    truncated.resize(truncated.size() - 3);
    std::vector<std::uint8_t> hugeManifest =
        withManifest({{"entries", nlohmann::json::array()}}, "");
    // The size field now claims 4294967295 bytes, which has to be compared with the file length
    // before the manifest is read.
    hugeManifest[12] = hugeManifest[13] = hugeManifest[14] = hugeManifest[15] = 0xFF;
    // Where a case needs it, the checksum is correct, so the fault under test is the one reported.
    // For the overflowing size, offset 1 plus 2^64 - 1 wraps to 0, and a plain test of offset +
    // size against the three payload bytes would let it pass. The manifest made from "x" is a JSON
    // string, which parses but is not an object.
    const std::vector<Refusal> cases = {
        {"empty", {}, "not an asset bundle"},
        {"wrong magic",
         {'N', 'O', 'T', 'A', 'B', 'N', 'D', 'L', 1, 0, 0, 0, 0, 0, 0, 0},
         "not an asset bundle"},
        {"flipped payload bit", flipped, "damaged (CRC-32 mismatch)"},
        {"truncated payload", truncated, "lies outside the file"},
        {"manifest larger than the file", hugeManifest, "exceeds the file"},
        {"manifest not JSON", withManifest("x", ""), "the manifest is not"},
        {"offset past the end", withManifest({{"entries", {entry("a", 5, 1, crcOf(""))}}}, "abc"),
         "outside"},
        {"size overflowing", withManifest({{"entries", {entry("a", 1, ~0ull, 0)}}}, "abc"),
         "outside"},
        {"same name twice",
         withManifest({{"entries", {entry("a", 0, 1, crcOf("x")), entry("a", 0, 1, crcOf("x"))}}},
                      "x"),
         "appears twice"},
        {"unknown type", withManifest({{"entries", {{{"name", "a"}, {"type", "exe"}}}}}, ""),
         "unknown type"},
    };
    for (const Refusal& c : cases) {
        try {
            (void)BundleArchive::parse(c.bytes, "streaming/ui.hd");
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const BundleError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with("streaming/ui.hd: ")) << c.what << ": " << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(BundleArchive, RefusesEntryNamesThatCouldLeaveTheBundle) {
    // The explicit length 3 keeps the zero byte, since building the string from a plain literal
    // would stop after "a".
    const std::vector<std::string> names = {
        "../escape", "a/../../b", "/etc/passwd", "a//b", "a\\b", std::string("a\0b", 3), ""};
    for (const std::string& name : names) {
        // Offset 0, size 0 and the checksum of no bytes suit an empty payload, so the name is all
        // that can be refused. The writer below must refuse the same names, or it could pack a
        // bundle that no reader opens.
        EXPECT_THROW((void)BundleArchive::parse(
                         withManifest({{"entries", {entry(name, 0, 0, crcOf(""))}}}, ""), "b"),
                     BundleError)
            << name;
        BundleWriter writer;
        EXPECT_THROW(writer.add(name, BundleEntryType::Bytes, std::string_view("x")), BundleError)
            << name;
    }
}

TEST(BundleArchive, PacksAFolderWithTypesFromThePaths) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder / "in/scenes");
    std::filesystem::create_directories(folder / "in/prefabs");
    writeFileAtomically(folder / "in/scenes/Shop.json", std::string_view("{}"));
    writeFileAtomically(folder / "in/prefabs/Coin.json", std::string_view("{}"));
    // Three letters are no image, so the Texture type below can come only from the path. In the
    // same way notes.json is Bytes because it lies in neither scenes nor prefabs.
    writeFileAtomically(folder / "in/coin.png", std::string_view("png"));
    writeFileAtomically(folder / "in/notes.json", std::string_view("{}"));
    packBundleFolder(folder / "in", folder / "out.bundle");
    const BundleArchive archive = BundleArchive::parse(readFileBytes(folder / "out.bundle"), "out");
    EXPECT_EQ(archive.find("scenes/Shop.json")->type, BundleEntryType::Scene);
    EXPECT_EQ(archive.find("prefabs/Coin.json")->type, BundleEntryType::Prefab);
    EXPECT_EQ(archive.find("coin.png")->type, BundleEntryType::Texture);
    EXPECT_EQ(archive.find("notes.json")->type, BundleEntryType::Bytes);
}

TEST(AssetBundle, LoadsTypedAssetsOnceAndRefusesMismatches) {
    AssetBundle bundle(BundleArchive::parse(sampleBundle(), "ui"));
    const auto scene = bundle.loadAsset<BundleDocument>("scenes/Shop.json");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->json.contains("nodes"));
    // This compares pointers: a second load has to return the object already made, not an equal
    // copy.
    EXPECT_EQ(bundle.loadAsset<BundleDocument>("scenes/Shop.json"), scene);
    // A missing name gives null, while an existing entry asked for as the wrong type throws.
    // Callers can therefore tell absence from misuse.
    EXPECT_EQ(bundle.loadAsset<BundleBytes>("nothing/here"), nullptr);
    EXPECT_THROW((void)bundle.loadAsset<BundleBytes>("scenes/Shop.json"), BundleError);
    try {
        (void)bundle.loadAsset<BundleDocument>("data/marker.txt");
        ADD_FAILURE() << "bytes read as a document";
    } catch (const BundleError& e) {
        EXPECT_NE(std::string(e.what()).find("ui:data/marker.txt"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace platform
