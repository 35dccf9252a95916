// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QProgressBar;

namespace vurodor
{

// The progress window of long file operations: elapsed, remaining and total time and the clock
// time of completion, estimated from the fraction done. Shown without waiting; closing it only
// hides it.
class TProgressForm : public QWidget
{
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* owner);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Cschon = nullptr;
    QLabel* Lschon = nullptr;
    QLabel* Cnoch = nullptr;
    QLabel* Lnoch = nullptr;
    QLabel* CGesamt = nullptr;
    QLabel* Lges = nullptr;
    QLabel* Cfertigum = nullptr;
    QLabel* Lfertig = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    double StartTime = 0; // when progress 0 was reported

    // The clock and the locale; tests replace them.
    std::function<double()> Now;
    QLocale Locale = QLocale::system();

    // Reports the fraction done (0..1); 0 restarts the clock. Lets the application process
    // pending events so the window repaints during the operation. Never throws: an error shows
    // in the caption and the operation goes on.
    void Update(double f);

private:
    void FormCreate();
};

} // namespace vurodor
