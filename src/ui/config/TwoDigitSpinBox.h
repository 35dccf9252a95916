// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSpinBox>

namespace vurodor
{

// Hours, minutes and seconds of a time, shown with two digits ("08").
class TwoDigitSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    TwoDigitSpinBox(int maximum, int value, QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
};

} // namespace vurodor
