// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TvonbisF.h"

#include "core/DateTimeField.h"
#include "text/Texte.h"
#include "ui/common/ErrorReport.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vurodor
{

namespace
{

// Digits only in the number places, the separators fixed; an unfilled place shows "_".
const QString kMask = QStringLiteral("0000-00-00 00:00:00;_");

// Each group gets its own vertical layout that holds only the edit.
QLineEdit* DateTimeEdit(QGroupBox* group, const char* name)
{
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QLatin1String(name));
    edit->setInputMask(kMask);
    // The edit is as wide as a full date-time pattern in the current font, plus 60 pixels.
    edit->setMinimumWidth(
        edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 60);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(edit);
    return edit;
}

// The text as shown, so that an error quotes the unfilled places as the user sees them.
double Read(const QLineEdit* edit) { return ParseDateTimeField(edit->displayText().toStdString()); }

} // namespace

TvonbisF::TvonbisF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("vonbisF"));
    setWindowTitle(QStringLiteral("Zeitraum"));

    vonGroup = new QGroupBox(Q(Txt(150)), this);
    vonGroup->setObjectName(QStringLiteral("vonGroup"));
    vonEdit = DateTimeEdit(vonGroup, "vonEdit");
    bisGroup = new QGroupBox(Q(Txt(151)), this);
    bisGroup->setObjectName(QStringLiteral("bisGroup"));
    bisEdit = DateTimeEdit(bisGroup, "bisEdit");

    // The OK button is the dialog's default, so Enter in either edit accepts.
    BitBtn2 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Without auto-default, focusing Cancel does not make Enter cancel.
    BitBtn1->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vonGroup);
    layout->addWidget(bisGroup);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // A fixed size constraint sets the dialog to the layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    vonEdit->setFocus();
}

// FormatDateTimeField's text is fed through the input mask, so it has to fit the pattern of digit
// places and fixed separators.
void TvonbisF::SetVon(double dateTime) { vonEdit->setText(Q(FormatDateTimeField(dateTime))); }

void TvonbisF::SetBis(double dateTime) { bisEdit->setText(Q(FormatDateTimeField(dateTime))); }

// The value is read through Read, which parses the displayed text including any "_" placeholders,
// so a parse error quotes the field as the user sees it.
double TvonbisF::GetVon() const { return Read(vonEdit); }

double TvonbisF::GetBis() const { return Read(bisEdit); }

} // namespace vurodor
