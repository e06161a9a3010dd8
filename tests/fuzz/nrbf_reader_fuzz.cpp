// Feeds arbitrary bytes to the NRBF reader. Anything but a document or an NrbfError is a
// finding, and so is a record of primitives and strings that does not survive a rewrite.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/serial/nrbf_error.h"
#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_writer.h"

namespace {

using platform::NrbfBinaryType;
using platform::NrbfClass;

// The writer's bytes for a record it can express, read through the getters.
std::optional<std::vector<std::uint8_t>> rewrite(const NrbfClass& record) {
    platform::NrbfWriter writer(record.className(), record.libraryName());
    for (std::size_t i = 0; i < record.values.size(); ++i) {
        const platform::NrbfMemberInfo& member = record.info->members[i];
        if (member.binaryType == NrbfBinaryType::Primitive) {
            writer.addPrimitive(member.name, std::get<platform::NrbfPrimitive>(record.values[i]));
        } else if (member.binaryType == NrbfBinaryType::String) {
            writer.addString(member.name, record.getString(member.name));
        } else {
            return std::nullopt;
        }
    }
    return writer.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const platform::NrbfDocument document = platform::readNrbf({data, size});
        const auto written = rewrite(document.root());
        if (written && rewrite(platform::readNrbf(*written).root()) != written) {
            std::abort();
        }
    } catch (const platform::NrbfError&) {
        // Refusing damaged input is the reader's job.
    }
    return 0;
}
