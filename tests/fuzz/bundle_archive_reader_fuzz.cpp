// Feeds arbitrary bytes to the asset bundle reader. A refusal is a BundleError; an accepted
// archive must hand out every entry's bytes inside the file and pack again to an archive that
// reads back with the same entries.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/services/bundle_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::BundleArchive archive =
            platform::BundleArchive::parse(std::vector<std::uint8_t>(data, data + size), "fuzz");
        platform::BundleWriter writer;
        for (const platform::BundleEntry& entry : archive.entries()) {
            const auto bytes = archive.bytesOf(entry);
            if (platform::crc32(bytes) != entry.crc32) std::abort();
            writer.add(entry.name, entry.type, bytes);
        }
        const platform::BundleArchive again =
            platform::BundleArchive::parse(writer.finish(), "again");
        if (again.entries().size() != archive.entries().size()) std::abort();
        for (std::size_t i = 0; i < again.entries().size(); ++i) {
            if (again.entries()[i].name != archive.entries()[i].name ||
                again.entries()[i].crc32 != archive.entries()[i].crc32) {
                std::abort();
            }
        }
    } catch (const platform::BundleError&) {
        // Refusing damaged input is the reader's job.
    }
    return 0;
}
