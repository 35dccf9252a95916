// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/Catalogue.h"
#include "config/SettimeOption.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace vurodor
{

class DateField;

// The configuration tool "DODedo": the meter's clock, a timed switch-on and switch-off, and the
// meter's settings on pages built from the catalogue, with presets; writes CONFIG.ZUV.
//
// The launcher creates it once (on the first request) and calls ShowTool() for every request;
// closing only hides it. The internal settings page exists when ExpertMode() is set at creation.
class TDODEdoF : public QWidget
{
    Q_OBJECT

public:
    // What the window takes from its surroundings; tests replace each part.
    struct Options
    {
        // Folder of VURodor.ini; empty: the current working directory.
        std::string presetsFolder;
        // Where a CONFIG.ZUV is written without asking; unset: the root of the volume that holds
        // the program; empty: nowhere.
        std::optional<QString> programRoot;
        // The command line without the program name; unset: the program's own.
        std::optional<QStringList> arguments;
        // The current local date-time; unset: the system clock.
        std::function<double()> now;
    };

    explicit TDODEdoF(QWidget* parent = nullptr);
    explicit TDODEdoF(Options options, QWidget* parent = nullptr);

    // Shows the window (again) and brings it to the front.
    void ShowTool();

    // The value the control of catalogue entry k gives: the choice's value, the number; -1 for
    // no control or no selection.
    int32_t SettingValue(int k) const;
    void ShowSettingValue(int k, int32_t v);

    QWidget* SettingControl(int k) const { return SettingControls[k]; }
    QComboBox* PresetCombo(int page) const { return PresetCombos[page - esAll]; }
    bool PresetsChanged() const { return presetsChanged_; }

public slots:
    void Timer1Timer();
    void Timer2Timer();
    void manuellbuttonChange();
    void Einschalt_ZeitChange();
    void Ausschalt_zeitChange();
    void Ausschalt_Change();
    void Einschalt_DatumChange();
    void Ausschalt_Click(QObject* sender);
    void NotebookPageChanged(int index);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    void ApplyPreset(int page);
    void DeletePreset(int page);
    void SaveAsPreset();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // Writes CONFIG.ZUV and closes. byUser: the button was pressed (not Timer1), so questions may
    // be asked.
    void Save(bool byUser);
    // A timer that cannot run: said (by Timer1 once, until a write succeeds), with the field to
    // mend shown; nothing is written and the window stays open.
    void Refuse(const QString& text, QWidget* field, bool byUser);
    // Before the user's write: a switch-on in the past and the commands of the old file that are
    // kept are told, and the user decides. True to write.
    bool ConfirmWrite(const QString& target, std::optional<double> switchOn, double clock);
    // "A date is needed" beside a timer set to a given time whose date is empty.
    void UpdateDateHints();
    void ShowUnreadablePresetsNote();
    QWidget* BuildTimerSheet();
    QWidget* BuildSettingsPage(TEinstSeite page);
    QWidget* BuildSettingRow(int k, bool showParamId, QWidget* parent);
    void FillList(int page);
    void SettingChangedByUser(int k);
    void FormCloseQuery();
    double ClockInstant() const;
    double Now() const;

    static double ReadInstant(const DateField* date, const QSpinBox* hour, const QSpinBox* minute,
                              const QSpinBox* second);
    static void ShowInstant(DateField* date, QSpinBox* hour, QSpinBox* minute, QSpinBox* second,
                            double t);

    Options options_;
    QString programRoot_;
    SettimeOption settime_;
    bool presetsChanged_ = false;
    bool applying_ = false;          // controls set by the program, not the user
    bool saving_ = false;            // a save is running (its dialog may be open)
    bool timerRefusalShown_ = false; // Timer1's refusal was said; later firings say nothing
    bool presetsNoteShown_ = false;

    std::array<QWidget*, kSettingCount> SettingControls{};
    std::array<QComboBox*, esIntern - esAll + 1> PresetCombos{};

    QTabWidget* PageControl = nullptr;
    QWidget* TimerSheet = nullptr;
    QGroupBox* ZeitBox = nullptr;
    QRadioButton* vomPCButton = nullptr;
    QRadioButton* manuellbutton = nullptr;
    DateField* Zeit_Datum = nullptr;
    QSpinBox* Zeit_Std = nullptr;
    QSpinBox* Zeit_Min = nullptr;
    QSpinBox* Zeit_Sek = nullptr;
    QGroupBox* EinschaltBox = nullptr;
    QRadioButton* Einschalt_Schalter = nullptr;
    QRadioButton* Einschalt_Zeit = nullptr;
    DateField* Einschalt_Datum = nullptr;
    QSpinBox* Einschalt_Std = nullptr;
    QSpinBox* Einschalt_Min = nullptr;
    QSpinBox* Einschalt_Sek = nullptr;
    QLabel* EinschaltHinweis = nullptr;
    QGroupBox* AusschaltBox = nullptr;
    QRadioButton* Ausschalt_Normal = nullptr;
    QRadioButton* Ausschalt_24h = nullptr;
    QRadioButton* Ausschalt_36h = nullptr;
    QRadioButton* Ausschalt_nh = nullptr;
    QSpinBox* Ausschalt_nh_edit = nullptr;
    QLabel* Ausschalt_nh_lb = nullptr;
    QRadioButton* Ausschalt_nd = nullptr;
    QSpinBox* Ausschalt_nd_edit = nullptr;
    QLabel* Ausschalt_nd_lb = nullptr;
    QRadioButton* Ausschalt_zeit = nullptr;
    DateField* Ausschalt_Datum = nullptr;
    QSpinBox* Ausschalt_Std = nullptr;
    QSpinBox* Ausschalt_Min = nullptr;
    QSpinBox* Ausschalt_Sek = nullptr;
    QLabel* AusschaltHinweis = nullptr;
    QWidget* TastenPanel = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
};

} // namespace vurodor
