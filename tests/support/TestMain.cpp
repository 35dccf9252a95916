// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program runs inside a QApplication on the offscreen platform, so render and window
// tests need no display; model tests simply do not touch it. The user's settings files are kept
// in a folder of the run's own, so that no test reads or changes the real ones.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Offscreen always; its options (a configuration of screens) may come from the test's setup.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QTemporaryDir settings;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
