// SPDX-License-Identifier: GPL-3.0-or-later
// The value table window driven as a user drives it: from the viewer's menu entry, through its
// settings, following the viewer's drawings, and handing its rows to a multi-point window.
#include "core/Units.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/common/LocaleDateTime.h"
#include "ui/common/ToolWindows.h"
#include "ui/config/RadioGroup.h"
#include "ui/multipoint/TQuenMPForm.h"
#include "ui/viewer/TQUENForm.h"
#include "ui/viewer/TWerttabF.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// A viewer over a copy of the room recording (four text comments, one audio comment) with
// scripted dialogs.
class ValueTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VURODOR_FIXTURES "/valuetable_room.txt"), Path("room.txt")));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VURODOR_EXAMPLES "/notiz1.wav"), Path("notiz1.wav")));
        form_ = std::make_unique<TQUENForm>();
        form_->CommandLineArguments.clear();
        script.openNames.push_back({Path("room.txt")});
        form_->File_OpenClick();
        ASSERT_EQ(form_->Recording.Comments.size(), 4u);
        ASSERT_EQ(form_->Recording.AudioComments.size(), 1u);
        Repaint();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* mp = qobject_cast<TQuenMPForm*>(w))
                delete mp;
        form_.reset();
        ResetToolWindows();
        SetSprache(language_);
    }

    QString Path(const char* name) const { return dir_.path() + QLatin1Char('/') + name; }

    void Repaint() { form_->IdleTimer1Timer(); }

    // Opens the window through the viewer's menu entry.
    TWerttabF& OpenTable()
    {
        form_->A_Wertetabelle->trigger();
        auto* table = qobject_cast<TWerttabF*>(form_->ValueTableForm.data());
        EXPECT_NE(table, nullptr);
        return *table;
    }

    static void Click(RadioGroup* group, int index) { group->button(index)->click(); }

    static QStringList Lines(const TWerttabF& t)
    {
        QStringList lines = t.WerteMemo->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.takeLast(), QString()); // every line ends with a line break
        return lines;
    }

    static QString Stamp(const TAufzeichnung& rec, int i)
    {
        return QLatin1Char('"') + DateTimeText(rec.Times[size_t(i)]) + QLatin1Char('"');
    }

    test::ScriptedDialogs script;
    std::unique_ptr<TQUENForm> form_;

private:
    QTemporaryDir dir_;
    int language_ = English;
};

TEST_F(ValueTableTest, OpensWithTheTableOfTheCommentsInView)
{
    form_->ChannelVisible[1] = true; // both channels shown
    TWerttabF& t = OpenTable();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.parentWidget(), form_.get());
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Create value table"));
    EXPECT_EQ(t.WertArtRG->itemIndex(), 1);    // Maximum
    EXPECT_EQ(t.TrennerGB->itemIndex(), 2);    // tab
    EXPECT_EQ(t.DecSeparator->itemIndex(), 1); // the test's locale writes "."
    EXPECT_EQ(t.Zeitpunkt->itemIndex(), 0);    // four comments, one audio comment
    EXPECT_EQ(t.OffsetEdit->value(), -3.0);
    EXPECT_EQ(t.DauerE->value(), 2.9);
    EXPECT_TRUE(t.DauerBox->isVisibleTo(&t));

    const TAufzeichnung& rec = form_->Recording;
    const QStringList lines = Lines(t);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("\"Datum Uhrzeit\"\tB-Feld\t\"E Feld\""));
    // Comment at sample 5: samples 2..5; the largest B there is sample 5's 32.45, E 1.75.
    EXPECT_EQ(lines[1], Stamp(rec, 2) + QStringLiteral("\t32.45\t1.750\tFenster"));
    EXPECT_EQ(lines[3], Stamp(rec, 22) + QStringLiteral("\t41.89\t2.750\t\"Bett Kopfende\""));
    EXPECT_EQ(t.WerteGB->title(), QStringLiteral("4 Values"));
    EXPECT_TRUE(t.MPMButton->isVisibleTo(&t));
    EXPECT_EQ(t.MPMButton->text(), QStringLiteral("multi point"));
}

TEST_F(ValueTableTest, SettingsRecomputeTheText)
{
    TWerttabF& t = OpenTable();
    const TAufzeichnung& rec = form_->Recording;

    Click(t.WertArtRG, 0); // current value: no duration
    EXPECT_FALSE(t.DauerBox->isVisibleTo(&t));
    EXPECT_EQ(Lines(t)[1], Stamp(rec, 2) + QStringLiteral("\t27.18\tFenster"));

    Click(t.TrennerGB, 0); // comma with decimal comma: the values are quoted
    Click(t.DecSeparator, 0);
    EXPECT_EQ(Lines(t)[1], Stamp(rec, 2) + QStringLiteral(",\"27,18\",Fenster"));
    Click(t.TrennerGB, 1);
    EXPECT_EQ(Lines(t)[0], QStringLiteral("\"Datum Uhrzeit\";B-Feld"));
    EXPECT_EQ(Lines(t)[1], Stamp(rec, 2) + QStringLiteral(";27,18;Fenster"));

    t.OffsetEdit->setValue(0);
    EXPECT_EQ(Lines(t)[1], Stamp(rec, 5) + QStringLiteral(";32,45;Fenster"));

    Click(t.WertArtRG, 2); // the mean over 5..8 with a duration of 3 s
    t.DauerE->setValue(3);
    const auto& b = rec.Channel(0).Samples;
    const double mean = (double(b[5]) + b[6] + b[7] + b[8]) / 4;
    EXPECT_EQ(Lines(t)[1], Stamp(rec, 5) + QLatin1Char(';') +
                               QString::fromStdString(ValueTable::FormatTableValue(',', mean)) +
                               QStringLiteral(";Fenster"));

    Click(t.Zeitpunkt, 3); // the audio comment's end: 30 s + 1.2 s, nearest sample 31
    const QStringList lines = Lines(t);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(Stamp(rec, 31))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(";notiz1.wav")));
    EXPECT_EQ(t.WerteGB->title(), QStringLiteral("Values"));
    EXPECT_FALSE(t.MPMButton->isVisibleTo(&t));
}

TEST_F(ValueTableTest, FollowsEveryDrawingOfTheViewerEvenWhenClosed)
{
    TWerttabF& t = OpenTable();
    QPointer<TWerttabF> guard(&t);
    EXPECT_TRUE(t.MPMButton->isVisibleTo(&t));

    // A fifth comment: five rows, no hand-over.
    form_->Recording.Comments.push_back({"c41", -1, -1, -1, -1, 12});
    Repaint();
    EXPECT_EQ(t.WerteGB->title(), QStringLiteral("5 Values"));
    EXPECT_FALSE(t.MPMButton->isVisibleTo(&t));

    // Closing only hides it; a zoom onto samples 0..20 still recomputes it.
    t.BitBtn1->click();
    ASSERT_TRUE(guard);
    EXPECT_FALSE(t.isVisible());
    form_->SetViewRange(0, 20);
    Repaint();
    EXPECT_EQ(t.WerteGB->title(), QStringLiteral("3 Values"));

    // Showing it again starts the choices afresh but keeps delay and duration.
    Click(t.TrennerGB, 0);
    Click(t.WertArtRG, 3);
    t.OffsetEdit->setValue(-1.5);
    EXPECT_EQ(&OpenTable(), &t);
    EXPECT_EQ(t.TrennerGB->itemIndex(), 2);
    EXPECT_EQ(t.WertArtRG->itemIndex(), 1);
    EXPECT_EQ(t.OffsetEdit->value(), -1.5);

    // The viewer frees it.
    form_.reset();
    EXPECT_FALSE(guard);
}

TEST_F(ValueTableTest, StartsWithTheAudioCommentsWhenThereAreMore)
{
    // Only the audio comment (samples 30 and 31) lies in a view of 28..34.
    form_->SetViewRange(28, 34);
    Repaint();
    TWerttabF& t = OpenTable();
    EXPECT_EQ(t.Zeitpunkt->itemIndex(), 1);
    QStringList lines = Lines(t);
    ASSERT_EQ(lines.size(), 2);
    // Its start lies 3 s after the view's first sample: the range starts with it.
    EXPECT_TRUE(lines[1].startsWith(Stamp(form_->Recording, 28)));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tnotiz1.wav")));

    // One comment and one audio comment: equal counts start with the comments.
    t.close();
    form_->SetViewRange(28, 36);
    Repaint();
    OpenTable();
    EXPECT_EQ(t.Zeitpunkt->itemIndex(), 0);
    lines = Lines(t);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tTür")));
}

TEST_F(ValueTableTest, HandsFourRowsToANewMultiPointWindow)
{
    form_->ChannelVisible[1] = true;
    TWerttabF& t = OpenTable();
    const std::vector<std::vector<double>> values = t.Table.RowValues;
    ASSERT_EQ(values.size(), 2u);
    const QString text = t.WerteMemo->toPlainText();

    t.MPMButton->click();
    TQuenMPForm* mp = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<TQuenMPForm*>(w))
            mp = candidate;
    ASSERT_NE(mp, nullptr);
    EXPECT_TRUE(mp->isVisible());
    EXPECT_TRUE(mp->testAttribute(Qt::WA_DeleteOnClose));
    const MPDataSets& sets = mp->DataSets();
    ASSERT_EQ(sets.size(), 2u);
    const char* names[] = {"B-Feld", "E Feld"};
    const char units[] = {'B', 'E'};
    for (size_t j = 0; j < 2; ++j)
    {
        SCOPED_TRACE(names[j]);
        EXPECT_EQ(sets[j]->Name, names[j]);
        EXPECT_EQ(sets[j]->UnitCode, units[j]);
        EXPECT_EQ(sets[j]->PointCount, 4);
        EXPECT_EQ(sets[j]->Level1(), GuidanceLevel(units[j], 0));
        EXPECT_EQ(sets[j]->Level2(), GuidanceLevel(units[j], 1));
        EXPECT_EQ(sets[j]->Level3(), GuidanceLevel(units[j], 2));
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(sets[j]->RawValue(r), values[j][size_t(r)]) << r;
    }
    // The table itself stays as it was.
    EXPECT_EQ(t.WerteMemo->toPlainText(), text);

    // The window lives on its own: closing the table leaves it open, closing it frees it.
    QPointer<TQuenMPForm> guard(mp);
    t.close();
    EXPECT_TRUE(guard && guard->isVisible());
    mp->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

TEST_F(ValueTableTest, HandOverFollowsAChangeNotYetDrawn)
{
    // A comment is added and the button pressed before the deferred drawing ran: nothing is
    // handed over from the stale four rows.
    TWerttabF& t = OpenTable();
    form_->Recording.Comments.push_back({"c", -1, -1, -1, -1, 12});
    EXPECT_EQ(t.MPMButtonClick(), nullptr);
    EXPECT_FALSE(t.MPMButton->isVisibleTo(&t));
}

TEST_F(ValueTableTest, WaitsWhileTheViewerReadsAFile)
{
    TWerttabF& t = OpenTable();
    const QString text = t.WerteMemo->toPlainText();
    form_->Loading = true;
    form_->Recording.Times.clear(); // as a load empties the recording
    Click(t.TrennerGB, 0);
    EXPECT_EQ(t.WerteMemo->toPlainText(), text);
    form_->Loading = false;
}

TEST_F(ValueTableTest, CopiesTheWholeTableWithTheKeyboard)
{
    TWerttabF& t = OpenTable();
    t.WerteMemo->setFocus();
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QApplication::sendEvent(t.WerteMemo, &all);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    QApplication::sendEvent(t.WerteMemo, &copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(t.Table.Text()));
}

TEST_F(ValueTableTest, WithoutARecordingTheTableIsTheHeaderAlone)
{
    TQUENForm fresh;
    fresh.A_Wertetabelle->trigger();
    auto* t = qobject_cast<TWerttabF*>(fresh.ValueTableForm.data());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->WerteMemo->toPlainText(), QStringLiteral("\"Datum Uhrzeit\"\n"));
    EXPECT_EQ(t->WerteGB->title(), QStringLiteral("Values"));
}

} // namespace
} // namespace vurodor

namespace vurodor
{
namespace
{

// Every visible label, radio button and push button of w shows its whole text.
void ExpectTextsFit(QWidget& w)
{
    for (QWidget* c : w.findChildren<QWidget*>())
    {
        if (!c->isVisibleTo(&w))
            continue;
        if (qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c))
        {
            EXPECT_LE(c->sizeHint().width(), c->width()) << c->objectName().toStdString();
        }
        if (auto* box = qobject_cast<QGroupBox*>(c))
        {
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()) + 16, box->width())
                << box->title().toStdString();
        }
    }
}

TEST_F(ValueTableTest, LooksFinishedInGermanAndEnglish)
{
    form_->ChannelVisible[1] = true;
    for (const auto& [language, name] :
         {std::pair{German, "value-table-de.png"}, std::pair{English, "value-table-en.png"}})
    {
        SetSprache(language);
        // Texts are fetched when a window is created: a new viewer for each language.
        form_ = std::make_unique<TQUENForm>();
        form_->CommandLineArguments.clear();
        script.openNames.push_back({Path("room.txt")});
        form_->File_OpenClick();
        form_->ChannelVisible[1] = true;
        Repaint();
        TWerttabF& t = OpenTable();
        QApplication::processEvents();
        EXPECT_EQ(t.size(), QSize(640, 714));
        ExpectTextsFit(t);
        const QImage shot = t.grab().toImage();
        const QByteArray docs = qgetenv("VURODOR_DOCS");
        if (!docs.isEmpty())
            shot.save(QString::fromLocal8Bit(docs) + QLatin1Char('/') + QLatin1String(name));
    }
}

} // namespace
} // namespace vurodor
