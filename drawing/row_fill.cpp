#include "drawing/row_fill.h"

#include <cstdint>
#include <cstring>

namespace {

// Three blocks of any size hold a whole number of pixels. A row is stored three blocks at
// a time, from its first byte and again from its first byte on a block boundary, with the
// pattern shifted to the pixel's byte found there, then up to its last byte; these blocks
// may overlap. A fill's pace is set by its stores, so the blocks are as wide as the stores
// go, and the stores in the middle do not straddle cache lines.
template <std::size_t Bytes>
struct TBlocks {
  typedef std::uint8_t TBlock __attribute__((vector_size(Bytes)));
  static_assert(3 * Bytes + 2 <= TRowFill::PatternBytes);

  struct TThree {
    explicit TThree(const std::uint8_t* Pattern) {
      std::memcpy(&A, Pattern, Bytes);
      std::memcpy(&B, Pattern + Bytes, Bytes);
      std::memcpy(&C, Pattern + 2 * Bytes, Bytes);
    }
    [[gnu::always_inline]] void Store(std::uint8_t* At) const {
      std::memcpy(At, &A, Bytes);
      std::memcpy(At + Bytes, &B, Bytes);
      std::memcpy(At + 2 * Bytes, &C, Bytes);
    }
    TBlock A, B, C;
  };

  // Inlined, so that the blocks are compiled for the processor its caller is compiled for.
  [[gnu::always_inline]] static void Row(std::uint8_t* Line, std::size_t Length, const std::uint8_t* Pattern) {
    if (Length < 3 * Bytes) {
      std::memcpy(Line, Pattern, Length);
      return;
    }
    const TThree Ends(Pattern);
    Ends.Store(Line);
    std::size_t At = Bytes - reinterpret_cast<std::uintptr_t>(Line) % Bytes;
    const TThree Middle(Pattern + At % 3);
    for (; At + 3 * Bytes <= Length; At += 3 * Bytes) Middle.Store(Line + At);
    Ends.Store(Line + Length - 3 * Bytes);
  }
};

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void StoreAvx2(std::uint8_t* Line, std::size_t Length, const std::uint8_t* Pattern) {
  TBlocks<32>::Row(Line, Length, Pattern);
}
#endif

bool ProcessorHasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

const bool HasAvx2 = ProcessorHasAvx2();
bool NarrowForced = false;

}  // namespace

TRowFill::TRowFill(std::uint8_t B, std::uint8_t G, std::uint8_t R) {
  for (std::size_t K = 0; K < PatternBytes; ++K) Pattern_[K] = K % 3 == 0 ? B : K % 3 == 1 ? G : R;
}

TRowFill::TBlockWidth TRowFill::BlockWidth() {
  return HasAvx2 && !NarrowForced ? TBlockWidth::Wide32 : TBlockWidth::Narrow16;
}

void TRowFill::ForceNarrowBlocks(bool Narrow) { NarrowForced = Narrow; }

void TRowFill::operator()(std::uint8_t* Line, std::size_t Pixels) const {
#if defined(__x86_64__) && defined(__GNUC__)
  if (BlockWidth() == TBlockWidth::Wide32) return StoreAvx2(Line, 3 * Pixels, Pattern_);
#endif
  TBlocks<16>::Row(Line, 3 * Pixels, Pattern_);
}
