// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/ExceedancePeriods.h"

#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vurodor
{

class TKanal;
class TQUENForm;

// "Exceedance periods": when, and for how long, a channel of the viewer's recording stood at or
// above one of its guidance levels, over the whole recording, gaps up to a few seconds joined and
// short periods left out as the user sets them. It stays open beside the viewer, which shades the
// periods in its graph while the window is shown; a click on a period zooms the graph to it.
class TPeriodsForm : public QWidget
{
    Q_OBJECT

public:
    explicit TPeriodsForm(TQUENForm* owner);

    TQUENForm* Viewer = nullptr;

    QComboBox* ChannelBox = nullptr; // the channels with guidance levels; data: channel index
    QComboBox* LevelBox = nullptr;   // levels 0..2
    QDoubleSpinBox* MergeEdit = nullptr;
    QDoubleSpinBox* MinEdit = nullptr;
    QLabel* TotalsLabel = nullptr;
    QTableWidget* PeriodList = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // The periods of the chosen channel and settings, as the list shows them; nothing when the
    // recording has no channel with guidance levels.
    std::optional<ExceedanceResult> Result;
    int Channel = -1;

    // Fills the channel list from the viewer's recording (choosing the viewer's selected channel
    // where it has levels) and computes the periods.
    void Reload();
    // Computes the periods for the controls' settings and shows them.
    void Compute();
    // The settings as the controls hold them.
    PeriodSettings Settings() const;
    // The spans the viewer shades: the periods, while the window is shown and they belong to the
    // recording as it is.
    std::vector<std::pair<int32_t, int32_t>> ShadedSpans() const;
    // Zooms the viewer to period row with a margin on either side.
    void ZoomToPeriod(int row);
    // The list as tab-separated text: a header line, then a line per period with times as the
    // system writes them and numbers as numbers (no units, no group separators).
    QString ListText() const;
    void CopyClick();

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void FillList();
    // Whether Result was computed from the recording the viewer holds now.
    bool Current() const;
    // What Result was computed from.
    const TKanal* source_ = nullptr;
    const float* samples_ = nullptr;
    int32_t count_ = -1;
    char unit_ = 0;
    bool reloading_ = false;
};

} // namespace vurodor
