// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TEinheitenform.h"

#include "render/FormulaPlot.h"
#include "text/Texte.h"
#include "ui/common/ErrorReport.h"
#include "ui/viewer/TPaintBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vurodor
{

namespace
{

constexpr double kLimit = 1e+99;
constexpr int kDecimals = 4;

// A tag tells an example edit's role: tens 1 for an input, 2 for an output; units the example.
const char* const kTag = "tag";

// Every number field of the dialog gets the same range, decimals and fixed width; only the step
// differs.
QDoubleSpinBox* NumberEdit(QWidget* parent, const QString& name, double step)
{
    auto* edit = new QDoubleSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(-kLimit, kLimit);
    edit->setDecimals(kDecimals);
    edit->setSingleStep(step);
    // Holding an arrow key or button makes the steps grow over time.
    edit->setAccelerated(true);
    // The range would make the box as wide as a hundred digits; room for ordinary numbers is
    // enough, longer ones scroll inside it.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-000000.0000")) + 36);
    return edit;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

TEinheitenform::TEinheitenform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Einheitenform"));
    setWindowTitle(QStringLiteral("Einheiten umrechnen..."));

    // The formula on one line.
    FormelBox = new QGroupBox(this);
    FormelBox->setObjectName(QStringLiteral("FormelBox"));
    LAnzeige = Caption(FormelBox, "LAnzeige");
    QuadratEdit = NumberEdit(FormelBox, QStringLiteral("QuadratEdit"), 0.0001);
    LinearEdit = NumberEdit(FormelBox, QStringLiteral("LinearEdit"), 0.0001);
    OffsetEdit = NumberEdit(FormelBox, QStringLiteral("OffsetEdit"), 0.0001);
    sqrtEdit = NumberEdit(FormelBox, QStringLiteral("sqrtEdit"), 0.0001);
    auto* formula = new QHBoxLayout(FormelBox);
    formula->addWidget(LAnzeige);
    formula->addWidget(QuadratEdit);
    formula->addWidget(Caption(FormelBox, "LQuadrat", QStringLiteral("x^2 +")));
    formula->addWidget(LinearEdit);
    formula->addWidget(Caption(FormelBox, "LLinear", QStringLiteral("x +")));
    formula->addWidget(OffsetEdit);
    formula->addWidget(Caption(FormelBox, "LOffset", QStringLiteral("+")));
    formula->addWidget(sqrtEdit);
    formula->addWidget(Caption(FormelBox, "LWurzel", QStringLiteral("sqrt(x)")));
    formula->addStretch(1);
    for (QDoubleSpinBox* edit : {QuadratEdit, LinearEdit, OffsetEdit, sqrtEdit})
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this] { QuadratEditChange(); });

    // The examples and the output unit.
    Beispielwerte = new QGroupBox(this);
    Beispielwerte->setObjectName(QStringLiteral("Beispielwerte"));
    LEingang = Caption(Beispielwerte, "LEingang");
    LAusgang = Caption(Beispielwerte, "LAusgang");
    LEinheit = Caption(Beispielwerte, "LEinheit");
    auto* examples = new QGridLayout(Beispielwerte);
    examples->addWidget(LEingang, 0, 0);
    examples->addWidget(LAusgang, 0, 1);
    static const char* const kInputNames[] = {"Bspw0x", "bspw1x", "bspw2x"};
    static const char* const kOutputNames[] = {"bspw0y", "bspw1y", "bspw2y"};
    for (int i = 0; i < 3; ++i)
    {
        const auto k = static_cast<size_t>(i);
        ExampleInputs[k] = NumberEdit(Beispielwerte, QLatin1String(kInputNames[i]), 1);
        // Input tags are 10, 11 and 12, output tags are 20, 21 and 22; for example, the second
        // output carries 21.
        ExampleInputs[k]->setProperty(kTag, 10 + i);
        ExampleOutputs[k] = NumberEdit(Beispielwerte, QLatin1String(kOutputNames[i]), 1);
        ExampleOutputs[k]->setProperty(kTag, 20 + i);
        examples->addWidget(ExampleInputs[k], i + 1, 0);
        examples->addWidget(ExampleOutputs[k], i + 1, 1);
        for (QDoubleSpinBox* edit : {ExampleInputs[k], ExampleOutputs[k]})
            connect(edit, &QDoubleSpinBox::valueChanged, this,
                    [this, edit] { Bspw0xChange(edit); });
    }
    EinheitenCombo = new QComboBox(Beispielwerte);
    EinheitenCombo->setObjectName(QStringLiteral("EinheitenCombo"));
    EinheitenCombo->setEditable(true);
    // Typed text is not added to the list; it only reaches OutputUnit_ through editTextChanged.
    EinheitenCombo->setInsertPolicy(QComboBox::NoInsert);
    EinheitenCombo->addItems({QStringLiteral("V/m"), QStringLiteral("uW/m^2"),
                              QStringLiteral("mW/m^2"), QStringLiteral("kA/m")});
    connect(EinheitenCombo, &QComboBox::editTextChanged, this, [this] { EinheitenComboChange(); });
    // Row 4 stays empty as an 8-pixel gap between the examples and the unit row.
    examples->setRowMinimumHeight(4, 8);
    examples->addWidget(LEinheit, 5, 0, Qt::AlignRight);
    examples->addWidget(EinheitenCombo, 5, 1);
    examples->setRowStretch(6, 1);

    // The plot.
    Graph = new QGroupBox(this);
    Graph->setObjectName(QStringLiteral("Graph"));
    PaintBox1 = new TPaintBox(Graph);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumSize(340, 260);
    // The plot reads Formula_ and Examples_ at paint time, so each update() after a change draws
    // the current state.
    PaintBox1->OnPaint = [this](QPainter& p)
    { PaintFormulaPlot(p, PaintBox1->size(), Formula_, Examples_, locale()); };
    auto* graph = new QVBoxLayout(Graph);
    graph->setContentsMargins(2, 2, 2, 2);
    graph->addWidget(PaintBox1);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    // The edits write Formula_, Examples_ and OutputUnit_ as they happen, so after Cancel those
    // members still hold them; the getters are meant to be read after OK.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* middle = new QHBoxLayout;
    middle->addWidget(Beispielwerte);
    middle->addWidget(Graph, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FormelBox);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    // The labels get their texts first; Setup then shows the member defaults, with example inputs
    // 0, 5 and 10.
    FormCreate();
    Setup(Formula_, OutputUnit_, {Examples_[0].X, Examples_[1].X, Examples_[2].X});
}

void TEinheitenform::FormCreate()
{
    const auto t = [](int id) { return Q(Txt(id)); };
    LEingang->setText(t(59));
    LAusgang->setText(t(60));
    LEinheit->setText(t(61));
    LAnzeige->setText(t(64) + QStringLiteral("="));
    Beispielwerte->setTitle(t(62));
    FormelBox->setTitle(t(63));
    BitBtn1->setText(t(83));
    BitBtn2->setText(t(84));
}

void TEinheitenform::Setup(const UnitFormula& formula, const std::string& outputUnit,
                           const std::array<double, 3>& exampleInputs)
{
    Formula_ = formula;
    OutputUnit_ = outputUnit;
    for (size_t i = 0; i < 3; ++i)
        Examples_[i].X = exampleInputs[i];
    FormShow();
}

void TEinheitenform::FormShow()
{
    ShowCoefficients();
    QuadratEditChange();
    // Blocked so that showing the unit does not run EinheitenComboChange; OutputUnit_ already
    // holds this text.
    const QSignalBlocker block(EinheitenCombo);
    EinheitenCombo->setEditText(Q(OutputUnit_));
    PaintBox1->update();
}

void TEinheitenform::ShowCoefficients()
{
    // Without the blockers, the first setValue would run QuadratEditChange, which reads the three
    // boxes not yet set and writes their old values back into Formula_.
    const QSignalBlocker a(QuadratEdit), b(LinearEdit), c(OffsetEdit), d(sqrtEdit);
    QuadratEdit->setValue(Formula_.QuadCoeff);
    LinearEdit->setValue(Formula_.LinearCoeff);
    OffsetEdit->setValue(Formula_.OffsetCoeff);
    sqrtEdit->setValue(Formula_.RootCoeff);
}

void TEinheitenform::ShowExamples()
{
    for (size_t i = 0; i < 3; ++i)
    {
        // Without the blockers, each setValue would run Bspw0xChange and refit the coefficients
        // from half-written examples.
        const QSignalBlocker x(ExampleInputs[i]), y(ExampleOutputs[i]);
        ExampleInputs[i]->setValue(Examples_[i].X);
        ExampleOutputs[i]->setValue(Examples_[i].Y);
    }
}

void TEinheitenform::QuadratEditChange()
{
    Formula_.QuadCoeff = QuadratEdit->value();
    Formula_.LinearCoeff = LinearEdit->value();
    Formula_.OffsetCoeff = OffsetEdit->value();
    Formula_.RootCoeff = sqrtEdit->value();
    // Each output is the formula applied to its input; with a = 0, b = 2, c = 1 and d = 0, the
    // input 5 gives 11.
    for (FormulaExample& e : Examples_)
        e.Y = Formula_(e.X);
    ShowExamples();
    // Three examples fix a parabola but not a root term as well.
    for (QDoubleSpinBox* edit : ExampleOutputs)
        edit->setEnabled(Formula_.RootCoeff == 0);
    PaintBox1->update();
}

void TEinheitenform::Bspw0xChange(QDoubleSpinBox* sender)
{
    const int tag = sender->property(kTag).toInt();
    // The units digit is the example and the tens digit is the role; tag 21 gives example 1 as an
    // output.
    const auto i = static_cast<size_t>(tag % 10);
    if (i >= Examples_.size())
        return;
    if (tag / 10 == 1)
        Examples_[i].X = sender->value();
    // With the root term in use, the outputs are disabled, so the new input only feeds a recompute
    // of every Y from the formula.
    if (!ExampleOutputs[0]->isEnabled())
    {
        QuadratEditChange();
        return;
    }
    // Without a root term, a changed input keeps the current outputs and the parabola is refitted
    // through them.
    if (tag / 10 == 2)
        Examples_[i].Y = sender->value();
    // When the fit fails, Formula_ and the coefficient boxes are left alone; on success the boxes
    // are filled with signals blocked, so the typed examples are not recomputed.
    if (FitParabola(Examples_, Formula_))
        ShowCoefficients();
    PaintBox1->update();
}

void TEinheitenform::EinheitenComboChange()
{
    // Only stored; no other member reads it until the caller asks for OutputUnit().
    OutputUnit_ = EinheitenCombo->currentText().toStdString();
}

} // namespace vurodor
