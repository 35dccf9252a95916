// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommentText.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using Lines = std::vector<std::string>;

TEST(CommentText, StoredTextOfDialogLines)
{
    const std::string a127(127, 'a');
    const struct
    {
        Lines lines;
        std::string stored;
    } cases[] = {
        // "Tür" and the line break that joining the lines adds.
        {{"T\xC3\xBCr"}, "c54C3BC720D0A"},
        {{"A", "", "B"}, "c410D0A0D0A420D0A"},
        // An empty dialog still stores a comment, one without lines.
        {{}, "c"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(EncodeCommentLines(c.lines), c.stored);
        EXPECT_EQ(CommentLines(c.stored), c.lines);
    }
}

TEST(CommentText, LongTextsKeepTheirFirst127BytesAndWholeCharacters)
{
    // 200 characters: only the first 127 bytes survive, the line break is cut off.
    const std::string stored = EncodeCommentLines({std::string(200, 'x')});
    EXPECT_EQ(stored.size(), 255u);
    EXPECT_EQ(HexDecode(stored.substr(1)), std::string(127, 'x'));

    // A two-byte "ü" across the cut goes as a whole instead of leaving half a character.
    const std::string cut =
        HexDecode(EncodeCommentLines({std::string(126, 'a') + "\xC3\xBC"}).substr(1));
    EXPECT_EQ(cut, std::string(126, 'a'));
    const std::string fits =
        HexDecode(EncodeCommentLines({std::string(125, 'a') + "\xC3\xBC"}).substr(1));
    EXPECT_EQ(fits, std::string(125, 'a') + "\xC3\xBC");
    // A three-byte character cut after its second byte.
    EXPECT_EQ(HexDecode(EncodeCommentLines({std::string(125, 'a') + "\xE2\x82\xAC"}).substr(1)),
              std::string(125, 'a'));
}

TEST(CommentText, HexEncodeAndDecodeAtTheirLimits)
{
    EXPECT_EQ(HexEncode(std::string("\x00\xFF\x7F", 3)), "00FF7F");
    EXPECT_EQ(HexEncode(std::string(300, 'A')).size(), 255u);
    const struct
    {
        const char* hex;
        std::string text;
    } cases[] = {
        {"4142", "AB"},
        {"414", "A"},                         // an odd last digit is ignored
        {"G1zz", std::string("\x01\x00", 2)}, // other characters count as 0
        {"6a", std::string("\x60", 1)},       // lower case too
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexDecode(c.hex), c.text) << c.hex;
    // At most 255 digits are read.
    EXPECT_EQ(HexDecode(std::string(300, '4')).size(), 127u);
}

TEST(CommentText, DisplayTextByKind)
{
    const struct
    {
        std::string text;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"Cerste Zeile,zweite", "erste Zeile,zweite"}, // the rest unchanged, not split
        {"c54C3BC720D0A", "T\xC3\xBCr\r\n"},
        {"T\xC3\xBC"
         "r auf",
         "T\xC3\xBC"
         "r auf"}, // a logger's own text
        {std::string(300, 'y'), std::string(255, 'y')},
        {std::string(254, 'y') + "\xC3\xBC", std::string(254, 'y')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommentDisplayText(c.text), c.shown) << c.text;
}

TEST(CommentText, LinesOfEachKind)
{
    EXPECT_EQ(CommentLines("Cerste Zeile,zweite"), (Lines{"erste", "Zeile", "zweite"}));
    EXPECT_EQ(CommentLines("C\"erste Zeile\",zweite"), (Lines{"erste Zeile", "zweite"}));
    EXPECT_EQ(CommentLines("c410D420A43"), (Lines{"A", "B", "C"}));
    EXPECT_TRUE(CommentLines("T\xC3\xBC"
                             "r auf")
                    .empty());
    EXPECT_TRUE(CommentLines("").empty());
}

} // namespace
} // namespace vurodor
