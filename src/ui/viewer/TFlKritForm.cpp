// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TFlKritForm.h"

#include "analysis/EdgeCriteria.h"
#include "text/Texte.h"
#include "ui/common/ErrorReport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vurodor
{

namespace
{

// Text ids of the four criterion buttons, in button id order 0 to 3.
constexpr int kCriterionTexts[] = {54, 55, 56, 57};
constexpr double kRememberedAbove = 0.01; // a remembered threshold at or below this counts as none

// Button ids run from 0 to 3; checkedId gives -1 when nothing is checked, and that fails here.
bool IsCriterion(int32_t c) { return c >= 0 && c < 4; }

} // namespace

TFlKritForm::TFlKritForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FlKritForm"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Krit = new QGroupBox(this);
    Krit->setObjectName(QStringLiteral("Krit"));
    KritButtons = new QButtonGroup(this);
    KritButtons->setExclusive(true);
    auto* kritLayout = new QVBoxLayout(Krit);
    for (int c = 0; c < 4; ++c)
    {
        auto* item = new QRadioButton(Krit);
        item->setObjectName(QStringLiteral("Krit%1").arg(c));
        KritButtons->addButton(item, c);
        kritLayout->addWidget(item);
    }
    // Any click runs KritClick, which takes the unit, the decimals and the threshold again for the
    // chosen criterion.
    connect(KritButtons, &QButtonGroup::idClicked, this, [this] { KritClick(); });

    Wert = new QDoubleSpinBox(this);
    Wert->setObjectName(QStringLiteral("Wert"));
    Wert->setRange(0.0, kEdgeThresholdMax);
    Wert->setDecimals(WertDecimals);
    Wert->setSingleStep(1.0);
    Wert->setAlignment(Qt::AlignRight);
    // The field would otherwise be as wide as the largest threshold's hundred digits.
    Wert->setFixedWidth(Wert->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 14 + 30);
    connect(Wert, &QDoubleSpinBox::valueChanged, this,
            [this](double v)
            {
                // Set while the code writes the field itself; SetWert then runs WertChange once,
                // so the lambda must not run it a second time.
                if (SettingWert)
                    return;
                WertValue = v;
                WertChange();
            });
    ELabel = new QLabel(this);
    ELabel->setObjectName(QStringLiteral("ELabel"));
    // The label keeps at least the room of this unit text plus 4 pixels.
    ELabel->setMinimumWidth(Wert->fontMetrics().horizontalAdvance(QString::fromUtf8("µW/m²/s")) +
                            4);

    AlleBox = new QCheckBox(this);
    AlleBox->setObjectName(QStringLiteral("AlleBox"));

    Vorgabe = new QPushButton(this);
    Vorgabe->setObjectName(QStringLiteral("Vorgabe"));
    Vorgabe->setAutoDefault(false);
    connect(Vorgabe, &QPushButton::clicked, this, &TFlKritForm::VorgabeClick);
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(Wert);
    valueRow->addWidget(ELabel);
    valueRow->addStretch(1);
    valueRow->addWidget(Vorgabe);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Krit);
    layout->addLayout(valueRow);
    layout->addWidget(AlleBox);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    FormCreate();
}

void TFlKritForm::FormCreate()
{
    // Every remembered threshold starts at 0, which counts as none, so the first visit to each
    // criterion takes its default.
    CriterionValues.fill(0.0);
    OnChange = nullptr;
    ChannelIndex = -1;
    for (int c = 0; c < 4; ++c)
        KritButtons->button(c)->setText(Q(Txt(kCriterionTexts[c])));
    Krit->setTitle(Q(Txt(58)));
    AlleBox->setText(Q(Txt(76)));
    Vorgabe->setText(Q(Txt(77)));
    OKBtn->setText(Q(Txt(83)));
    CancelBtn->setText(Q(Txt(84)));
}

void TFlKritForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs once the dialog is visible, using the unit, criterion and value the viewer set
    // beforehand.
    KritClick();
}

int32_t TFlKritForm::GetCriterion() const { return KritButtons->checkedId(); }

bool TFlKritForm::ApplyToAll() const { return AlleBox->isChecked(); }

void TFlKritForm::SetChannelUnit(const std::string& unitText)
{
    ChannelUnit = unitText;
    KritClick();
}

void TFlKritForm::SetCriterion(int32_t criterion)
{
    if (!IsCriterion(criterion))
        return;
    // The current threshold is remembered under the given criterion; checking the button from code
    // emits no click, so KritClick waits for the showEvent.
    CriterionValues[static_cast<size_t>(criterion)] = WertValue;
    KritButtons->button(criterion)->setChecked(true);
}

void TFlKritForm::SetCriterionValue(double value)
{
    // The value is remembered for the checked criterion; with none checked, only the field
    // changes.
    const int32_t c = GetCriterion();
    if (IsCriterion(c))
        CriterionValues[static_cast<size_t>(c)] = value;
    SetWert(value);
}

void TFlKritForm::SetWert(double value)
{
    // Values outside 0 to kEdgeThresholdMax are clamped; an unchanged value returns early, and
    // neither WertChange nor OnChange runs.
    value = std::clamp(value, 0.0, kEdgeThresholdMax);
    if (value == WertValue)
        return;
    WertValue = value;
    SettingWert = true;
    Wert->setValue(value);
    SettingWert = false;
    WertChange();
}

void TFlKritForm::SetDecimals(int decimals)
{
    WertDecimals = decimals;
    SettingWert = true;
    Wert->setDecimals(decimals);
    // The value is set again so that the field shows it rounded to the new decimals, while
    // WertValue keeps full precision.
    Wert->setValue(WertValue);
    SettingWert = false;
}

void TFlKritForm::KritClick()
{
    const int32_t c = GetCriterion();
    if (IsCriterion(c))
    {
        ELabel->setText(Q(EdgeThresholdUnit(ChannelUnit, c)));
        SetDecimals(EdgeThresholdDecimals(ChannelUnit, c));
        double& remembered = CriterionValues[static_cast<size_t>(c)];
        // A remembered threshold above 0.01 is shown again; otherwise the default is taken and
        // remembered.
        if (remembered > kRememberedAbove)
            SetWert(remembered);
        else
        {
            VorgabeClick();
            remembered = WertValue;
        }
    }
    // The step is one unit of the last decimal; with 2 decimals it is 0.01, and 3.14159 is rounded
    // to 3.14.
    const double step = std::pow(10.0, -WertDecimals);
    Wert->setSingleStep(step);
    SetWert(std::nearbyint(WertValue / step) * step);
    // The handler runs even when the value is unchanged, so a change of criterion alone still
    // reaches the preview.
    if (OnChange)
        OnChange(*this);
}

void TFlKritForm::VorgabeClick()
{
    const int32_t c = GetCriterion();
    if (IsCriterion(c))
        SetWert(EdgeDefaultThreshold(c, ChannelMean, ChannelStdDev));
    // SetWert skips WertChange when the default equals the current value, so this call makes sure
    // the handler runs and the value is remembered.
    WertChange();
}

void TFlKritForm::WertChange()
{
    // The handler sees the dialog before the value is stored for its criterion.
    if (OnChange)
        OnChange(*this);
    const int32_t c = GetCriterion();
    if (IsCriterion(c))
        CriterionValues[static_cast<size_t>(c)] = WertValue;
}

} // namespace vurodor
