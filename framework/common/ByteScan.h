#pragma once
// Finding every place of one or two bytes in a text, sixteen bytes at a time:
// the splitting helpers run on every table cell and reward string.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fl::bytescan {

// Calls f(position) for every byte of `s` that equals `a` or `b`, in order;
// stops early when f returns false.
template <class F>
void eachOf(std::string_view s, char a, char b, F f) {
  const char* p = s.data();
  const std::size_t n = s.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
  for (; i + 16 <= n; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    auto mask = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb))));
    while (mask != 0) {
      if (!f(i + static_cast<std::size_t>(__builtin_ctz(mask)))) return;
      mask &= mask - 1;
    }
  }
#endif
  for (; i < n; ++i)
    if (p[i] == a || p[i] == b)
      if (!f(i)) return;
}

template <class F>
void eachOf(std::string_view s, char a, F f) {
  eachOf(s, a, a, f);
}

// The places of `c` among the sixteen bytes of `s` from `base` on, as bits
// (bit i: byte base + i); bytes past the end of `s` count as no match.
inline std::uint32_t maskOf(std::string_view s, std::size_t base, char c) {
  const char* p = s.data() + base;
#if defined(__SSE2__)
  if (base + 16 <= s.size()) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(c))));
  }
#endif
  std::uint32_t mask = 0;
  const std::size_t n = std::min<std::size_t>(16, s.size() - base);
  for (std::size_t i = 0; i < n; ++i) mask |= static_cast<std::uint32_t>(p[i] == c) << i;
  return mask;
}

}  // namespace fl::bytescan
