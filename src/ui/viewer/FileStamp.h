// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace vurodor
{

// What tells one state of a file from another without reading it: its size, its modification
// time to the nanosecond, and its inode on its device (a copy put over it, or a card put back,
// is a new file even where size and time agree).
struct FileStamp
{
    bool Exists = false;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    uint64_t Inode = 0;
    uint64_t Device = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path now; Exists is false when there is none.
FileStamp FileStampOf(const QString& path);

} // namespace vurodor
