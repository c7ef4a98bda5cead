#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"

// Every fuzz target defines LLVMFuzzerTestOneInput; libFuzzer calls it with each input, and the
// corpus replay (FuzzMain.cpp) calls it once per committed corpus file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Millions of rejected inputs would each log a line: the log goes nowhere while fuzzing.
inline void silenceLog() {
    engine::Log::setSink([](engine::LogLevel, std::string_view) {});
}

} // namespace fuzz
