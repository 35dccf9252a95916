// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TWerttabF.h"

#include "multipoint/MPConversions.h"
#include "text/Texte.h"
#include "ui/common/LocaleDateTime.h"
#include "ui/config/RadioGroup.h"
#include "ui/multipoint/TQuenMPForm.h"
#include "ui/viewer/TQUENForm.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace vurodor
{

namespace
{

// Converts a text id to a QString.
QString T(int id) { return QString::fromStdString(Txt(id)); }

// Text ids used by this window's captions.
enum TextIds
{
    kTextMinimum = 3,
    kTextMaximum = 4,
    kTextAverage = 5,
    kTextComment = 31,
    kTextSettings = 104,
    kTextEvents = 134,
    kTextValueChoice = 212,
    kTextCaption = 281,
    kTextAudioStart = 282,
    kTextAudioMiddle = 283,
    kTextAudioEnd = 284,
    kTextColumnSeparator = 285,
    kTextDelay = 286,
    kTextComma = 287,
    kTextSemicolon = 288,
    kTextTab = 289,
    kTextCurrentValue = 309,
    kTextDuration = 310,
    kTextMultiPoint = 311,
    kTextDecimalSeparator = 312
};

// Column separators in the order of their choice.
constexpr char kColumnSeparators[] = {',', ';', '\t'};

// A seconds field with one decimal that steps by a tenth of a second and is right-aligned.
QDoubleSpinBox* SecondsEdit(QWidget* parent, const char* name, double from, double to, double value)
{
    auto* edit = new QDoubleSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDecimals(1);
    edit->setSingleStep(0.1);
    edit->setRange(from, to);
    edit->setValue(value);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A label, a seconds edit and its unit in one row.
QWidget* SecondsRow(QWidget* parent, const char* name, QLabel* label, QDoubleSpinBox* edit,
                    QLabel* unit)
{
    // The row has no margins, so it lines up with the radio groups above it. The label's stretch
    // of 1 pushes the edit and its unit to the right edge.
    auto* row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 1);
    layout->addWidget(edit);
    layout->addWidget(unit);
    return row;
}

} // namespace

// Qt::Window makes this a separate top-level window, although it stays a child of the viewer.
TWerttabF::TWerttabF(TQUENForm* owner) : QWidget(owner, Qt::Window), Viewer(owner)
{
    setObjectName(QStringLiteral("WerttabF"));
    resize(640, 714);
    // The controls must exist before SetCaptions writes texts into their buttons.
    CreateControls();
    SetCaptions();
}

void TWerttabF::CreateControls()
{
    EinstellungenGB = new QGroupBox(this);
    EinstellungenGB->setObjectName(QStringLiteral("EinstellungenGB"));
    EinstellungenGB->setFixedWidth(216);

    // The title and four empty item texts are filled in by SetCaptions. The order of the buttons
    // there is the index that CurrentSettings passes on as Settings::Value.
    WertArtRG = new RadioGroup({}, {{}, {}, {}, {}}, EinstellungenGB);
    WertArtRG->setObjectName(QStringLiteral("WertArtRG"));
    Zeitpunkt = new RadioGroup({}, {{}, {}, {}, {}}, EinstellungenGB);
    Zeitpunkt->setObjectName(QStringLiteral("Zeitpunkt"));

    OffsetL = NamedLabel(EinstellungenGB, "OffsetL");
    // The delay ranges from -100 to 100 s and starts at -3.0; the duration ranges from 0 to 100 s
    // and starts at 2.9.
    OffsetEdit = SecondsEdit(EinstellungenGB, "OffsetEdit", -100, 100, -3.0);
    Labels = NamedLabel(EinstellungenGB, "Labels", QStringLiteral("s"));
    Panel2 = SecondsRow(EinstellungenGB, "Panel2", OffsetL, OffsetEdit, Labels);
    OffsetLE = NamedLabel(EinstellungenGB, "OffsetLE");
    DauerE = SecondsEdit(EinstellungenGB, "DauerE", 0, 100, 2.9);
    LabelsE = NamedLabel(EinstellungenGB, "LabelsE", QStringLiteral("s"));
    DauerBox = SecondsRow(EinstellungenGB, "DauerBox", OffsetLE, DauerE, LabelsE);
    // Both edits as wide as the widest value, so that they stand in one column.
    const int editWidth = std::max(OffsetEdit->sizeHint().width(), DauerE->sizeHint().width());
    OffsetEdit->setFixedWidth(editWidth);
    DauerE->setFixedWidth(editWidth);

    // The three separator choices have the same order as kColumnSeparators: comma, semicolon, tab.
    TrennerGB = new RadioGroup({}, {{}, {}, {}}, EinstellungenGB);
    TrennerGB->setObjectName(QStringLiteral("TrennerGB"));
    // Index 0 is the comma and index 1 the point; CurrentSettings relies on this order.
    DecSeparator = new RadioGroup({}, {QStringLiteral(","), QStringLiteral(".")}, EinstellungenGB);
    DecSeparator->setObjectName(QStringLiteral("DecSeparator"));

    // The settings column is narrow: the nested groups keep slim margins so that the longest
    // choices ("Audiokommentar Anfang") fit.
    auto* settings = new QVBoxLayout(EinstellungenGB);
    // The top margin is kept so that the group title keeps its room.
    settings->setContentsMargins(4, settings->contentsMargins().top(), 4, 4);
    for (RadioGroup* group : {WertArtRG, Zeitpunkt, TrennerGB, DecSeparator})
    {
        const QMargins m = group->layout()->contentsMargins();
        group->layout()->setContentsMargins(6, m.top(), 4, m.bottom());
    }
    // The casts give the braced list a single element type, which range-for needs in order to
    // deduce an initializer_list.
    for (QWidget* w :
         {static_cast<QWidget*>(WertArtRG), static_cast<QWidget*>(Zeitpunkt), Panel2, DauerBox,
          static_cast<QWidget*>(TrennerGB), static_cast<QWidget*>(DecSeparator)})
        settings->addWidget(w);
    // The stretch holds the settings at the top of the column when the window is taller.
    settings->addStretch(1);

    WerteGB = new QGroupBox(this);
    WerteGB->setObjectName(QStringLiteral("WerteGB"));
    WerteMemo = new QPlainTextEdit(WerteGB);
    WerteMemo->setObjectName(QStringLiteral("WerteMemo"));
    WerteMemo->setReadOnly(true);
    // Selectable by keyboard too, so that Ctrl+A, Ctrl+C copies the whole table.
    WerteMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // No wrapping keeps each table row on one line; long rows scroll sideways instead.
    WerteMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    WerteMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    WerteMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* values = new QVBoxLayout(WerteGB);
    values->addWidget(WerteMemo);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    MPMButton = new QPushButton(Panel1);
    MPMButton->setObjectName(QStringLiteral("MPMButton"));
    // The button stays hidden until ComputeTable finds that a hand-over is possible.
    MPMButton->hide();
    BitBtn1 = new QPushButton(QStringLiteral("&Schließen"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(MPMButton);
    buttons->addWidget(BitBtn1);

    auto* top = new QHBoxLayout;
    top->addWidget(EinstellungenGB);
    // The table takes all the spare width, while the settings column stays fixed at 216.
    top->addWidget(WerteGB, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Panel1);

    connect(WertArtRG, &RadioGroup::itemClicked, this, [this] { WertArtRGClick(); });
    // The decimal separator goes through WertArtRGClick, which also updates the duration row; that
    // update is harmless here.
    connect(DecSeparator, &RadioGroup::itemClicked, this, [this] { WertArtRGClick(); });
    connect(Zeitpunkt, &RadioGroup::itemClicked, this, [this] { EinstellungenGBClick(); });
    connect(TrennerGB, &RadioGroup::itemClicked, this, [this] { EinstellungenGBClick(); });
    // valueChanged fires on every step and keystroke, so each one recomputes the whole table.
    connect(OffsetEdit, &QDoubleSpinBox::valueChanged, this, [this] { OffsetEditChange(); });
    connect(DauerE, &QDoubleSpinBox::valueChanged, this, [this] { OffsetEditChange(); });
    connect(MPMButton, &QPushButton::clicked, this, [this] { MPMButtonClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void TWerttabF::SetCaptions()
{
    setWindowTitle(T(kTextCaption));
    EinstellungenGB->setTitle(T(kTextSettings));
    WertArtRG->setTitle(T(kTextValueChoice));
    // These texts are in the button order of WertArtRG, so an index names the same value in both
    // places.
    const int values[] = {kTextCurrentValue, kTextMaximum, kTextAverage, kTextMinimum};
    for (int i = 0; i < 4; ++i)
        WertArtRG->button(i)->setText(T(values[i]));
    Zeitpunkt->setTitle(T(kTextEvents));
    const int events[] = {kTextComment, kTextAudioStart, kTextAudioMiddle, kTextAudioEnd};
    for (int i = 0; i < 4; ++i)
        Zeitpunkt->button(i)->setText(T(events[i]));
    OffsetL->setText(T(kTextDelay));
    OffsetLE->setText(T(kTextDuration));
    TrennerGB->setTitle(T(kTextColumnSeparator));
    const int separators[] = {kTextComma, kTextSemicolon, kTextTab};
    for (int i = 0; i < 3; ++i)
        TrennerGB->button(i)->setText(T(separators[i]));
    DecSeparator->setTitle(T(kTextDecimalSeparator));
    MPMButton->setText(T(kTextMultiPoint));
}

void TWerttabF::showEvent(QShowEvent* event)
{
    // Only a showing by the program resets the choices, not a window restored by the desktop.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TWerttabF::FormShow()
{
    SetCaptions();
    // Each program showing starts with Maximum and with the tab (index 2) as the column separator.
    WertArtRG->setItemIndex(ValueTable::Maximum);
    TrennerGB->setItemIndex(2);
    // A locale whose decimal point is neither comma nor point leaves the previous choice.
    const QString point = QLocale::system().decimalPoint();
    if (point == QStringLiteral(","))
        DecSeparator->setItemIndex(0);
    else if (point == QStringLiteral("."))
        DecSeparator->setItemIndex(1);
    MPMButton->hide();
    if (Viewer)
    {
        const TAufzeichnung& rec = Viewer->Recording;
        // Audio start is chosen only when the view has fewer plain comments than audio comments. A
        // tie, for example 0 and 0, picks comments.
        Zeitpunkt->setItemIndex(ValueTable::CommentsInView(rec) <
                                        ValueTable::AudioCommentsInView(rec)
                                    ? ValueTable::AudioStart
                                    : ValueTable::Comments);
    }
    // This call sets the duration row's visibility and computes the table.
    WertArtRGClick();
}

void TWerttabF::WertArtRGClick()
{
    // The duration applies only to maximum, average and minimum; the current value uses no span.
    DauerBox->setVisible(WertArtRG->itemIndex() != ValueTable::CurrentValue);
    ComputeTable();
}

void TWerttabF::EinstellungenGBClick() { ComputeTable(); }

void TWerttabF::OffsetEditChange() { ComputeTable(); }

ValueTable::Settings TWerttabF::CurrentSettings() const
{
    ValueTable::Settings s;
    s.Value = WertArtRG->itemIndex();
    s.Events = Zeitpunkt->itemIndex();
    s.Offset = OffsetEdit->value();
    s.Dauer = DauerE->value();
    const int column = TrennerGB->itemIndex();
    // No choice yet: the tab, as every showing starts with.
    s.ColumnSeparator = column >= 0 && column < 3 ? kColumnSeparators[column] : '\t';
    // Only index 0 gives a comma; a point or no choice gives a point.
    s.DecimalSeparator = DecSeparator->itemIndex() == 0 ? ',' : '.';
    return s;
}

void TWerttabF::ComputeTable()
{
    // A settings click while the viewer reads a file would see the recording half read; the
    // drawing after the load computes the table again.
    if (!Viewer || Viewer->Loading)
        return;
    const QLocale locale = QLocale::system();
    // Times in the table are formatted with the system locale, the same locale that chose the
    // decimal separator.
    Table.ComputeTable(Viewer->Recording, Viewer->ChannelVisible, CurrentSettings(),
                       [&locale](double t) { return DateTimeText(t, locale).toStdString(); });
    // The viewer recomputes after every drawing; an unchanged text keeps the user's selection.
    const QString text = QString::fromStdString(Table.Text());
    if (WerteMemo->toPlainText() != text)
        WerteMemo->setPlainText(text);
    // The group title and the button's visibility follow every computation, so the button
    // disappears as soon as the row count stops fitting.
    WerteGB->setTitle(QString::fromStdString(Table.GroupCaption()));
    MPMButton->setVisible(Table.HandOverPossible());
}

TQuenMPForm* TWerttabF::MPMButtonClick()
{
    if (!Viewer)
        return nullptr;
    // The button may be pressed before the viewer's deferred drawing has recomputed the table
    // after a change of its channels; the data sets must match the recording as it is now.
    ComputeTable();
    if (!Table.HandOverPossible())
        return nullptr;
    // The window has no parent, so closing the value table does not close it.
    auto* form = new TQuenMPForm(); // lives on its own and frees itself when closed
    // The data sets are built from the channels and row values of the computation just made, one
    // set per shown channel.
    for (auto& set : DataSetsOfChannels(Viewer->Recording, Table.ShownChannels, Table.RowValues))
        form->AddDataSet(std::move(set));
    form->UpdateView();
    form->show();
    return form;
}

} // namespace vurodor
