// Feeds arbitrary bytes to the legacy save reader. Whatever record it reads must describe
// itself and be written in the current format and read back the same: a legacy file is only
// ever read to be saved again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "framework/persistence/legacy_save_file.h"
#include "framework/persistence/save_record_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<VantorGameEngine::SSaveData> record =
        VantorGameEngine::decodeLegacySave({data, size});
    if (!record) {
        if (size >= VantorGameEngine::kLegacySaveSize) std::abort();
        return 0;
    }
    (void)record->ToString();
    const std::vector<std::uint8_t> written = VantorGameEngine::encodeSaveRecord(*record);
    if (VantorGameEngine::encodeSaveRecord(VantorGameEngine::decodeSaveRecord(written)) !=
        written) {
        std::abort();
    }
    return 0;
}
