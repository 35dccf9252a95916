// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/TProgressForm.h"

#include "core/DateTime.h"
#include "core/Formats.h"
#include "text/Texte.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/LocaleDateTime.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace vurodor
{

TProgressForm::TProgressForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), Now(&NowDateTime)
{
    setObjectName(QStringLiteral("ProgressForm"));
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));

    auto label = [this](const char* name, Qt::Alignment align)
    {
        // Each label is a child of the group box and is centred vertically within its row.
        auto* l = new QLabel(GroupBox1);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    Cschon = label("Cschon", Qt::AlignRight);
    Lschon = label("Lschon", Qt::AlignLeft);
    Cnoch = label("Cnoch", Qt::AlignRight);
    Lnoch = label("Lnoch", Qt::AlignLeft);
    CGesamt = label("CGesamt", Qt::AlignRight);
    Lges = label("Lges", Qt::AlignLeft);
    Cfertigum = label("Cfertigum", Qt::AlignRight);
    Lfertig = label("Lfertig", Qt::AlignLeft);

    ProgressBar1 = new QProgressBar(GroupBox1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 1000 gives steps of 0.1 %: a fraction of 0.4567 becomes 456.7, which rounds to
    // 457.
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(14);

    // Two rows of caption/value pairs keep long duration texts ("ein Tag 23 Stunden") readable.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(Cschon, 0, 0);
    grid->addWidget(Lschon, 0, 1);
    grid->addWidget(Cnoch, 0, 2);
    grid->addWidget(Lnoch, 0, 3);
    grid->addWidget(CGesamt, 1, 0);
    grid->addWidget(Lges, 1, 1);
    grid->addWidget(Cfertigum, 1, 2);
    grid->addWidget(Lfertig, 1, 3);
    // Only the value columns stretch, so the captions keep their width and the durations get the
    // extra room.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* inner = new QVBoxLayout(GroupBox1);
    inner->setContentsMargins(8, 4, 8, 8);
    inner->addLayout(grid);
    inner->addWidget(ProgressBar1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(GroupBox1);

    FormCreate();
    // The width is fixed at 586, and the height comes from the layout.
    resize(586, sizeHint().height());
    if (owner)
    {
        // The window is centred over the owner's top-level frame; without an owner it keeps Qt's
        // placement.
        const QRect o = owner->window()->frameGeometry();
        move(o.center() - QPoint(width() / 2, height() / 2));
    }
}

void TProgressForm::FormCreate()
{
    Cschon->setText(Q(Txt(50)));
    Cnoch->setText(Q(Txt(51)));
    CGesamt->setText(Q(Txt(52)));
    Cfertigum->setText(Q(Txt(53)));
}

void TProgressForm::Update(double f)
{
    try
    {
        if (f == 0)
            StartTime = Now();
        else
        {
            // The first character of the locale's decimal point, as Latin-1; in a German locale
            // this is ','.
            const char sep = Locale.decimalPoint().at(0).toLatin1();
            const double elapsed = Now() - StartTime;
            // For example, 0.01 elapsed at a fraction of 0.25 gives a total of 0.04, a remainder
            // of 0.03 (0.75 × 0.04) and completion at StartTime + 0.04.
            const double total = elapsed / f;
            // A fraction that gives no finite total must not reach the calendar arithmetic.
            if (!std::isfinite(total) || total < 0 || total > 1e6)
                throw std::range_error("Invalid progress fraction");
            Lnoch->setText(Q(FormatDuration((1 - f) * total, sep)));
            Lschon->setText(Q(FormatDuration(elapsed, sep)));
            Lges->setText(Q(FormatDuration(total, sep)));
            // The completion time uses the form's Locale, not the system locale, so tests control
            // its format.
            Lfertig->setText(TimeText(StartTime + total, Locale));
        }
        // The bar is set for 0 as well. After a throw this line is skipped, and the bar keeps its
        // previous value.
        ProgressBar1->setValue(static_cast<int>(std::nearbyint(f * ProgressBar1->maximum())));
        // Pending events run inside Update, so repaints and user actions, including closing this
        // window, happen during the call.
        QApplication::processEvents();
    }
    catch (const std::exception& e)
    {
        // The error text replaces the window title, and the exception goes no further.
        setWindowTitle(QString::fromUtf8(e.what()));
    }
}

} // namespace vurodor
