#pragma once

#include <cstdint>

// The screen's 32-bit pixels from the bitmap's 24-bit rows: B, G, R becomes B, G, R, 255 in
// memory, the toolkit's opaque 0xFFRRGGBB.
enum class TRowConversion {
  Shuffles,  // SSSE3 byte shuffles, 16 pixels at a time
  Plain,     // whole-word loads and stores, 4 pixels at a time
};

// The conversion ConvertRow uses: the shuffles where the processor has them, unless the
// plain one is forced.
TRowConversion RowConversion();
// Makes ConvertRow use the plain conversion on any processor (true), or the processor's
// choice again (false); for checking the plain path where the shuffles would be taken.
void ForcePlainRowConversion(bool Plain);

// Converts the first Width pixels of Source into Target.
void ConvertRow(const std::uint8_t* Source, std::uint32_t* Target, int Width);
