#include "platform/qt/screen_rows.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FERGUSON_HAVE_SHUFFLES 1
#endif

namespace {

constexpr std::uint32_t Opaque = 0xFF000000u;

std::uint32_t Pixel(const std::uint8_t* P) {
  return Opaque | static_cast<std::uint32_t>(P[0]) | static_cast<std::uint32_t>(P[1]) << 8 |
         static_cast<std::uint32_t>(P[2]) << 16;
}

static_assert(std::endian::native == std::endian::little, "the words below are read little-endian");

// Four pixels are three words in and four out.
void ConvertPlain(const std::uint8_t* Source, std::uint32_t* Target, int Width) {
  int X = 0;
  for (; X + 4 <= Width; X += 4, Source += 12, Target += 4) {
    std::uint32_t In[3];
    std::memcpy(In, Source, sizeof In);
    const std::uint32_t Out[4] = {Opaque | In[0], Opaque | In[0] >> 24 | In[1] << 8,
                                  Opaque | In[1] >> 16 | In[2] << 16, Opaque | In[2] >> 8};
    std::memcpy(Target, Out, sizeof Out);
  }
  for (; X < Width; ++X, Source += 3) *Target++ = Pixel(Source);
}

#ifdef FERGUSON_HAVE_SHUFFLES
// Sixteen pixels are three 16-byte loads: each group of four pixels is brought to the low
// twelve bytes of a register and spread into four words, the fourth byte of each set.
__attribute__((target("ssse3"), always_inline)) inline void Shuffle(const std::uint8_t* Source,
                                                                    std::uint32_t* Target, int Width) {
  const __m128i Spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i Alpha = _mm_set1_epi32(static_cast<int>(Opaque));
  int X = 0;
  for (; X + 16 <= Width; X += 16, Source += 48, Target += 16) {
    const __m128i A = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source));
    const __m128i B = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + 16));
    const __m128i C = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + 32));
    __m128i* Out = reinterpret_cast<__m128i*>(Target);
    _mm_storeu_si128(Out, _mm_or_si128(_mm_shuffle_epi8(A, Spread), Alpha));
    _mm_storeu_si128(Out + 1, _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(B, A, 12), Spread), Alpha));
    _mm_storeu_si128(Out + 2, _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(C, B, 8), Spread), Alpha));
    _mm_storeu_si128(Out + 3, _mm_or_si128(_mm_shuffle_epi8(_mm_srli_si128(C, 4), Spread), Alpha));
  }
  ConvertPlain(Source, Target, Width - X);
}

// The same shuffles in the instruction encoding of processors with AVX. Their old encoding
// runs several times slower there whenever other code (the toolkit's, the C library's)
// has left the upper halves of the wide registers in use.
__attribute__((target("avx"))) void ConvertShufflesAvx(const std::uint8_t* Source, std::uint32_t* Target,
                                                       int Width) {
  Shuffle(Source, Target, Width);
}

__attribute__((target("ssse3"))) void ConvertShufflesSsse3(const std::uint8_t* Source, std::uint32_t* Target,
                                                           int Width) {
  Shuffle(Source, Target, Width);
}

using TConvert = void (*)(const std::uint8_t*, std::uint32_t*, int);

// The processor's best shuffles, or none.
TConvert ShufflesOfProcessor() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx")) return ConvertShufflesAvx;
  if (__builtin_cpu_supports("ssse3")) return ConvertShufflesSsse3;
  return nullptr;
}
#else
using TConvert = void (*)(const std::uint8_t*, std::uint32_t*, int);
TConvert ShufflesOfProcessor() { return nullptr; }
#endif

bool PlainForced = false;

const TConvert Shuffles = ShufflesOfProcessor();

}  // namespace

TRowConversion RowConversion() {
  return Shuffles != nullptr && !PlainForced ? TRowConversion::Shuffles : TRowConversion::Plain;
}

void ForcePlainRowConversion(bool Plain) { PlainForced = Plain; }

void ConvertRow(const std::uint8_t* Source, std::uint32_t* Target, int Width) {
  (RowConversion() == TRowConversion::Shuffles ? Shuffles : ConvertPlain)(Source, Target, Width);
}
