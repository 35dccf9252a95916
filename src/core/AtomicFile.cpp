// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AtomicFile.h"

#include "core/VError.h"

#include <QString>

namespace vurodor
{

AtomicFile::AtomicFile(const std::string& path) : path_(path), file_(QString::fromUtf8(path))
{
    // Unbuffered: the blocks are large already, and Qt's buffer would only copy them once more.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw VError("Cannot create file \"" + path_ + "\": " + Reason());
}

void AtomicFile::Write(const char* data, size_t size)
{
    const auto n = static_cast<qint64>(size);
    if (n > 0 && file_.write(data, n) != n)
        throw VError("Cannot write file \"" + path_ + "\": " + Reason());
}

void AtomicFile::Commit()
{
    // The explicit flush shows a write error of the last block, which commit() could hide.
    if (!file_.flush() || !file_.commit())
        throw VError("Cannot write file \"" + path_ + "\": " + Reason());
}

std::string AtomicFile::Reason() const { return file_.errorString().toStdString(); }

} // namespace vurodor
