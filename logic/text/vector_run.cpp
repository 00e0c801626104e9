// Each lane of a block looks at its byte and the bytes either side: the code is the byte's own,
// flipped by dp when a point follows that joins it; a point that joins the byte before it, a line
// end and a lead byte write nothing, and the codes that remain are packed with a shuffle.
#include "text/vector_run.h"

#include <atomic>
#include <cstddef>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SEGCODE_VECTOR_RUN 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace segcode {
namespace {

constexpr std::size_t kBlock = 32;

std::atomic<bool> scalarForced{false};
constexpr std::size_t kHalf = 16;

#ifdef SEGCODE_VECTOR_RUN
// For every set of kept lanes of half a block: where each kept lane goes, and how many there are.
struct Packing {
  std::array<std::array<std::uint8_t, 8>, 256> shuffle{};
  std::array<std::uint8_t, 256> count{};
};

constexpr Packing MakePacking() {
  Packing packing;
  for (unsigned keep = 0; keep < 256; ++keep) {
    unsigned to = 0;
    for (unsigned lane = 0; lane < 8; ++lane) {
      if ((keep >> lane & 1U) != 0) {
        packing.shuffle[keep][to++] = static_cast<std::uint8_t>(lane);
      }
    }
    packing.count[keep] = static_cast<std::uint8_t>(to);
    while (to < 8) {
      packing.shuffle[keep][to++] = 0x80;  // a zero byte, written past the end and overwritten
    }
  }
  return packing;
}

constexpr Packing kPacking = MakePacking();

// The same for codes of two bytes: where each kept lane's two bytes go.
constexpr std::array<std::array<std::uint8_t, kHalf>, 256> MakeWordPacking() {
  std::array<std::array<std::uint8_t, kHalf>, 256> shuffle{};
  for (unsigned keep = 0; keep < 256; ++keep) {
    unsigned to = 0;
    for (unsigned lane = 0; lane < 8; ++lane) {
      if ((keep >> lane & 1U) != 0) {
        shuffle[keep][to++] = static_cast<std::uint8_t>(2 * lane);
        shuffle[keep][to++] = static_cast<std::uint8_t>(2 * lane + 1);
      }
    }
    while (to < kHalf) {
      shuffle[keep][to++] = 0x80;
    }
  }
  return shuffle;
}

constexpr std::array<std::array<std::uint8_t, kHalf>, 256> kWordPacking = MakeWordPacking();

// Asked only when a vector run is made, where the compiler's own check would ask the processor at
// every start of the program.
bool HasAvx2() {
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0) {
    return false;
  }
  // The system must save the vector registers' upper halves too.
  unsigned low = 0;
  unsigned high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  if ((low & 6U) != 6U) {
    return false;
  }
  return __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0 && (b & bit_AVX2) != 0;
}

#define SEGCODE_TARGET __attribute__((target("avx2")))

SEGCODE_TARGET inline __m256i Load(const void* from) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(from));
}

// A table of sixteen bytes in both halves, as the byte shuffle looks up each half on its own.
SEGCODE_TARGET inline __m256i Table(const std::array<std::uint8_t, kHalf>& table) {
  return _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data())));
}

SEGCODE_TARGET inline __m256i Byte(unsigned char value) {
  return _mm256_set1_epi8(static_cast<char>(value));
}

// Whether each lane's bit is set in a table of bits, eight lanes' bits to a byte.
SEGCODE_TARGET inline __m256i BitSet(__m256i bits, __m256i index) {
  const __m256i bit = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128,
                                       1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  const __m256i byte =
      _mm256_shuffle_epi8(bits, _mm256_and_si256(_mm256_srli_epi16(index, 3), Byte(0x0F)));
  const __m256i mask = _mm256_shuffle_epi8(bit, _mm256_and_si256(index, Byte(7)));
  return _mm256_cmpeq_epi8(_mm256_and_si256(byte, mask), mask);
}

// A lookup in rows of sixteen: the row whose index goes negative and every later one add nothing,
// and the rows before it cancel out.
template <std::size_t Rows>
SEGCODE_TARGET inline __m256i Lookup(const __m256i (&rows)[Rows], __m256i index) {
  __m256i found = _mm256_shuffle_epi8(rows[0], index);
#pragma GCC unroll 8
  for (std::size_t row = 1; row < Rows; ++row) {
    index = _mm256_sub_epi8(index, Byte(16));
    found = _mm256_xor_si256(found, _mm256_shuffle_epi8(rows[row], index));
  }
  return found;
}

SEGCODE_TARGET inline __m256i IsPoint(__m256i bytes) {
  return _mm256_or_si256(_mm256_cmpeq_epi8(bytes, Byte('.')), _mm256_cmpeq_epi8(bytes, Byte(',')));
}

SEGCODE_TARGET inline __m256i IsContinuation(__m256i bytes) {
  return _mm256_cmpeq_epi8(_mm256_and_si256(bytes, Byte(0xC0)), Byte(0x80));
}

// Packs the kept lanes of eight codes and returns the end of what it wrote.
SEGCODE_TARGET inline char8_t* Pack(__m128i codes, unsigned kept, char8_t* out) {
  const __m128i shuffle =
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking.shuffle[kept].data()));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(codes, shuffle));
  return out + kPacking.count[kept];
}

// Packs the kept lanes of eight two-byte codes and returns the end of what it wrote.
SEGCODE_TARGET inline char8_t* PackWords(__m128i words, unsigned kept, char8_t* out) {
  const __m128i shuffle =
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kWordPacking[kept].data()));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(words, shuffle));
  return out + std::size_t{2} * kPacking.count[kept];
}

inline unsigned Count(unsigned lanes) {
  return kPacking.count[lanes & 0xFFU] + kPacking.count[(lanes >> 8U) & 0xFFU] +
         kPacking.count[(lanes >> 16U) & 0xFFU] + kPacking.count[lanes >> 24U];
}

struct Rows {
  const std::array<std::array<std::uint8_t, kHalf>, 8>& ascii;
  const std::array<std::array<std::uint8_t, kHalf>, 4>& twoByte;
  const std::array<std::uint8_t, kHalf>& asciiDrawn;
  const std::array<std::uint8_t, kHalf>& twoByteDrawn;
  std::uint8_t dpFlip;
  const std::array<std::array<std::uint8_t, kHalf>, 8>& second;
  std::uint8_t dpFlipSecond;
};

template <bool TwoBytes>
SEGCODE_TARGET VectorRun::Result RunBlocks(const Rows& rows, const unsigned char* next,
                                           const unsigned char* end, char8_t* out) {
  // Kept in registers: stores through a vector pointer could change any table in memory. (Plain
  // arrays, as a vector type loses its alignment as a template argument.)
  __m256i ascii[8];
  for (std::size_t row = 0; row < 8; ++row) {
    ascii[row] = Table(rows.ascii[row]);
  }
  // Either the characters of two bytes or the second codes, as the characters of two bytes are
  // never taken with codes of two bytes.
  __m256i twoByte[TwoBytes ? 8 : 4];
  for (std::size_t row = 0; row < (TwoBytes ? 8 : 4); ++row) {
    twoByte[row] = Table(TwoBytes ? rows.second[row] : rows.twoByte[row]);
  }
  const __m256i asciiDrawn = Table(rows.asciiDrawn);
  const __m256i twoByteDrawn = Table(rows.twoByteDrawn);
  const __m256i dpFlip = Byte(rows.dpFlip);
  const __m256i lineEnd = Byte('\n');
  const __m256i carriageReturn = Byte('\r');
  const __m256i lead = Byte(0xC2);
  std::uint64_t lines = 0;
  std::uint64_t continuations = 0;
  // The block before, whose last byte is the first lane's left neighbour; a line end at the start
  // so that a point there stands alone.
  __m256i before = lineEnd;
  while (end - next > static_cast<std::ptrdiff_t>(kBlock)) {
    const __m256i bytes = Load(next);
    const __m256i after = Load(next + 1);
    const __m256i left =
        _mm256_alignr_epi8(bytes, _mm256_permute2x128_si256(before, bytes, 0x21), 15);

    const __m256i point = IsPoint(bytes);
    const __m256i newline = _mm256_cmpeq_epi8(bytes, lineEnd);
    // The "\r" of a "\r\n" is part of the line end.
    const __m256i lineEnding =
        _mm256_or_si256(newline, _mm256_and_si256(_mm256_cmpeq_epi8(bytes, carriageReturn),
                                                  _mm256_cmpeq_epi8(after, lineEnd)));
    const __m256i isLead = _mm256_cmpeq_epi8(bytes, lead);
    const __m256i continuation = IsContinuation(bytes);
    const __m256i afterLead = _mm256_cmpeq_epi8(left, lead);
    const __m256i low6 = _mm256_and_si256(bytes, Byte(0x3F));

    const __m256i isAscii = _mm256_andnot_si256(_mm256_cmpgt_epi8(_mm256_setzero_si256(), bytes),
                                                BitSet(asciiDrawn, bytes));
    const __m256i isTwoByte =
        _mm256_and_si256(_mm256_and_si256(continuation, afterLead), BitSet(twoByteDrawn, low6));
    const __m256i leading = _mm256_and_si256(isLead, IsContinuation(after));
    const __m256i taken =
        _mm256_or_si256(_mm256_or_si256(isAscii, lineEnding), _mm256_or_si256(isTwoByte, leading));
    if (_mm256_movemask_epi8(taken) != -1) {
      break;
    }

    // A digit is any lane but a point, a line end or a lead byte; it takes a point that follows.
    const __m256i notDigit = _mm256_or_si256(point, _mm256_or_si256(lineEnding, isLead));
    const __m256i joined = _mm256_andnot_si256(notDigit, IsPoint(after));
    __m256i code = Lookup(ascii, bytes);
    __m256i second = code;
    if constexpr (TwoBytes) {
      second = _mm256_xor_si256(Lookup(twoByte, bytes),
                                _mm256_and_si256(joined, Byte(rows.dpFlipSecond)));
    } else {
      code = _mm256_blendv_epi8(code, Lookup(twoByte, low6), continuation);
    }
    code = _mm256_xor_si256(code, _mm256_and_si256(joined, dpFlip));
    const __m256i leftNotDigit = _mm256_or_si256(
        IsPoint(left), _mm256_or_si256(_mm256_cmpeq_epi8(left, lineEnd), afterLead));
    const __m256i dropped = _mm256_or_si256(_mm256_andnot_si256(leftNotDigit, point),
                                            _mm256_or_si256(lineEnding, isLead));
    const auto kept = ~static_cast<unsigned>(_mm256_movemask_epi8(dropped));
    lines += Count(static_cast<unsigned>(_mm256_movemask_epi8(newline)));
    continuations += Count(static_cast<unsigned>(_mm256_movemask_epi8(continuation)));

    if constexpr (TwoBytes) {
      // Lanes 0 to 7 and 16 to 23, and 8 to 15 and 24 to 31, as words.
      const __m256i first = _mm256_unpacklo_epi8(code, second);
      const __m256i last = _mm256_unpackhi_epi8(code, second);
      out = PackWords(_mm256_castsi256_si128(first), kept & 0xFFU, out);
      out = PackWords(_mm256_castsi256_si128(last), (kept >> 8U) & 0xFFU, out);
      out = PackWords(_mm256_extracti128_si256(first, 1), (kept >> 16U) & 0xFFU, out);
      out = PackWords(_mm256_extracti128_si256(last, 1), kept >> 24U, out);
    } else {
      const __m128i low = _mm256_castsi256_si128(code);
      const __m128i high = _mm256_extracti128_si256(code, 1);
      out = Pack(low, kept & 0xFFU, out);
      out = Pack(_mm_srli_si128(low, 8), (kept >> 8U) & 0xFFU, out);
      out = Pack(high, (kept >> 16U) & 0xFFU, out);
      out = Pack(_mm_srli_si128(high, 8), kept >> 24U, out);
    }
    before = bytes;
    next += kBlock;
  }
  const auto lastTaken = static_cast<unsigned char>(_mm256_extract_epi8(before, 31));
  if (lastTaken == 0xC2) {
    // Its character is in the block that was not taken.
    --next;
  } else if (lastTaken != '\n' && lastTaken != '.' && lastTaken != ',' &&
             (*next == '.' || *next == ',')) {
    // The point is in the last digit's code already.
    ++next;
  }
  return {next, out, lines, continuations, nullptr};
}
#endif

// The digits and characters of the last line's bytes taken, from the byte after its line end.
struct Tail {
  std::size_t digits = 0;
  std::size_t characters = 0;
};

Tail TailOf(const unsigned char* next, const unsigned char* end) {
  Tail tail;
  bool afterDigit = false;
  for (; next != end; ++next) {
    const unsigned char byte = *next;
    const bool point = byte == '.' || byte == ',';
    // A "\r" before the line end that was not taken, and the first byte of two, write nothing.
    const bool none = byte == 0xC2 || byte == '\r';
    tail.digits += !none && !(point && afterDigit) ? 1 : 0;
    tail.characters += (byte & 0xC0U) != 0x80U && byte != '\r' ? 1 : 0;
    afterDigit = !point && !none;
  }
  return tail;
}

}  // namespace

VectorRun::VectorRun(const Codes& codes)
    : dpFlip_(codes.dpFlip),
      dpFlipSecond_(codes.dpFlipSecond),
      twoBytesPerDigit_(codes.twoBytesPerDigit) {
  for (std::size_t c = 0; c < codes.ascii.size(); ++c) {
    const std::size_t row = c / kHalf;
    const std::size_t column = c % kHalf;
    asciiRows_[row][column] = row == 0 ? codes.ascii[c] : codes.ascii[c] ^ codes.ascii[c - kHalf];
    secondRows_[row][column] =
        row == 0 ? codes.asciiSecond[c] : codes.asciiSecond[c] ^ codes.asciiSecond[c - kHalf];
    if (codes.asciiDrawn[c]) {
      asciiDrawn_[c / 8] |= static_cast<std::uint8_t>(1U << (c % 8));
    }
  }
  for (std::size_t c = 0; c < codes.twoByte.size(); ++c) {
    const std::size_t row = c / kHalf;
    const std::size_t column = c % kHalf;
    twoByteRows_[row][column] =
        row == 0 ? codes.twoByte[c] : codes.twoByte[c] ^ codes.twoByte[c - kHalf];
    if (codes.twoByteDrawn[c] && !codes.twoBytesPerDigit) {
      twoByteDrawn_[c / 8] |= static_cast<std::uint8_t>(1U << (c % 8));
    }
  }
  usable_ = !scalarForced.load(std::memory_order_relaxed) && Supported();
}

bool VectorRun::Supported() {
#ifdef SEGCODE_VECTOR_RUN
  return HasAvx2();
#else
  return false;
#endif
}

void VectorRun::ForceScalar(bool scalar) { scalarForced.store(scalar, std::memory_order_relaxed); }

VectorRun::Result VectorRun::Run(const unsigned char* next, const unsigned char* end,
                                 char8_t* out) const {
#ifdef SEGCODE_VECTOR_RUN
  if (usable_) {
    const Rows rows{asciiRows_, twoByteRows_, asciiDrawn_,  twoByteDrawn_,
                    dpFlip_,    secondRows_,  dpFlipSecond_};
    Result result = twoBytesPerDigit_ ? RunBlocks<true>(rows, next, end, out)
                                      : RunBlocks<false>(rows, next, end, out);
    if (result.lines == 0) {
      // Every byte taken is a character but the second of two.
      result.characters = static_cast<std::uint64_t>(result.next - next) - result.characters;
    } else {
      // Where the last line ended is found afterwards, so that a line end costs the blocks
      // nothing.
      const auto* lineStart = result.next;
      while (lineStart[-1] != '\n') {
        --lineStart;
      }
      const Tail tail = TailOf(lineStart, result.next);
      result.characters = tail.characters;
      result.lineOut = result.out - (twoBytesPerDigit_ ? 2 * tail.digits : tail.digits);
    }
    return result;
  }
#endif
  return {next, out, 0, 0, nullptr};
}

}  // namespace segcode
