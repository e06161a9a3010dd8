// Encoding and decoding one save record, as the save manager does on every save and load.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_writer.h"

namespace {

const std::string kLibrary =
    "VantorGameEngine, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The type of each value sets the overload or width it is written with, so decodeSaveDataRecord
// has to read each name back with the matching getter. The braces refuse a constant that does not
// fit: std::uint8_t{300} would not compile.
std::vector<std::uint8_t> encodeSaveData() {
    return platform::NrbfWriter("VantorGameEngine.SSaveData", kLibrary)
        .addPrimitive("mIsNewProfil", std::uint16_t{0})
        .addPrimitive("mCurrentStageReached", std::uint8_t{12})
        .addPrimitive("mAudioMusicVolume", std::uint8_t{40})
        .addPrimitive("mAudioSfxVolume", std::uint8_t{50})
        .addPrimitive("mIsSoundMute", std::uint16_t{0})
        .addPrimitive("mLanguage", std::uint8_t{1})
        .addString("mAvatar", "Avatar")
        .addString("mName", "Player1")
        .addString("mLastGuiPage", "MainMenu")
        .bytes();
}

// Each pass builds the writer and its byte vector from nothing, so their allocations are part of
// the measured time.
void encodeSaveDataRecord(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodeSaveData());
    }
}
BENCHMARK(encodeSaveDataRecord);

void decodeSaveDataRecord(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed.
    const std::vector<std::uint8_t> bytes = encodeSaveData();
    for (auto _ : state) {
        // The document stays in a local for the whole pass because the record below is reached
        // through it. Parsing is repeated each pass, so the time covers the parse and the nine
        // lookups by name.
        const platform::NrbfDocument document = platform::readNrbf(bytes);
        const platform::NrbfClass& record = document.root();
        benchmark::DoNotOptimize(record.getUInt16("mIsNewProfil"));
        benchmark::DoNotOptimize(record.getUInt8("mCurrentStageReached"));
        benchmark::DoNotOptimize(record.getUInt8("mAudioMusicVolume"));
        benchmark::DoNotOptimize(record.getUInt8("mAudioSfxVolume"));
        benchmark::DoNotOptimize(record.getUInt16("mIsSoundMute"));
        benchmark::DoNotOptimize(record.getUInt8("mLanguage"));
        benchmark::DoNotOptimize(record.getString("mAvatar"));
        benchmark::DoNotOptimize(record.getString("mName"));
        benchmark::DoNotOptimize(record.getString("mLastGuiPage"));
    }
}
BENCHMARK(decodeSaveDataRecord);

}  // namespace

BENCHMARK_MAIN();
