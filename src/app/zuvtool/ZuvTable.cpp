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

int TableUsage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "zuvtool table: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: zuvtool table LOG [--range view|all|A:B] "
                         "[--at comments|audio-start|audio-middle|audio-end] "
                         "[--value current|min|max|avg] [--delay S] [--duration S] "
                         "[--sep semicolon|comma|tab] [--decimal .|,]\n");
    return kExitUsage;
}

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

} // namespace

int ZuvTable(const ZuvArgs& args)
{
    // The program's language decides the name of a total channel, as in the window.
    SetSprache(ChooseLanguage(LocaleText(QLocale::system()), {}));
    const QLocale locale = QLocale::system();

    std::string input;
    std::string range = "view";
    int events = -1; // as the window starts: the more frequent kind of event in the view
    ValueTable::Settings s;
    s.ColumnSeparator = '\t';
    s.DecimalSeparator = locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--range" && hasValue)
            range = args[++i];
        else if (a == "--at" && hasValue)
        {
            events = Choice(args[++i], {"comments", "audio-start", "audio-middle", "audio-end"});
            if (events < 0)
                return TableUsage("--at is comments, audio-start, audio-middle or audio-end");
        }
        else if (a == "--value" && hasValue)
        {
            s.Value = Choice(args[++i], {"current", "max", "avg", "min"});
            if (s.Value < 0)
                return TableUsage("--value is current, min, max or avg");
        }
        else if (a == "--delay" && hasValue)
        {
            if (!ParseSeconds(args[++i], -100, 100, s.Offset))
                return TableUsage("--delay takes seconds from -100 to 100 with one decimal");
        }
        else if (a == "--duration" && hasValue)
        {
            if (!ParseSeconds(args[++i], 0, 100, s.Dauer))
                return TableUsage("--duration takes seconds from 0 to 100 with one decimal");
        }
        else if (a == "--sep" && hasValue)
        {
            const int sep = Choice(args[++i], {"comma", "semicolon", "tab"});
            if (sep < 0)
                return TableUsage("--sep is semicolon, comma or tab");
            s.ColumnSeparator = ",;\t"[sep];
        }
        else if (a == "--decimal" && hasValue)
        {
            const std::string& d = args[++i];
            if (d != "." && d != ",")
                return TableUsage("--decimal is . or ,");
            s.DecimalSeparator = d[0];
        }
        else if (input.empty() && !a.empty() && a[0] != '-')
            input = a;
        else
            return TableUsage("unexpected argument \"" + a + "\"");
    }
    if (input.empty())
        return TableUsage("no file named");

    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, input))
        return failed;

    if (!ApplyRange(rec, range))
        return TableUsage(RangeHint(rec.SampleCount() - 1));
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
