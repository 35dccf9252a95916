// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/FileStamp.h"

#include <QFile>
#include <sys/stat.h>

namespace vurodor
{

FileStamp FileStampOf(const QString& path)
{
    FileStamp stamp;
    struct stat info
    {
    };
    // An empty path or a failed stat returns the default stamp, so every missing file compares
    // equal to every other.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.Exists = true;
    stamp.Size = static_cast<int64_t>(info.st_size);
    // One nanosecond count; for example 2 s and 5 ns give 2000000005.
    stamp.ModifiedNs =
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.Inode = static_cast<uint64_t>(info.st_ino);
    stamp.Device = static_cast<uint64_t>(info.st_dev);
    return stamp;
}

} // namespace vurodor
