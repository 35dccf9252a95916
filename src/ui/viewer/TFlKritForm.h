// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vurodor
{

// The edge criterion and threshold of one channel (or of all), with a live preview: every change
// reaches OnChange at once. Each criterion remembers the threshold last shown for it while the
// dialog is open; one that has none yet starts from its default.
class TFlKritForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFlKritForm(QWidget* owner = nullptr);

    using ChangeHandler = std::function<void(TFlKritForm&)>;

    // Set by the viewer before showing, in this order.
    void SetChannelIndex(int32_t index) { ChannelIndex = index; }
    void SetChannelMean(double mean) { ChannelMean = mean; }
    void SetChannelStdDev(double stdDev) { ChannelStdDev = stdDev; }
    void SetChannelUnit(const std::string& unitText);
    void SetCriterion(int32_t criterion);
    void SetCriterionValue(double value);
    void SetOnChange(ChangeHandler handler) { OnChange = std::move(handler); }

    int32_t GetChannelIndex() const { return ChannelIndex; }
    // The selected criterion, -1 for none.
    int32_t GetCriterion() const;
    double GetValue() const { return WertValue; }
    bool ApplyToAll() const;

    QGroupBox* Krit = nullptr;
    QButtonGroup* KritButtons = nullptr; // ids 0..3, the criteria
    QDoubleSpinBox* Wert = nullptr;
    QLabel* ELabel = nullptr;
    QCheckBox* AlleBox = nullptr;
    QPushButton* Vorgabe = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void KritClick();
    void VorgabeClick();
    void WertChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    // Wert := value (within 0..1e99); a change runs WertChange, as an entry by the user does.
    void SetWert(double value);
    void SetDecimals(int decimals);

    std::array<double, 4> CriterionValues{};
    int32_t ChannelIndex = -1;
    std::string ChannelUnit;
    double ChannelMean = 0;
    double ChannelStdDev = 0;
    ChangeHandler OnChange;

    // The threshold as entered or set; the field shows it rounded to its decimals.
    double WertValue = 0;
    int WertDecimals = 2;
    bool SettingWert = false;
};

} // namespace vurodor
