// Both halves of a stretch of text are written to small buffers that stay in the cache, and then
// joined: a second pass over a few kilobytes costs less than a scalar path over the whole text.
#include "wide_vector_run.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SEGCODE_WIDE_VECTOR_RUN 1
#include <immintrin.h>
#endif

namespace segcode {
namespace {

// Input bytes per pass; the buffers hold at most one code byte per input byte, and the eight that
// a pack writes past its end.
constexpr std::size_t kStretch = 4096;
constexpr std::size_t kSlack = 64;
// A run stops when this many bytes or fewer are left, and may step one byte either way.
constexpr std::ptrdiff_t kRunTail = 33;

VectorRun::Codes Half(const WideVectorRun::Codes& codes, unsigned shift) {
  VectorRun::Codes half;
  const auto byte = [shift](std::uint16_t word) {
    std::array<std::uint8_t, 2> bytes{};
    std::memcpy(bytes.data(), &word, 2);
    return bytes[shift];
  };
  for (std::size_t c = 0; c < half.ascii.size(); ++c) {
    half.ascii[c] = byte(codes.ascii[c]);
    half.asciiDrawn[c] = codes.asciiDrawn[c];
  }
  half.dpFlip = byte(codes.dpFlip);
  return half;
}

#ifdef SEGCODE_WIDE_VECTOR_RUN
__attribute__((target("avx2"))) void Interleave(const std::uint8_t* first,
                                                const std::uint8_t* second, std::size_t count,
                                                char8_t* out) {
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32) {
    // The unpacks work in each 128-bit half, so the quarters are put in order first.
    const __m256i a = _mm256_permute4x64_epi64(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + i)), 0xD8);
    const __m256i b = _mm256_permute4x64_epi64(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second + i)), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * i), _mm256_unpacklo_epi8(a, b));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * i + 32), _mm256_unpackhi_epi8(a, b));
  }
  for (; i < count; ++i) {
    out[2 * i] = static_cast<char8_t>(first[i]);
    out[2 * i + 1] = static_cast<char8_t>(second[i]);
  }
}
#endif

}  // namespace

WideVectorRun::WideVectorRun(const Codes& codes) : first_(Half(codes, 0)), second_(Half(codes, 1)) {}

VectorRun::Result WideVectorRun::Run(const unsigned char* next, const unsigned char* end,
                                     char8_t* out) const {
  VectorRun::Result total{next, out, 0, 0, nullptr};
#ifdef SEGCODE_WIDE_VECTOR_RUN
  if (!Usable()) {
    return total;
  }
  std::array<char8_t, kStretch + kSlack> firstBytes;
  std::array<char8_t, kStretch + kSlack> secondBytes;
  while (true) {
    const unsigned char* const limit =
        end - total.next > static_cast<std::ptrdiff_t>(kStretch) ? total.next + kStretch : end;
    const VectorRun::Result first = first_.Run(total.next, limit, firstBytes.data());
    if (first.next == total.next) {
      break;
    }
    // The same blocks with the same characters drawn: the second run stops where the first did.
    second_.Run(total.next, limit, secondBytes.data());
    const auto count = static_cast<std::size_t>(first.out - firstBytes.data());
    Interleave(reinterpret_cast<const std::uint8_t*>(firstBytes.data()),
               reinterpret_cast<const std::uint8_t*>(secondBytes.data()), count, total.out);
    if (first.lines != 0) {
      total.lines += first.lines;
      total.characters = first.characters;
      total.lineOut = total.out + 2 * (first.lineOut - firstBytes.data());
    } else {
      total.characters += first.characters;
    }
    total.out += 2 * count;
    total.next = first.next;
    // Only a stretch cut short by its limit goes on.
    if (limit == end || limit - total.next > kRunTail) {
      break;
    }
  }
#endif
  return total;
}

}  // namespace segcode
