// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TReportSettingsF.h"

#include "render/report/ReportTexts.h"
#include "text/ClientReportTexts.h"
#include "text/Texte.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vurodor
{

namespace
{

// The calibration date's "none": the lowest date of the field, shown as a blank.
const QDate kNoDate(2000, 1, 1);

// A text field of a few lines, for addresses and the remark.
QPlainTextEdit* LinesEdit(QWidget* parent, const char* name, int lines)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Tab moves focus to the next field instead of inserting a tab character, so the whole form
    // can be walked through by keyboard.
    edit->setTabChangesFocus(true);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame and the document margin each appear on both the top and the bottom, hence the
    // doubling.
    const int margins = 2 * (edit->frameWidth() + int(edit->document()->documentMargin()));
    // The height fits exactly the given number of lines; for example, with a line spacing of 16, a
    // frame of 1 and a document margin of 4, three lines give 48 + 10 + 2 = 60 pixels.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + margins + 2);
    return edit;
}

QLineEdit* LineEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Form row captions are the text of the id followed by a colon.
QString Label(int id) { return Q(Txt(id)) + QLatin1Char(':'); }

} // namespace

TReportSettingsF::TReportSettingsF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportSettingsF"));
    setWindowTitle(Q(Txt(kTextReportSettings)));

    LetterheadBox = new QGroupBox(Q(Txt(kTextLetterhead)), this);
    LetterheadBox->setObjectName(QStringLiteral("LetterheadBox"));
    CompanyEdit = LineEdit(LetterheadBox, "CompanyEdit");
    AddressEdit = LinesEdit(LetterheadBox, "AddressEdit", 3);
    LogoEdit = LineEdit(LetterheadBox, "LogoEdit");
    LogoButton = new QPushButton(Q(Txt(kTextBrowse)), LetterheadBox);
    LogoButton->setObjectName(QStringLiteral("LogoButton"));
    // Without auto-default, Enter in a field goes to the dialog's OK button rather than opening
    // the file dialog when the browse button has had focus.
    LogoButton->setAutoDefault(false);
    connect(LogoButton, &QPushButton::clicked, this, &TReportSettingsF::BrowseLogoClick);
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(LogoEdit, 1);
    logoRow->addWidget(LogoButton);
    auto* letterhead = new QFormLayout(LetterheadBox);
    letterhead->addRow(Label(kTextCompany), CompanyEdit);
    letterhead->addRow(Label(kTextAddress), AddressEdit);
    letterhead->addRow(Label(kTextLogo), logoRow);

    JobBox = new QGroupBox(Q(Txt(kTextThisJob)), this);
    JobBox->setObjectName(QStringLiteral("JobBox"));
    JobFileLabel = new QLabel(JobBox);
    JobFileLabel->setObjectName(QStringLiteral("JobFileLabel"));
    JobFileLabel->setWordWrap(true);
    JobFileLabel->setStyleSheet(QStringLiteral("color: #555"));
    ClientEdit = LineEdit(JobBox, "ClientEdit");
    ClientAddressEdit = LinesEdit(JobBox, "ClientAddressEdit", 3);
    SiteEdit = LineEdit(JobBox, "SiteEdit");
    RemarkEdit = LinesEdit(JobBox, "RemarkEdit", 3);
    InstrumentEdit = LineEdit(JobBox, "InstrumentEdit");
    SerialNumberEdit = LineEdit(JobBox, "SerialNumberEdit");
    CalibrationEdit = new QDateEdit(JobBox);
    CalibrationEdit->setObjectName(QStringLiteral("CalibrationEdit"));
    CalibrationEdit->setCalendarPopup(true);
    // The lowest allowed date serves as "none", and the special value text shows it as a blank,
    // because Qt displays that text whenever the value equals the minimum.
    CalibrationEdit->setMinimumDate(kNoDate);
    CalibrationEdit->setSpecialValueText(QStringLiteral(" "));
    // The field starts blank until SetHeader brings a real date.
    CalibrationEdit->setDate(kNoDate);
    OperatorEdit = LineEdit(JobBox, "OperatorEdit");
    auto* job = new QFormLayout(JobBox);
    // The job file line spans both columns of the form.
    job->addRow(JobFileLabel);
    job->addRow(Label(kTextClient), ClientEdit);
    job->addRow(Label(kTextClientAddress), ClientAddressEdit);
    job->addRow(Label(kTextSite), SiteEdit);
    job->addRow(Label(kTextRemark), RemarkEdit);
    job->addRow(Label(kTextInstrument), InstrumentEdit);
    job->addRow(Label(kTextSerialNumber), SerialNumberEdit);
    job->addRow(Label(kTextCalibrated), CalibrationEdit);
    job->addRow(Label(kTextOperator), OperatorEdit);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LetterheadBox);
    layout->addWidget(JobBox);
    layout->addWidget(Buttons);
    // The dialog is about seventy average characters wide at least, whatever the font.
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);
    // The dialog starts with the job disabled and the "needs recording" line, until the caller
    // passes a job file.
    SetJobFile(QString());
    CompanyEdit->setFocus();
}

void TReportSettingsF::SetJobFile(const QString& path)
{
    const bool any = !path.isEmpty();
    // findChildren searches recursively, so this reaches the edits and also the row captions that
    // addRow created inside JobBox; only the explanatory label stays enabled.
    for (QWidget* w : JobBox->findChildren<QWidget*>())
        if (w != JobFileLabel)
            w->setEnabled(any);
    // "%0" in the text is replaced by the folder holding the job file, not the file itself; on
    // Windows the folder uses backslashes.
    JobFileLabel->setText(any ? Q(Txt(kTextJobKeptIn))
                                    .replace(QLatin1String("%0"),
                                             QDir::toNativeSeparators(QFileInfo(path).absolutePath()))
                              : Q(Txt(kTextJobNeedsRecording)));
}

void TReportSettingsF::SetHeader(const ReportHeader& header)
{
    CompanyEdit->setText(header.Company);
    AddressEdit->setPlainText(header.Address);
    LogoEdit->setText(header.Logo);
    ClientEdit->setText(header.Client);
    ClientAddressEdit->setPlainText(header.ClientAddress);
    SiteEdit->setText(header.Site);
    RemarkEdit->setPlainText(header.Remark);
    InstrumentEdit->setText(header.Instrument);
    SerialNumberEdit->setText(header.SerialNumber);
    // An empty or unparsable string gives an invalid date, which maps to the blank.
    const QDate date = QDate::fromString(header.CalibrationDate, Qt::ISODate);
    // A date on or before the lowest date also shows as blank, so the field can never leave its
    // range.
    CalibrationEdit->setDate(date.isValid() && date > kNoDate ? date : kNoDate);
    OperatorEdit->setText(header.Operator);
}

ReportHeader TReportSettingsF::Header() const
{
    ReportHeader h;
    // Every text is trimmed, so a field holding only spaces counts as empty and its part is left
    // out of the report.
    h.Company = CompanyEdit->text().trimmed();
    h.Address = AddressEdit->toPlainText().trimmed();
    h.Logo = LogoEdit->text().trimmed();
    h.Client = ClientEdit->text().trimmed();
    h.ClientAddress = ClientAddressEdit->toPlainText().trimmed();
    h.Site = SiteEdit->text().trimmed();
    h.Remark = RemarkEdit->toPlainText().trimmed();
    h.Instrument = InstrumentEdit->text().trimmed();
    h.SerialNumber = SerialNumberEdit->text().trimmed();
    // The blank "none" writes nothing, so CalibrationDate keeps whatever a default-constructed
    // ReportHeader holds.
    if (CalibrationEdit->date() > kNoDate)
        h.CalibrationDate = CalibrationEdit->date().toString(Qt::ISODate);
    h.Operator = OperatorEdit->text().trimmed();
    return h;
}

void TReportSettingsF::BrowseLogoClick()
{
    const QString current = LogoEdit->text().trimmed();
    // The browse dialog opens in the folder of the current logo path, or with no folder when the
    // field is empty. Both letter cases are listed so that upper-case extensions match on
    // case-sensitive file systems.
    const QStringList names = Dialogs().openFileNames(
        this, Q(Txt(kTextLogo)), current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
        QStringLiteral("PNG, SVG (*.png *.svg *.PNG *.SVG);;* (*)"), false);
    // Only the first chosen name is used, and a cancelled dialog returns no names.
    if (!names.isEmpty())
        LogoEdit->setText(names.front());
}

} // namespace vurodor
