// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSaveFile>
#include <cstddef>
#include <string>

namespace vurodor
{

// A file written in large blocks that replaces an existing one only once it is complete: it is
// written beside the target and renamed by Commit. Destroyed without Commit (an exception on the
// way), it leaves the old file as it was and removes the partial copy.
class AtomicFile
{
public:
    // Throws VError "Cannot create file ..." when the file cannot be created.
    explicit AtomicFile(const std::string& path);

    // Throws VError "Cannot write file ..." when the bytes cannot be written.
    void Write(const char* data, size_t size);

    // Puts the file in place; throws VError "Cannot write file ..." when that fails.
    void Commit();

private:
    std::string Reason() const;

    std::string path_;
    QSaveFile file_;
};

} // namespace vurodor
