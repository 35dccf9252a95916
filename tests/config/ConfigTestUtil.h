// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/ExpertMode.h"
#include "text/Texte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vurodor::test
{

// Bytes written as hex pairs; blanks are ignored, so commands can be laid out readably.
inline std::string Bytes(const std::string& hex)
{
    std::string out;
    std::string digits;
    for (char c : hex)
        if (c != ' ' && c != '\n')
            digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return out;
}

inline std::string ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

inline void WriteAll(const QString& path, const std::string& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(content.data(), static_cast<qint64>(content.size())),
              static_cast<qint64>(content.size()));
}

// Resets the program-wide state a configuration test may change: ExpertMode and the language.
class ConfigStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetExpertMode(false);
        language_ = Sprache();
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override
    {
        SetExpertMode(false);
        SetSprache(language_);
    }
    QString Path(const char* name) const { return QDir(dir_.path()).filePath(name); }
    std::string Folder() const { return dir_.path().toStdString(); }

    QTemporaryDir dir_;

private:
    int language_ = English;
};

} // namespace vurodor::test
