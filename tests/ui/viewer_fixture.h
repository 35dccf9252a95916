// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/common/ToolWindows.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TQUENForm.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <memory>

namespace vurodor::test
{

// A viewer with scripted dialogs over a copy of a fixture in a folder of its own, in the language
// the test chooses (English unless it says otherwise); the run's language is restored afterwards.
class ViewerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        ASSERT_TRUE(dir_.isValid());
        form_ = std::make_unique<TQUENForm>();
        form_->CommandLineArguments.clear();
    }
    void TearDown() override
    {
        form_.reset();
        ResetToolWindows();
        SetSprache(language_);
    }

    QString Path(const char* name) const { return dir_.path() + QLatin1Char('/') + name; }

    // Copies the fixture and opens the copy through the open command.
    void Open(const char* fixture)
    {
        if (!QFile::exists(Path(fixture)))
        {
            ASSERT_TRUE(QFile::copy(QStringLiteral(VURODOR_FIXTURES "/") + fixture, Path(fixture)));
        }
        OpenPath(Path(fixture));
    }
    void OpenPath(const QString& path)
    {
        script.openNames.push_back({path});
        form_->File_OpenClick();
        ASSERT_GT(form_->Recording.SampleCount(), 0);
    }

    // Lets the deferred repaint run.
    void Repaint() { form_->IdleTimer1Timer(); }

    // The texts of the tree's entries: top level, with the channel entries beneath in brackets.
    QStringList TreeTexts() const
    {
        QStringList out;
        for (int i = 0; i < form_->ChannelTree->topLevelItemCount(); ++i)
            Collect(form_->ChannelTree->topLevelItem(i), out, QString());
        return out;
    }

    ScriptedDialogs script;
    std::unique_ptr<TQUENForm> form_;

private:
    static void Collect(const QTreeWidgetItem* node, QStringList& out, const QString& indent)
    {
        if (node->text(0).startsWith(QLatin1String("STAT")))
            return;
        out << indent + node->text(0);
        for (int c = 0; c < node->childCount(); ++c)
            Collect(node->child(c), out, indent + QLatin1String("  "));
    }

    QTemporaryDir dir_;
    int language_ = English;
};

} // namespace vurodor::test
