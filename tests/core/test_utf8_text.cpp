// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of log files made valid UTF-8: what is UTF-8 stays, every other byte is read as Latin-1.
#include "core/Utf8Text.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Valid sequences of one to four bytes are copied. Each byte of an invalid sequence becomes the
// two-byte UTF-8 form of that Latin-1 character, while the ASCII after it stays. This covers a
// lead byte cut short, a lone continuation byte, an overlong form, a surrogate and a code point
// above U+10FFFF. U+10FFFF itself is still kept.
TEST(Utf8OrLatin1, KeepsUtf8AndReadsEveryOtherByteAsLatin1)
{
    const struct
    {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"empty", "", ""},
        {"ASCII with controls", "a\tb\r\n", "a\tb\r\n"},
        {"two-byte", "K\xC3\xB6rper \xC2\xB5T", "K\xC3\xB6rper \xC2\xB5T"},
        {"three-byte", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},
        {"four-byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"Latin-1 letters", "K\xF6rper T\xFCr \xB5T", "K\xC3\xB6rper T\xC3\xBCr \xC2\xB5T"},
        {"a lead byte at the end", "ab\xC3", "ab\xC3\x83"},
        {"a lead byte before ASCII", "\xE2\x82x", "\xC3\xA2\xC2\x82x"},
        {"a lone continuation byte", "\x80", "\xC2\x80"},
        {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "\xC3\xA0\xC2\x80\xC2\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"the last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a byte 0xFF", "\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8OrLatin1(c.in), c.out) << c.what;
}

} // namespace
} // namespace vurodor
