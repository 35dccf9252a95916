// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checks that a window looks finished (every text fits, nothing overlaps) and saving its picture
// for the project's docs/ when VURODOR_DOCS names a folder.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace vurodor
{

inline void SaveShot(const QImage& image, const char* name)
{
    const QByteArray dir = qgetenv("VURODOR_DOCS");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
}

// Every visible label and button of w shows its whole text.
inline void ExpectTextsFit(QWidget& w)
{
    for (QLabel* label : w.findChildren<QLabel*>())
    {
        if (!label->isVisibleTo(&w) || label->text().isEmpty())
            continue;
        if (label->wordWrap())
        {
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << label->objectName().toStdString();
        }
        else
        {
            EXPECT_LE(label->sizeHint().width(), label->width())
                << label->objectName().toStdString() << ": " << label->text().toStdString();
        }
    }
    for (QPushButton* button : w.findChildren<QPushButton*>())
    {
        if (button->isVisibleTo(&w))
        {
            EXPECT_LE(button->sizeHint().width(), button->width())
                << button->objectName().toStdString();
        }
    }
}

// No two visible siblings among w's labels and buttons overlap.
inline void ExpectNoOverlap(QWidget& w)
{
    QList<QWidget*> items;
    for (QWidget* c : w.findChildren<QWidget*>())
        if (c->isVisibleTo(&w) && (qobject_cast<QLabel*>(c) || qobject_cast<QPushButton*>(c)))
            items << c;
    for (int i = 0; i < items.size(); ++i)
        for (int j = i + 1; j < items.size(); ++j)
        {
            if (items[i]->parentWidget() != items[j]->parentWidget())
                continue;
            EXPECT_FALSE(items[i]->geometry().intersects(items[j]->geometry()))
                << items[i]->objectName().toStdString() << " / "
                << items[j]->objectName().toStdString();
        }
}

} // namespace vurodor
