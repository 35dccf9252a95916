// SPDX-License-Identifier: GPL-3.0-or-later
// Comments of the viewer: the comment dialog for the sample under the cursor, deleting the
// comment nearest to it from the graph's context menu, and deleting every comment in view.
#include "analysis/CommentOps.h"
#include "core/CommentText.h"
#include "core/KeepTexts.h"
#include "text/Texte.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/TMultiinputForm.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QMessageBox>
#include <QVariant>

namespace vurodor
{

namespace
{

constexpr int kTextEnterComment = 15;
constexpr int kTextQuestion = 17;
constexpr int kTextDelete = 22;

// A comment's text as a one-line menu caption: its line breaks become blanks and "&" stays an
// ampersand instead of marking a shortcut letter.
QString MenuCaptionOf(const std::string& text)
{
    QString caption = Q(text);
    caption.replace(QLatin1String("\r\n"), QLatin1String(" "));
    caption.replace(QLatin1Char('\r'), QLatin1Char(' '));
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A tab would start the entry's shortcut column.
    caption.replace(QLatin1Char('\t'), QLatin1Char(' '));
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    while (caption.endsWith(QLatin1Char(' ')))
        caption.chop(1);
    return caption;
}

} // namespace

void TQUENForm::A_CommentExecute()
{
    // Without a recording there is no sample to comment on.
    const int32_t p = CursorIndex;
    if (p < 0 || p >= Recording.SampleCount())
        return;
    TMultiinputForm form(this);
    QStringList lines;
    for (const std::string& line : CommentLines(FindCommentAt(Recording, p).Text))
        lines << Q(line);
    form.SetLines(lines);
    form.setWindowTitle(Q(Txt(kTextEnterComment)));
    if (Dialogs().run(form) == QDialog::Accepted)
    {
        std::vector<std::string> edited;
        for (const QString& line : form.Lines())
            edited.push_back(line.toStdString());
        SetCommentLines(Recording, p, edited);
    }
    RepaintGraph();
}

void TQUENForm::PopupMenuPPopup()
{
    const int nearest = NearestComment(Recording, CursorIndex);
    K_loesch->setVisible(nearest >= 0);
    K_loesch->setProperty("Tag", -1);
    if (nearest < 0)
        return;
    const TKommentar& c = Recording.Comments[static_cast<size_t>(nearest)];
    K_loesch->setProperty("Tag", c.SampleIndex);
    K_loesch->setText(MenuCaptionOf(CommentDisplayText(c.Text)) + QLatin1Char(' ') +
                      Q(Txt(kTextDelete)));
}

void TQUENForm::K_loeschClick()
{
    // No tag yet (the menu has not opened) or -1 (it found no comment): nothing to delete. Deleted
    // entries of the view wait at -1 and need no second delete.
    const QVariant tag = K_loesch->property("Tag");
    const int32_t i = tag.isValid() ? tag.toInt() : -1;
    if (i >= 0)
    {
        CursorIndex = i;
        DeleteCommentsAt(Recording, i);
    }
    RepaintGraph();
}

void TQUENForm::A_DeleteVisibleCommentsExecute()
{
    // Everything in view goes at once and there is no way back: the user confirms the count.
    const int count = CountCommentsInRange(Recording, Recording.ViewFrom, Recording.ViewTo);
    if (count > 0)
    {
        const QString text =
            count == 1
                ? Q(Txt(kTextDeleteOneComment))
                : Q(Txt(kTextDeleteComments)).replace(QLatin1String("%0"), QString::number(count));
        if (Dialogs().question(this, Q(Txt(kTextQuestion)), text,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    DeleteCommentsInRange(Recording, Recording.ViewFrom, Recording.ViewTo);
    RepaintGraph();
}

} // namespace vurodor
