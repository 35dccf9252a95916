// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/SettimeOption.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

// One table row: a name used as the test name, the arguments, and whether the option is expected
// with which value.
struct SettimeCase
{
    const char* name;
    std::vector<std::string> args;
    bool present;
    std::string value;
};

class SettimeTable : public ::testing::TestWithParam<SettimeCase>
{
};

TEST_P(SettimeTable, Parses)
{
    const SettimeCase& c = GetParam();
    // The parser sees only the argument list, with no program name in front.
    const SettimeOption o = ParseSettimeOption(c.args);
    EXPECT_EQ(o.Present, c.present);
    EXPECT_EQ(o.Value, c.value);
}

// The rows fix these rules. "-s" takes the next argument whatever it is, or an empty value when it
// comes last. "--settime=" and "--s=" take everything after the first '='. "--settime" without '='
// is present but empty. Matching is case-sensitive and by whole word. A later "-s" wins over an
// earlier one, but an earlier "-s" wins over a later "--settime=".
INSTANTIATE_TEST_SUITE_P(
    Settime, SettimeTable,
    ::testing::Values(
        SettimeCase{"none", {}, false, ""},
        SettimeCase{"shortWithNext", {"-t", "-s", "/card/CONFIG.ZUV"}, true, "/card/CONFIG.ZUV"},
        SettimeCase{"shortTakesNextWhateverItIs", {"-s", "-t"}, true, "-t"},
        SettimeCase{"shortLast", {"-t", "-s"}, true, ""},
        SettimeCase{"longJoined", {"--settime=E:\\CONFIG.ZUV", "-t"}, true, "E:\\CONFIG.ZUV"},
        SettimeCase{"longKeepsLaterEquals", {"--settime=a=b"}, true, "a=b"},
        SettimeCase{"longWithoutEquals", {"--settime", "x.zuv"}, true, ""},
        SettimeCase{"longEmptyValue", {"--settime="}, true, ""},
        SettimeCase{"shortJoinedIsNotTheOption", {"-s=x"}, false, ""},
        SettimeCase{"upperCase", {"-S", "x"}, false, ""},
        SettimeCase{"otherWord", {"--set", "--settimes=x"}, false, ""},
        SettimeCase{"lastShortWins", {"-s", "a", "-s", "b"}, true, "b"},
        SettimeCase{"shortBeforeLong", {"-s", "a", "--settime=b"}, true, "a"},
        SettimeCase{"longLetterForm", {"--s=c"}, true, "c"},
        SettimeCase{"loneDash", {"-", "s"}, false, ""}),
    [](const ::testing::TestParamInfo<SettimeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vurodor
