// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/OldConfigFile.h"

#include "config/ConfigError.h"
#include "text/TextArgs.h"
#include "text/Texte.h"
#include "text/ToolTexts.h"

#include <QFile>
#include <QFileInfo>

namespace vurodor
{

namespace
{

// Being [[noreturn]] lets callers end a branch with it and write no return after it.
[[noreturn]] void TooLarge(const std::string& path, const std::string& size)
{
    throw ConfigError(TxtWith(kTextConfigTooLarge, {path, size}));
}

// At most one byte more than a CONFIG.ZUV may have, so that a longer file is told by its length
// without being read whole.
QByteArray ReadBounded(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ConfigError(path + ": " + file.errorString().toStdString());
    QByteArray content;
    // Reading stops once the limit is passed, at end of file, or on a read error. A stream that
    // never ends is cut off after kMaxConfigFileBytes + 1 bytes.
    while (content.size() <= kMaxConfigFileBytes)
    {
        const QByteArray part = file.read(kMaxConfigFileBytes + 1 - content.size());
        if (part.isEmpty())
            break;
        content += part;
    }
    // An empty read is also how a failure shows, so the error state is checked after the loop.
    if (file.error() != QFileDevice::NoError)
        throw ConfigError(path + ": " + file.errorString().toStdString());
    return content;
}

} // namespace

std::vector<TBefehl> KeptCommandsOfFile(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists() || !info.isFile())
        return {};
    // The size is checked before reading, so an oversized regular file is refused without being
    // opened.
    if (info.size() > kMaxConfigFileBytes)
        TooLarge(path, std::to_string(info.size()));
    const QByteArray content = ReadBounded(path);
    if (content.size() > kMaxConfigFileBytes) // it grew since
        TooLarge(path, std::to_string(QFileInfo(info.filePath()).size()));
    return KeptCommands(content.toStdString());
}

std::string ReadConfigFileBytes(const std::string& path)
{
    const QByteArray content = ReadBounded(path);
    if (content.size() > kMaxConfigFileBytes)
    {
        const QFileInfo info(QString::fromStdString(path));
        // For anything but a regular file, the message states only that the bound was exceeded.
        TooLarge(path, info.isFile() ? std::to_string(info.size())
                                     : "> " + std::to_string(kMaxConfigFileBytes));
    }
    return content.toStdString();
}

std::string KeptCommandsNote(size_t count)
{
    if (count == 0)
        return {};
    // A single command gets its own singular text.
    if (count == 1)
        return Txt(kTextKeptOneCommand);
    return TxtWith(kTextKeptCommands, {std::to_string(count)});
}

} // namespace vurodor
