// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/THFEinheitF.h"

#include "analysis/HFFactor.h"
#include "text/Texte.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace vurodor
{

namespace
{

// Looks up a program text by its id and converts it from a UTF-8 std::string.
QString T(int id) { return QString::fromStdString(Txt(id)); }

QComboBox* FixedList(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // The lists are not editable, so each current index names one listed entry; GetFactor relies
    // on that.
    combo->setEditable(false);
    return combo;
}

} // namespace

THFEinheitF::THFEinheitF(QWidget* parent) : QDialog(parent)
{
    // The window title and the first label share text 234.
    setWindowTitle(T(234));

    HFsel = new QLabel(this);
    HFsel->setObjectName(QStringLiteral("HFsel"));
    HFlabel = new QLabel(this);
    HFlabel->setObjectName(QStringLiteral("HFlabel"));
    ASLabel = new QLabel(this);
    ASLabel->setObjectName(QStringLiteral("ASLabel"));
    HFSCombo = FixedList(this, "HFSCombo");
    HFCombo = FixedList(this, "HFCombo");
    ASCombo = FixedList(this, "ASCombo");

    // The button box places OK and Cancel in the platform's order; the two buttons are kept under
    // their form names.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    BitBtn2 = buttons->button(QDialogButtonBox::Ok);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = buttons->button(QDialogButtonBox::Cancel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HFsel);
    layout->addWidget(HFSCombo);
    layout->addSpacing(8);
    layout->addWidget(HFlabel);
    layout->addWidget(HFCombo);
    layout->addSpacing(8);
    layout->addWidget(ASLabel);
    layout->addWidget(ASCombo);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The lists are filled only after all widgets exist.
    FormCreate();
}

void THFEinheitF::FormCreate()
{
    HFsel->setText(T(234));
    HFlabel->setText(T(235));
    ASLabel->setText(T(274));
    // The items are added in the order of the id arrays, so combo index i stands for array entry
    // i, and GetFactor passes those indices on.
    for (int id : kHFSetupTextIds)
        HFSCombo->addItem(T(id));
    for (int id : kHFRangeTextIds)
        HFCombo->addItem(T(id));
    const QLocale locale = QLocale::system();
    // The voltages use the system locale's decimal sign and the shortest exact form: 2 gives "2
    // V", and 0.5 gives "0,5 V" in a German locale.
    for (double volts : kHFOutputVolts)
        ASCombo->addItem(locale.toString(volts, 'g', QLocale::FloatingPointShortest) +
                         QStringLiteral(" V"));
    // The defaults are set after filling, because QComboBox ignores an index for which there is no
    // item yet.
    HFSCombo->setCurrentIndex(kHFDefaultSetup);
    HFCombo->setCurrentIndex(kHFDefaultRange);
    ASCombo->setCurrentIndex(kHFDefaultVolts);
}

double THFEinheitF::GetFactor() const
{
    // The free function is named with vurodor:: because this member's own name hides it inside the
    // class.
    return vurodor::GetFactor(HFSCombo->currentIndex(), HFCombo->currentIndex(),
                              ASCombo->currentIndex());
}

} // namespace vurodor
