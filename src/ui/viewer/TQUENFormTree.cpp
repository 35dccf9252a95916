// SPDX-License-Identifier: GPL-3.0-or-later
// The channel tree: one entry per channel in its colour, under it an entry ten rows tall with the
// channel's statistics panel; expanding an entry shows the channel's curve.
#include "render/StatsPanel.h"
#include "ui/common/ErrorReport.h"
#include "ui/viewer/ChannelTreeModel.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QPainter>
#include <QPolygon>
#include <QSignalBlocker>

namespace vurodor
{

namespace
{

// Both a channel's entry and its statistics entry store the channel's address under this role, as
// a quintptr; ChannelOfNode reads it back.
constexpr int kDataRole = Qt::UserRole;

} // namespace

// The channel is found by comparing addresses, so the result is -1 for null or for an address that
// is no longer one of the recording's channels.
int TQUENForm::IndexOfChannel(const TKanal* k) const
{
    for (int i = 0; i < Recording.ChannelCount(); ++i)
        if (Recording.Channels[static_cast<size_t>(i)].get() == k)
            return i;
    return -1;
}

TKanal* TQUENForm::ChannelOfNode(const QTreeWidgetItem* node) const
{
    if (!node)
        return nullptr;
    // The stored address is only handed out after IndexOfChannel finds it among the current
    // channels. An entry whose channel has left the recording since the tree was built therefore
    // yields nullptr.
    auto* k = reinterpret_cast<TKanal*>(node->data(0, kDataRole).value<quintptr>());
    return IndexOfChannel(k) >= 0 ? k : nullptr;
}

QTreeWidgetItem* TQUENForm::NodeOfChannel(int i) const
{
    if (i < 0 || i >= Recording.ChannelCount())
        return nullptr;
    const TKanal* k = Recording.Channels[static_cast<size_t>(i)].get();
    // Statistics entries carry the same address as their channel's entry, so they are skipped by
    // their "STAT" text and only the channel's own entry can match.
    for (QTreeWidgetItemIterator it(ChannelTree); *it; ++it)
        if (!(*it)->text(0).startsWith(QLatin1String("STAT")) && ChannelOfNode(*it) == k)
            return *it;
    return nullptr;
}

void TQUENForm::BuildChannelTree()
{
    // Expanding and collapsing while building must not count as the user's choice.
    const QSignalBlocker block(ChannelTree);
    ChannelTree->clear();

    struct Builder
    {
        TQUENForm& form;
        // Each plan becomes one channel entry with its statistics entry as the first child. The
        // plan's children, such as the components of a sum, then follow recursively as nested
        // channel entries.
        void Add(const ChannelNodePlan& plan, QTreeWidgetItem* parent)
        {
            TKanal& k = form.Recording.Channel(plan.Channel);
            const auto data = QVariant::fromValue(reinterpret_cast<quintptr>(&k));
            auto* node =
                parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(form.ChannelTree);
            node->setText(0, Q(k.DisplayName()));
            node->setData(0, kDataRole, data);
            node->setToolTip(
                0, Q(k.DisplayName() + (k.UnitText.empty() ? "" : " [" + k.UnitText + "]")));
            node->setSizeHint(0, QSize(0, TChannelTree::kDefaultItemHeight));
            auto* stats = new QTreeWidgetItem(node);
            stats->setText(0, Q(StatNodeText(plan.Channel)));
            stats->setData(0, kDataRole, data);
            // The statistics entry is ten default rows tall, to leave room for the panel that
            // ChannelTreeCustomDrawItem draws into it.
            stats->setSizeHint(0, QSize(0, 10 * TChannelTree::kDefaultItemHeight));
            for (const ChannelNodePlan& child : plan.Children)
                Add(child, node);
            // An entry opens when its channel is selected or visible. A channel at or beyond
            // kMaxChannels has no visibility flag, so only selection can open it.
            const bool open = plan.Channel == form.SelectedChannel ||
                              (plan.Channel < kMaxChannels &&
                               form.ChannelVisible[static_cast<size_t>(plan.Channel)]);
            if (open)
            {
                node->setExpanded(true);
                // An expanded entry is a shown curve, also for the selected channel.
                if (plan.Channel < kMaxChannels)
                    form.ChannelVisible[static_cast<size_t>(plan.Channel)] = true;
            }
            else
                // Only this entry: a component shown under a hidden sum keeps its entry open, so
                // that entry and curve agree when the user opens the sum.
                node->setExpanded(false);
        }
    };
    Builder builder{*this};
    for (const ChannelNodePlan& plan : PlanChannelTree(Recording))
        builder.Add(plan, nullptr);
    // Selecting scrolls to the entry, which would open a closed sum that holds it; with the
    // tree's signals blocked that sum would then look open while its curve stays hidden.
    if (QTreeWidgetItem* selected = NodeOfChannel(SelectedChannel))
    {
        // Auto-scroll is restored to its previous setting, so only this one selection skips the
        // scroll.
        const bool autoScroll = ChannelTree->hasAutoScroll();
        ChannelTree->setAutoScroll(false);
        ChannelTree->setCurrentItem(selected);
        ChannelTree->setAutoScroll(autoScroll);
    }
}

void TQUENForm::ChannelTreeCustomDrawItem(QPainter& p, const QRect& row, QTreeWidgetItem* node,
                                          int level)
{
    const QString text = node->text(0);
    if (text.startsWith(QLatin1String("STAT")))
    {
        // The channel index is parsed back from the entry's text. The panel is drawn only for an
        // index inside the recording, in bold when that channel is selected.
        const int k = StatNodeChannel(text.toStdString());
        QFont font = p.font();
        font.setBold(k == SelectedChannel);
        p.setFont(font);
        if (k >= 0 && k < Recording.ChannelCount())
            DrawChannelStats(k, p, row);
        return;
    }

    TKanal* k = ChannelOfNode(node);
    if (!k)
    {
        // An entry without a live channel is drawn as plain text on the tree's base colour.
        p.fillRect(row, ChannelTree->palette().color(QPalette::Base));
        p.drawText(row.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        return;
    }
    p.fillRect(row, ColorFromRef(k->Color));

    // d is half the row height. For example, a row with top 20 and bottom 39 gives d = 10, so the
    // mark is centred at y = 30. The text then starts d pixels right of the mark.
    const int d = (row.bottom() + 1 - row.top()) / 2;
    const int x = TChannelTree::ExpandMarkX(row, level);
    const int y = row.top() + d;
    // An open entry shows a downward triangle eight pixels wide; a closed one shows a triangle
    // pointing right.
    const QPolygon mark =
        node->isExpanded()
            ? QPolygon({QPoint(x - 4, y - 2), QPoint(x + 4, y - 2), QPoint(x, y + 2)})
            : QPolygon({QPoint(x - 2, y - 4), QPoint(x - 2, y + 4), QPoint(x + 2, y)});
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
    // The mark and the text are each drawn black, one pixel down and right, with a white copy on
    // top, so they show as white with a shadow over the channel colour.
    p.drawPolygon(mark.translated(1, 1));
    p.setPen(Qt::white);
    p.drawPolygon(mark);

    QFont font = p.font();
    // The entry is also bold when its statistics row, the first child, is the selected item.
    font.setBold(node->isSelected() || (node->childCount() > 0 && node->child(0)->isSelected()));
    p.setFont(font);
    p.setBackgroundMode(Qt::TransparentMode);
    const QRect textRect(x + d, row.top(), row.right() - (x + d), row.height());
    p.setPen(Qt::black);
    p.drawText(textRect.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft, text);
    p.setPen(Qt::white);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
}

void TQUENForm::ChannelTreeExpanded(QTreeWidgetItem* node)
{
    ChannelTree->setCurrentItem(node);
    const int i = IndexOfChannel(ChannelOfNode(node));
    // Visibility follows the expand state; channels past kMaxChannels are only repainted.
    if (i >= 0 && i < kMaxChannels)
        ChannelVisible[static_cast<size_t>(i)] = true;
    RepaintGraph();
}

void TQUENForm::ChannelTreeCollapsed(QTreeWidgetItem* node)
{
    const int i = IndexOfChannel(ChannelOfNode(node));
    if (i >= 0 && i < kMaxChannels)
        ChannelVisible[static_cast<size_t>(i)] = false;
    RepaintGraph();
}

void TQUENForm::ChannelTreeSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = ChannelTree->selectedItems();
    if (selected.isEmpty())
        return;
    // A selected statistics row selects the same channel as its parent entry, because both carry
    // the same address. A stale entry sets -1.
    SelectedChannel = IndexOfChannel(ChannelOfNode(selected.first()));
    ChannelTree->viewport()->update();
}

void TQUENForm::ChannelTreeChange() { RepaintGraph(); }

void TQUENForm::ChannelTreeClick()
{
    // Only in edge mode does a click on a statistics row open the edge criterion of that row's
    // channel. The row is deselected and its channel entry becomes current. Only the first such
    // row is handled.
    if (!A_Edge->isChecked())
        return;
    for (QTreeWidgetItem* node : ChannelTree->selectedItems())
    {
        if (!node->text(0).contains(QLatin1String("STAT")))
            continue;
        node->setSelected(false);
        if (node->parent())
            ChannelTree->setCurrentItem(node->parent());
        SelectedChannel = StatNodeChannel(node->text(0).toStdString());
        A_Flankenkrit->trigger();
        break;
    }
}

void TQUENForm::PopupMenu2Popup()
{
    // With no valid channel selected, the menu entries keep whatever visibility they had.
    // Otherwise the unit code of the selected channel decides which conversions are offered.
    if (SelectedChannel < 0 || SelectedChannel >= Recording.ChannelCount())
        return;
    const ChannelMenuState s = ChannelMenuFor(Recording.Channel(SelectedChannel).UnitCode);
    A_TeslaGaus->setVisible(s.TeslaGausVisible);
    A_HFumrechnen->setVisible(s.HFumrechnenVisible);
    A_KEinheit->setVisible(s.KEinheitVisible);
    PowerToFieldItem->setEnabled(s.PowerToFieldEnabled);
}

} // namespace vurodor
