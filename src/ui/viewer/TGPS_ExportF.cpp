// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TGPS_ExportF.h"

#include "core/DateTime.h"
#include "render/TrackPreview.h"
#include "text/Texte.h"
#include "ui/common/DialogSeam.h"
#include "ui/viewer/TPaintBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vurodor
{

namespace
{

// Looks up a text by its id and converts it for Qt.
QString T(int id) { return QString::fromStdString(Txt(id)); }

QLabel* NamedLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QComboBox* FixedList(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // Not editable, so only list positions can be chosen; the getters turn those positions into
    // values through the KmlXOfItem functions.
    combo->setEditable(false);
    return combo;
}

} // namespace

// Only the address of posDaten is kept, so the caller's track data must outlive the dialog.
TGPS_ExportF::TGPS_ExportF(const TPosDaten& posDaten, double firstSampleTime, double lastSampleTime,
                           std::vector<double> markers, QWidget* parent)
    : QDialog(parent), FirstSampleTime(firstSampleTime), LastSampleTime(lastSampleTime),
      PosDaten(&posDaten), Markers(std::move(markers))
{
    setObjectName(QStringLiteral("GPS_ExportF"));

    AusgabedateiL = NamedLabel(this, "AusgabedateiL");
    FileNameEdit = new QLineEdit(this);
    FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    FileNameButton = new QToolButton(this);
    FileNameButton->setObjectName(QStringLiteral("FileNameButton"));
    FileNameButton->setText(QStringLiteral("..."));
    connect(FileNameButton, &QToolButton::clicked, this, &TGPS_ExportF::FileNameButtonClick);

    KanaeleL = NamedLabel(this, "KanaeleL");
    allekanCombo = FixedList(this, "allekanCombo");
    SkalierungL = NamedLabel(this, "SkalierungL");
    SkalierungBox = FixedList(this, "SkalierungBox");
    WertauswahlL = NamedLabel(this, "WertauswahlL");
    MinMaxCombo = FixedList(this, "MinMaxCombo");
    minimalerzeitschrittL = NamedLabel(this, "minimalerzeitschrittL");
    ZeitschrittCombo = FixedList(this, "ZeitschrittCombo");
    ZeitverschiebungL = NamedLabel(this, "ZeitverschiebungL");
    Zeitverschiebungedit = new QDoubleSpinBox(this);
    Zeitverschiebungedit->setObjectName(QStringLiteral("Zeitverschiebungedit"));
    Zeitverschiebungedit->setDecimals(1);
    // The field is in seconds and bounded on both sides by kMaxShiftSeconds.
    Zeitverschiebungedit->setRange(-kMaxShiftSeconds, kMaxShiftSeconds);
    Zeitverschiebungedit->setAlignment(Qt::AlignRight);
    connect(Zeitverschiebungedit, &QDoubleSpinBox::valueChanged, this,
            &TGPS_ExportF::ZeitverschiebungeditChange);
    Label5 = NamedLabel(this, "Label5");
    Label5->setText(QStringLiteral("s"));

    PaintBox1 = new TPaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumSize(320, 240);
    // The preview is drawn anew on each paint from the track and the current shift.
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    auto* previewFrame = new QFrame(this);
    previewFrame->setFrameShape(QFrame::StyledPanel);
    auto* previewLayout = new QVBoxLayout(previewFrame);
    previewLayout->setContentsMargins(1, 1, 1, 1);
    previewLayout->addWidget(PaintBox1);

    // What the reading of the track has to say (fixes left out), under the settings.
    MeldungL = NamedLabel(this, "MeldungL");
    MeldungL->setWordWrap(true);

    BitBtn2 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("&Schließen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(4);
    fileRow->addWidget(FileNameEdit, 1);
    fileRow->addWidget(FileNameButton);
    auto* shiftRow = new QHBoxLayout;
    shiftRow->setSpacing(4);
    shiftRow->addWidget(Zeitverschiebungedit, 1);
    shiftRow->addWidget(Label5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);

    // One grid, so that the output file's caption lines up with the settings below it.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(AusgabedateiL, 0, 0);
    grid->addLayout(fileRow, 0, 1, 1, 2);
    grid->addWidget(KanaeleL, 1, 0);
    grid->addWidget(allekanCombo, 1, 1);
    grid->addWidget(SkalierungL, 2, 0);
    grid->addWidget(SkalierungBox, 2, 1);
    grid->addWidget(WertauswahlL, 3, 0);
    grid->addWidget(MinMaxCombo, 3, 1);
    grid->addWidget(minimalerzeitschrittL, 4, 0);
    grid->addWidget(ZeitschrittCombo, 4, 1);
    grid->addWidget(ZeitverschiebungL, 5, 0);
    grid->addLayout(shiftRow, 5, 1);
    // The preview takes column 2 from row 1 through row 6; row 6 and column 2 take the spare room.
    grid->addWidget(previewFrame, 1, 2, 6, 1);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(1, 130);
    // The message spans all three columns under the settings and the preview.
    grid->addWidget(MeldungL, 7, 0, 1, 3);
    grid->addLayout(buttons, 8, 0, 1, 3);

    FormCreate();
    // Runs after all widgets exist: setting the shift in FormShow emits valueChanged, and that
    // updates PaintBox1.
    FormShow();
    // The dialog opens at no less than 720 by 380 pixels, or larger when its layout asks for more.
    resize(std::max(720, sizeHint().width()), std::max(380, sizeHint().height()));
}

void TGPS_ExportF::FormCreate()
{
    setWindowTitle(T(300));
    AusgabedateiL->setText(T(214));
    KanaeleL->setText(T(48));
    SkalierungL->setText(T(13));
    WertauswahlL->setText(T(212));
    minimalerzeitschrittL->setText(T(213));
    ZeitverschiebungL->setText(T(215));
    // List position 0 means all channels; getAlleKanaele tests for exactly that index.
    allekanCombo->addItems({T(37), T(217)});
    for (const char* item : kKmlScaleItems)
        SkalierungBox->addItem(QString::fromLatin1(item));
    MinMaxCombo->addItems({T(3), T(4), T(218)});
    for (const char* item : kKmlStepItems)
        ZeitschrittCombo->addItem(QString::fromLatin1(item));
    allekanCombo->setCurrentIndex(0);
    // The lists are filled just above, so the default item indices are valid positions.
    SkalierungBox->setCurrentIndex(kKmlDefaultScaleItem);
    MinMaxCombo->setCurrentIndex(kKmlDefaultChoiceItem);
    ZeitschrittCombo->setCurrentIndex(kKmlDefaultStepItem);
}

void TGPS_ExportF::FormShow()
{
    // The proposed difference, in seconds from the markers and the track over the sample range,
    // passes through ShiftFieldValue before it enters the field.
    Zeitverschiebungedit->setValue(ShiftFieldValue(
        ProposeTimeDifference(Markers, *PosDaten, FirstSampleTime, LastSampleTime).Seconds));
    const std::string leftOut = LeftOutFixesText(PosDaten->LeftOut);
    MeldungL->setText(QString::fromStdString(leftOut));
    // The message is hidden when no fixes were left out.
    MeldungL->setVisible(!leftOut.empty());
}

double TGPS_ExportF::GetZeitschritt() const
{
    return KmlStepOfItem(ZeitschrittCombo->currentIndex());
}

double TGPS_ExportF::GetZeitverschiebung() const
{
    // The field holds seconds, and the result is in days, the unit used for the preview and for
    // Settings().Shift.
    return Zeitverschiebungedit->value() / kSecondsPerDay;
}

int TGPS_ExportF::GetWertauswahl() const { return KmlChoiceOfItem(MinMaxCombo->currentIndex()); }

double TGPS_ExportF::GetSkalierung() const { return KmlScaleOfItem(SkalierungBox->currentIndex()); }

bool TGPS_ExportF::getAlleKanaele() const { return allekanCombo->currentIndex() == 0; }

// A snapshot of the current choices; later edits in the dialog do not change it.
TKmlSettings TGPS_ExportF::Settings() const
{
    TKmlSettings s;
    s.AllChannels = getAlleKanaele();
    s.Scale = GetSkalierung();
    s.Choice = GetWertauswahl();
    s.Step = GetZeitschritt();
    s.Shift = GetZeitverschiebung();
    return s;
}

void TGPS_ExportF::PaintBox1Paint(QPainter& p)
{
    // The preview gets the sample range and the shift in days, the same value that Settings()
    // returns.
    PaintTrackPreview(p, PaintBox1->size(), *PosDaten,
                      {FirstSampleTime, LastSampleTime, GetZeitverschiebung()});
}

void TGPS_ExportF::ZeitverschiebungeditChange() { PaintBox1->update(); }

void TGPS_ExportF::FileNameButtonClick()
{
    const QString name = Dialogs().saveFileName(
        this, T(214), FileNameInitialDir, QStringLiteral("KML (*.kml)"), QStringLiteral("kml"));
    // An empty name means the file dialog was cancelled, and the edit keeps its text.
    if (!name.isEmpty())
        FileNameEdit->setText(name);
}

} // namespace vurodor
