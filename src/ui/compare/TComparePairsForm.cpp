// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/compare/TComparePairsForm.h"

#include "core/TAufzeichnung.h"
#include "render/compare/CompareTexts.h"
#include "text/ClientReportTexts.h"
#include "text/Texte.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"

#include <QComboBox>
#include <QMessageBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vurodor
{

namespace
{

constexpr int kTextCancel = 81;
constexpr int kTextQuestion = 17;

// Builds the label of channel i as its index, a colon and its display name, with the unit text in
// brackets when there is one: "3: Name [nT]", or only "3: Name" when the unit text is empty.
QString ChannelText(const TAufzeichnung& rec, int i)
{
    const TKanal& k = rec.Channel(i);
    QString s = QString::number(i) + QStringLiteral(": ") + Q(k.DisplayName());
    if (!k.UnitText.empty())
        s += QStringLiteral(" [") + Q(k.UnitText) + ']';
    return s;
}

} // namespace

TComparePairsForm::TComparePairsForm(const TAufzeichnung& a, const TAufzeichnung& b,
                                     const std::vector<ChannelPair>& pairs, QWidget* parent)
    : QDialog(parent), a_(a), b_(b)
{
    setObjectName(QStringLiteral("TComparePairsForm"));
    setWindowTitle(Q(Txt(kTextPairChannels)));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("<b>%1</b>").arg(Q(Txt(kTextBefore)).toHtmlEscaped())),
                 new QLabel(QStringLiteral("<b>%1</b>").arg(Q(Txt(kTextAfter)).toHtmlEscaped())));
    // One combo box per channel of A, in channel order, so Choices[i] belongs to A's channel i.
    // Item 0 is no partner and item j + 1 is B's channel j; Pairs and ShowPairs both undo that
    // offset.
    for (int i = 0; i < a.ChannelCount(); ++i)
    {
        auto* choice = new QComboBox(this);
        choice->setObjectName(QStringLiteral("Choice%1").arg(i));
        choice->addItem(Q(Txt(kTextNoPartner)));
        for (int j = 0; j < b.ChannelCount(); ++j)
            choice->addItem(ChannelText(b, j));
        form->addRow(ChannelText(a, i), choice);
        Choices.push_back(choice);
    }
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    ByNameButton = buttons->addButton(Q(Txt(kTextByNameAndUnit)), QDialogButtonBox::ResetRole);
    ByNameButton->setObjectName(QStringLiteral("ByNameButton"));
    buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("OkButton"));
    buttons->addButton(Q(Txt(kTextCancel)), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The automatic pairing is only shown in the choices. Nothing is kept until the dialog is
    // accepted and Pairs is read.
    connect(ByNameButton, &QPushButton::clicked, this,
            [this] { ShowPairs(PairByNameAndUnit(a_, b_).Pairs); });
    layout->addWidget(buttons);
    // Shows the pairs the caller started from.
    ShowPairs(pairs);
}

void TComparePairsForm::ShowPairs(const std::vector<ChannelPair>& pairs)
{
    // Every choice goes back to no partner first, so an A channel that is absent from pairs shows
    // none rather than an earlier choice.
    for (QComboBox* c : Choices)
        c->setCurrentIndex(0);
    std::vector<bool> set(Choices.size(), false);
    for (const ChannelPair& p : pairs)
    {
        // Skips a pair naming a channel outside either recording, and any later pair of an A
        // channel already set. With {0, 2} then {0, 1}, choice 0 shows item 3, which is B's
        // channel 2.
        if (p.A < 0 || p.A >= int(Choices.size()) || set[size_t(p.A)] || p.B < 0 ||
            p.B >= b_.ChannelCount())
            continue;
        Choices[size_t(p.A)]->setCurrentIndex(p.B + 1);
        set[size_t(p.A)] = true;
    }
}

std::vector<ChannelPair> TComparePairsForm::Pairs() const
{
    std::vector<ChannelPair> pairs;
    for (size_t i = 0; i < Choices.size(); ++i)
        if (Choices[i]->currentIndex() > 0)
            pairs.push_back({int(i), Choices[i]->currentIndex() - 1});
    return pairs;
}

bool ChoosePairs(QWidget* parent, const TAufzeichnung& a, const TAufzeichnung& b,
                 std::vector<ChannelPair>& pairs)
{
    // One dialog serves every round, so after a No the choices just made are still shown.
    TComparePairsForm dialog(a, b, pairs, parent);
    for (;;)
    {
        // A cancel returns false before pairs is written.
        if (Dialogs().run(dialog) != QDialog::Accepted)
            return false;
        const std::vector<ChannelPair> chosen = dialog.Pairs();
        // Units are compared as exact text, so a pair counts as mixed whenever its two unit
        // strings differ in any way.
        const bool mixed = std::any_of(chosen.begin(), chosen.end(),
                                       [&](const ChannelPair& p)
                                       {
                                           return a.Channel(p.A).UnitText !=
                                                  b.Channel(p.B).UnitText;
                                       });
        // With no mixed pair the choice is taken at once. Otherwise the question defaults to No:
        // only Yes takes the choice, and No loops back to the dialog.
        if (!mixed || Dialogs().question(parent, Q(Txt(kTextQuestion)),
                                         Q(Txt(kTextPairDifferentUnits)),
                                         QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes)
        {
            pairs = chosen;
            return true;
        }
    }
}

} // namespace vurodor
