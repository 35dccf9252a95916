// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/UnitFormula.h"

#include <QDialog>
#include <array>
#include <string>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vurodor
{

class TPaintBox;

// Edits the free unit formula a x^2 + b x + c + d sqrt(|x|) and its output unit. Three examples
// show what the formula makes of typical inputs; while the root term is unused the user may type
// example outputs instead, and the dialog fits the parabola through them. A plot shows the
// formula over the examples' range.
class TEinheitenform : public QDialog
{
    Q_OBJECT
public:
    explicit TEinheitenform(QWidget* parent = nullptr);

    // Puts the caller's formula, output unit and example inputs into the dialog (the outputs
    // follow from the formula). Call before showing it.
    void Setup(const UnitFormula& formula, const std::string& outputUnit,
               const std::array<double, 3>& exampleInputs);

    // What the user chose; read after OK.
    const UnitFormula& Formula() const { return Formula_; }
    const std::string& OutputUnit() const { return OutputUnit_; }
    const std::array<FormulaExample, 3>& Examples() const { return Examples_; }

    QDoubleSpinBox* QuadratEdit = nullptr;
    QDoubleSpinBox* LinearEdit = nullptr;
    QDoubleSpinBox* OffsetEdit = nullptr;
    QDoubleSpinBox* sqrtEdit = nullptr;
    // The example inputs X0..X2 and outputs Y0..Y2.
    std::array<QDoubleSpinBox*, 3> ExampleInputs{};
    std::array<QDoubleSpinBox*, 3> ExampleOutputs{};
    QComboBox* EinheitenCombo = nullptr;
    TPaintBox* PaintBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    // The formula's coefficients were edited: recompute the example outputs.
    void QuadratEditChange();
    // An example edit changed: refit the parabola (or, with a root term, recompute the outputs).
    void Bspw0xChange(QDoubleSpinBox* sender);
    void EinheitenComboChange();

private:
    void FormCreate();
    void FormShow();
    void ShowExamples();
    void ShowCoefficients();

    UnitFormula Formula_;
    std::string OutputUnit_;
    std::array<FormulaExample, 3> Examples_{{{0, 0}, {5, 5}, {10, 10}}};

    QGroupBox* FormelBox = nullptr;
    QGroupBox* Beispielwerte = nullptr;
    QGroupBox* Graph = nullptr;
    QLabel* LAnzeige = nullptr;
    QLabel* LEingang = nullptr;
    QLabel* LAusgang = nullptr;
    QLabel* LEinheit = nullptr;
};

} // namespace vurodor
