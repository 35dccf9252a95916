// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/config/TwoDigitSpinBox.h"

namespace vurodor
{

TwoDigitSpinBox::TwoDigitSpinBox(int maximum, int value, QWidget* parent) : QSpinBox(parent)
{
    setRange(0, maximum);
    // The range is set first, so a value above QSpinBox's default maximum of 99 is not clipped.
    setValue(value);
    setAlignment(Qt::AlignRight);
}

QString TwoDigitSpinBox::textFromValue(int value) const
{
    // Pads with zeros to at least two digits: 5 shows "05", while 123 stays "123".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace vurodor
