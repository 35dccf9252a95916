// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/ZuvOutput.h"

#include "app/zuvtool/Commands.h"
#include "core/OutputFile.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <system_error>

using namespace vurodor;

namespace
{

// The errno of the first failed write to standard output; 0 while none failed.
std::atomic<int> standardOutputError{0};

// The exchange succeeds only while the stored value is 0, so only the first failure is kept; an
// errno of 0 becomes EIO, because 0 would read as "no failure".
void NoteStandardOutputError()
{
    int none = 0;
    standardOutputError.compare_exchange_strong(none, errno != 0 ? errno : EIO);
}

// The list is joined with ", " and a final " or ": {".csv", ".txt"} gives ".csv or .txt", and
// three extensions give ".png, .svg or .pdf".
std::string Listed(std::initializer_list<const char*> extensions)
{
    std::string list;
    size_t i = 0;
    for (const char* e : extensions)
    {
        list += i == 0 ? "" : i + 1 == extensions.size() ? " or " : ", ";
        list += e;
        ++i;
    }
    return list;
}

} // namespace

bool HasExtension(const std::string& name, const std::string& ext)
{
    if (name.size() < ext.size())
        return false;
    // Only the last ext.size() characters are compared, case-insensitively, so "OUT.CSV" ends in
    // ".csv".
    for (size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - ext.size() + i])) !=
            std::tolower(static_cast<unsigned char>(ext[i])))
            return false;
    return true;
}

int CheckToolOutput(const char* command, const std::string& output,
                    const std::vector<std::string>& inputs,
                    std::initializer_list<const char*> extensions)
{
    // An empty list accepts any name.
    bool known = extensions.size() == 0;
    for (const char* e : extensions)
        known = known || HasExtension(output, e);
    if (!known)
    {
        std::fprintf(stderr, "zuvtool %s: %s: the output's name must end in %s; nothing written\n",
                     command, output.c_str(), Listed(extensions).c_str());
        return kExitUsage;
    }
    try
    {
        CheckOutput(output, inputs);
    }
    catch (const OutputError& e)
    {
        std::fprintf(stderr, "zuvtool %s: %s\n", command, e.what());
        // An output that is one of the inputs is a usage error; any other OutputError is a
        // failure.
        return e.kind == OutputError::Kind::SameAsInput ? kExitUsage : kExitFailed;
    }
    return kExitDone;
}

void ToolPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // errno is cleared so that a failure is recorded with the reason from this write.
    errno = 0;
    if (std::vfprintf(stdout, format, args) < 0)
        NoteStandardOutputError();
    va_end(args);
}

void ToolWrite(const char* data, size_t size)
{
    errno = 0;
    // An empty write is skipped, so it can never be reported as a failure.
    if (size > 0 && std::fwrite(data, 1, size, stdout) != size)
        NoteStandardOutputError();
}

int FinishStandardOutput(const char* command, int status)
{
    errno = 0;
    // The flush and ferror also catch failures of buffered writes that ToolPrint and ToolWrite
    // could not see.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        NoteStandardOutputError();
    const int error = standardOutputError.load();
    if (error == 0)
        return status;
    // An empty command leaves out the blank, giving "zuvtool: cannot write standard output: ...".
    std::fprintf(stderr, "zuvtool%s%s: cannot write standard output: %s\n", *command ? " " : "",
                 command, std::generic_category().message(error).c_str());
    return kExitFailed;
}
