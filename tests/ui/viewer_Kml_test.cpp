// SPDX-License-Identifier: GPL-3.0-or-later
// The KML export driven from the viewer's menu through every dialog, as a user runs it.
#include "core/DateTime.h"
#include "core/LogReader.h"
#include "gps/KmlExport.h"
#include "gps/TPosDaten.h"
#include "render/TrackPreview.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/LookChecks.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/common/ToolWindows.h"
#include "ui/viewer/TGPS_ExportF.h"
#include "ui/viewer/TPaintBox.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::ReadAll;

// Counts the pixels whose colour equals the given one exactly, scanning every row and column;
// pixels in a nearby shade are not counted.
int PixelsOf(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// The viewer with the sample walk open, its files copied to a folder of the test's own.
class KmlExportTest : public ::testing::Test
{
protected:
    // Remembers the language so TearDown can restore it, and switches to English so the expected
    // dialog texts match. The three sample files are copied into the test's own folder, so every
    // KML export lands beside them there. The queued open name answers the scripted open dialog
    // that File_OpenClick brings up, and the asserts check that the walk loaded with four channels
    // and one voice note.
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        ASSERT_TRUE(dir_.isValid());
        for (const char* name :
             {"rundweg_freileitung.txt", "rundweg_freileitung.gpx", "notiz2.wav"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VURODOR_EXAMPLES "/") + QLatin1String(name),
                                    Path(name)));
        form_ = std::make_unique<TQUENForm>();
        form_->CommandLineArguments.clear();
        script.openNames.push_back({Path("rundweg_freileitung.txt")});
        form_->File_OpenClick();
        ASSERT_EQ(form_->Recording.ChannelCount(), 4);
        ASSERT_EQ(form_->Recording.AudioComments.size(), 1u);
    }
    void TearDown() override
    {
        // The viewer is destroyed first, then the tool windows are reset and the language is
        // restored, in the reverse order of SetUp.
        form_.reset();
        ResetToolWindows();
        SetSprache(language_);
    }

    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // What the export writes with these settings, built without the window.
    std::string ExpectedKml(const TKmlSettings& settings) const
    {
        TPosDaten pos("rundweg_freileitung.txt");
        pos.LoadGPX(Path("rundweg_freileitung.gpx").toStdString());
        BuildKml(pos, form_->Recording, form_->ChannelVisible, settings);
        return pos.KmlText();
    }

    // Holds queues of answers (open and save names, dialog callbacks, question answers) that the
    // scripted dialogs take in order, and records the messages, questions and dialog titles they
    // showed.
    test::ScriptedDialogs script;
    std::unique_ptr<TQUENForm> form_;

private:
    QTemporaryDir dir_;
    int language_ = English;
};

TEST_F(KmlExportTest, TheMenuEntryExportsWithTheChosenSettings)
{
    const QString chosen = Path("Karte.kml");
    // Two answers are queued before the menu entry runs. The open name picks the track, and the
    // save name answers the save dialog that the file-name button opens inside the settings
    // dialog.
    script.openNames.push_back({Path("rundweg_freileitung.gpx")});
    script.saveNames.push_back(chosen);
    script.dialogs.push_back(
        [&](QDialog& d)
        {
            auto& f = dynamic_cast<TGPS_ExportF&>(d);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("create KML"));
            // route.gpx proposes route.kml beside it; the defaults; and the difference between
            // the spoken note and the waypoint the walker set at that moment (local summer time
            // on the meter, UTC on the receiver).
            EXPECT_EQ(f.FileNameEdit->text(), Path("rundweg_freileitung.kml"));
            EXPECT_EQ(f.allekanCombo->currentText(), QStringLiteral("All"));
            EXPECT_EQ(f.SkalierungBox->currentText(), QStringLiteral("1m"));
            EXPECT_EQ(f.MinMaxCombo->currentText(), QStringLiteral("Maximum"));
            EXPECT_EQ(f.ZeitschrittCombo->currentText(), QStringLiteral("0,1s"));
            // The proposed difference is 7200 s, two hours, taken from the voice note and the
            // waypoint set at the same moment.
            EXPECT_EQ(f.Zeitverschiebungedit->value(), 7200.0);

            f.FileNameButton->click(); // the save dialog picks another name
            // These index choices are expected to produce the settings built below: scale index 5
            // gives Scale 10, min/max index 2 gives Choice 2, and step index 0 gives 10 s.
            f.SkalierungBox->setCurrentIndex(5);
            f.MinMaxCombo->setCurrentIndex(2);
            f.ZeitschrittCombo->setCurrentIndex(0);
            f.Zeitverschiebungedit->setValue(7201.5);
            return int(QDialog::Accepted);
        });
    form_->A_KMLerzeugen2->trigger();

    EXPECT_TRUE(script.messages.isEmpty()) << script.messages.join('\n').toStdString();
    // The export went only to the name picked through the button; the proposed name beside the
    // track was never written.
    EXPECT_FALSE(QFile::exists(Path("rundweg_freileitung.kml")));
    TKmlSettings settings;
    settings.Scale = 10;
    settings.Choice = 2;
    // Step and Shift are held in days, so 10 s becomes 10 / kSecondsPerDay and 7201.5 s becomes
    // 7201.5 / kSecondsPerDay.
    settings.Step = 10 / kSecondsPerDay;
    settings.Shift = 7201.5 / kSecondsPerDay;
    const QByteArray written = ReadAll(chosen);
    EXPECT_EQ(written.toStdString(), ExpectedKml(settings));
    // Four channel lines and five comment pins; the audio note has none.
    EXPECT_EQ(written.count("<LineString>"), 4);
    EXPECT_EQ(written.count("<Point>"), 5);
    EXPECT_TRUE(written.contains("<name>Freileitung 110 kV Mitte der Trasse</name>"));
    EXPECT_TRUE(written.contains("<name>Mobilfunkmast Dach der Schule</name>"));
}

TEST_F(KmlExportTest, SelectedChannelsAreTheVisibleOnes)
{
    script.openNames.push_back({Path("rundweg_freileitung.gpx")});
    script.dialogs.push_back(
        [](QDialog& d)
        {
            // Index 1 restricts the export to the visible channels. No save name is queued, so the
            // file goes to the proposed name beside the GPX.
            dynamic_cast<TGPS_ExportF&>(d).allekanCombo->setCurrentIndex(1);
            return int(QDialog::Accepted);
        });
    form_->A_KMLerzeugen2Execute();
    TKmlSettings settings;
    settings.AllChannels = false;
    settings.Shift = 7200 / kSecondsPerDay;
    const QByteArray written = ReadAll(Path("rundweg_freileitung.kml"));
    EXPECT_EQ(written.toStdString(), ExpectedKml(settings));
    EXPECT_EQ(written.count("<LineString>"), 1); // a freshly opened file shows channel 0
}

TEST_F(KmlExportTest, CancelledOrFailedExportsWriteNothing)
{
    // Three hand-made tracks follow: one cut off inside trkseg, one with three points, and one
    // holding only a route.
    QFile bad(Path("kaputt.gpx"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<gpx><trk><trkseg>");
    bad.close();
    QFile shortTrack(Path("kurz.gpx"));
    ASSERT_TRUE(shortTrack.open(QIODevice::WriteOnly));
    shortTrack.write("<gpx><trk><trkseg>"
                     "<trkpt lat=\"47.99\" lon=\"7.84\"><time>2021-05-08T08:00:00Z</time></trkpt>"
                     "<trkpt lat=\"47.99\" lon=\"7.85\"><time>2021-05-08T08:00:05Z</time></trkpt>"
                     "<trkpt lat=\"47.99\" lon=\"7.86\"><time>2021-05-08T08:00:10Z</time></trkpt>"
                     "</trkseg></trk></gpx>");
    shortTrack.close();
    QFile route(Path("route.gpx"));
    ASSERT_TRUE(route.open(QIODevice::WriteOnly));
    route.write("<gpx><rte><rtept lat=\"47.99\" lon=\"7.84\"/><rtept lat=\"47.98\" lon=\"7.84\"/>"
                "</rte></gpx>");
    route.close();

    struct Case
    {
        const char* what;
        QStringList gpx;     // the open dialog's answer
        bool settingsShown;  // the settings dialog comes up (and is closed)
        const char* message; // part of the message shown, or none
    };
    // Each case queues only what its path should consume: an empty list cancels the open dialog,
    // and a rejecting callback is queued only where the settings dialog is expected.
    const Case cases[] = {
        {"open dialog cancelled", {}, false, nullptr},
        {"settings closed", {Path("rundweg_freileitung.gpx")}, true, nullptr},
        {"not XML", {Path("kaputt.gpx")}, false, "is not a GPX file"},
        {"three track points", {Path("kurz.gpx")}, false, "at least 5"},
        {"a route", {Path("route.gpx")}, false, "The GPX file holds a route but no track."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The script outlives the iterations, so the recorded messages and titles are cleared
        // before each case.
        script.messages.clear();
        script.dialogTitles.clear();
        script.openNames.push_back(c.gpx);
        if (c.settingsShown)
            script.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
        form_->A_KMLerzeugen2Execute();
        EXPECT_EQ(script.dialogTitles.size(), c.settingsShown ? 1 : 0);
        if (c.message)
        {
            ASSERT_EQ(script.messages.size(), 1);
            EXPECT_TRUE(script.messages[0].contains(QLatin1String(c.message)))
                << script.messages[0].toStdString();
        }
        else
            EXPECT_TRUE(script.messages.isEmpty());
        // No case may leave a KML file under any of the three input names.
        EXPECT_FALSE(QFile::exists(Path("rundweg_freileitung.kml")));
        EXPECT_FALSE(QFile::exists(Path("kaputt.kml")));
        EXPECT_FALSE(QFile::exists(Path("kurz.kml")));
        // An empty queue shows that a queued settings callback was really used, and that none was
        // needed where none was queued.
        EXPECT_TRUE(script.dialogs.empty());
    }
}

// A time difference that leaves more than 1 % of the samples before or after the track piles
// them on its ends: the export asks first.
TEST_F(KmlExportTest, ManySamplesOffTheTrackAreAskedAbout)
{
    const QString kml = Path("rundweg_freileitung.kml");
    struct Case
    {
        double shift;
        bool asked;
        QMessageBox::StandardButton answer;
        bool written;
    };
    // At 7200 s the samples fit the track and nothing is asked. At 7000 s the user is asked, and
    // only a Yes writes the file. At 0 s the samples lie beside the track altogether.
    const Case cases[] = {
        {7200, false, QMessageBox::NoButton, true},
        {7000, true, QMessageBox::No, false},
        {7000, true, QMessageBox::Yes, true},
        {0, true, QMessageBox::Yes, true}, // beside the track altogether
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.shift << " s");
        // The file is removed first so that the written check reflects only this iteration.
        QFile::remove(kml);
        script.questions.clear();
        script.openNames.push_back({Path("rundweg_freileitung.gpx")});
        // The callback captures c by reference; that is sound because it runs inside
        // A_KMLerzeugen2Execute in the same iteration.
        script.dialogs.push_back(
            [&](QDialog& d)
            {
                dynamic_cast<TGPS_ExportF&>(d).Zeitverschiebungedit->setValue(c.shift);
                return int(QDialog::Accepted);
            });
        if (c.asked)
            script.answers.push_back(c.answer);
        form_->A_KMLerzeugen2Execute();
        ASSERT_EQ(script.questions.size(), c.asked ? 1 : 0);
        // Worked number for the 7000 s case: 140 of 1201 samples is 11.66 %, shown as 11.7 %, well
        // above the 1 % limit.
        if (c.asked && c.shift == 7000)
        {
            EXPECT_EQ(script.questions[0],
                      QStringLiteral("140 of 1201 samples (11.7 %) lie outside the GPS track "
                                     "(before 09:54:40 / after 10:17:40); check the time "
                                     "difference.\n\nExport anyway?"));
        }
        EXPECT_EQ(QFile::exists(kml), c.written);
        EXPECT_TRUE(script.messages.isEmpty());
    }
}

// Fixes whose time does not fit are left out of the track, and the settings say so.
TEST_F(KmlExportTest, TheMessageLineNamesTheFixesLeftOut)
{
    QByteArray gpx = ReadAll(Path("rundweg_freileitung.gpx"));
    // One fix's date is moved far back, so its time no longer fits its neighbours. That fix, no.
    // 61, is expected to be left out of the track.
    gpx.replace("2021-05-08T08:03:00Z", "2001-09-22T08:03:00Z");
    QFile rollover(Path("rollover.gpx"));
    ASSERT_TRUE(rollover.open(QIODevice::WriteOnly));
    rollover.write(gpx);
    rollover.close();
    for (const auto& [file, text] :
         {std::pair{"rundweg_freileitung.gpx", ""},
          std::pair{"rollover.gpx", "1 GPS fixes whose time does not fit their neighbours were "
                                    "left out; the first: no. 61 at 2001-09-22 08:03:00."}})
    {
        SCOPED_TRACE(file);
        script.openNames.push_back({Path(file)});
        script.dialogs.push_back(
            [&](QDialog& d)
            {
                auto& f = dynamic_cast<TGPS_ExportF&>(d);
                EXPECT_EQ(f.MeldungL->text(), QString::fromUtf8(text));
                // The message line is visible only when a text is expected, that is, when the
                // expected string is non-empty.
                EXPECT_EQ(f.MeldungL->isVisibleTo(&f), *text != 0);
                // Even with a fix left out, the proposed difference stays 7200 s. The dialog is
                // rejected, so nothing is written.
                EXPECT_EQ(f.Zeitverschiebungedit->value(), 7200.0);
                return int(QDialog::Rejected);
            });
        form_->A_KMLerzeugen2Execute();
    }
}

TEST_F(KmlExportTest, AFileThatCannotBeWrittenIsReported)
{
    // The folder "fehlt" does not exist in the test folder, so creating the file fails.
    const QString nowhere = Path("fehlt/Karte.kml");
    script.openNames.push_back({Path("rundweg_freileitung.gpx")});
    script.dialogs.push_back(
        [&](QDialog& d)
        {
            dynamic_cast<TGPS_ExportF&>(d).FileNameEdit->setText(nowhere);
            return int(QDialog::Accepted);
        });
    form_->A_KMLerzeugen2Execute();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].contains(QStringLiteral("Cannot create file")))
        << script.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

// A disk that fills up half-way through the document: the earlier export stays byte for byte,
// the half-written copy goes, and the user is told.
TEST_F(KmlExportTest, AFullDiskKeepsTheEarlierFileAndIsReported)
{
    const QString kml = Path("rundweg_freileitung.kml");
    {
        QFile earlier(kml);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("<kml>earlier export</kml>\n");
    }
    // The file list taken now shows, after the failure, that no extra or half-written file was
    // left behind.
    const QStringList before = QDir(Path("")).entryList(QDir::Files);
    script.openNames.push_back({Path("rundweg_freileitung.gpx")});
    script.dialogs.push_back([](QDialog&) { return int(QDialog::Accepted); });
    {
        // The size limit holds only inside this block, so the checks below read files without it.
        const test::FileSizeLimit fullDisk(4096); // the walk's document is far longer
        form_->A_KMLerzeugen2Execute();
    }
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].contains(QStringLiteral("Cannot write file")))
        << script.messages[0].toStdString();
    EXPECT_EQ(ReadAll(kml), QByteArray("<kml>earlier export</kml>\n"));
    EXPECT_EQ(QDir(Path("")).entryList(QDir::Files), before);
}

TEST_F(KmlExportTest, ThePreviewFollowsTheTimeDifference)
{
    script.openNames.push_back({Path("rundweg_freileitung.gpx")});
    script.dialogs.push_back(
        [](QDialog& d)
        {
            auto& f = dynamic_cast<TGPS_ExportF&>(d);
            // The dialog is sized, shown and given its events so that the preview is laid out and
            // painted before it is grabbed.
            f.resize(720, 400);
            f.show();
            QApplication::processEvents();
            // With the proposed two hours the walk is covered, and only the minutes the receiver
            // ran before and after the meter are red.
            const QImage matched = f.PaintBox1->grab().toImage();
            f.Zeitverschiebungedit->setValue(0);
            QApplication::processEvents();
            const QImage unmatched = f.PaintBox1->grab().toImage();
            // The green pixel count without the shift is taken as the legend alone. With the
            // two-hour shift, more than 200 further green track pixels must appear.
            const int legend = PixelsOf(unmatched, kTrackWithData);
            EXPECT_GT(PixelsOf(matched, kTrackWithData), legend + 200);
            // Without the shift nothing of the track is covered: green is the legend's alone.
            EXPECT_LT(legend, 200);
            // Without the shift, more of the track is drawn in the colour for track without data.
            EXPECT_GT(PixelsOf(unmatched, kTrackWithoutData), PixelsOf(matched, kTrackWithoutData));
            return int(QDialog::Rejected);
        });
    form_->A_KMLerzeugen2Execute();
    EXPECT_TRUE(script.dialogs.empty());
}

// The settings dialog in both languages, as docs/ shows it.
TEST(KmlExportLook, SettingsDialog)
{
    const int language = Sprache();
    TAufzeichnung rec;
    ASSERT_EQ(ReadLogFile(rec, VURODOR_EXAMPLES "/rundweg_freileitung.txt", {}),
              LoadOutcome::Loaded);
    TPosDaten pos("rundweg_freileitung.txt");
    pos.LoadGPX(VURODOR_EXAMPLES "/rundweg_freileitung.gpx");
    for (const auto& [lang, file] :
         {std::pair{German, "kml-export-de.png"}, std::pair{English, "kml-export-en.png"}})
    {
        SetSprache(lang);
        // The dialog receives the track, the first and last sample times, and the start times of
        // the voice notes.
        TGPS_ExportF f(pos, rec.Times.front(), rec.Times.back(), AudioCommentStarts(rec));
        // A fixed file name keeps the text of the saved picture the same wherever the test runs.
        f.FileNameEdit->setText(QStringLiteral("/media/ZUV/rundweg_freileitung.kml"));
        f.show();
        QApplication::processEvents();
        ExpectTextsFit(f);
        ExpectNoOverlap(f);
        // The preview must keep at least 320 pixels of width in both languages.
        EXPECT_GE(f.PaintBox1->width(), 320);
        SaveShot(f.grab().toImage(), file);
    }
    SetSprache(language);
}

} // namespace
} // namespace vurodor
