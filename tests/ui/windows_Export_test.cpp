// SPDX-License-Identifier: GPL-3.0-or-later
// The report and the picture files from the viewer's and the multi-point window's file menus,
// with the save dialog answered through the seam; and the graph's bitmap on a screen of higher
// density (ctest runs the HiDpi tests once more at QT_SCALE_FACTOR=2).
#include "core/CommentText.h"
#include "multipoint/MPFile.h"
#include "render/mp/MPPictureImage.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/multipoint/TMPPaintBox.h"
#include "ui/multipoint/TQuenMPForm.h"
#include "ui/viewer/CsvExport.h"
#include "ui/viewer/ReportSettings.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TQUENForm.h"
#include "ui/viewer/TReportSettingsF.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Reads at most n bytes from the start of the file. A file that cannot be opened gives an empty
// array, so a comparison with an expected signature fails instead of stopping the test. The tests
// read 5 bytes to check a format's signature, or up to 1 << 20 bytes (1 MiB) to take a snapshot of
// a file.
QByteArray Head(const QString& path, int n)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// Gives each test a temporary folder holding a copy of the sample recording named sample.txt, with
// the interface in German, so the texts and messages compared below are the German ones. TearDown
// puts back the language the run had before.
class ExportWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The run's language is saved before it is switched, so TearDown can restore it.
        language_ = Sprache();
        SetSprache(German);
        ASSERT_TRUE(dir_.isValid());
        // Exports, and the job file kept beside a recording, land in this folder, so they are
        // removed together with dir_.
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VURODOR_FIXTURES "/viewer_sample.txt"), Path("sample.txt")));
    }
    void TearDown() override { SetSprache(language_); }

    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // A viewer with the sample loaded and drawn once.
    std::unique_ptr<TQUENForm> Viewer()
    {
        auto viewer = std::make_unique<TQUENForm>();
        viewer->CommandLineArguments.clear();
        // A fixed size gives the graph's paintbox a definite pixel size, which the PNG export is
        // compared against.
        viewer->resize(900, 600);
        viewer->LoadLogFile(Path("sample.txt"));
        // Runs the deferred repaint once, so the graph has been drawn before any export reads it.
        viewer->IdleTimer1Timer();
        return viewer;
    }

    // Scripted answers. saveNames answers save dialogs in order, dialogs answers modal dialogs,
    // and messages collects the texts of message boxes. An empty queue after a trigger shows that
    // every queued answer was used.
    test::ScriptedDialogs script;

private:
    QTemporaryDir dir_;
    int language_ = English;
};

// Checks the File menu by position: Open first, Quit sixth, and the five added entries last in a
// fixed order. Their texts are German because SetUp chose German.
TEST_F(ExportWindows, FileMenuEndsWithReportAndExportInTheLanguage)
{
    TQUENForm viewer;
    const QList<QAction*> items = viewer.M_Datei->actions();
    // Guards the indexing below against a shorter menu.
    ASSERT_GE(items.size(), 9);
    // The menu's own entries keep their places.
    EXPECT_EQ(items[0], viewer.A_Open);
    EXPECT_EQ(items[5], viewer.A_Quit);
    EXPECT_EQ(items[items.size() - 5], viewer.A_Report);
    EXPECT_EQ(items[items.size() - 4], viewer.A_ExportGraph);
    EXPECT_EQ(items[items.size() - 3], viewer.A_ReportSettings);
    EXPECT_EQ(items[items.size() - 2], viewer.A_ExportCsv);
    EXPECT_EQ(items.last(), viewer.A_Compare);
    EXPECT_EQ(viewer.A_Report->text(), QStringLiteral("Bericht als PDF..."));
    EXPECT_EQ(viewer.A_ExportGraph->text(), QStringLiteral("Graph exportieren..."));
    EXPECT_EQ(viewer.A_ReportSettings->text(), QStringLiteral("Berichtseinstellungen..."));
    EXPECT_EQ(viewer.A_ExportCsv->text(), QStringLiteral("Daten als CSV exportieren..."));
    // The screenshot is taken only when VURODOR_SHOTS_DIR is set. Otherwise nothing is written
    // outside the temporary folder.
    const QByteArray shots = qgetenv("VURODOR_SHOTS_DIR");
    if (!shots.isEmpty())
    {
        viewer.M_Datei->popup(QPoint(0, 0));
        viewer.M_Datei->grab().save(
            QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("viewer-file-menu.png")));
        // Closes the popup again before the window is destroyed.
        viewer.M_Datei->hide();
    }
}

TEST_F(ExportWindows, ReportIsWrittenWhereTheSaveDialogSays)
{
    auto viewer = Viewer();
    // Adds a comment at sample 10 whose hit-rectangle fields, HitLeft among them, are -1. The
    // check after the report shows that drawing the report did not set them on the window's own
    // comment.
    viewer->Recording.Comments.push_back({"CTür auf", -1, -1, -1, -1, 10});

    script.saveNames.push_back(QString()); // cancelled: nothing is written
    viewer->A_Report->trigger();
    EXPECT_FALSE(QFile::exists(Path("sample.pdf")));

    script.saveNames.push_back(Path("sample.pdf"));
    viewer->A_Report->trigger();
    // "%PDF-" is the signature at the start of every PDF file, so five bytes show that a PDF was
    // written.
    EXPECT_EQ(Head(Path("sample.pdf"), 5), QByteArray("%PDF-"));
    EXPECT_TRUE(script.messages.isEmpty());
    // The screen's hit rectangles are the screen's: the report draws a copy.
    EXPECT_EQ(viewer->Recording.Comments.back().HitLeft, -1);

    // The folder "missing" does not exist, so the write fails. The failure must give exactly one
    // message that begins with the German "cannot write file" text and the target path.
    script.saveNames.push_back(Path("missing/sample.pdf"));
    viewer->A_Report->trigger();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].startsWith(
        QStringLiteral("Datei kann nicht geschrieben werden: ") + Path("missing/sample.pdf")));
}

// The format follows the extension of the chosen name. PNG gives an image the size of the
// paintbox, SVG starts with an XML declaration, and PDF starts with the PDF signature.
TEST_F(ExportWindows, GraphGoesToTheFormatOfTheChosenName)
{
    auto viewer = Viewer();
    // Taken before the export, so the PNG's size is compared with the paintbox as it was drawn.
    const QSize size = viewer->GraphPaintbox->size();
    script.saveNames.push_back(Path("graph.png"));
    viewer->A_ExportGraph->trigger();
    EXPECT_EQ(QImage(Path("graph.png")).size(), size);
    script.saveNames.push_back(Path("graph.svg"));
    viewer->A_ExportGraph->trigger();
    EXPECT_EQ(Head(Path("graph.svg"), 5), QByteArray("<?xml"));
    script.saveNames.push_back(Path("graph.pdf"));
    viewer->A_ExportGraph->trigger();
    EXPECT_EQ(Head(Path("graph.pdf"), 5), QByteArray("%PDF-"));
    EXPECT_TRUE(script.messages.isEmpty());

    // Nothing loaded: nothing to export, no dialog.
    TQUENForm empty;
    empty.A_ExportGraph->trigger();
    empty.A_Report->trigger();
    EXPECT_TRUE(script.saveNames.empty());
}

TEST_F(ExportWindows, DataGoToCsvForTheViewedRange)
{
    auto viewer = Viewer();
    // Limits the export to samples 10 through 19 inclusive. One second apart in this sample, that
    // gives ten rows from 22:00:10 to 22:00:19.
    viewer->SetViewRange(10, 19);
    // EncodeCommentLines makes one comment out of two lines. In the CSV the field is quoted, the
    // inner quotes are doubled and the line break stays inside the quotes, so sample 12's row
    // spans lines[3] and lines[4].
    viewer->Recording.Comments.push_back(
        {EncodeCommentLines({"Tür \"auf\"", "zu"}), -1, -1, -1, -1, 12});

    script.saveNames.push_back(QString()); // cancelled: nothing is written
    viewer->A_ExportCsv->trigger();
    EXPECT_FALSE(QFile::exists(Path("sample.csv")));

    script.saveNames.push_back(Path("sample.csv"));
    viewer->A_ExportCsv->trigger();
    EXPECT_TRUE(script.messages.isEmpty());
    QFile f(Path("sample.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The heading, ten rows (one of them with a comment of two lines) and the end of the last.
    ASSERT_EQ(lines.size(), 13);
    // Rows end in "\r\n", so after splitting on '\n' each piece keeps its '\r'. The break inside
    // the quoted comment is a bare '\n', which is why lines[3] has no '\r'.
    EXPECT_EQ(lines[0], "time,B [nT],E [V/m],U [mV],comment\r");
    // Fields are separated by ',' with '.' as the decimal mark here, even though the interface is
    // German. The locale-dependent choice is tested in CsvExportFormat.
    EXPECT_EQ(lines[1], "2021-02-01T22:00:10.000,17.88,0.328,17.16,\r");
    EXPECT_EQ(lines[3], "2021-02-01T22:00:12.000,18.33,0.249,16.81,\"Tür \"\"auf\"\"");
    EXPECT_EQ(lines[4], "zu\"\r");
    // lines[11] is sample 19, not lines[10], because sample 12's comment took two pieces.
    EXPECT_TRUE(lines[11].startsWith("2021-02-01T22:00:19.000,"));
    // The window itself is as it was: same view, nothing to save.
    EXPECT_EQ(viewer->Recording.ViewFrom, 10);
    EXPECT_EQ(viewer->Recording.ViewTo, 19);

    script.saveNames.push_back(Path("missing/sample.csv"));
    viewer->A_ExportCsv->trigger();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].startsWith(
        QStringLiteral("Datei kann nicht geschrieben werden: ") + Path("missing/sample.csv")));

    TQUENForm empty; // nothing loaded: no dialog
    empty.A_ExportCsv->trigger();
    EXPECT_TRUE(script.saveNames.empty());
}

// No export may overwrite the file the window shows, whether it is named directly or through a
// symbolic link. Each case must give one message with the "same file as the input" text and leave
// the recording's bytes as they were.
TEST_F(ExportWindows, AnExportNeverReplacesTheFileItWasMadeFrom)
{
    auto viewer = Viewer();
    const QByteArray recording = Head(Path("sample.txt"), 1 << 20);
    // link.pdf is a symbolic link to the recording, so a check that only compared names would let
    // the report overwrite the recording through it.
    ASSERT_TRUE(QFile::link(Path("sample.txt"), Path("link.pdf")));
    struct Case
    {
        QAction* action;
        const char* name;
    };
    for (const Case& c :
         {Case{viewer->A_Report, "sample.txt"}, Case{viewer->A_Report, "link.pdf"},
          Case{viewer->A_ExportGraph, "sample.txt"}, Case{viewer->A_ExportCsv, "sample.txt"}})
    {
        // Tags any failure with the target name of the case.
        SCOPED_TRACE(c.name);
        // Cleared so the count of one checks only this case's message.
        script.messages.clear();
        script.saveNames.push_back(Path(c.name));
        c.action->trigger();
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_TRUE(script.messages[0].startsWith(
            QStringLiteral("Datei kann nicht geschrieben werden: ") + Path(c.name)));
        EXPECT_TRUE(script.messages[0].contains(QStringLiteral("dieselbe Datei wie die Eingabe")))
            << script.messages[0].toStdString();
        EXPECT_EQ(Head(Path("sample.txt"), 1 << 20), recording);
    }
    // Hidden and system files are listed too, so a temporary or partial file left by a refused
    // export would show up here.
    EXPECT_EQ(QDir(Path("")).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("link.pdf"), QStringLiteral("sample.txt")}));

    // The multi-point window, over the file it shows.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VURODOR_EXAMPLES "/Bett.9PM"), Path("bed.9PM")));
    const QByteArray bed = Head(Path("bed.9PM"), 1 << 20);
    // Opens the multi-point window on its own copy, and that same path is given as the export
    // target.
    TQuenMPForm form(Path("bed.9PM").toStdString());
    script.messages.clear();
    script.saveNames.push_back(Path("bed.9PM"));
    form.ExportA->trigger();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].contains(QStringLiteral("dieselbe Datei")));
    EXPECT_EQ(Head(Path("bed.9PM"), 1 << 20), bed);
}

// CsvFormatFor chooses the separator from the locale's decimal mark. Where ',' is the decimal
// mark, as in Germany, France and Spain, fields are separated by ';'. Swiss German uses '.', so
// ',' separates there as in English. CsvFormatProblem must find nothing wrong with any pair.
TEST(CsvExportFormat, FollowsTheSpreadsheetsOfTheLocale)
{
    const struct
    {
        QLocale::Language language;
        QLocale::Territory territory;
        char separator;
        char decimalMark;
    } cases[] = {
        {QLocale::German, QLocale::Germany, ';', ','},
        {QLocale::French, QLocale::France, ';', ','},
        {QLocale::Spanish, QLocale::Spain, ';', ','},
        {QLocale::English, QLocale::UnitedStates, ',', '.'},
        {QLocale::English, QLocale::UnitedKingdom, ',', '.'},
        {QLocale::German, QLocale::Switzerland, ',', '.'},
    };
    for (const auto& c : cases)
    {
        const QLocale locale(c.language, c.territory);
        SCOPED_TRACE(locale.name().toStdString());
        const CsvFormat format = CsvFormatFor(locale);
        EXPECT_EQ(format.Separator, c.separator);
        EXPECT_EQ(format.DecimalMark, c.decimalMark);
        EXPECT_TRUE(CsvFormatProblem(format).empty());
    }
}

// The picture export from the multi-point window's file menu, in its German text. The format
// follows the chosen extension, as in the viewer.
TEST_F(ExportWindows, MultiPointPicturesExportFromTheFileMenu)
{
    TQuenMPForm form(std::string(VURODOR_EXAMPLES "/Bett.9PM"));
    EXPECT_EQ(form.ExportA->text(), QStringLiteral("Bilder exportieren..."));
    script.saveNames.push_back(Path("bed.png"));
    form.ExportA->trigger();
    // Three pictures of 500 pixels, two to a row, each under its name.
    const QImage sheet(Path("bed.png"));
    // 1000 is two pictures of 500 pixels side by side. Three pictures at two per row make two
    // rows, and the names under them push the height past 1000.
    EXPECT_EQ(sheet.width(), 1000);
    EXPECT_GT(sheet.height(), 1000);
    script.saveNames.push_back(Path("bed.svg"));
    form.ExportA->trigger();
    EXPECT_EQ(Head(Path("bed.svg"), 5), QByteArray("<?xml"));
    EXPECT_TRUE(script.messages.isEmpty());

    TQuenMPForm empty;
    empty.ExportA->trigger(); // no picture: no dialog
    EXPECT_TRUE(script.saveNames.empty());
}

// Runs pdftotext with "-" as the output, so the text arrives on standard output, and waits up to
// 30 s. If the tool is missing or fails, the text is empty: "contains" checks then fail, while
// "does not contain" checks still pass.
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The report settings through the file menu, with the dialog filled in as a user fills it; the
// settings live in the test run's own folder (TestMain).
class ReportSettingsWindows : public ExportWindows
{
protected:
    // Empty user settings before and after each test, so no letterhead carries over between tests.
    void SetUp() override
    {
        ExportWindows::SetUp();
        SaveReportSettings({});
    }
    void TearDown() override
    {
        SaveReportSettings({});
        ExportWindows::TearDown();
    }

    // Fills in every field of the dialog and presses OK.
    static std::function<int(QDialog&)> FillIn(const ReportHeader& h)
    {
        // Captures the header by value, so the script stays valid after the caller's header is
        // gone. A date that is empty or not ISO sets the edit to its minimum date, and FillIn({})
        // then leaves settings that count as empty.
        return [h](QDialog& d)
        {
            auto& f = dynamic_cast<TReportSettingsF&>(d);
            f.CompanyEdit->setText(h.Company);
            f.AddressEdit->setPlainText(h.Address);
            f.LogoEdit->setText(h.Logo);
            f.ClientEdit->setText(h.Client);
            f.ClientAddressEdit->setPlainText(h.ClientAddress);
            f.SiteEdit->setText(h.Site);
            f.RemarkEdit->setPlainText(h.Remark);
            f.InstrumentEdit->setText(h.Instrument);
            f.SerialNumberEdit->setText(h.SerialNumber);
            const QDate date = QDate::fromString(h.CalibrationDate, Qt::ISODate);
            f.CalibrationEdit->setDate(date.isValid() ? date : f.CalibrationEdit->minimumDate());
            f.OperatorEdit->setText(h.Operator);
            return int(QDialog::Accepted);
        };
    }

    // The letterhead's part of a header: what the user's settings keep.
    static ReportHeader LetterheadOf(const ReportHeader& h)
    {
        // TakeJob({}) replaces the job's part with that of an empty header, leaving the
        // letterhead, which is what LoadReportSettings is expected to return.
        ReportHeader l = h;
        l.TakeJob({});
        return l;
    }

    // Fills every field of both the letterhead and the job, so each comparison below covers all of
    // them. The calibration date appears as 01.02.2021 in the German report.
    ReportHeader Header() const
    {
        ReportHeader h;
        h.Company = QStringLiteral("Messbüro Feldner");
        h.Address = QStringLiteral("Lindenweg 4\n79098 Freiburg");
        h.Client = QStringLiteral("Familie Berger");
        h.ClientAddress = QStringLiteral("Am Bach 3");
        h.Site = QStringLiteral("Kinderzimmer");
        h.Remark = QStringLiteral("Kinderzimmer nach Umbau");
        h.Instrument = QStringLiteral("ZUV-3");
        h.SerialNumber = QStringLiteral("4711");
        h.CalibrationDate = QStringLiteral("2021-02-01");
        h.Operator = QStringLiteral("A. Feldner");
        return h;
    }
};

TEST_F(ReportSettingsWindows, TheLetterheadIsKeptForTheUserAndTheJobBesideTheRecordings)
{
    auto viewer = Viewer();
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    ASSERT_TRUE(logo.save(Path("logo.png")));
    ReportHeader h = Header();
    h.Logo = Path("logo.png");

    // Captures by reference, so h is read when the dialog is shown. A recording is loaded, so the
    // job's fields are enabled and the label names the recording's folder.
    script.dialogs.push_back(
        [&](QDialog& d)
        {
            auto& f = dynamic_cast<TReportSettingsF&>(d);
            // The job's part names the folder it is kept in.
            EXPECT_TRUE(f.JobBox->isEnabled());
            EXPECT_TRUE(f.ClientEdit->isEnabled());
            // Path("") is the test folder in its native form. chopped(1) drops its last character,
            // so the check is a match on a prefix of the folder path.
            EXPECT_TRUE(f.JobFileLabel->text().contains(QDir::toNativeSeparators(Path(""))
                                                            .chopped(1)))
                << f.JobFileLabel->text().toStdString();
            return FillIn(h)(d);
        });
    viewer->A_ReportSettings->trigger();
    EXPECT_EQ(script.dialogTitles.last(), QStringLiteral("Berichtseinstellungen"));
    // After OK, the user settings hold only the letterhead. The job alone goes to vurodor-job.json
    // in the recording's folder, so expectedJob is an empty header that took the job from h.
    EXPECT_EQ(LoadReportSettings(), LetterheadOf(h));
    ReportHeader job;
    ASSERT_TRUE(ReadReportJob(Path("vurodor-job.json"), job, nullptr));
    ReportHeader expectedJob;
    expectedJob.TakeJob(h);
    EXPECT_EQ(job, expectedJob);
    EXPECT_TRUE(script.messages.isEmpty());

    // Shown again with what was kept; Cancel changes nothing.
    ReportHeader shown;
    // The dialog shows the letterhead and the job merged. Rejecting it drops the changed company
    // name.
    script.dialogs.push_back(
        [&](QDialog& d)
        {
            shown = dynamic_cast<TReportSettingsF&>(d).Header();
            dynamic_cast<TReportSettingsF&>(d).CompanyEdit->setText(QStringLiteral("other"));
            return int(QDialog::Rejected);
        });
    viewer->A_ReportSettings->trigger();
    EXPECT_EQ(shown, h);
    EXPECT_EQ(LoadReportSettings(), LetterheadOf(h));

    script.saveNames.push_back(Path("sample.pdf"));
    viewer->A_Report->trigger();
    ASSERT_TRUE(script.messages.isEmpty()) << script.messages.join('\n').toStdString();
    // The report carries both parts: the letterhead, the labelled job fields and the date in
    // German form.
    const QString text = PdfText(Path("sample.pdf"));
    for (const char* s : {"Messbüro Feldner", "79098 Freiburg", "Auftraggeber:", "Familie Berger",
                          "Bemerkung:", "Kinderzimmer nach Umbau", "ZUV-3", "01.02.2021",
                          "A. Feldner", "Messbericht"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;

    // A recording of another folder: the letterhead, and no job until one is entered there.
    ASSERT_TRUE(QDir().mkpath(Path("andere")));
    ASSERT_TRUE(QFile::copy(Path("sample.txt"), Path("andere/sample.txt")));
    // The window now shows a recording in a folder without a job file.
    viewer->LoadLogFile(Path("andere/sample.txt"));
    viewer->IdleTimer1Timer();
    script.dialogs.push_back(
        [&](QDialog& d)
        {
            shown = dynamic_cast<TReportSettingsF&>(d).Header();
            return int(QDialog::Rejected);
        });
    viewer->A_ReportSettings->trigger();
    // Only the letterhead is shown, and looking at the dialog without OK writes no job file there.
    EXPECT_EQ(shown, LetterheadOf(h));
    script.saveNames.push_back(Path("andere/sample.pdf"));
    viewer->A_Report->trigger();
    const QString other = PdfText(Path("andere/sample.pdf"));
    EXPECT_TRUE(other.contains(QStringLiteral("Messbüro Feldner")));
    for (const char* s : {"Familie Berger", "Auftraggeber", "ZUV-3", "A. Feldner"})
        EXPECT_FALSE(other.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(QFile::exists(Path("andere/vurodor-job.json")));

    // Emptied again: the report as it is without settings.
    viewer->LoadLogFile(Path("sample.txt"));
    viewer->IdleTimer1Timer();
    // Every field is emptied and OK is pressed. The empty date takes the minimum date, and the
    // settings then count as empty.
    script.dialogs.push_back(FillIn({}));
    viewer->A_ReportSettings->trigger();
    EXPECT_TRUE(LoadReportSettings().IsEmpty());
    script.saveNames.push_back(Path("plain.pdf"));
    viewer->A_Report->trigger();
    EXPECT_FALSE(PdfText(Path("plain.pdf")).contains(QStringLiteral("Auftraggeber")));
}

TEST_F(ReportSettingsWindows, AJobThatCannotBeStoredIsToldAndTheRestStays)
{
    // The client of a last job, kept where the settings used to keep it, is not read any more.
    {
        // Writes the client where older settings kept it. The scope is the user's, which the class
        // comment places in the test run's own folder.
        QSettings old(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VURodor"),
                      QStringLiteral("report"));
        old.setValue(QStringLiteral("Header/Client"), QStringLiteral("Alte Kundin"));
    }
    EXPECT_TRUE(LoadReportSettings().Client.isEmpty());

    // The recording's folder has gone since it was opened: the job cannot be written there.
    ASSERT_TRUE(QDir().mkpath(Path("karte")));
    ASSERT_TRUE(QFile::copy(Path("sample.txt"), Path("karte/sample.txt")));
    auto viewer = std::make_unique<TQUENForm>();
    viewer->CommandLineArguments.clear();
    viewer->LoadLogFile(Path("karte/sample.txt"));
    // The folder is removed after the recording was loaded, so the job file can no longer be
    // written beside it.
    ASSERT_TRUE(QDir(Path("karte")).removeRecursively());
    script.dialogs.push_back(FillIn(Header()));
    viewer->A_ReportSettings->trigger();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].startsWith(
        QStringLiteral("Die Angaben zu diesem Auftrag können nicht gespeichert werden: ")))
        << script.messages[0].toStdString();
    // The letterhead is kept all the same, and nothing else was written anywhere.
    EXPECT_EQ(LoadReportSettings(), LetterheadOf(Header()));
    EXPECT_FALSE(QFile::exists(Path("karte")));
    EXPECT_FALSE(QFile::exists(Path("vurodor-job.json")));

    // Without a recording the job cannot be entered, and the dialog says why.
    TReportSettingsF dialog;
    EXPECT_FALSE(dialog.ClientEdit->isEnabled());
    EXPECT_EQ(dialog.JobFileLabel->text(),
              QStringLiteral("Erst eine Aufzeichnung öffnen: der Auftrag wird bei ihr gespeichert."));

    // A job file that cannot be read: told, and no report until it is mended.
    QFile broken(Path("vurodor-job.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Truncated JSON, so the job file beside sample.txt cannot be read when the report starts.
    broken.write("{\"client\": ");
    broken.close();
    auto here = Viewer();
    script.messages.clear();
    here->A_Report->trigger();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].startsWith(
        QStringLiteral("Die Auftragsdatei kann nicht gelesen werden: ") + Path("vurodor-job.json")));
    EXPECT_TRUE(script.saveNames.empty());
}

TEST_F(ReportSettingsWindows, ALogoThatCannotBeReadIsToldAndNotKept)
{
    auto viewer = Viewer();
    ReportHeader bad = Header();
    bad.Logo = Path("nowhere/logo.svg");
    ReportHeader good = Header();
    good.Logo.clear();

    // OK with a missing logo: told, the dialog comes again, then the logo is taken out.
    script.dialogs.push_back(FillIn(bad));
    script.dialogs.push_back(FillIn(good));
    viewer->A_ReportSettings->trigger();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].startsWith(
        QStringLiteral("Das Logo kann nicht gelesen werden: ") + Path("nowhere/logo.svg")))
        << script.messages[0].toStdString();
    EXPECT_EQ(script.dialogTitles.size(), 2);
    EXPECT_EQ(LoadReportSettings(), LetterheadOf(good));

    // A logo kept earlier and deleted since: told before a file name is asked for, no report.
    QFile svg(Path("kept.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    // A minimal SVG that can be read, so storing the logo path succeeds before the file is
    // deleted.
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"3\"/>");
    svg.close();
    good.Logo = Path("kept.svg");
    script.dialogs.push_back(FillIn(good));
    viewer->A_ReportSettings->trigger();
    ASSERT_EQ(LoadReportSettings(), LetterheadOf(good));
    ASSERT_TRUE(QFile::remove(Path("kept.svg")));
    // The deleted logo is reported as the second message, before any save name is asked for, so no
    // report is made.
    viewer->A_Report->trigger();
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_TRUE(script.messages[1].contains(Path("kept.svg")));
    EXPECT_TRUE(script.saveNames.empty());
}

TEST_F(ReportSettingsWindows, TheBrowseButtonTakesTheChosenFile)
{
    TReportSettingsF dialog;
    dialog.SetHeader(Header());
    // The open dialog is answered with a list of one file. The empty list queued next stands for
    // Cancel, which keeps the text already in the field.
    script.openNames.push_back({Path("chosen.svg")});
    dialog.LogoButton->click();
    EXPECT_EQ(dialog.LogoEdit->text(), Path("chosen.svg"));
    script.openNames.push_back({}); // cancelled
    dialog.LogoButton->click();
    EXPECT_EQ(dialog.LogoEdit->text(), Path("chosen.svg"));
    const QByteArray shots = qgetenv("VURODOR_SHOTS_DIR");
    if (!shots.isEmpty())
    {
        // The path is set only for the screenshot.
        dialog.LogoEdit->setText(QStringLiteral("/home/feldner/logo.svg"));
        dialog.show();
        dialog.grab().save(
            QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("report-settings-de.png")));
    }
    // Blanks around what was typed do not count.
    dialog.ClientEdit->setText(QStringLiteral("  Familie Berger "));
    // Header() trims blanks from the ends of what was typed.
    EXPECT_EQ(dialog.Header().Client, QStringLiteral("Familie Berger"));
}

TEST(HiDpiWindows, GraphBitmapAndTilesHaveTheScreensPixels)
{
    // The expected ratio comes from QT_SCALE_FACTOR, or is 1 when the variable is not set.
    const double expected = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                : 1.0;
    TQUENForm viewer;
    viewer.resize(900, 600);
    viewer.show();
    viewer.LoadLogFile(QStringLiteral(VURODOR_FIXTURES "/viewer_sample.txt"));
    viewer.IdleTimer1Timer();
    // The graph's bitmap is made at the screen's density. At factor 2, a paintbox of w×h has a
    // bitmap of 2w×2h pixels, while its device-independent size stays w×h.
    const qreal ratio = viewer.GraphPaintbox->devicePixelRatioF();
    EXPECT_EQ(ratio, expected);
    const QImage& bitmap = viewer.GraphPaintbox->Bitmap;
    EXPECT_EQ(bitmap.devicePixelRatio(), ratio);
    EXPECT_EQ(bitmap.size(), viewer.GraphPaintbox->size() * ratio);
    EXPECT_EQ(bitmap.deviceIndependentSize().toSize(), viewer.GraphPaintbox->size());

    const QByteArray shots = qgetenv("VURODOR_SHOTS_DIR");
    if (!shots.isEmpty())
        viewer.grab().save(QDir(QString::fromLocal8Bit(shots))
                               .filePath(QStringLiteral("viewer-at-%1x.png").arg(ratio)));

    TQuenMPForm form(std::string(VURODOR_EXAMPLES "/Bett.9PM"));
    form.resize(800, 500);
    form.show();
    // Grabbing makes the paintbox paint, so the first data set's picture exists before its ratio
    // is checked.
    form.PaintBox()->grab();
    // The tile's picture must be an image whose device pixel ratio matches the screen's.
    const auto* picture = dynamic_cast<MPPictureImage*>(form.DataSets()[0]->Picture());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Image.devicePixelRatio(), ratio);
}

} // namespace
} // namespace vurodor
