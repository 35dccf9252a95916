// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/LauncherLogic.h"

namespace vurodor
{

// Each axis scales by picture size over control size, so in a control half the picture's size a
// click at (100, 50) lands at (200, 100). Zone edges count as inside, and a control without area
// gives false.
bool inImageRect(double X, double Y, const PictureZone& zone, int controlWidth, int controlHeight)
{
    if (controlWidth <= 0 || controlHeight <= 0)
        return false;
    const double px = kStartPictureWidth * (X / controlWidth);
    const double py = kStartPictureHeight * (Y / controlHeight);
    return zone.Left <= px && px <= zone.Right && zone.Top <= py && py <= zone.Bottom;
}

bool HasOption(const std::vector<std::string>& args, char letter, const std::string& word)
{
    for (auto it = args.rbegin(); it != args.rend(); ++it)
    {
        const std::string& arg = *it;
        if (arg.empty() || arg[0] != '-')
            continue;
        // After the first "-", a second one marks a long option whose "=value" is cut, so
        // "--see=a.log" leaves "see". A single dash is compared whole, so "-see" matches the word
        // too, but "-e=x" matches nothing.
        std::string rest = arg.substr(1);
        if (!rest.empty() && rest[0] == '-')
        {
            rest.erase(0, 1);
            const size_t eq = rest.find('=');
            if (eq != std::string::npos)
                rest.erase(eq);
        }
        if (rest == std::string(1, letter) || rest == word)
            return true;
    }
    return false;
}

std::string LocaleText(const QLocale& locale)
{
    const QString name = locale.name(); // "de_DE"
    // This is the part before the first "_"; a name without one is taken whole, so "C" gives "C
    // C".
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    return (name + QLatin1Char(' ') + language).trimmed().toStdString();
}

} // namespace vurodor
