// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TChannelTree.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

namespace vurodor
{

TChannelTree::TChannelTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ChannelTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIndentation(0); // the owner indents its rows itself
    setUniformRowHeights(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(true);
    setAnimated(false);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows may differ in height, so scrolling goes by pixels rather than by whole rows.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The tree takes focus only from a click; keys are ignored below in any case.
    setFocusPolicy(Qt::ClickFocus);
}

// Counts the ancestors of the item, so a top-level item gives 0 and a null item also gives 0.
int TChannelTree::Level(const QTreeWidgetItem* item)
{
    int level = 0;
    for (const QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

int TChannelTree::ExpandMarkX(const QRect& row, int level)
{
    // d is half the row height, since bottom + 1 - top is the height; a 28-pixel row at level 1
    // puts the mark at 14 * 2 = 28 pixels right of the row's left edge.
    const int d = (row.bottom() + 1 - row.top()) / 2;
    return d * (level + 1) + row.left();
}

void TChannelTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    QTreeWidgetItem* item = itemFromIndex(index);
    // The owner always gets the full viewport width from x 0, whatever indentation or column rect
    // the view passes in option.
    const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
    if (!item || !OnDrawItem)
    {
        QTreeWidget::drawRow(painter, option, index);
        return;
    }
    // Saving and restoring the painter keeps the owner's pen, brush and clip from reaching the
    // next row.
    painter->save();
    OnDrawItem(*painter, row, item, Level(item));
    painter->restore();
}

void TChannelTree::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(pos);
    if (item && item->childCount() > 0 && event->button() == Qt::LeftButton)
    {
        const QRect row = visualItemRect(item);
        // The same full-width rect that drawRow hands the owner is used here, so the hit position
        // matches the drawn mark.
        const int markX =
            ExpandMarkX(QRect(0, row.top(), viewport()->width(), row.height()), Level(item));
        // A left click within 8 pixels of the mark only toggles the item; any other press gets the
        // default handling, such as selection.
        if (std::abs(pos.x() - markX) <= 8)
        {
            item->setExpanded(!item->isExpanded());
            event->accept();
            return;
        }
    }
    QTreeWidget::mousePressEvent(event);
}

// Ignoring the key lets it pass to the parent widgets.
void TChannelTree::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void TChannelTree::keyReleaseEvent(QKeyEvent* event) { event->ignore(); }

} // namespace vurodor
