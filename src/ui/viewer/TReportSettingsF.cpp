// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TReportSettingsF.h"

#include "render/report/ReportTexts.h"
#include "text/Texte.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QVBoxLayout>

namespace vurodor
{

namespace
{

// A text field of a few lines, for addresses and the remark.
QPlainTextEdit* LinesEdit(QWidget* parent, const char* name, int lines)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setTabChangesFocus(true);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int margins = 2 * (edit->frameWidth() + int(edit->document()->documentMargin()));
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + margins + 2);
    return edit;
}

QString Label(int id) { return Q(Txt(id)) + QLatin1Char(':'); }

} // namespace

TReportSettingsF::TReportSettingsF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportSettingsF"));
    setWindowTitle(Q(Txt(kTextReportSettings)));

    CompanyEdit = new QLineEdit(this);
    CompanyEdit->setObjectName(QStringLiteral("CompanyEdit"));
    AddressEdit = LinesEdit(this, "AddressEdit", 3);
    LogoEdit = new QLineEdit(this);
    LogoEdit->setObjectName(QStringLiteral("LogoEdit"));
    LogoButton = new QPushButton(Q(Txt(kTextBrowse)), this);
    LogoButton->setObjectName(QStringLiteral("LogoButton"));
    LogoButton->setAutoDefault(false);
    connect(LogoButton, &QPushButton::clicked, this, &TReportSettingsF::BrowseLogoClick);
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(LogoEdit, 1);
    logoRow->addWidget(LogoButton);
    ClientEdit = new QLineEdit(this);
    ClientEdit->setObjectName(QStringLiteral("ClientEdit"));
    ClientAddressEdit = LinesEdit(this, "ClientAddressEdit", 3);
    RemarkEdit = LinesEdit(this, "RemarkEdit", 3);

    auto* form = new QFormLayout;
    form->addRow(Label(kTextCompany), CompanyEdit);
    form->addRow(Label(kTextAddress), AddressEdit);
    form->addRow(Label(kTextLogo), logoRow);
    form->addRow(Label(kTextClient), ClientEdit);
    form->addRow(Label(kTextClientAddress), ClientAddressEdit);
    form->addRow(Label(kTextRemark), RemarkEdit);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);
    CompanyEdit->setFocus();
}

void TReportSettingsF::SetHeader(const ReportHeader& header)
{
    CompanyEdit->setText(header.Company);
    AddressEdit->setPlainText(header.Address);
    LogoEdit->setText(header.Logo);
    ClientEdit->setText(header.Client);
    ClientAddressEdit->setPlainText(header.ClientAddress);
    RemarkEdit->setPlainText(header.Remark);
}

ReportHeader TReportSettingsF::Header() const
{
    ReportHeader h;
    h.Company = CompanyEdit->text().trimmed();
    h.Address = AddressEdit->toPlainText().trimmed();
    h.Logo = LogoEdit->text().trimmed();
    h.Client = ClientEdit->text().trimmed();
    h.ClientAddress = ClientAddressEdit->toPlainText().trimmed();
    h.Remark = RemarkEdit->toPlainText().trimmed();
    return h;
}

void TReportSettingsF::BrowseLogoClick()
{
    const QString current = LogoEdit->text().trimmed();
    const QStringList names = Dialogs().openFileNames(
        this, Q(Txt(kTextLogo)), current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
        QStringLiteral("PNG, SVG (*.png *.svg *.PNG *.SVG);;* (*)"), false);
    if (!names.isEmpty())
        LogoEdit->setText(names.front());
}

} // namespace vurodor
