// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/ZuvCommandLine.h"

#include "app/zuvtool/Commands.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace
{

// The width of a terminal that the help texts are broken for.
constexpr size_t kLineWidth = 80;

// The words between separators, in order; empty words, from separators side by side or at either
// end, are left out, so "a  b " gives "a" and "b".
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size())
    {
        // find gives npos when no separator follows, and min turns it into the text's end, so the
        // last word is taken and start then passes the end.
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// One value per word of the option's value names: 0 for a switch, 1 for "N" or "view|all", 2 for
// "SAMPLE TEXT".
size_t ValueCount(const ZuvOption& o) { return Split(o.values, ' ').size(); }

// The fixed values of an option whose one value is written without capitals ("all|visible");
// empty for any other.
std::vector<std::string> Choices(const ZuvOption& o)
{
    // A capital marks a value the command checks itself, so "clock|start|SECONDS" gives no
    // choices, while "de|en|fr|es" gives four.
    const bool capitals = std::any_of(o.values.begin(), o.values.end(),
                                      [](char c) { return std::isupper((unsigned char)c); });
    return ValueCount(o) == 1 && !capitals ? Split(o.values, '|') : std::vector<std::string>();
}

// The option's name without its dashes, as QCommandLineParser knows it.
QString ParserName(std::string_view name)
{
    // For a name of dashes alone find_first_not_of gives npos, which min turns into an empty name
    // rather than letting substr throw; "--range" and "-range" both give "range".
    const std::string_view bare = name.substr(std::min(name.find_first_not_of('-'), name.size()));
    return QString::fromUtf8(bare.data(), static_cast<qsizetype>(bare.size()));
}

// Matching without dashes, "-range" finds the option "--range"; null when the command has none of
// that name.
const ZuvOption* FindByParserName(const ZuvCommand& command, const QString& name)
{
    for (const ZuvOption& o : command.options)
        if (ParserName(o.name) == name)
            return &o;
    return nullptr;
}

// "a, b or c".
std::string Alternatives(const std::vector<std::string>& words)
{
    std::string text;
    for (size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return text;
}

// The unknown option as it was written ("-range", "--lang"), without a value after "=".
std::string AsWritten(const std::vector<std::string>& words, const QString& name)
{
    // The first word that starts with "-" and names the option, cut at "="; "--" and the name when
    // no word matches.
    for (const std::string& w : words)
        if (w.size() > 1 && w[0] == '-' && ParserName(w.substr(0, w.find('='))) == name)
            return w.substr(0, w.find('='));
    return "--" + name.toStdString();
}

std::string OptionWords(const ZuvOption& o)
{
    // The option with its value names as the synopsis and --help show them: "--pair I:J", or the
    // name alone for a switch.
    return o.values.empty() ? std::string(o.name)
                            : std::string(o.name) + ' ' + std::string(o.values);
}

// text broken into lines of the terminal's width; the first starts at column, the others at
// indent.
std::string Wrapped(std::string_view text, size_t column, size_t indent)
{
    std::string out;
    for (const std::string& word : Split(text, ' '))
    {
        // A word that would end past the width starts a new line at indent; a word longer than a
        // line is never broken.
        if (!out.empty() && column + 1 + word.size() > kLineWidth)
        {
            out += '\n' + std::string(indent, ' ');
            column = indent;
        }
        else if (!out.empty())
        {
            out += ' ';
            ++column;
        }
        out += word;
        // column counts bytes, so a text outside ASCII breaks before its shown width would need
        // it.
        column += word.size();
    }
    return out;
}

// "usage: " and the synopses, one under the other.
std::string Synopses(const std::vector<const ZuvCommand*>& commands)
{
    const std::string lead = "usage: ";
    std::string text;
    // The first synopsis follows "usage: ", each further one is indented by its width, and each
    // gets that width as lead so its continuation lines line up.
    for (const ZuvCommand* c : commands)
        text += (text.empty() ? lead : std::string(lead.size(), ' ')) +
                ZuvSynopsis(*c, lead.size()) + '\n';
    return text;
}

// Each option with its values and, in a column beside them, what it does.
std::string OptionList(const std::vector<ZuvOption>& options)
{
    size_t width = 0;
    for (const ZuvOption& o : options)
        width = std::max(width, OptionWords(o).size());
    // The help texts start in one column: two blanks, the widest option words but at most 26, two
    // blanks more; a widest "--pair I:J" (10) puts them at column 14.
    const size_t column = 2 + std::min<size_t>(width, 26) + 2;
    std::string text;
    for (const ZuvOption& o : options)
    {
        const std::string words = "  " + OptionWords(o);
        // Words of up to 26 characters get their help beside them; longer ones get it on the next
        // line, indented to the column.
        text += words.size() + 2 <= column ? words + std::string(column - words.size(), ' ')
                                           : words + '\n' + std::string(column, ' ');
        text += Wrapped(o.help, column, column) + '\n';
    }
    return text;
}

} // namespace

bool ZuvArgs::Has(std::string_view option) const
{
    // True when the option was given at least once, with or without values.
    return std::any_of(given_.begin(), given_.end(),
                       [&](const Given& g) { return g.option == option; });
}

std::string ZuvArgs::Value(std::string_view option, const std::string& fallback) const
{
    // Searching from the end makes the last use win: "--align start --align clock" gives "clock";
    // uses without values, as a switch's, are passed over.
    for (auto it = given_.rbegin(); it != given_.rend(); ++it)
        if (it->option == option && !it->values.empty())
            return it->values.front();
    return fallback;
}

std::vector<std::string> ZuvArgs::Values(std::string_view option) const
{
    // Only each use's first value is taken; InOrder keeps all the values of a several-value
    // option.
    std::vector<std::string> values;
    for (const Given& g : given_)
        if (g.option == option && !g.values.empty())
            values.push_back(g.values.front());
    return values;
}

int ZuvArgs::Fail(const std::string& problem) const
{
    // command_ is set by ParseZuvArgs, so Fail needs arguments it filled; the usage names this
    // command alone.
    std::fprintf(stderr, "zuvtool %s: %s\n%s", std::string(command_->name).c_str(), problem.c_str(),
                 ZuvUsage({command_}).c_str());
    return kExitUsage;
}

// The words become a line for QCommandLineParser, several-value options replaced by an index into
// several; after parsing, each option is read back in order and its choices checked, then the
// positional arguments are counted and the required options looked for.
bool ParseZuvArgs(const ZuvCommand& command, const std::vector<std::string>& words, ZuvArgs& args,
                  std::string& problem)
{
    // Reset first, so nothing of an earlier parse stays in args when this one fails.
    args = ZuvArgs();
    args.command_ = &command;
    QCommandLineParser parser;
    // "-range" is "--range" (and "-o" still "-o"), rather than the letters -r -a -n -g -e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // --help is no ZuvOption, so it is handled before the loop over the option names, where
    // FindByParserName would find nothing for it.
    parser.addOption(QCommandLineOption(QStringLiteral("help")));
    for (const ZuvOption& o : command.options)
        parser.addOption(QCommandLineOption(ParserName(o.name), QString(),
                                            o.values.empty() ? QString() : QStringLiteral("V")));

    // QCommandLineParser gives an option one value. An option of several (edit's --comment SAMPLE
    // TEXT) takes the words after it here, as they stand even where one starts with "-" (a
    // coefficient -1e3, a comment "--"), and the parser gets the number of that list as its value.
    std::vector<std::vector<std::string>> several;
    // parse takes the list's first entry as the program's name, so "zuvtool" goes first.
    QStringList line{QStringLiteral("zuvtool")};
    for (size_t i = 0; i < words.size(); ++i)
    {
        const std::string& word = words[i];
        const size_t equals = word.find('=');
        // Only a word of a leading "-" and more, other than "--", is looked up; a value such as
        // "-1e3" after an option has already been taken by then.
        const ZuvOption* o = word.size() > 1 && word[0] == '-' && word != "--"
                                 ? FindByParserName(command, ParserName(word.substr(0, equals)))
                                 : nullptr;
        const size_t count = o ? ValueCount(*o) : 0;
        // Switches, one-value options, unknown options and positional words go to the parser as
        // written.
        if (count < 2)
        {
            line << QString::fromStdString(word);
            // After "--" every word is positional, so all of them are handed on at once and none
            // is looked up.
            if (word == "--")
                while (i + 1 < words.size())
                    line << QString::fromStdString(words[++i]);
            // The value of a one-value option is the parser's, whatever it looks like.
            else if (count == 1 && equals == std::string::npos && i + 1 < words.size())
                line << QString::fromStdString(words[++i]);
            continue;
        }
        // From "--comment=5 note" the value "5" comes from the word itself and "note" from the
        // next one; words are taken as they stand until count are there.
        std::vector<std::string> values;
        if (equals != std::string::npos)
            values.push_back(word.substr(equals + 1));
        while (values.size() < count && i + 1 < words.size())
            values.push_back(words[++i]);
        // The parser never sees these values, so running out of words is reported here, as
        // "--comment SAMPLE TEXT needs 2 values".
        if (values.size() < count)
        {
            problem = OptionWords(*o) + " needs " + std::to_string(count) + " values";
            return false;
        }
        // The first such use goes on as "--comment=0", the next as "=1", each an index into
        // several.
        line << QString::fromStdString(std::string(o->name) + '=' + std::to_string(several.size()));
        several.push_back(std::move(values));
    }

    const bool parsed = parser.parse(line);
    // --help is looked for before the result of parse, so help is printed rather than a problem
    // whenever the parser lists it.
    if (parser.optionNames().contains(QStringLiteral("help")))
    {
        args.help_ = true;
        return true;
    }
    if (!parsed)
    {
        const QStringList unknown = parser.unknownOptionNames();
        // Of several unknown options only the first is named.
        if (!unknown.isEmpty())
            problem = "unknown option " + AsWritten(words, unknown.front());
        else
        {
            // "Missing value after '--width'.", as a message of ours.
            problem = parser.errorText().toStdString();
            if (!problem.empty())
                problem[0] = static_cast<char>(std::tolower((unsigned char)problem[0]));
            if (!problem.empty() && problem.back() == '.')
                problem.pop_back();
        }
        return false;
    }

    // optionNames lists an option once per use and parser.values gives all its values in order, so
    // uses counts how many have been read and the n-th listing takes the n-th value.
    std::map<QString, qsizetype> uses;
    for (const QString& name : parser.optionNames())
    {
        // Every name other than "help", which returned above, was added from command.options, so
        // the pointer is not null here.
        const ZuvOption& o = *FindByParserName(command, name);
        ZuvArgs::Given given{std::string(o.name), {}};
        if (!o.values.empty())
        {
            const std::string value = parser.values(name).at(uses[name]++).toStdString();
            // For a several-value option the value is the index written above, and the words kept
            // in several take its place.
            if (ValueCount(o) > 1)
                given.values = several.at(std::stoul(value));
            else
                given.values.push_back(value);
        }
        const std::vector<std::string> choices = Choices(o);
        // Only a one-value option has choices, so front() exists; "--lang it" gives "--lang takes
        // de, en, fr or es, not "it"".
        if (!choices.empty() &&
            std::find(choices.begin(), choices.end(), given.values.front()) == choices.end())
        {
            problem = std::string(o.name) + " takes " + Alternatives(choices) + ", not \"" +
                      given.values.front() + "\"";
            return false;
        }
        args.given_.push_back(std::move(given));
    }

    for (const QString& a : parser.positionalArguments())
        args.arguments_.push_back(a.toStdString());
    std::vector<std::string> names = Split(command.arguments, ' ');
    // A last name ending in "..." as in "LOG..." takes any further arguments, yet is still counted
    // as one that must be there.
    const bool more = !names.empty() && names.back().ends_with("...");
    if (args.arguments_.size() < names.size())
    {
        if (!command.missing.empty())
            problem = command.missing;
        else
        {
            // With "A B" and one argument given: "missing argument B".
            problem = names.size() - args.arguments_.size() == 1 ? "missing argument"
                                                                 : "missing arguments";
            for (size_t i = args.arguments_.size(); i < names.size(); ++i)
                problem += ' ' + names[i];
        }
        return false;
    }
    if (!more && args.arguments_.size() > names.size())
    {
        // Only the first surplus argument is named.
        problem = "unexpected argument \"" + args.arguments_[names.size()] + "\"";
        return false;
    }
    // Required options are checked last, after the choices and the counts of arguments.
    for (const ZuvOption& o : command.options)
        if ((o.flags & kZuvRequired) && !args.Has(o.name))
        {
            problem = "missing option " + OptionWords(o);
            return false;
        }
    return true;
}

// The options follow in the command's order, each bracketed unless required and with "..." when
// repeated.
std::string ZuvSynopsis(const ZuvCommand& command, size_t lead)
{
    std::string text = "zuvtool " + std::string(command.name);
    if (!command.arguments.empty())
        text += ' ' + std::string(command.arguments);
    // column is where the next word would start, counting lead, the width of what stands before
    // the synopsis on its line.
    size_t column = lead + text.size();
    for (const ZuvOption& o : command.options)
    {
        const bool required = o.flags & kZuvRequired;
        std::string word = required ? OptionWords(o) : '[' + OptionWords(o) + ']';
        if (o.flags & kZuvRepeated)
            word += "...";
        // Broken only before a bracket, so that each line after the first starts with one.
        if (!required && column + 1 + word.size() > kLineWidth)
        {
            text += '\n' + std::string(lead + 4, ' ');
            column = lead + 4;
        }
        else
        {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    return text;
}

std::string ZuvHelp(const std::vector<const ZuvCommand*>& commands)
{
    std::string text = Synopses(commands);
    for (const ZuvCommand* c : commands)
    {
        // A sub-command ("config write") names itself before its summary.
        const size_t blank = c->name.find(' ');
        // For "config write" the lead is "write: " and the summary goes on after it; a one-word
        // name gets no lead.
        const std::string lead =
            blank == std::string_view::npos ? "" : std::string(c->name.substr(blank + 1)) + ": ";
        // The summary's continuation lines start at column 0.
        text += '\n' + lead + Wrapped(c->summary, lead.size(), 0) + '\n';
        if (!c->options.empty())
            text += '\n' + OptionList(c->options);
    }
    return text;
}

std::string ZuvUsage(const std::vector<const ZuvCommand*>& commands)
{
    // commands must not be empty; the first name up to its blank makes "config write" refer to
    // "zuvtool config --help".
    const std::string_view name = commands.front()->name;
    return Synopses(commands) + "zuvtool " + std::string(name.substr(0, name.find(' '))) +
           " --help tells more.\n";
}
