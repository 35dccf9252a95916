// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/compare/ChannelPairing.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QPushButton;

namespace vurodor
{

class TAufzeichnung;

// The channels of A, each with a choice among the channels of B or none: the pairs of the
// comparison chosen by hand. "By name and unit" puts back the automatic pairing.
class TComparePairsForm : public QDialog
{
    Q_OBJECT
public:
    TComparePairsForm(const TAufzeichnung& a, const TAufzeichnung& b,
                      const std::vector<ChannelPair>& pairs, QWidget* parent = nullptr);

    // One per channel of A: index 0 is "none", index j + 1 channel j of B.
    std::vector<QComboBox*> Choices;
    QPushButton* ByNameButton = nullptr;

    // The pairs as chosen, in the order of A's channels.
    std::vector<ChannelPair> Pairs() const;
    // Shows the given pairs (the first pair of an A channel counts).
    void ShowPairs(const std::vector<ChannelPair>& pairs);

private:
    const TAufzeichnung& a_;
    const TAufzeichnung& b_;
};

// The pairs chosen by hand, starting from pairs: the dialog, and when a chosen pair joins channels
// of different units, the question whether that is meant (No shows the dialog again). False when
// the dialog was cancelled; pairs then stays as it was.
bool ChoosePairs(QWidget* parent, const TAufzeichnung& a, const TAufzeichnung& b,
                 std::vector<ChannelPair>& pairs);

} // namespace vurodor
