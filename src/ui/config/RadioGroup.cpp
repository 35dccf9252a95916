// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/config/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vurodor
{

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i)
    {
        auto* button = new QRadioButton(items[i], this);
        // Each button's id is its item index, so checkedId gives the index directly, and -1 while
        // no button is checked.
        group_->addButton(button, i);
        layout->addWidget(button);
        buttons_.push_back(button);
    }
    // idClicked is emitted for the user's clicks, not for setChecked, so setItemIndex does not
    // raise itemClicked.
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    // Indices at or past the count are ignored; any negative index clears the group.
    if (index >= count())
        return;
    if (index >= 0)
    {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive group cannot be emptied by unchecking its button; lift that for a moment.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_)
        b->setChecked(false);
    group_->setExclusive(true);
}

} // namespace vurodor
