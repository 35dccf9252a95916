// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TPeriodsForm.h"

#include "analysis/GuidanceBands.h"
#include "render/periods/PeriodText.h"
#include "render/periods/PeriodTexts.h"
#include "render/report/BandBar.h"
#include "text/Texte.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/LocaleDateTime.h"
#include "ui/viewer/TQUENForm.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

namespace vurodor
{

namespace
{

// Looks up a text by its id and turns it into a QString.
QString T(int id) { return Q(Txt(id)); }

// Gives the locale's decimal point as one ASCII char for the text helpers that take a char; a
// separator that is longer or outside ASCII falls back to '.'.
char DecimalSeparator(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode())
                                                          : '.';
}

// A number as a spreadsheet of the locale reads it: the shortest digits that give the value back
// (a sample's float as the float it is), the locale's decimal separator, no grouping.
QString NumberText(double v, bool single, const QLocale& locale)
{
    // 32 bytes hold the longest shortest form of a double, such as "-1.7976931348623157e+308" with
    // 24 characters; to_chars writes no terminating zero, so the length comes from the returned
    // pointer.
    char buf[32];
    // With single the value is narrowed to float first: a sample of 0.1f then reads "0.1", while
    // as a double it would read "0.10000000149011612".
    const auto end = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)).ptr
                            : std::to_chars(buf, buf + sizeof buf, v).ptr;
    QString text = QString::fromLatin1(buf, static_cast<qsizetype>(end - buf));
    // to_chars never groups digits, so only the '.' needs swapping; an exponent form such as
    // "1e+20" keeps its exponent.
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

// The order here is the order of the header labels and of the cells that FillList builds;
// ColumnCount is the number of columns.
enum Column
{
    ColumnNumber,
    ColumnStart,
    ColumnEnd,
    ColumnDuration,
    ColumnSamples,
    ColumnPeak,
    ColumnPeakTime,
    ColumnMean,
    ColumnCount
};

// The upper bound of both seconds boxes: 366 days, or 31,622,400 seconds.
constexpr double kMostSeconds = 366.0 * 86400;

} // namespace

// As a Qt::Window with the viewer as parent it is a window of its own, destroyed together with the
// viewer.
TPeriodsForm::TPeriodsForm(TQUENForm* owner) : QWidget(owner, Qt::Window), Viewer(owner)
{
    setObjectName(QStringLiteral("TPeriodsForm"));
    CreateControls();
}

void TPeriodsForm::CreateControls()
{
    setWindowTitle(T(kTextExceedancePeriods));
    ChannelBox = new QComboBox(this);
    ChannelBox->setObjectName(QStringLiteral("ChannelBox"));
    ChannelBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    LevelBox = new QComboBox(this);
    LevelBox->setObjectName(QStringLiteral("LevelBox"));
    LevelBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const auto secondsEdit = [this](const char* name)
    {
        auto* edit = new QDoubleSpinBox(this);
        edit->setObjectName(QLatin1String(name));
        edit->setRange(0, kMostSeconds);
        edit->setDecimals(1);
        edit->setSingleStep(10);
        // With keyboard tracking off, valueChanged fires once the user finishes typing, not on
        // every keystroke, so Compute does not run for each digit.
        edit->setKeyboardTracking(false);
        return edit;
    };
    MergeEdit = secondsEdit("MergeEdit");
    MinEdit = secondsEdit("MinEdit");

    auto* settings = new QGridLayout;
    settings->addWidget(new QLabel(T(kTextPeriodChannel) + QLatin1Char(':'), this), 0, 0);
    settings->addWidget(ChannelBox, 0, 1);
    settings->addWidget(LevelBox, 0, 2);
    settings->addWidget(new QLabel(T(kTextJoinGaps) + QLatin1Char(':'), this), 1, 0);
    settings->addWidget(MergeEdit, 1, 1);
    settings->addWidget(new QLabel(T(kTextMinDuration) + QLatin1Char(':'), this), 2, 0);
    settings->addWidget(MinEdit, 2, 1);
    // The empty fourth column takes the spare width, so the controls stay packed at the left.
    settings->setColumnStretch(3, 1);

    TotalsLabel = new QLabel(this);
    TotalsLabel->setObjectName(QStringLiteral("TotalsLabel"));

    PeriodList = new QTableWidget(0, ColumnCount, this);
    PeriodList->setObjectName(QStringLiteral("PeriodList"));
    PeriodList->setHorizontalHeaderLabels(
        {QStringLiteral("#"), T(kTextPeriodStart), T(kTextPeriodEnd), T(kTextDuration),
         T(kTextPeriodSamples), T(kTextPeak), T(kTextPeakTime), T(kTextPeriodMean)});
    PeriodList->verticalHeader()->hide();
    // Rows are read-only and selected whole; a click on any cell zooms the viewer through
    // cellClicked.
    PeriodList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PeriodList->setSelectionBehavior(QAbstractItemView::SelectRows);
    PeriodList->setSelectionMode(QAbstractItemView::SingleSelection);
    PeriodList->setAlternatingRowColors(true);
    PeriodList->horizontalHeader()->setStretchLastSection(true);

    CopyButton = new QPushButton(T(kTextCopy), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    CloseButton = new QPushButton(T(kTextClose), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CopyButton);
    buttons->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addWidget(TotalsLabel);
    layout->addWidget(PeriodList, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    // Every change of a setting recomputes; while the boxes are being refilled, reloading_ turns
    // these calls into no-ops.
    connect(ChannelBox, &QComboBox::currentIndexChanged, this, [this] { Compute(); });
    connect(LevelBox, &QComboBox::currentIndexChanged, this, [this] { Compute(); });
    connect(MergeEdit, &QDoubleSpinBox::valueChanged, this, [this] { Compute(); });
    connect(MinEdit, &QDoubleSpinBox::valueChanged, this, [this] { Compute(); });
    connect(PeriodList, &QTableWidget::cellClicked, this, [this](int row, int) { ZoomToPeriod(row); });
    connect(CopyButton, &QPushButton::clicked, this, &TPeriodsForm::CopyClick);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

void TPeriodsForm::Reload()
{
    const TAufzeichnung& rec = Viewer->Recording;
    reloading_ = true;
    // The channel to keep: the entry chosen now, or, while the box is still empty (index -1), the
    // viewer's selected channel.
    const int wanted = ChannelBox->currentIndex() >= 0 ? ChannelBox->currentData().toInt()
                                                       : Viewer->SelectedChannel;
    // Clearing fires currentIndexChanged, which reloading_ swallows.
    ChannelBox->clear();
    // Only channels whose unit has guidance levels are listed, each with its index in the
    // recording as item data.
    for (int i = 0; i < rec.ChannelCount(); ++i)
        if (HasGuidanceLevels(rec.Channel(i).UnitCode))
        {
            const TKanal& k = rec.Channel(i);
            ChannelBox->addItem(Q(k.DisplayName()) + QStringLiteral("  [") + Q(k.UnitText) + ']',
                                i);
        }
    // The viewer's selected channel wins when it is in range and has levels; otherwise the
    // previous choice is looked up, and findData gives -1 when it is no longer listed.
    const int at = ChannelBox->findData(Viewer->SelectedChannel >= 0 &&
                                                Viewer->SelectedChannel < rec.ChannelCount() &&
                                                HasGuidanceLevels(rec.Channel(Viewer->SelectedChannel).UnitCode)
                                            ? Viewer->SelectedChannel
                                            : wanted);
    // A channel that was not found falls back to the first entry; for example, at = -1 with 3
    // entries gives index 0, and only an empty list stays at -1.
    ChannelBox->setCurrentIndex(std::max(at, ChannelBox->count() > 0 ? 0 : -1));
    // With the index at -1, Compute rebuilds the level list for the channel and picks its starting
    // level.
    LevelBox->setCurrentIndex(-1); // the level is chosen anew for the channel
    reloading_ = false;
    // Compute runs here once, after the guard is lifted, because the signals raised during the
    // refill were ignored.
    Compute();
}

PeriodSettings TPeriodsForm::Settings() const
{
    // While no level is chosen (index -1), level 0 is used.
    return {std::max(LevelBox->currentIndex(), 0), MergeEdit->value(), MinEdit->value()};
}

void TPeriodsForm::Compute()
{
    // Ignores the signals that clear, addItem and setCurrentIndex raise while Reload or this
    // method refill the boxes.
    if (reloading_)
        return;
    const TAufzeichnung& rec = Viewer->Recording;
    // Reset first, so that a missing channel or an empty recording leaves no result and the list
    // shows nothing.
    Result.reset();
    Channel = ChannelBox->currentIndex() >= 0 ? ChannelBox->currentData().toInt() : -1;
    source_ = nullptr;
    if (Channel >= 0 && Channel < rec.ChannelCount() && rec.SampleCount() > 0)
    {
        const TKanal& k = rec.Channel(Channel);
        const char sep = DecimalSeparator(QLocale::system());
        // The level list belongs to the channel's unit; a channel chosen anew starts at the
        // highest level its samples reach.
        if (LevelBox->count() == 0 || LevelBox->property("unit").toInt() != k.UnitCode ||
            LevelBox->currentIndex() < 0)
        {
            reloading_ = true;
            LevelBox->clear();
            for (int level = 0; level < 3; ++level)
                LevelBox->addItem(PeriodLevelText(k.UnitCode, level, sep));
            LevelBox->setProperty("unit", int(k.UnitCode));
            // A negative result from HighestLevelReached is taken as level 0.
            LevelBox->setCurrentIndex(
                std::max(HighestLevelReached(k, 0, rec.SampleCount() - 1), 0));
            reloading_ = false;
        }
        // The search always covers the whole recording, from sample 0 to the last one.
        Result = FindExceedancePeriods(k, rec.Times, 0, rec.SampleCount() - 1, Settings());
        // These four values record what the result came from, so that Current can later tell
        // whether the recording changed underneath it.
        source_ = &k;
        samples_ = k.Samples.data();
        count_ = k.Count();
        unit_ = k.UnitCode;
    }
    FillList();
    // The viewer repaints so that its shading follows the new periods.
    Viewer->RepaintGraph();
}

bool TPeriodsForm::Current() const
{
    const TAufzeichnung& rec = Viewer->Recording;
    if (!Result || Channel < 0 || Channel >= rec.ChannelCount())
        return false;
    const TKanal& k = rec.Channel(Channel);
    // Matching the channel object, its sample buffer, its count, its unit and the recording's
    // length shows that the result still describes the data; a reloaded or edited recording fails
    // at least one test, and its spans are then neither shaded nor zoomed to.
    return &k == source_ && k.Samples.data() == samples_ && k.Count() == count_ &&
           k.UnitCode == unit_ && rec.SampleCount() == count_;
}

void TPeriodsForm::FillList()
{
    const QLocale locale = QLocale::system();
    const char sep = DecimalSeparator(locale);
    PeriodList->setRowCount(0);
    if (!Result)
    {
        // Without a result, the totals line shows a note only when no channel has guidance levels,
        // and stays empty otherwise.
        TotalsLabel->setText(ChannelBox->count() == 0 ? T(kTextPeriodNoLevels) : QString());
        return;
    }
    TotalsLabel->setText(PeriodTotalsText(*Result, sep));
    const TKanal& k = Viewer->Recording.Channel(Channel);
    // The unit follows the number after a space; a channel without unit text gets nothing
    // appended.
    const QString unit = k.UnitText.empty() ? QString() : QLatin1Char(' ') + Q(k.UnitText);
    PeriodList->setRowCount(static_cast<int>(Result->Periods.size()));
    for (int row = 0; row < PeriodList->rowCount(); ++row)
    {
        const ExceedancePeriod& p = Result->Periods[size_t(row)];
        // The cells are listed in Column order, so cells[c] belongs to header column c.
        const QString cells[ColumnCount] = {
            QString::number(row + 1),
            DateTimeText(p.Start, locale),
            DateTimeText(p.End, locale),
            PeriodDurationText(p.Seconds, sep),
            QString::number(p.Samples),
            NumberText(p.Peak, true, locale) + unit,
            DateTimeText(p.PeakTime, locale),
            locale.toString(p.Mean, 'f', 2) + unit,
        };
        for (int c = 0; c < ColumnCount; ++c)
        {
            auto* item = new QTableWidgetItem(cells[c]);
            // The numeric columns are right-aligned so their digits line up.
            if (c == ColumnNumber || c == ColumnDuration || c == ColumnSamples ||
                c == ColumnPeak || c == ColumnMean)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            PeriodList->setItem(row, c, item);
        }
    }
    // Column widths are fitted after all rows are filled, so the longest cell of each column
    // decides its width.
    PeriodList->resizeColumnsToContents();
}

std::vector<std::pair<int32_t, int32_t>> TPeriodsForm::ShadedSpans() const
{
    std::vector<std::pair<int32_t, int32_t>> spans;
    // Hidden or stale results shade nothing; this is why showEvent and hideEvent ask the viewer
    // for a repaint.
    if (!isVisible() || !Current())
        return spans;
    spans.reserve(Result->Periods.size());
    for (const ExceedancePeriod& p : Result->Periods)
        spans.emplace_back(p.First, p.Last);
    return spans;
}

void TPeriodsForm::ZoomToPeriod(int row)
{
    if (!Current() || row < 0 || row >= static_cast<int>(Result->Periods.size()))
        return;
    const ExceedancePeriod& p = Result->Periods[size_t(row)];
    // A quarter of the period on either side, at least a few samples, so that the rise and the
    // fall both show.
    const int64_t margin = std::max<int64_t>(p.Samples / 4, 5);
    const int64_t last = Viewer->Recording.SampleCount() - 1;
    // The arithmetic is done in 64 bits and clamped before narrowing; for example, First = 10 with
    // a margin of 25 gives -15, which is clamped to 0.
    const auto from = static_cast<int32_t>(std::max<int64_t>(0, p.First - margin));
    // The end is one past Last plus the margin, clamped to the last sample; Last = 109 with a
    // margin of 25 gives 135.
    const auto to = static_cast<int32_t>(std::min<int64_t>(last, int64_t(p.Last) + 1 + margin));
    // A recording of one sample gives from = to = 0, and the view is then left as it is.
    if (from < to)
        Viewer->SetViewRange(from, to);
}

QString TPeriodsForm::ListText() const
{
    if (!Result)
        return QString();
    const QLocale locale = QLocale::system();
    QStringList lines;
    // The clipboard header names the channel and the unit as columns of their own, and gives the
    // duration in seconds.
    lines << QStringList{T(kTextPeriodChannel), T(kTextPeriodUnit), T(kTextPeriodStart),
                         T(kTextPeriodEnd),     T(kTextDuration) + QStringLiteral(" (s)"),
                         T(kTextPeriodSamples), T(kTextPeak),
                         T(kTextPeakTime),      T(kTextPeriodMean)}
                 .join('\t');
    const TKanal& k = Viewer->Recording.Channel(Channel);
    for (const ExceedancePeriod& p : Result->Periods)
        lines << QStringList{Q(k.DisplayName()),
                             Q(k.UnitText),
                             DateTimeText(p.Start, locale),
                             DateTimeText(p.End, locale),
                             NumberText(p.Seconds, false, locale),
                             QString::number(p.Samples),
                             NumberText(p.Peak, true, locale),
                             DateTimeText(p.PeakTime, locale),
                             NumberText(p.Mean, false, locale)}
                     .join('\t');
    // The trailing newline ends the last row as well.
    return lines.join('\n') + '\n';
}

void TPeriodsForm::CopyClick() { QApplication::clipboard()->setText(ListText()); }

void TPeriodsForm::showEvent(QShowEvent* event)
{
    // The viewer redraws because ShadedSpans returns spans only while the window is visible.
    QWidget::showEvent(event);
    Viewer->RepaintGraph();
}

void TPeriodsForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Viewer->RepaintGraph(); // the shading goes with the list
}

} // namespace vurodor
