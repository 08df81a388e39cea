#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Helpers of the fuzz targets.

// Stops the run as a crash, naming the broken property, when `condition` is false: libFuzzer
// then keeps the input that broke it.
void FuzzCheck(bool condition, const char *what);

// Qt's messages about the malformed input that fuzzing makes by the million would only slow
// the run down.
void SilenceQtMessages();

// Makes the offscreen QGuiApplication that fonts and pictures need (once per process), and
// silences Qt's messages.
void StartFuzzGui();

// The input as text bytes.
inline std::string_view FuzzBytes(const uint8_t *data, size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}
