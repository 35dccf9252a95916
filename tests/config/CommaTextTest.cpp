// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommaText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

using Items = std::vector<std::string>;

struct SplitCase
{
    const char* name;
    std::string line;
    Items items;
};

class SplitTable : public ::testing::TestWithParam<SplitCase>
{
};

// The split must produce exactly the listed items, in order and in number.
TEST_P(SplitTable, Splits) { EXPECT_EQ(SplitCommaText(GetParam().line), GetParam().items); }

// A blank ends an unquoted item, while quotes keep blanks and commas. A doubled quote yields one
// quote, a trailing comma adds an empty item, and a CR counts as a blank. The name field becomes
// each case's gtest name.
INSTANTIATE_TEST_SUITE_P(
    CommaText, SplitTable,
    ::testing::Values(
        SplitCase{"plain", "a=1,b=2", {"a=1", "b=2"}}, SplitCase{"empty", "", {}},
        SplitCase{"blankEndsBareItem", "NAME=Werk nT,PAGE=x", {"NAME=Werk", "nT", "PAGE=x"}},
        SplitCase{"quotedHoldsBlankAndComma", "\"NAME=a, b\",c", {"NAME=a, b", "c"}},
        SplitCase{"doubledQuote", "\"N=say \"\"hi\"\"\",x", {"N=say \"hi\"", "x"}},
        SplitCase{"blanksAroundDelimiter", "  a , b  ", {"a", "b"}},
        SplitCase{"emptyBetween", "a,,b", {"a", "", "b"}},
        SplitCase{"trailingComma", "a,b,", {"a", "b", ""}},
        SplitCase{"unterminatedQuote", "\"a,b", {"a,b"}},
        SplitCase{"crInsideLineIsBlank", "a\rb", {"a", "b"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Quotes are added only for items holding a blank, tab, comma or quote, and inner quotes are
// doubled. Bytes of multi-byte UTF-8 characters stay unquoted.
TEST(CommaText, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(QuoteCommaItem("PAGE=gereinst"), "PAGE=gereinst");
    EXPECT_EQ(QuoteCommaItem("NAME=Werkseinstellung nT"), "\"NAME=Werkseinstellung nT\"");
    EXPECT_EQ(QuoteCommaItem("N=a,b"), "\"N=a,b\"");
    EXPECT_EQ(QuoteCommaItem("N=\"q\""), "\"N=\"\"q\"\"\"");
    EXPECT_EQ(QuoteCommaItem("N=tab\there"), "\"N=tab\there\"");
    EXPECT_EQ(QuoteCommaItem("N=Größe"), "N=Größe"); // UTF-8 bytes are not blanks
}

// Items holding quotes, commas, blanks or an empty value survive a join followed by a split
// unchanged.
TEST(CommaText, JoinThenSplitGivesTheItemsBack)
{
    const Items items{"NAME=a \"b\", c", "PAGE=intern", "eLogMitMax=100 ms", "x="};
    EXPECT_EQ(SplitCommaText(JoinCommaText(items)), items);
}

} // namespace
} // namespace vurodor
