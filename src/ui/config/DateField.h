// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateEdit>

namespace vurodor
{

// A date edit that can be empty. Empty is the first day of the date-time scale (1899-12-30,
// day 0), shown blank, so that reading an empty field gives day 0 as the instants expect.
class DateField : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateField(QWidget* parent = nullptr);

    bool isEmpty() const;
    void clearDate();
    // Days since 1899-12-30.
    double dayNumber() const;
    void setDayNumber(double days);

protected:
    // Opening an empty field starts at today rather than in 1899.
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace vurodor
