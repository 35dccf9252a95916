// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeWidget>
#include <functional>

namespace vurodor
{

// The channel tree control: every row is drawn by the owner over the full row width (the platform
// draws no branches), the expand mark lies where the owner draws it, and the keyboard is left to
// the window so that arrow keys move the graph instead of the selection.
class TChannelTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TChannelTree(QWidget* parent = nullptr);

    static constexpr int kDefaultItemHeight = 28;

    // Draws one row; rect is the full row, level 0 for top-level entries.
    std::function<void(QPainter&, const QRect&, QTreeWidgetItem*, int level)> OnDrawItem;

    // Nesting depth of an item (0 at the top level).
    static int Level(const QTreeWidgetItem* item);
    // The x of the expand mark of a row (the owner draws it there).
    static int ExpandMarkX(const QRect& row, int level);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace vurodor
