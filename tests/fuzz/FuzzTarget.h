#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Every fuzz target defines the libFuzzer entry point. Built with clang and -fsanitize=fuzzer it
// is driven by libFuzzer; built by ./test it is linked with ReplayMain.cpp, which feeds it the
// committed corpus and every crash input found so far, as regression cases.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace gw::fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Silences the engine's log and the saved keys' messages: a fuzzer runs millions of inputs.
void Quiet();

} // namespace gw::fuzz
