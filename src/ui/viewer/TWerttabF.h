// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/ValueTable.h"

#include <QWidget>

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vurodor
{

class RadioGroup;
class TQUENForm;
class TQuenMPForm;

// The value table window: the values of the shown channels at the comments or audio comments of
// the viewed span, as delimited text to select and copy. It stays open beside the viewer, which
// owns it and has it recomputed after every drawing of the graph, and it hands a table of 4, 6 or
// 9 rows to a new multi-point window.
class TWerttabF : public QWidget
{
    Q_OBJECT

public:
    explicit TWerttabF(TQUENForm* owner);

    // Whose recording, view and shown channels are tabulated.
    TQUENForm* Viewer = nullptr;
    // Rows, RowValues and the text of the last computation.
    ValueTable Table;

    QGroupBox* EinstellungenGB = nullptr;
    RadioGroup* WertArtRG = nullptr;
    RadioGroup* Zeitpunkt = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* OffsetL = nullptr;
    QDoubleSpinBox* OffsetEdit = nullptr;
    QLabel* Labels = nullptr;
    QWidget* DauerBox = nullptr;
    QLabel* OffsetLE = nullptr;
    QDoubleSpinBox* DauerE = nullptr;
    QLabel* LabelsE = nullptr;
    RadioGroup* TrennerGB = nullptr;
    RadioGroup* DecSeparator = nullptr;
    QGroupBox* WerteGB = nullptr;
    QPlainTextEdit* WerteMemo = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* MPMButton = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // The settings as the controls hold them; the separators as the user's locale suggests.
    ValueTable::Settings CurrentSettings() const;
    // Recomputes the table from the viewer's recording and shows it.
    void ComputeTable();

    void FormShow();
    void WertArtRGClick();
    void EinstellungenGBClick();
    void OffsetEditChange();
    // Opens a multi-point window with one data set per shown channel, one point per row, and
    // returns it (it frees itself when closed); nullptr when the table has no such row count.
    TQuenMPForm* MPMButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void SetCaptions();
};

} // namespace vurodor
