// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/VError.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vurodor
{

class TAufzeichnung;

// Why an output cannot be written. The message names the file and, but for an output that is one
// of the inputs, carries the system's reason.
class OutputError : public VError
{
public:
    enum class Kind
    {
        SameAsInput,  // the output is one of the files read: writing it would destroy it
        CannotCreate, // the output cannot be created where it is named
        CannotWrite   // writing or putting the file in place failed
    };

    OutputError(Kind kind, const std::string& message, std::string reason = {})
        : VError(message), kind(kind), reason(std::move(reason))
    {
    }

    Kind kind;
    std::string reason; // the system's words (strerror); empty for SameAsInput
};

// The files a recording was read from: the wave files of its audio comments and, with logFile, its
// log file (which the recording's own save rewrites).
std::vector<std::string> InputsOf(const TAufzeichnung& rec, bool logFile = true);

// Whether a file can be written at path without destroying one of inputs, decided without opening
// anything (a FIFO would wait for its reader). A symbolic link at path stands for the file it
// leads to. Throws OutputError:
// - SameAsInput when it is the same file as an input (the same device and inode, or the same
//   canonical path where it does not exist yet);
// - CannotCreate when it is a folder, when its folder does not exist or cannot be written, or when
//   an existing file may not be written.
void CheckOutput(const std::string& path, const std::vector<std::string>& inputs = {});

// The one way the program writes a file. A new name or a regular file is written beside the target
// and put in its place by Commit, so that a failed write leaves the old file as it was and no
// partial copy behind. A device, a FIFO or a socket is written to directly and never replaced. A
// symbolic link keeps pointing where it did; the file it leads to gets the new content. An
// existing file keeps its permissions.
class OutputFile
{
public:
    // Checks path as CheckOutput does and opens it; throws OutputError.
    explicit OutputFile(const std::string& path, const std::vector<std::string>& inputs = {});
    // Without Commit (an exception on the way) the partial copy is removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws OutputError (CannotWrite) when the bytes cannot be written.
    void Write(const char* data, size_t size);
    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }

    // Puts the file in place; throws OutputError (CannotWrite) when that fails.
    void Commit();

    const std::string& Path() const { return path_; }

private:
    [[noreturn]] void Fail(int error);
    void Discard();

    std::string path_;   // as named, for the messages
    std::string target_; // the file that gets the content: path_ with its links followed
    std::string temp_;   // the copy that replaces target_ at Commit; empty when written directly
    int fd_ = -1;
};

// Why e stopped a write, for a message under the file's name: the system's reason of an
// OutputError, or e's whole text where there is none (an output that is an input, another error).
std::string OutputFailureText(const std::exception& e);

// The bytes of data written to path as a whole through OutputFile; throws OutputError.
void WriteOutputFile(const std::string& path, const char* data, size_t size,
                     const std::vector<std::string>& inputs = {});

} // namespace vurodor
