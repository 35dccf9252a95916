// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool table: the value table of a recording, as the viewer's value table window shows it for
// the same choices, with every channel shown; printed as the text the user copies.
#include "analysis/ValueTable.h"
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"
#include "app/zuvtool/ZuvRange.h"
#include "core/NumberText.h"
#include "text/Texte.h"
#include "ui/app/LauncherLogic.h"
#include "ui/common/LocaleDateTime.h"

#include <QLocale>
#include <QString>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using namespace vurodor;

// Seconds as the window's edits take them: whole or with one decimal ("." or ","), within
// from..to.
bool ParseSeconds(const std::string& text, double from, double to, double& value)
{
    std::string s = text;
    size_t i = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    const size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    if (i == digits)
        return false;
    if (i < s.size())
    {
        if ((s[i] != '.' && s[i] != ',') || i + 2 != s.size() ||
            !std::isdigit(static_cast<unsigned char>(s[i + 1])))
            return false;
        s[i] = '.';
    }
    value = ParseFloatOrZero(s[0] == '+' ? s.substr(1) : s);
    return value >= from && value <= to;
}

// Index of text among names, or -1.
int Choice(const std::string& text, const std::vector<const char*>& names)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (text == names[i])
            return static_cast<int>(i);
    return -1;
}

int ZuvTable(const ZuvArgs& args)
{
    // The program's language decides the name of a total channel, as in the window.
    SetSprache(ChooseLanguage(LocaleText(QLocale::system()), {}));
    const QLocale locale = QLocale::system();

    const std::string& input = args.Arguments()[0];
    // Without --at as the window starts: the more frequent kind of event in the view.
    const int events =
        Choice(args.Value("--at"), {"comments", "audio-start", "audio-middle", "audio-end"});
    ValueTable::Settings s;
    if (args.Has("--value"))
        s.Value = Choice(args.Value("--value"), {"current", "max", "avg", "min"});
    if (args.Has("--delay") && !ParseSeconds(args.Value("--delay"), -100, 100, s.Offset))
        return args.Fail("--delay takes seconds from -100 to 100 with one decimal");
    if (args.Has("--duration") && !ParseSeconds(args.Value("--duration"), 0, 100, s.Dauer))
        return args.Fail("--duration takes seconds from 0 to 100 with one decimal");
    s.ColumnSeparator = ",;\t"[Choice(args.Value("--sep", "tab"), {"comma", "semicolon", "tab"})];
    const bool comma = locale.decimalPoint() == QStringLiteral(",");
    s.DecimalSeparator = args.Value("--decimal", comma ? "," : ".")[0];

    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, input))
        return failed;

    if (!ApplyRange(rec, args.Value("--range", "view")))
        return args.Fail(RangeHint(rec.SampleCount() - 1));
    s.Events = events >= 0 ? events
               : ValueTable::CommentsInView(rec) < ValueTable::AudioCommentsInView(rec)
                   ? ValueTable::AudioStart
                   : ValueTable::Comments;

    // Every channel the viewer can show.
    std::array<bool, kMaxChannels> shown{};
    shown.fill(true);
    ValueTable table;
    table.ComputeTable(rec, shown, s,
                       [&locale](double t) { return DateTimeText(t, locale).toStdString(); });
    // Through the same conversion as the window's text, so that both are the same bytes.
    const QByteArray text = QString::fromStdString(table.Text()).toUtf8();
    ToolWrite(text.constData(), static_cast<size_t>(text.size()));
    return kExitDone;
}

} // namespace

extern const ZuvCommand kTableCommand{
    .name = "table",
    .arguments = "LOG",
    .summary = "The value table of the viewer's window.",
    .options =
        {
            {"--range", "view|all|A:B", "the samples whose events are listed (default view)"},
            {"--at", "comments|audio-start|audio-middle|audio-end",
             "the events that make the rows (default: the more frequent kind in the range)"},
            {"--value", "current|min|max|avg", "the value over each event's span (default max)"},
            {"--delay", "S",
             "the span's start after the event in seconds, -100 to 100 (default -3)"},
            {"--duration", "S", "the span's length in seconds, 0 to 100 (default 2.9)"},
            {"--sep", "semicolon|comma|tab", "the column separator (default tab)"},
            {"--decimal", ".|,", "the decimal separator (default the system's)"},
        },
    .run = ZuvTable,
    .missing = "no file named",
};
