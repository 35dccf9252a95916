// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/TMultiinputForm.h"

#include "text/Texte.h"
#include "ui/common/ErrorReport.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vurodor
{

TMultiinputForm::TMultiinputForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("MultiinputForm"));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    // Without wrapping, each visual line is one entry of Lines().
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn3 = new QPushButton(this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    // Only OK is the default. Turning off autoDefault keeps a focused Cancel or clear button from
    // becoming the one that Return presses.
    BitBtn1->setAutoDefault(false);
    BitBtn3->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    // The clear button empties the memo but leaves the dialog open.
    connect(BitBtn3, &QPushButton::clicked, this, &TMultiinputForm::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);

    auto* panel = new QHBoxLayout;
    panel->addStretch(1);
    panel->addWidget(BitBtn1);
    panel->addWidget(BitBtn3);
    panel->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Memo, 1);
    layout->addLayout(panel);

    // The button texts are fetched when the window is shown; fetching them here as well lets a
    // caller that never shows the window (or a test) see the same texts.
    FormShow();
    resize(509, 311);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Memo->setFocus();
}

void TMultiinputForm::SetLines(const QStringList& lines)
{
    // An empty list gives an empty memo. Because Lines() drops one final break, {"a", ""} comes
    // back as {"a"}.
    Memo->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TMultiinputForm::Lines() const
{
    QString text = Memo->toPlainText();
    // An empty memo returns no lines instead of one empty line.
    if (text.isEmpty())
        return {};
    // Only a single trailing break is removed: "a\nb\n" gives {"a", "b"}, while "a\n\n" gives
    // {"a", ""}.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void TMultiinputForm::BitBtn3Click() { Memo->clear(); }

void TMultiinputForm::showEvent(QShowEvent* event)
{
    // The button texts are read again on every show, so a program text that has changed since
    // construction appears.
    FormShow();
    QDialog::showEvent(event);
}

void TMultiinputForm::FormShow()
{
    BitBtn1->setText(Q(Txt(84)));
    BitBtn2->setText(Q(Txt(83)));
    BitBtn3->setText(Q(Txt(299)));
}

} // namespace vurodor
