// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's comments end to end: the comment dialog, the graph menu's delete entry and deleting
// the comments in view, answered through the dialog seam.
#include "core/CommentText.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/TMultiinputForm.h"
#include "viewer_fixture.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

namespace vurodor
{
namespace
{

using Lines = std::vector<std::string>;

class ViewerCommentsTest : public test::ViewerFixture
{
protected:
    // Answers the next comment dialog: records the lines it showed, then enters text (unless
    // null) and closes with OK or Cancel.
    void AnswerComment(const char* text, bool ok, QStringList* shown = nullptr)
    {
        script.dialogs.push_back(
            [=](QDialog& d)
            {
                auto& form = dynamic_cast<TMultiinputForm&>(d);
                if (shown)
                    *shown = form.Lines();
                if (text)
                    form.Memo->setPlainText(QString::fromUtf8(text));
                return int(ok ? QDialog::Accepted : QDialog::Rejected);
            });
    }

    std::string TextAt(int32_t sample) const
    {
        for (const TKommentar& c : form_->Recording.Comments)
            if (c.SampleIndex == sample)
                return c.Text;
        return "(none)";
    }
};

TEST_F(ViewerCommentsTest, DialogEditsTheCommentAtTheCursor)
{
    Open("viewer_axes.txt");
    TQUENForm& f = *form_;
    EXPECT_EQ(f.A_Comment->shortcut(), QKeySequence(Qt::Key_K));
    const size_t before = f.Recording.Comments.size();

    // A comma-text comment is offered line by line; OK stores this program's own comment.
    f.CursorIndex = 10;
    QStringList shown;
    AnswerComment("erste Zeile\nzweite", true, &shown);
    f.A_Comment->trigger();
    EXPECT_EQ(shown, (QStringList{"erste", "Zeile", "zweite"}));
    EXPECT_EQ(script.dialogTitles.last(),
              QStringLiteral("Please enter your comment for this position."));
    EXPECT_EQ(CommentLines(TextAt(10)), (Lines{"erste Zeile", "zweite"}));
    EXPECT_EQ(TextAt(10)[0], 'c');
    EXPECT_TRUE(f.Recording.Modified);
    EXPECT_TRUE(f.IdleTimer1->isActive());

    // A logger's own text is not loaded into the dialog; Cancel changes nothing.
    f.Recording.Modified = false;
    f.CursorIndex = 3;
    AnswerComment("anders", false, &shown);
    f.A_Comment->trigger();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(TextAt(3), "T\xC3\xBCr auf");
    EXPECT_FALSE(f.Recording.Modified);

    // A sample without a comment gets a new one: "Tür" and its line break.
    f.CursorIndex = 15;
    AnswerComment("T\xC3\xBCr", true);
    f.A_Comment->trigger();
    EXPECT_EQ(TextAt(15), "c54C3BC720D0A");
    EXPECT_EQ(f.Recording.Comments.size(), before + 1);
}

TEST_F(ViewerCommentsTest, SavedCommentsReadBackUnchanged)
{
    Open("viewer_axes.txt");
    TQUENForm& f = *form_;
    f.CursorIndex = 15;
    AnswerComment("Zeile eins\nZeile, zwei \"mit\" Zeichen\n\xC3\xA4\xC3\xB6\xC3\xBC", true);
    f.A_Comment->trigger();
    f.CursorIndex = 20;
    AnswerComment("", true); // an emptied dialog still stores a comment without lines
    f.A_Comment->trigger();
    const std::string at15 = TextAt(15);
    ASSERT_EQ(TextAt(20), "c");

    f.A_Save->trigger();
    ASSERT_FALSE(f.Recording.Modified);
    Open("viewer_axes.txt");
    EXPECT_EQ(TextAt(15), at15);
    EXPECT_EQ(CommentLines(TextAt(15)),
              (Lines{"Zeile eins", "Zeile, zwei \"mit\" Zeichen", "\xC3\xA4\xC3\xB6\xC3\xBC"}));
    EXPECT_EQ(TextAt(20), "c");
    EXPECT_EQ(TextAt(10), "Cerste Zeile,zweite");
}

TEST_F(ViewerCommentsTest, GraphMenuDeletesTheNearestCommentWithItsCaption)
{
    SetSprache(German);
    Open("viewer_axes.txt");
    TQUENForm& f = *form_;

    // The logger's own text is nearest: offered with its plain text.
    f.CursorIndex = 5;
    f.PopupMenuPPopup();
    EXPECT_TRUE(f.K_loesch->isVisible());
    EXPECT_EQ(f.K_loesch->text(), QString::fromUtf8("Tür auf Löschen"));
    // This program's comment shows its decoded text on one line; a comma text its rest.
    f.CursorIndex = 22;
    f.PopupMenuPPopup();
    EXPECT_EQ(f.K_loesch->text(), QString::fromUtf8("Nacht 0 Löschen"));
    f.CursorIndex = 12;
    f.PopupMenuPPopup();
    EXPECT_EQ(f.K_loesch->text(), QString::fromUtf8("erste Zeile,zweite Löschen"));

    f.Recording.Modified = false;
    f.K_loesch->trigger();
    EXPECT_EQ(f.CursorIndex, 10);
    EXPECT_EQ(TextAt(10), "");
    EXPECT_TRUE(f.Recording.Modified);
    EXPECT_TRUE(f.IdleTimer1->isActive());

    // The deleted entry is still the nearest one; deleting it again changes nothing.
    f.PopupMenuPPopup();
    EXPECT_EQ(f.K_loesch->text(), QString::fromUtf8(" Löschen"));
    f.Recording.Modified = false;
    f.K_loesch->trigger();
    EXPECT_FALSE(f.Recording.Modified);

    // Without any comment the entry is hidden and does nothing.
    f.Recording.Comments.clear();
    f.PopupMenuPPopup();
    EXPECT_FALSE(f.K_loesch->isVisible());
    f.K_loeschClick();
    EXPECT_EQ(f.CursorIndex, 10);
}

// A tab in a menu entry's text starts its shortcut column; in the caption it is a blank.
TEST_F(ViewerCommentsTest, TabInACommentIsABlankInTheMenuCaption)
{
    SetSprache(German);
    Open("viewer_axes.txt");
    TQUENForm& f = *form_;
    for (const auto& [text, caption] :
         {std::pair{EncodeCommentLines({"T\xC3\xBCr\tauf"}), "Tür auf Löschen"},
          std::pair{std::string("Fenster\t\tzu"), "Fenster  zu Löschen"}})
    {
        TKommentar c;
        c.Text = text;
        c.SampleIndex = 30;
        f.Recording.Comments = {c};
        f.CursorIndex = 30;
        f.PopupMenuPPopup();
        EXPECT_EQ(f.K_loesch->text(), QString::fromUtf8(caption));
    }
}

TEST_F(ViewerCommentsTest, DeletingVisibleCommentsInAZoomedView)
{
    Open("viewer_axes.txt");
    TQUENForm& f = *form_;
    f.Recording.ViewFrom = 8;
    f.Recording.ViewTo = 25;
    script.answers.push_back(QMessageBox::Yes);
    f.A_DeleteVisibleComments->trigger();
    EXPECT_EQ(script.questions, QStringList{QStringLiteral("Delete 2 comments?")});
    EXPECT_TRUE(f.Recording.Modified);
    EXPECT_EQ(TextAt(3), "T\xC3\xBCr auf");
    EXPECT_EQ(TextAt(30), "C\"erste Zeile\",zweite");
    EXPECT_EQ(TextAt(10), "(none)");
    EXPECT_EQ(TextAt(20), "(none)");
    // Deleted comments are not drawn and offer no label to click.
    Repaint();
    for (const TKommentar& c : f.Recording.Comments)
        if (c.Text.empty())
        {
            EXPECT_EQ(c.HitLeft, -1);
        }
}

} // namespace
} // namespace vurodor
