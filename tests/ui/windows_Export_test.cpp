// The report and the picture files from the viewer's and the multi-point window's file menus,
// with the save dialog answered through the seam; and the graph's bitmap on a screen of higher
// density (ctest runs the HiDpi tests once more at QT_SCALE_FACTOR=2).
#include "multipoint/MPFile.h"
#include "render/mp/MPPictureImage.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/multipoint/TMPPaintBox.h"
#include "ui/multipoint/TQuenMPForm.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

QByteArray Head(const QString& path, int n)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

class ExportWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(German);
        ASSERT_TRUE(dir_.isValid());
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
        viewer->resize(900, 600);
        viewer->LoadLogFile(Path("sample.txt"));
        viewer->IdleTimer1Timer();
        return viewer;
    }

    test::ScriptedDialogs script;

private:
    QTemporaryDir dir_;
    int language_ = English;
};

TEST_F(ExportWindows, FileMenuEndsWithReportAndExportInTheLanguage)
{
    TQUENForm viewer;
    const QList<QAction*> items = viewer.M_Datei->actions();
    ASSERT_GE(items.size(), 8);
    // The menu's own entries keep their places.
    EXPECT_EQ(items[0], viewer.A_Open);
    EXPECT_EQ(items[5], viewer.A_Quit);
    const qsizetype report = items.indexOf(viewer.A_Report);
    ASSERT_GT(report, 5);
    EXPECT_EQ(items[report + 1], viewer.A_ExportGraph);
    // "Compare with..." comes after them.
    EXPECT_EQ(items.last(), viewer.A_Compare);
    EXPECT_EQ(viewer.A_Report->text(), QStringLiteral("Bericht als PDF..."));
    EXPECT_EQ(viewer.A_ExportGraph->text(), QStringLiteral("Graph exportieren..."));
    const QByteArray shots = qgetenv("VURODOR_SHOTS_DIR");
    if (!shots.isEmpty())
    {
        viewer.M_Datei->popup(QPoint(0, 0));
        viewer.M_Datei->grab().save(
            QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("viewer-file-menu.png")));
        viewer.M_Datei->hide();
    }
}

TEST_F(ExportWindows, ReportIsWrittenWhereTheSaveDialogSays)
{
    auto viewer = Viewer();
    viewer->Recording.Comments.push_back({"CTür auf", -1, -1, -1, -1, 10});

    script.saveNames.push_back(QString()); // cancelled: nothing is written
    viewer->A_Report->trigger();
    EXPECT_FALSE(QFile::exists(Path("sample.pdf")));

    script.saveNames.push_back(Path("sample.pdf"));
    viewer->A_Report->trigger();
    EXPECT_EQ(Head(Path("sample.pdf"), 5), QByteArray("%PDF-"));
    EXPECT_TRUE(script.messages.isEmpty());
    // The screen's hit rectangles are the screen's: the report draws a copy.
    EXPECT_EQ(viewer->Recording.Comments.back().HitLeft, -1);

    script.saveNames.push_back(Path("missing/sample.pdf"));
    viewer->A_Report->trigger();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].startsWith(
        QStringLiteral("Datei kann nicht geschrieben werden: ") + Path("missing/sample.pdf")));
}

TEST_F(ExportWindows, GraphGoesToTheFormatOfTheChosenName)
{
    auto viewer = Viewer();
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

TEST_F(ExportWindows, MultiPointPicturesExportFromTheFileMenu)
{
    TQuenMPForm form(std::string(VURODOR_EXAMPLES "/Bett.9PM"));
    EXPECT_EQ(form.ExportA->text(), QStringLiteral("Bilder exportieren..."));
    script.saveNames.push_back(Path("bed.png"));
    form.ExportA->trigger();
    // Three pictures of 500 pixels, two to a row, each under its name.
    const QImage sheet(Path("bed.png"));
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

TEST(HiDpiWindows, GraphBitmapAndTilesHaveTheScreensPixels)
{
    const double expected = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                : 1.0;
    TQUENForm viewer;
    viewer.resize(900, 600);
    viewer.show();
    viewer.LoadLogFile(QStringLiteral(VURODOR_FIXTURES "/viewer_sample.txt"));
    viewer.IdleTimer1Timer();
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
    form.PaintBox()->grab();
    const auto* picture = dynamic_cast<MPPictureImage*>(form.DataSets()[0]->Picture());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Image.devicePixelRatio(), ratio);
}

} // namespace
} // namespace vurodor
