// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/TInputForm.h"

#include "ui/common/DialogSeam.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vurodor
{

namespace
{

// Selects the whole text whenever the field gets the focus, so typing replaces the proposal.
class SelectAllOnFocus : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the event before the line edit handles it. Selecting through a
        // zero-delay timer lets that handling finish first, so it cannot undo the selection.
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        // Returning false passes the focus event on to the line edit.
        return false;
    }
};

} // namespace

TInputForm::TInputForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("InputForm"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The filter is parented to Edit1, so it is deleted together with the field.
    Edit1->installEventFilter(new SelectAllOnFocus(Edit1));

    BitBtn2 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    // The cancel text is fixed and is not taken from the program texts.
    BitBtn1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    auto* panel = new QHBoxLayout;
    panel->addStretch(1);
    panel->addWidget(BitBtn2);
    panel->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addLayout(panel);
    // The width is at least 297, or more if the layout needs it; the height is the layout's hint.
    resize(std::max(297, sizeHint().width()), sizeHint().height());
    Edit1->setFocus();
}

bool InputText(const QString& caption, const QString& prompt, QString& text)
{
    TInputForm form;
    form.setWindowTitle(caption);
    form.Label1->setText(prompt);
    form.Edit1->setText(text);
    // The proposal is selected before the dialog runs, so typing replaces it even before any focus
    // event.
    form.Edit1->selectAll();
    // Any result other than Accepted, such as Abbrechen or closing the window, leaves text
    // untouched and returns false.
    if (Dialogs().run(form) != QDialog::Accepted)
        return false;
    text = form.Edit1->text();
    return true;
}

} // namespace vurodor
