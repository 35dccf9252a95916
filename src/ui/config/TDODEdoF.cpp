// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/config/TDODEdoF.h"

#include "config/ConfigError.h"
#include "config/ExpertMode.h"
#include "config/OldConfigFile.h"
#include "config/PresetsStore.h"
#include "config/TConfigZUV.h"
#include "config/TimerRules.h"
#include "config/ZuvDateTime.h"
#include "text/TextArgs.h"
#include "text/Texte.h"
#include "text/ToolTexts.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/LocaleDateTime.h"
#include "ui/config/DateField.h"
#include "ui/config/RadioGroup.h"
#include "ui/config/TwoDigitSpinBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <vector>

namespace vurodor
{

namespace
{

// Looks up the program text with this id as a QString.
QString T(int id) { return QString::fromStdString(Txt(id)); }

constexpr int kWindowHeight = 680;
constexpr int kWindowWidth = 760;
constexpr int kLabelWidth = 150;
constexpr int kMaxRadioItems = 13;

// Sets the object name and returns the same pointer, so creating a widget and naming it fit in one
// expression.
template <typename W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Date, hour, minute and second of an instant in one row: date hh:mm:ss.
QWidget* TimeRow(DateField* date, QSpinBox* hour, QSpinBox* minute, QSpinBox* second,
                 QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(date);
    layout->addSpacing(8);
    layout->addWidget(hour);
    layout->addWidget(new QLabel(QStringLiteral(":"), row));
    layout->addWidget(minute);
    layout->addWidget(new QLabel(QStringLiteral(":"), row));
    layout->addWidget(second);
    layout->addStretch(1);
    return row;
}

// A warning below a row of date and time fields, hidden until it applies.
QLabel* DateHint(const QString& text, QWidget* parent)
{
    auto* hint = new QLabel(text, parent);
    hint->setWordWrap(true);
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, QColor(176, 0, 0));
    hint->setPalette(palette);
    hint->hide();
    return hint;
}

// The captions follow the order of ChoicesOf(k). Position i in a radio group or combo box
// therefore stands for choices[i], which SettingValue and ShowSettingValue both rely on.
QStringList ChoiceItems(int k)
{
    QStringList items;
    for (const TSubeinst* c : ChoicesOf(k))
        items << QString::fromStdString(ChoiceText(*c));
    return items;
}

// Returns the root of the volume that holds the executable, or an empty string when that volume is
// not valid. Save looks for CONFIG.ZUV there.
QString DefaultProgramRoot()
{
    const QStorageInfo volume(QCoreApplication::applicationDirPath());
    return volume.isValid() ? volume.rootPath() : QString();
}

std::vector<std::string> ToStd(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

} // namespace

// Builds the window with default options: the system clock, the real arguments and the default
// program root.
TDODEdoF::TDODEdoF(QWidget* parent) : TDODEdoF(Options{}, parent) {}

TDODEdoF::TDODEdoF(Options options, QWidget* parent)
    : QWidget(parent, Qt::Window), options_(std::move(options))
{
    // Each option that is set replaces its default. The arguments lose their first entry, the
    // program name, before they are parsed.
    programRoot_ = options_.programRoot ? *options_.programRoot : DefaultProgramRoot();
    const QStringList args =
        options_.arguments ? *options_.arguments : QCoreApplication::arguments().mid(1);
    // While the settime option is present, showEvent starts Timer1, and its value is the first
    // choice of target file in Save.
    settime_ = ParseSettimeOption(ToStd(args));
    FormCreate();
}

// Uses the injected clock when one is given, so the time fields and the written clock can be fixed
// from outside.
double TDODEdoF::Now() const { return options_.now ? options_.now() : NowDateTime(); }

void TDODEdoF::FormCreate()
{
    setWindowTitle(QStringLiteral("DODedo"));

    // The timer sheet is tab 0 and the general settings are tab 1. The internal settings become
    // tab 2 only in expert mode; otherwise their controls are never built and stay null in
    // SettingControls.
    PageControl = Named(new QTabWidget(this), "PageControl");
    TimerSheet = BuildTimerSheet();
    PageControl->addTab(TimerSheet, T(163));
    PageControl->addTab(BuildSettingsPage(esGereinstellungen), T(258));
    if (ExpertMode())
        PageControl->addTab(BuildSettingsPage(esIntern), T(151));

    TastenPanel = Named(new QWidget(this), "TastenPanel");
    auto* buttons = new QHBoxLayout(TastenPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    BitBtn1 = Named(new QPushButton(T(84), TastenPanel), "BitBtn1");
    BitBtn2 = Named(new QPushButton(T(292), TastenPanel), "BitBtn2");
    // Enter triggers the write button.
    BitBtn2->setDefault(true);
    BitBtn3 = Named(new QPushButton(T(293), TastenPanel), "BitBtn3");
    buttons->addStretch(1);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addWidget(TastenPanel);

    Timer1 = Named(new QTimer(this), "Timer1");
    // Timer1 is started only from showEvent, in settime mode. Each tick tries Save(false).
    Timer1->setInterval(1000);
    Timer2 = Named(new QTimer(this), "Timer2");
    Timer2->setInterval(1000);

    connect(BitBtn1, &QPushButton::clicked, this, &TDODEdoF::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDODEdoF::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TDODEdoF::BitBtn3Click);
    connect(Timer1, &QTimer::timeout, this, &TDODEdoF::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TDODEdoF::Timer2Timer);
    connect(PageControl, &QTabWidget::currentChanged, this, &TDODEdoF::NotebookPageChanged);

    // The window opens on the general settings page, and the write and preset buttons are set for
    // that page.
    PageControl->setCurrentIndex(1);
    NotebookPageChanged(PageControl->currentIndex());
    // The clock fields show the time from the start, not only after the first tick.
    Timer2Timer();

    const QScreen* screen = QGuiApplication::primaryScreen();
    // The height is capped at the screen height minus 50 pixels. The width is at least the fixed
    // width or the layout's minimum hint, whichever is larger.
    int height = kWindowHeight;
    if (screen)
        height = std::min(height, screen->geometry().height() - 50);
    resize(std::max(kWindowWidth, minimumSizeHint().width()), height);
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* TDODEdoF::BuildTimerSheet()
{
    auto* sheet = Named(new QWidget(PageControl), "TimerSheet");

    ZeitBox = Named(new QGroupBox(T(105), sheet), "ZeitBox");
    vomPCButton = Named(new QRadioButton(T(263), ZeitBox), "vomPCButton");
    manuellbutton = Named(new QRadioButton(T(264), ZeitBox), "manuellbutton");
    vomPCButton->setChecked(true);
    Zeit_Datum = Named(new DateField(ZeitBox), "Zeit_Datum");
    Zeit_Std = Named(new TwoDigitSpinBox(23, 0, ZeitBox), "Zeit_Std");
    Zeit_Min = Named(new TwoDigitSpinBox(59, 0, ZeitBox), "Zeit_Min");
    Zeit_Sek = Named(new TwoDigitSpinBox(59, 0, ZeitBox), "Zeit_Sek");
    auto* zeit = new QGridLayout(ZeitBox);
    zeit->addWidget(vomPCButton, 0, 0, 1, 2);
    zeit->addWidget(manuellbutton, 1, 0);
    zeit->addWidget(TimeRow(Zeit_Datum, Zeit_Std, Zeit_Min, Zeit_Sek, ZeitBox), 1, 1);
    zeit->setColumnStretch(1, 1);

    EinschaltBox = Named(new QGroupBox(T(96), sheet), "EinschaltBox");
    Einschalt_Schalter = Named(new QRadioButton(T(165), EinschaltBox), "Einschalt_Schalter");
    Einschalt_Zeit = Named(new QRadioButton(T(175), EinschaltBox), "Einschalt_Zeit");
    Einschalt_Schalter->setChecked(true);
    Einschalt_Datum = Named(new DateField(EinschaltBox), "Einschalt_Datum");
    Einschalt_Std = Named(new TwoDigitSpinBox(23, 0, EinschaltBox), "Einschalt_Std");
    Einschalt_Min = Named(new TwoDigitSpinBox(59, 59, EinschaltBox), "Einschalt_Min");
    Einschalt_Sek = Named(new TwoDigitSpinBox(59, 0, EinschaltBox), "Einschalt_Sek");
    auto* ein = new QGridLayout(EinschaltBox);
    ein->addWidget(Einschalt_Schalter, 0, 0, 1, 2);
    ein->addWidget(Einschalt_Zeit, 1, 0);
    ein->addWidget(
        TimeRow(Einschalt_Datum, Einschalt_Std, Einschalt_Min, Einschalt_Sek, EinschaltBox), 1, 1);
    EinschaltHinweis = Named(DateHint(T(kTextSwitchOnNeedsDate), EinschaltBox), "EinschaltHinweis");
    ein->addWidget(EinschaltHinweis, 2, 1);
    ein->setColumnStretch(1, 1);

    AusschaltBox = Named(new QGroupBox(T(97), sheet), "AusschaltBox");
    Ausschalt_Normal = Named(new QRadioButton(T(171), AusschaltBox), "Ausschalt_Normal");
    Ausschalt_24h = Named(new QRadioButton(T(172), AusschaltBox), "Ausschalt_24h");
    Ausschalt_36h = Named(new QRadioButton(T(173), AusschaltBox), "Ausschalt_36h");
    Ausschalt_nh = Named(new QRadioButton(T(176), AusschaltBox), "Ausschalt_nh");
    Ausschalt_nh_edit = Named(new QSpinBox(AusschaltBox), "Ausschalt_nh_edit");
    Ausschalt_nh_lb = Named(new QLabel(T(177), AusschaltBox), "Ausschalt_nh_lb");
    Ausschalt_nd = Named(new QRadioButton(T(176), AusschaltBox), "Ausschalt_nd");
    Ausschalt_nd_edit = Named(new QSpinBox(AusschaltBox), "Ausschalt_nd_edit");
    Ausschalt_nd_lb = Named(new QLabel(T(178), AusschaltBox), "Ausschalt_nd_lb");
    Ausschalt_zeit = Named(new QRadioButton(T(175), AusschaltBox), "Ausschalt_zeit");
    Ausschalt_Datum = Named(new DateField(AusschaltBox), "Ausschalt_Datum");
    Ausschalt_Std = Named(new TwoDigitSpinBox(23, 0, AusschaltBox), "Ausschalt_Std");
    Ausschalt_Min = Named(new TwoDigitSpinBox(59, 0, AusschaltBox), "Ausschalt_Min");
    Ausschalt_Sek = Named(new TwoDigitSpinBox(59, 0, AusschaltBox), "Ausschalt_Sek");
    Ausschalt_Normal->setChecked(true);
    // Both counts, hours and days, run from 0 to 100.
    for (QSpinBox* n : {Ausschalt_nh_edit, Ausschalt_nd_edit})
    {
        n->setRange(0, 100);
        n->setAlignment(Qt::AlignRight);
    }
    // Puts a count edit and its unit label side by side in one row.
    auto countRow = [&](QSpinBox* edit, QLabel* label)
    {
        auto* row = new QWidget(AusschaltBox);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(edit);
        layout->addWidget(label);
        layout->addStretch(1);
        return row;
    };
    auto* aus = new QGridLayout(AusschaltBox);
    aus->addWidget(Ausschalt_Normal, 0, 0, 1, 2);
    aus->addWidget(Ausschalt_24h, 1, 0, 1, 2);
    aus->addWidget(Ausschalt_36h, 2, 0, 1, 2);
    aus->addWidget(Ausschalt_nh, 3, 0);
    aus->addWidget(countRow(Ausschalt_nh_edit, Ausschalt_nh_lb), 3, 1);
    aus->addWidget(Ausschalt_nd, 4, 0);
    aus->addWidget(countRow(Ausschalt_nd_edit, Ausschalt_nd_lb), 4, 1);
    aus->addWidget(Ausschalt_zeit, 5, 0);
    aus->addWidget(
        TimeRow(Ausschalt_Datum, Ausschalt_Std, Ausschalt_Min, Ausschalt_Sek, AusschaltBox), 5, 1);
    AusschaltHinweis =
        Named(DateHint(T(kTextSwitchOffNeedsDate), AusschaltBox), "AusschaltHinweis");
    aus->addWidget(AusschaltHinweis, 6, 1);
    aus->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(ZeitBox);
    layout->addWidget(EinschaltBox);
    layout->addWidget(AusschaltBox);
    layout->addStretch(1);

    // The start state: only the choices are open, the fields they govern are not.
    for (QWidget* w : std::initializer_list<QWidget*>{Zeit_Datum, Zeit_Std, Zeit_Min, Zeit_Sek,
                                                      Einschalt_Datum, Einschalt_Std, Einschalt_Min,
                                                      Einschalt_Sek, AusschaltBox, Ausschalt_Datum,
                                                      Ausschalt_Std, Ausschalt_Min, Ausschalt_Sek})
        w->setEnabled(false);

    // toggled fires for the button being unchecked as well as the one being checked, so each
    // handler reads the current state rather than the signal's value.
    connect(manuellbutton, &QRadioButton::toggled, this, &TDODEdoF::manuellbuttonChange);
    connect(Einschalt_Zeit, &QRadioButton::toggled, this, &TDODEdoF::Einschalt_ZeitChange);
    connect(Ausschalt_zeit, &QRadioButton::toggled, this, &TDODEdoF::Ausschalt_zeitChange);
    for (QRadioButton* r : {Ausschalt_Normal, Ausschalt_24h, Ausschalt_36h, Ausschalt_nh,
                            Ausschalt_nd, Ausschalt_zeit})
        connect(r, &QRadioButton::toggled, this, &TDODEdoF::Ausschalt_Change);
    for (QSpinBox* n : {Ausschalt_nh_edit, Ausschalt_nd_edit})
        connect(n, &QSpinBox::valueChanged, this, &TDODEdoF::Ausschalt_Change);
    // A change to the clock date or time also recomputes the derived switch-off instant and the
    // hints, just as a change to the switch-on fields does.
    for (DateField* d : {Einschalt_Datum, Zeit_Datum})
        connect(d, &QDateEdit::dateChanged, this, &TDODEdoF::Einschalt_DatumChange);
    // A typed switch-off date only affects the hint, because Ausschalt_Change leaves the fields
    // alone while the typed choice is checked.
    connect(Ausschalt_Datum, &QDateEdit::dateChanged, this, &TDODEdoF::UpdateDateHints);
    for (QSpinBox* n : {Einschalt_Std, Einschalt_Min, Einschalt_Sek, Zeit_Std, Zeit_Min, Zeit_Sek})
        connect(n, &QSpinBox::valueChanged, this, &TDODEdoF::Einschalt_DatumChange);

    // A click on the count or its unit chooses that line.
    for (QObject* o : std::initializer_list<QObject*>{
             Ausschalt_nh_edit, Ausschalt_nh_edit->findChild<QLineEdit*>(), Ausschalt_nh_lb,
             Ausschalt_nd_edit, Ausschalt_nd_edit->findChild<QLineEdit*>(), Ausschalt_nd_lb})
        if (o)
            o->installEventFilter(this);
    return sheet;
}

QWidget* TDODEdoF::BuildSettingsPage(TEinstSeite page)
{
    auto* sheet = new QWidget(PageControl);
    // Object names are built from the page's file name, so each page and its controls can be found
    // by name.
    sheet->setObjectName(QStringLiteral("Page_%1").arg(QString::fromStdString(PageFileName(page))));

    auto* bar = new QHBoxLayout();
    auto* label = new QLabel(T(290) + QStringLiteral(":"), sheet);
    auto* combo = new QComboBox(sheet);
    combo->setObjectName(
        QStringLiteral("PresetCombo_%1").arg(QString::fromStdString(PageFileName(page))));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    auto* remove = new QPushButton(T(291), sheet);
    remove->setObjectName(
        QStringLiteral("DeletePreset_%1").arg(QString::fromStdString(PageFileName(page))));
    bar->addWidget(label);
    bar->addWidget(combo, 1);
    bar->addWidget(remove);
    // Combo boxes are stored by page offset from esAll, which is the same index FillList,
    // ApplyPreset and DeletePreset use.
    PresetCombos[page - esAll] = combo;
    // activated comes only from the user's choice, so the setCurrentIndex calls in FillList,
    // SaveAsPreset and SettingChangedByUser apply no preset.
    connect(combo, &QComboBox::activated, this, [this, page] { ApplyPreset(page); });
    connect(remove, &QPushButton::clicked, this, [this, page] { DeletePreset(page); });

    auto* area = new QScrollArea(sheet);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    auto* content = new QWidget(area);
    auto* rows = new QVBoxLayout(content);
    // Builds one captioned panel for each group of this page, holding the rows of that group's
    // settings. Parameter ids are shown only on the internal page.
    for (int g = 0; g < kGroupCount; ++g)
    {
        if (GroupTable[g].Page != page)
            continue;
        // A borderless panel: the group's caption in bold, its rows indented below it.
        auto* group = new QWidget(content);
        group->setObjectName(QStringLiteral("Group_%1").arg(g));
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(T(GroupTable[g].TextId), group);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        groupLayout->addWidget(title);
        auto* groupRows = new QVBoxLayout();
        groupRows->setContentsMargins(12, 0, 0, 0);
        groupLayout->addLayout(groupRows);
        for (int k = 0; k < kSettingCount; ++k)
            if (SettingTable[k].Group == g)
                groupRows->addWidget(BuildSettingRow(k, page == esIntern, group));
        rows->addWidget(group);
        rows->addSpacing(6);
    }
    rows->addStretch(1);
    area->setWidget(content);
    // Without a horizontal scroll bar the page must never be narrower than its rows.
    area->setMinimumWidth(content->minimumSizeHint().width() +
                          area->verticalScrollBar()->sizeHint().width());

    auto* layout = new QVBoxLayout(sheet);
    layout->addLayout(bar);
    layout->addWidget(area, 1);

    // The list is filled and its first preset applied, so the page opens with the values of that
    // preset when there is one.
    FillList(page);
    if (combo->count() > 0)
    {
        combo->setCurrentIndex(0);
        ApplyPreset(page);
    }
    return sheet;
}

QWidget* TDODEdoF::BuildSettingRow(int k, bool showParamId, QWidget* parent)
{
    const TEinstEig& e = SettingTable[k];
    const QString caption = T(e.TextId);
    const QString number = QString::number(e.ParamId);
    if (e.Kind == ekNumber)
    {
        auto* row = new QWidget(parent);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(showParamId ? caption + " " + number : caption, row);
        label->setFixedWidth(kLabelWidth);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* field = new QSpinBox(row);
        // Range -1 to the setting's mask, starting at 0.
        field->setRange(-1, e.Mask);
        field->setValue(0);
        label->setBuddy(field);
        layout->addWidget(label);
        layout->addWidget(field, 1);
        SettingControls[k] = field;
        connect(field, &QSpinBox::valueChanged, this, [this, k] { SettingChangedByUser(k); });
        return row;
    }

    const QStringList items = ChoiceItems(k);
    // A choice with no items, or one flagged as disabled in the table, is shown but cannot be
    // changed.
    const bool enabled = !items.isEmpty() && e.Enabled != 0;
    // Up to 13 choices become radio buttons; more become a combo box.
    if (items.size() <= kMaxRadioItems)
    {
        auto* group =
            new RadioGroup(showParamId ? caption + " (" + number + ")" : caption, items, parent);
        group->setEnabled(enabled);
        SettingControls[k] = group;
        connect(group, &RadioGroup::itemClicked, this, [this, k] { SettingChangedByUser(k); });
        return group;
    }
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(showParamId ? caption + " " + number : caption, row);
    label->setMinimumWidth(kLabelWidth);
    label->setWordWrap(true);
    auto* list = new QComboBox(row);
    list->addItems(items);
    // Nothing is selected at first, so SettingValue reads -1 until a preset or the user picks a
    // value.
    list->setCurrentIndex(-1);
    list->setEnabled(enabled);
    label->setEnabled(enabled);
    label->setBuddy(list);
    layout->addWidget(label, 1);
    layout->addWidget(list, 2);
    SettingControls[k] = list;
    connect(list, &QComboBox::activated, this, [this, k] { SettingChangedByUser(k); });
    return row;
}

void TDODEdoF::ShowTool()
{
    show();
    // Restores a minimized window before raising and activating it.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

// A spin box gives its value directly. A choice control maps its position to the value of that
// choice: with choice values {0, 4, 8} and position 2 the result is 8. The result is -1 when there
// is no control, nothing is chosen or the position lies beyond the choices.
int32_t TDODEdoF::SettingValue(int k) const
{
    QWidget* control = SettingControls[k];
    if (!control)
        return -1;
    if (auto* field = qobject_cast<QSpinBox*>(control))
        return field->value();
    int position = -1;
    if (auto* group = qobject_cast<RadioGroup*>(control))
        position = group->itemIndex();
    else if (auto* list = qobject_cast<QComboBox*>(control))
        position = list->currentIndex();
    const std::vector<const TSubeinst*> choices = ChoicesOf(k);
    if (position < 0 || position >= static_cast<int>(choices.size()))
        return -1;
    return choices[static_cast<size_t>(position)]->Value;
}

void TDODEdoF::ShowSettingValue(int k, int32_t v)
{
    QWidget* control = SettingControls[k];
    if (!control)
        return;
    // While this is true, the valueChanged and similar signals raised by the programmatic change
    // are ignored by SettingChangedByUser. The rollback restores the old value on every return.
    QScopedValueRollback<bool> programmatic(applying_, true);
    if (auto* field = qobject_cast<QSpinBox*>(control))
    {
        field->setValue(v);
        return;
    }
    int position = -1;
    const std::vector<const TSubeinst*> choices = ChoicesOf(k);
    // When several choices carry the value, the last one wins. When none does, position stays -1
    // and the control is cleared.
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i]->Value == v)
            position = static_cast<int>(i);
    if (auto* group = qobject_cast<RadioGroup*>(control))
    {
        // A position past the control's items leaves the control as it was.
        if (position < group->count())
            group->setItemIndex(position);
    }
    else if (auto* list = qobject_cast<QComboBox*>(control))
    {
        if (position < list->count())
            list->setCurrentIndex(position);
    }
}

void TDODEdoF::SettingChangedByUser(int k)
{
    // The shown settings no longer match a preset.
    if (applying_)
        return;
    // Clears the preset selection of the page this setting belongs to.
    if (QComboBox* presets = PresetCombos[SettingPage(k) - esAll])
        presets->setCurrentIndex(-1);
}

void TDODEdoF::FillList(int page)
{
    QComboBox* combo = PresetCombos[page - esAll];
    if (!combo)
        return;
    combo->clear();
    for (const std::string& name : FillPresetList(page))
        combo->addItem(QString::fromStdString(name));
}

void TDODEdoF::ApplyPreset(int page)
{
    QComboBox* combo = PresetCombos[page - esAll];
    if (!combo)
        return;
    // PresetIndexAt maps the combo row to an index in PresetList; a negative result, such as when
    // no row is selected, applies nothing.
    const int index = PresetIndexAt(page, combo->currentIndex());
    if (index < 0)
        return;
    const TVoreinst preset = PresetList()[static_cast<size_t>(index)];
    // The esAll page applies every setting of the preset; any other page applies only its own
    // settings.
    for (int k = 0; k < kSettingCount; ++k)
        if (page == esAll || SettingPage(k) == page)
            ShowSettingValue(k, preset.Settings[k]);
}

void TDODEdoF::DeletePreset(int page)
{
    QComboBox* combo = PresetCombos[page - esAll];
    // When DeletePresetAt reports failure, the list is left as it is.
    if (!combo || !DeletePresetAt(page, combo->currentIndex()))
        return;
    FillList(page);
    combo->setCurrentIndex(-1);
}

void TDODEdoF::SaveAsPreset()
{
    // Marked before the dialog, so the presets file is written at close even when this dialog is
    // cancelled or the name is refused.
    presetsChanged_ = true;
    QInputDialog query(this);
    query.setInputMode(QInputDialog::TextInput);
    query.setWindowTitle(T(313));
    query.setLabelText(T(314));
    query.setTextValue(QString());
    if (Dialogs().run(query) != QDialog::Accepted)
        return;
    // One line in the presets file: a pasted line break must not split the preset in two.
    const std::optional<std::string> name = PresetName(query.textValue().toStdString());
    if (!name)
    {
        Dialogs().message(this, windowTitle(), T(kTextPresetNameEmpty));
        return;
    }
    TVoreinst preset;
    preset.Page = esGereinstellungen;
    preset.Name = *name;
    AssignRandomIds(preset);
    for (int k = 0; k < kSettingCount; ++k)
        preset.Settings[k] =
            SettingPage(k) == esGereinstellungen && SettingControls[k] ? SettingValue(k) : 0;
    AddPreset(preset);
    FillList(esGereinstellungen);
    QComboBox* combo = PresetCombos[esGereinstellungen - esAll];
    // Selects the last entry of the refilled list.
    combo->setCurrentIndex(combo->count() - 1);
}

double TDODEdoF::ReadInstant(const DateField* date, const QSpinBox* hour, const QSpinBox* minute,
                             const QSpinBox* second)
{
    // Whole days plus the time of day as a day fraction: day 2 at 06:30:00 gives 2 + 23400 / 86400
    // = 2.2708.
    return date->dayNumber() +
           (hour->value() * 3600.0 + minute->value() * 60.0 + second->value()) / 86400.0;
}

void TDODEdoF::ShowInstant(DateField* date, QSpinBox* hour, QSpinBox* minute, QSpinBox* second,
                           double t)
{
    const DateTimeFields f = DecodeDateTime(t);
    date->setDate(QDate(f.year, f.month, f.day));
    hour->setValue(f.hour);
    minute->setValue(f.minute);
    second->setValue(f.second);
}

double TDODEdoF::ClockInstant() const
{
    // The PC's time while that choice is checked; otherwise the manually entered clock fields.
    if (vomPCButton->isChecked())
        return Now();
    return ReadInstant(Zeit_Datum, Zeit_Std, Zeit_Min, Zeit_Sek);
}

void TDODEdoF::Timer1Timer() { Save(false); }

void TDODEdoF::Timer2Timer()
{
    const double now = Now();
    // Only PC time is written into the clock fields; manual entries are left as typed.
    if (vomPCButton->isChecked())
        ShowInstant(Zeit_Datum, Zeit_Std, Zeit_Min, Zeit_Sek, now);
    // Tick close to the turn of the second, so the shown seconds do not lag.
    const int next = std::clamp(1000 - DecodeDateTime(now).millisecond, 900, 1100);
    Timer2->start(next);
}

void TDODEdoF::manuellbuttonChange()
{
    const bool on = manuellbutton->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Zeit_Datum, Zeit_Std, Zeit_Min, Zeit_Sek})
        w->setEnabled(on);
}

void TDODEdoF::Einschalt_ZeitChange()
{
    // The switch-off box depends on a switch-on time, so it is enabled and disabled together with
    // the switch-on fields.
    const bool on = Einschalt_Zeit->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Einschalt_Datum, Einschalt_Std, Einschalt_Min,
                                                      Einschalt_Sek, AusschaltBox})
        w->setEnabled(on);
    UpdateDateHints();
}

void TDODEdoF::Ausschalt_zeitChange()
{
    const bool on = Ausschalt_zeit->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Ausschalt_Datum, Ausschalt_Std, Ausschalt_Min,
                                                      Ausschalt_Sek})
        w->setEnabled(on);
    UpdateDateHints();
}

void TDODEdoF::Ausschalt_Change()
{
    // Noon of day 45000 is 45000.5: 24 h gives 45001.5, 36 h gives 45002.0, and 6 hours gives
    // 45000.75. Normal and typed time leave stop at -1.
    const double start = ReadInstant(Einschalt_Datum, Einschalt_Std, Einschalt_Min, Einschalt_Sek);
    double stop = -1;
    if (Ausschalt_24h->isChecked())
        stop = start + 1;
    else if (Ausschalt_36h->isChecked())
        stop = start + 1.5;
    else if (Ausschalt_nh->isChecked())
        stop = start + Ausschalt_nh_edit->value() / 24.0;
    else if (Ausschalt_nd->isChecked())
        stop = start + Ausschalt_nd_edit->value();
    // Only the relative choices overwrite the switch-off fields. A count of 0 can give a stop of 0
    // when the switch-on is at midnight of day 0, and then nothing is shown.
    if (stop > 0)
    {
        ShowInstant(Ausschalt_Datum, Ausschalt_Std, Ausschalt_Min, Ausschalt_Sek, stop);
        // Without a switch-on date there is no switch-off date either, not one in 1899.
        if (Einschalt_Datum->isEmpty())
            Ausschalt_Datum->clearDate();
    }
}

void TDODEdoF::Einschalt_DatumChange()
{
    Ausschalt_Change();
    UpdateDateHints();
}

void TDODEdoF::UpdateDateHints()
{
    const bool on = Einschalt_Zeit->isChecked();
    // Each hint shows only when its field is required and still empty: the switch-on hint for
    // switch-on by time, the switch-off hint when both switch-on and switch-off are by time.
    EinschaltHinweis->setVisible(on && Einschalt_Datum->isEmpty());
    AusschaltHinweis->setVisible(on && Ausschalt_zeit->isChecked() && Ausschalt_Datum->isEmpty());
}

void TDODEdoF::Ausschalt_Click(QObject* sender)
{
    // The sender is either the count edit, its label, or a child of the edit, such as its line
    // edit; this checks the sender's parent.
    if (sender == Ausschalt_nh_edit || sender == Ausschalt_nh_lb ||
        (sender && sender->parent() == Ausschalt_nh_edit))
        Ausschalt_nh->setChecked(true);
    else if (sender == Ausschalt_nd_edit || sender == Ausschalt_nd_lb ||
             (sender && sender->parent() == Ausschalt_nd_edit))
        Ausschalt_nd->setChecked(true);
}

bool TDODEdoF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        Ausschalt_Click(watched);
    // The event is passed on, so the clicked edit still takes focus and input.
    return QWidget::eventFilter(watched, event);
}

void TDODEdoF::NotebookPageChanged(int index)
{
    // The save-as-preset button is off on the timer sheet, because presets hold only settings.
    BitBtn3->setEnabled(PageControl->widget(index) != TimerSheet);
}

void TDODEdoF::BitBtn1Click() { close(); }

void TDODEdoF::BitBtn2Click() { Save(true); }

void TDODEdoF::Save(bool byUser)
{
    // Timer1 keeps firing while the save dialog of an earlier firing is open; those wait.
    if (saving_)
        return;
    // The rollback clears the flag on every way out, including early returns and exceptions.
    QScopedValueRollback<bool> busy(saving_, true);
    try
    {
        TConfigZUV record;
        // Starts at entry 1; entry 0 is left as the record sets it.
        for (int k = 1; k < kSettingCount; ++k)
        {
            // An entry the window has no control for (the internal ones when expert mode came
            // after the window was built) is not sent rather than sent as 0.
            if (!SettingControls[k])
            {
                record.Settings[k] = -1;
                continue;
            }
            const int32_t v = SettingValue(k);
            // A negative value, such as a choice with nothing selected, leaves the record's entry
            // as the record sets it.
            if (v >= 0)
                record.Settings[k] = v;
        }
        // A timer the meter cannot run is refused rather than written as something else: without
        // a date it would be no timer at all, a switch-off before the switch-on no measurement.
        std::optional<double> switchOn;
        if (Einschalt_Zeit->isChecked())
        {
            if (Einschalt_Datum->isEmpty())
                return Refuse(T(kTextSwitchOnNeedsDate), Einschalt_Datum, byUser);
            switchOn = ReadInstant(Einschalt_Datum, Einschalt_Std, Einschalt_Min, Einschalt_Sek);
            record.SetSwitchOn(*switchOn);
            if (!Ausschalt_Normal->isChecked())
            {
                if (Ausschalt_zeit->isChecked() && Ausschalt_Datum->isEmpty())
                    return Refuse(T(kTextSwitchOffNeedsDate), Ausschalt_Datum, byUser);
                const double off =
                    ReadInstant(Ausschalt_Datum, Ausschalt_Std, Ausschalt_Min, Ausschalt_Sek);
                if (!SwitchOffAfterSwitchOn(*switchOn, off))
                {
                    // Only a count of 0 or a typed instant can lie there.
                    QWidget* field = Ausschalt_Datum;
                    // The focus goes to the control that produced the instant: the hours or days
                    // count, or else the typed date.
                    if (Ausschalt_nh->isChecked())
                        field = Ausschalt_nh_edit;
                    else if (Ausschalt_nd->isChecked())
                        field = Ausschalt_nd_edit;
                    return Refuse(
                        Q(TxtWith(kTextSwitchOffNotAfterOn, {DateTimeText(*switchOn).toStdString(),
                                                             DateTimeText(off).toStdString()})),
                        field, byUser);
                }
                record.SetSwitchOff(off);
            }
        }
        record.Clock = ClockInstant();

        // The target is the settime value first, then an existing CONFIG.ZUV on the program's
        // volume, then the user's choice in a save dialog. Cancelling that dialog closes the
        // window without writing.
        QString target = QString::fromStdString(settime_.Value);
        if (target.isEmpty() && !programRoot_.isEmpty())
        {
            const QString onCard = QDir(programRoot_).filePath(QStringLiteral("CONFIG.ZUV"));
            if (QFileInfo::exists(onCard))
                target = onCard;
        }
        if (target.isEmpty())
        {
            target = Dialogs().saveFileName(this, QString(), QStringLiteral("CONFIG.ZUV"),
                                            QStringLiteral("ZUV (*.ZUV)"), QStringLiteral("ZUV"));
            if (target.isEmpty())
            {
                close();
                return;
            }
            record.Clock = ClockInstant(); // the dialog may have been open for a while
        }
        // Only a save by the user asks for confirmation; a timer tick writes without a question.
        if (byUser && !ConfirmWrite(target, switchOn, record.Clock))
            return;
        record.WriteToFile(target.toStdString());
        // After a successful write, a later refusal from a timer tick is shown again.
        timerRefusalShown_ = false;
    }
    catch (const std::exception& e)
    {
        // An error is reported and the window stays open; the saving flag is still cleared by the
        // rollback.
        ReportError(this, QString::fromUtf8(e.what()));
        return;
    }
    close();
}

void TDODEdoF::Refuse(const QString& text, QWidget* field, bool byUser)
{
    // A refusal from the timer is shown only once, until a write succeeds, while a refusal in a
    // save by the user is always shown. With ticks every second, the first failing tick shows the
    // message and sets the flag, and later ticks stay silent.
    if (!byUser && timerRefusalShown_)
        return;
    timerRefusalShown_ = timerRefusalShown_ || !byUser;
    PageControl->setCurrentWidget(TimerSheet);
    field->setFocus();
    Dialogs().message(this, windowTitle(), text);
}

bool TDODEdoF::ConfirmWrite(const QString& target, std::optional<double> switchOn, double clock)
{
    QStringList notes;
    // A switch-on before the clock makes No the default answer; the other notes default to Yes.
    const bool past = switchOn && SwitchOnBeforeClock(*switchOn, clock);
    if (past)
        notes << Q(TxtWith(kTextSwitchOnBeforeClock, {DateTimeText(*switchOn).toStdString(),
                                                      DateTimeText(clock).toStdString()}));
    // Also refuses, before anything is written, a file too large to be a CONFIG.ZUV.
    const std::string kept = KeptCommandsNote(KeptCommandsOfFile(target.toStdString()).size());
    if (!kept.empty())
        notes << Q(kept);
    // With nothing to note, the write goes ahead without asking.
    if (notes.isEmpty())
        return true;
    const QMessageBox::StandardButton answer = Dialogs().question(
        this, windowTitle(),
        notes.join('\n') + QStringLiteral("\n\n") + T(kTextWriteConfigQuestion),
        QMessageBox::Yes | QMessageBox::No, past ? QMessageBox::No : QMessageBox::Yes);
    return answer == QMessageBox::Yes;
}

void TDODEdoF::BitBtn3Click() { SaveAsPreset(); }

void TDODEdoF::FormCloseQuery()
{
    // Presets are written only after a save-as-preset was started in this session.
    if (!presetsChanged_)
        return;
    // Said, not swallowed: the presets saved in this session would otherwise be missing at the
    // next start without a word. The window closes all the same; the old file is untouched.
    std::string why;
    if (!SavePresets(options_.presetsFolder, &why))
        ReportError(this, Q(why));
}

void TDODEdoF::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // In settime mode, saving is retried every second from the moment the window is shown.
    if (settime_.Present && !Timer1->isActive())
        Timer1->start();
    // Once the window is up, not over an empty screen; not while it only sets the clock.
    if (!presetsNoteShown_ && !settime_.Present)
        QTimer::singleShot(0, this, &TDODEdoF::ShowUnreadablePresetsNote);
    presetsNoteShown_ = true;
}

void TDODEdoF::ShowUnreadablePresetsNote()
{
    const std::string note = UnreadablePresetsNote();
    if (!note.empty())
        Dialogs().message(this, windowTitle(), Q(note));
}

void TDODEdoF::closeEvent(QCloseEvent* event)
{
    // The close is always accepted; writing the presets cannot hold the window open.
    FormCloseQuery();
    event->accept();
}

} // namespace vurodor
