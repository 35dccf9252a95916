// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/LauncherLogic.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Both edges of each zone count as inside. ViewerZone spans x 830..1052 and starts at y 110.
// ConfigZone ends at y 615.
TEST(LauncherZones, PointsAtTheEdgesOfTheViewerZone)
{
    const int w = kStartPictureWidth;
    const int h = kStartPictureHeight;
    // At the picture's own size the control and picture coordinates coincide, so 830 is the first
    // column inside and 829 the last one outside.
    EXPECT_TRUE(inImageRect(830, 110, ViewerZone, w, h));
    EXPECT_FALSE(inImageRect(829, 110, ViewerZone, w, h));
    EXPECT_TRUE(inImageRect(1052, 330, ViewerZone, w, h));
    EXPECT_FALSE(inImageRect(1053, 330, ViewerZone, w, h));
    EXPECT_FALSE(inImageRect(830, 109, ViewerZone, w, h));
    // ConfigZone uses the same columns 830..1052 and begins at y 393 at the latest; its bottom row
    // is 615, and 616 is already outside.
    EXPECT_TRUE(inImageRect(830, 393, ConfigZone, w, h));
    EXPECT_TRUE(inImageRect(1052, 615, ConfigZone, w, h));
    EXPECT_FALSE(inImageRect(1052, 616, ConfigZone, w, h));
}

// inImageRect takes control coordinates plus the control size and maps them back onto picture
// pixels.
TEST(LauncherZones, StretchedPictureMapsBackToItsOwnPixels)
{
    // Twice the size: twice the coordinates hit the same zone.
    const int w = 2 * kStartPictureWidth;
    const int h = 2 * kStartPictureHeight;
    // At double size, 1660 maps to 830, the left edge (inside), and 1658 maps to 829 (outside).
    EXPECT_TRUE(inImageRect(1660, 220, ViewerZone, w, h));
    EXPECT_FALSE(inImageRect(1658, 220, ViewerZone, w, h));
    // The launcher's own client area: 549 x (367 minus the panel).
    const int cw = 549;
    // 339 is the 367-pixel client height minus the panel, as the comment above gives it.
    const int ch = 339;
    const double sx = cw / double(kStartPictureWidth);
    const double sy = ch / double(kStartPictureHeight);
    // The points (940, 220) and (940, 500) lie well inside the viewer and config zones, so
    // rounding at this odd scale cannot push them out.
    EXPECT_TRUE(inImageRect(940 * sx, 220 * sy, ViewerZone, cw, ch));
    EXPECT_TRUE(inImageRect(940 * sx, 500 * sy, ConfigZone, cw, ch));
}

TEST(LauncherZones, BetweenAndBesideTheZonesNothingIsHit)
{
    const int w = kStartPictureWidth;
    const int h = kStartPictureHeight;
    // (900, 350) lies in the gap between ViewerZone, which ends by y 330, and ConfigZone, which
    // starts by y 393. The other two points lie left and right of both zones.
    for (const auto& [x, y] : {std::pair{900, 350}, std::pair{400, 200}, std::pair{1100, 500}})
    {
        EXPECT_FALSE(inImageRect(x, y, ViewerZone, w, h)) << x << "," << y;
        EXPECT_FALSE(inImageRect(x, y, ConfigZone, w, h)) << x << "," << y;
    }
    // A control of zero size must report no hit at all.
    EXPECT_FALSE(inImageRect(0, 0, ViewerZone, 0, 0));
}

TEST(LauncherOptions, ShortAndLongFormsAsTheCommandLineGivesThem)
{
    // One command line together with the expected results for the 'e'/"see" and 't'/"set" options.
    struct Case
    {
        std::vector<std::string> args;
        bool see, set;
    };
    // These rules follow from the cases. Matching is case sensitive. Positional words such as
    // "SL", "de" or a file path never match. "--see=value" still counts. A lone "-" or "--"
    // matches nothing.
    const Case cases[] = {
        {{}, false, false},
        {{"-e"}, true, false},
        {{"--see"}, true, false},
        {{"--see=/tmp/x.txt"}, true, false},
        {{"-E"}, false, false},
        {{"--SEE"}, false, false},
        {{"e"}, false, false},
        {{"-t"}, false, true},
        {{"--set"}, false, true},
        {{"-t", "-e"}, true, true},
        {{"SL", "de", "-e"}, true, false},
        {{"/data/file.txt"}, false, false},
        {{"-e=1"}, false, false}, // a short option keeps its "=" part
        {{"--e"}, true, false},   // the rest is compared with the letter as well
        {{"-"}, false, false},
        {{"--"}, false, false},
    };
    for (const Case& c : cases)
    {
        // The joined arguments are attached to each failure, so a failing row shows its own
        // command line.
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        // Every row is checked against both options, so {"-t", "-e"} must be true for each of
        // them.
        EXPECT_EQ(HasOption(c.args, 'e', "see"), c.see) << shown;
        EXPECT_EQ(HasOption(c.args, 't', "set"), c.set) << shown;
    }
}

TEST(LauncherLocale, LocaleTextAsTheLanguageChoiceReadsIt)
{
    // The result has the form "language_territory language", the same form ChooseLanguage is given
    // in the translation test ("en_GB en").
    EXPECT_EQ(LocaleText(QLocale(QLocale::German, QLocale::Germany)), "de_DE de");
    EXPECT_EQ(LocaleText(QLocale(QLocale::French, QLocale::France)), "fr_FR fr");
    EXPECT_EQ(LocaleText(QLocale(QLocale::Danish, QLocale::Denmark)), "da_DK da");
}

} // namespace
} // namespace vurodor
