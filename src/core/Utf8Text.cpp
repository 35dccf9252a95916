// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Utf8Text.h"

#include <cstddef>

namespace vurodor
{

// The caller keeps i below s.size(): byte(i) reads the lead unchecked, and only the bytes after it
// are guarded.
size_t Utf8SequenceLength(const std::string& s, size_t i)
{
    const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    size_t n = 0;
    // The second byte's range is narrowed per lead: E0 needs A0..BF (no overlong form), ED 80..9F
    // (no surrogates), F0 90..BF, F4 80..8F (nothing past U+10FFFF).
    unsigned char lo = 0x80; // allowed range of the second byte
    unsigned char hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        n = 3;
        lo = lead == 0xE0 ? 0xA0 : 0x80;
        hi = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        n = 4;
        lo = lead == 0xF0 ? 0x90 : 0x80;
        hi = lead == 0xF4 ? 0x8F : 0xBF;
    }
    // Leads C0, C1, 80..BF and F5..FF leave n at 0; the size test comes before reading byte i+1,
    // so a sequence cut off by the end also gives 0.
    if (n == 0 || i + n > s.size() || byte(i + 1) < lo || byte(i + 1) > hi)
        return 0;
    // Bytes after the second need only the 10xxxxxx form.
    for (size_t k = 2; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    return n;
}

std::string Utf8OrLatin1(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();)
    {
        const size_t n = Utf8SequenceLength(bytes, i);
        if (n > 0)
        {
            out.append(bytes, i, n);
            i += n;
            continue;
        }
        // The byte is taken as Latin-1 and written as two bytes: 0xE9 gives 0xC3 0xA9.
        const auto c = static_cast<unsigned char>(bytes[i++]);
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace vurodor
