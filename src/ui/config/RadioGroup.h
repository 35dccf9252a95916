// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QVector>

class QButtonGroup;
class QRadioButton;

namespace vurodor
{

// A captioned group of radio buttons with one index, -1 when none is checked: the settings
// pages' control for a choice setting.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int count() const { return static_cast<int>(buttons_.size()); }
    int itemIndex() const;
    // -1 clears the selection; an index beyond the items is ignored.
    void setItemIndex(int index);
    QRadioButton* button(int index) const { return buttons_.at(index); }

signals:
    // A click by the user (not a change made through setItemIndex).
    void itemClicked(int index);

private:
    QButtonGroup* group_;
    QVector<QRadioButton*> buttons_;
};

} // namespace vurodor
