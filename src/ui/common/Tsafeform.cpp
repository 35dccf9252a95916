// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Tsafeform.h"

#include "text/Texte.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vurodor
{

Tsafeform::Tsafeform(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("safeform"));
    setWindowTitle(QStringLiteral("safeform"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Modal, so the rest of the program waits for an answer.
    setModal(true);

    MeldungL = new QLabel(this);
    MeldungL->setObjectName(QStringLiteral("MeldungL"));
    MeldungL->setAlignment(Qt::AlignCenter);
    MeldungL->setWordWrap(true);
    MeldungL->setMinimumHeight(40);

    SpeichernB = new QPushButton(this);
    SpeichernB->setObjectName(QStringLiteral("SpeichernB"));
    nichtspeichernB = new QPushButton(this);
    nichtspeichernB->setObjectName(QStringLiteral("nichtspeichernB"));
    nichtB = new QPushButton(this);
    nichtB->setObjectName(QStringLiteral("nichtB"));
    // Only the cancel button carries an icon, which sets it apart from the two save answers.
    nichtB->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // No button becomes the default when it gets focus, so Return does not press whichever button
    // is focused.
    for (QPushButton* b : {SpeichernB, nichtspeichernB, nichtB})
        b->setAutoDefault(false);

    auto* panel = new QHBoxLayout;
    panel->addWidget(SpeichernB);
    panel->addWidget(nichtspeichernB);
    // The stretch pushes the cancel button to the far right, away from the two save answers.
    panel->addStretch(1);
    panel->addWidget(nichtB);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 8);
    layout->addWidget(MeldungL, 1);
    layout->addLayout(panel);

    // The results are QMessageBox button values, so callers compare them with Yes, No and Cancel,
    // as SaveQuestion does.
    connect(SpeichernB, &QPushButton::clicked, this, [this] { done(QMessageBox::Yes); });
    connect(nichtspeichernB, &QPushButton::clicked, this, [this] { done(QMessageBox::No); });
    connect(nichtB, &QPushButton::clicked, this, [this] { done(QMessageBox::Cancel); });

    FormCreate();
    // The size is at least 311 by 102, or larger if the layout needs more.
    resize(std::max(311, sizeHint().width()), std::max(102, sizeHint().height()));
    // Save has the focus first; because autoDefault is off, it still takes a click or the space
    // bar.
    SpeichernB->setFocus();
}

void Tsafeform::FormCreate()
{
    MeldungL->setText(Q(Txt(82)));
    SpeichernB->setText(Q(Txt(79)));
    nichtspeichernB->setText(Q(Txt(80)));
    nichtB->setText(Q(Txt(81)));
}

// Escape and the system menu's close both end here: they mean Cancel, never "do not save".
void Tsafeform::reject() { done(QMessageBox::Cancel); }

int SaveQuestion(QWidget* owner)
{
    Tsafeform form(owner);
    const int result = Dialogs().run(form);
    // Any result other than Yes or No, for example 0, is reported as Cancel, so callers see
    // exactly three answers.
    if (result == QMessageBox::Yes || result == QMessageBox::No)
        return result;
    return QMessageBox::Cancel;
}

} // namespace vurodor
