// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The command line of the batch tool. Every command describes its arguments once, in a
// ZuvCommand; the parser, the usage printed after wrong arguments and the --help text all come
// from that description (and the bash completion and the manual page's test read --help), so
// adding an option is adding one line to it.

class ZuvArgs;

enum ZuvOptionFlag : unsigned
{
    kZuvRequired = 1, // shown without brackets; leaving it out is a usage error
    kZuvRepeated = 2, // shown as "[...]...": each use adds a value (ZuvArgs::Values)
};

struct ZuvOption
{
    std::string_view name; // with its dashes: "-o", "--range"
    // The names of its values, one word per value: "" for a switch, "N", "SAMPLE TEXT". A word
    // without capitals ("view|all", ".|,") lists fixed choices, which the parser checks; a
    // capitalised one names a file, number or text that the command checks itself.
    std::string_view values;
    std::string_view help; // what it does, for --help
    unsigned flags = 0;
};

struct ZuvCommand
{
    std::string_view name;      // "stats"; a sub-command after a blank: "config write"
    std::string_view arguments; // the positional arguments: "FILE", "LOG...", "A B"
    std::string_view summary;   // what it does, for --help and the list of commands
    std::vector<ZuvOption> options;
    int (*run)(const ZuvArgs&) = nullptr;
    bool paints = false;        // needs a GUI application object (never a display)
    std::string_view missing{}; // said when arguments are missing (default: their names)
};

// The arguments of one command as the parser found them.
class ZuvArgs
{
public:
    struct Given
    {
        std::string option; // as the command names it: "--range"
        std::vector<std::string> values;
    };

    const ZuvCommand& Command() const { return *command_; }
    // --help stood among the arguments: the help is printed and nothing else is done.
    bool HelpAsked() const { return help_; }
    // The positional arguments, in their order.
    const std::vector<std::string>& Arguments() const { return arguments_; }
    // Every option given, in the order of the command line (edit applies its edits so).
    const std::vector<Given>& InOrder() const { return given_; }
    bool Has(std::string_view option) const;
    // The (first) value of the option's last use, or fallback when it was not given.
    std::string Value(std::string_view option, const std::string& fallback = {}) const;
    // The (first) value of each use of the option, in their order.
    std::vector<std::string> Values(std::string_view option) const;
    // Prints "zuvtool COMMAND: problem" and the command's usage on standard error and returns the
    // exit code of wrong arguments.
    int Fail(const std::string& problem) const;

private:
    friend bool ParseZuvArgs(const ZuvCommand&, const std::vector<std::string>&, ZuvArgs&,
                             std::string&);
    const ZuvCommand* command_ = nullptr;
    bool help_ = false;
    std::vector<std::string> arguments_;
    std::vector<Given> given_;
};

// Reads the words after the command's name. Options take "--opt value" or "--opt=value"; an
// option of several values takes that many words after it as they stand. False, with problem
// naming the option or argument, for arguments the command cannot take.
bool ParseZuvArgs(const ZuvCommand& command, const std::vector<std::string>& words, ZuvArgs& args,
                  std::string& problem);

// "zuvtool NAME ARGUMENTS [OPTION VALUES]...", broken before a bracket where a line would grow
// longer than a terminal's; lead is the width of what stands before it on its first line, and
// the continuation lines are indented four blanks further.
std::string ZuvSynopsis(const ZuvCommand& command, size_t lead = 0);

// The usage of the commands of one name (config has two): their synopses after "usage: ", then
// each one's summary and options with what they do.
std::string ZuvHelp(const std::vector<const ZuvCommand*>& commands);

// The usage printed after wrong arguments: the synopses and where the options are described.
std::string ZuvUsage(const std::vector<const ZuvCommand*>& commands);
