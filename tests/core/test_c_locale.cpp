// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt application takes the C library's locale from the environment, so on a German desktop
// printf would write "1,5" where a file or a text wants "1.5". The texts that files and screens
// get from the model must not depend on it.
#include "core/Formats.h"
#include "core/NumberText.h"
#include "core/TKanal.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace vurodor
{
namespace
{

// Switches the C library's number format to German (decimal comma) for as long as it lives. The
// locale is built into a private folder, as a fresh machine may have none but C installed.
class GermanNumberLocale
{
public:
    GermanNumberLocale()
    {
        const std::string folder = ::testing::TempDir() + "vurodor-locale-" + std::to_string(getpid());
        std::filesystem::create_directories(folder);
        const std::string make =
            "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0)
            return;
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        ::setenv("LOCPATH", folder.c_str(), 1);
        active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~GermanNumberLocale()
    {
        if (!saved_.empty())
            std::setlocale(LC_NUMERIC, saved_.c_str());
        ::unsetenv("LOCPATH");
    }
    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

TEST(CLibraryLocale, NumberTextsKeepTheirPoint)
{
    const GermanNumberLocale german;
    if (!german.Active())
        GTEST_SKIP() << "localedef could not build de_DE.UTF-8 (package locales missing)";
    ASSERT_EQ(std::to_string(1.5), "1,500000") << "the locale is not in force";

    EXPECT_EQ(FormatFixed(1.5, 3, '.'), "1.500");
    EXPECT_EQ(FormatFixedMask(1.5, 2, 2), "01.50");
    EXPECT_EQ(FormatReading(0.25, '.'), "0.250");

    // The edge threshold in a stored channel description, and reading it back.
    TKanal k("B", 'B');
    k.Params.EdgeCriterion = 3;
    k.Params.EdgeThreshold = 52.5;
    const std::string description = k.Description();
    EXPECT_NE(description.find("\" 5.25000000000000E+01\""), std::string::npos) << description;
    TKanal back("B", 'B');
    back.ParseDescription(description);
    EXPECT_EQ(back.Params.EdgeThreshold, 52.5);
}

} // namespace
} // namespace vurodor
