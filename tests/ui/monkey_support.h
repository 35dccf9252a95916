// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The monkey's dice, its event log and a dialog seam that answers at random. Everything random
// comes from one seeded generator, so a run can be replayed from its seed.

#include "support/CrashNote.h"
#include "ui/common/DialogSeam.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace vurodor::test
{

// The seed and the number of events of a run: from VURODOR_MONKEY_SEED and VURODOR_MONKEY_EVENTS
// when set, so that a failure can be replayed, else the given defaults.
inline uint64_t MonkeySeed(uint64_t fallback)
{
    const char* s = std::getenv("VURODOR_MONKEY_SEED");
    // An unset or empty variable gives the fallback. strtoull reads decimal digits and yields 0 if
    // there are none.
    return s && *s ? std::strtoull(s, nullptr, 10) : fallback;
}

inline int MonkeyEvents(int fallback)
{
    const char* s = std::getenv("VURODOR_MONKEY_EVENTS");
    // atoi gives 0 for text that is not a number, so a malformed value means zero events.
    return s && *s ? std::atoi(s) : fallback;
}

// Holds the run's single generator and its event log. Every random choice made by the helpers
// below goes through it, so one seed fixes the whole sequence of choices.
class Monkey
{
public:
    Monkey(const std::string& what, uint64_t seed) : seed_(seed), rng_(seed)
    {
        // The header names the seed twice, once for reading and once as the environment setting
        // that replays the run.
        header_ = what + " with seed " + std::to_string(seed) +
                  " (replay: VURODOR_MONKEY_SEED=" + std::to_string(seed) + ")";
        // The crash note is set at once, so a crash during the run still reports the seed and the
        // events logged so far.
        SetCrashNote(header_ + "; events:\n");
    }
    // The note is cleared so that a later crash outside this run does not report it.
    ~Monkey() { ClearCrashNote(); }

    uint64_t Seed() const { return seed_; }

    // An integer in lo..hi.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // uniform_real_distribution gives values in [lo, hi).
    double Real(double lo, double hi)
    {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }
    // True with probability p; a p of 0 or less never hits, and a p of 1 or more always does.
    bool Chance(double p) { return Real(0, 1) < p; }
    template <typename T> const T& Pick(const std::vector<T>& items)
    {
        // items must not be empty, because Int(0, -1) would have hi below lo.
        return items[static_cast<size_t>(Int(0, static_cast<int>(items.size()) - 1))];
    }
    // An index by weights.
    int Weighted(const std::vector<int>& weights)
    {
        // The weights must sum to at least 1. With {1, 3}, r is drawn from 0..3: r = 0 gives index
        // 0, and r = 1..3 gives index 1.
        int total = 0;
        for (int w : weights)
            total += w;
        int r = Int(0, total - 1);
        for (size_t i = 0; i < weights.size(); ++i)
        {
            if (r < weights[i])
                return static_cast<int>(i);
            r -= weights[i];
        }
        // Reached only when some weights are negative.
        return 0;
    }

    void Log(const std::string& line)
    {
        log_.push_back(line);
        // Events are numbered from 1 in the crash note, matching the numbers Report prints.
        AppendCrashNote(std::to_string(log_.size()) + ": " + line);
    }
    // The seed and the last events (VURODOR_MONKEY_TAIL of them, 40 unless set), for a failure
    // message.
    std::string Report() const
    {
        const char* tail = std::getenv("VURODOR_MONKEY_TAIL");
        // An unset or empty tail variable gives 40; text that is not a number gives 0 and so no
        // events.
        const size_t last = tail && *tail ? std::strtoul(tail, nullptr, 10) : 40;
        std::string out = header_ + "\nlast events:\n";
        // With 100 events and a tail of 40, the loop starts at index 60 and prints events 61..100.
        for (size_t i = log_.size() > last ? log_.size() - last : 0; i < log_.size(); ++i)
            out += std::to_string(i + 1) + ": " + log_[i] + "\n";
        return out;
    }

    // A text as a user might type it: words, numbers in either notation, date-times, bits of
    // punctuation and other scripts. Names never hold a double quote, "User" or the names of the
    // reserved channels, which a saved file cannot give back as they were.
    QString Text(bool forName = false)
    {
        // The words mix locales, date-time notations, separators, non-Latin scripts, blanks and
        // extreme numbers, to probe parsing and saving.
        static const std::vector<QString> words = {"Heizung",
                                                   "Tür auf",
                                                   "Licht aus",
                                                   "WLAN",
                                                   "B",
                                                   "Σ",
                                                   "mV/m",
                                                   "20",
                                                   "-3,5",
                                                   "0.001",
                                                   "1e9",
                                                   "12.03.21 23:15",
                                                   "3/12/21 10:15 PM",
                                                   "2021-03-12 22:10:00",
                                                   "  ",
                                                   ";",
                                                   ",",
                                                   "a,b",
                                                   "äöü ß",
                                                   "日本",
                                                   "x y z",
                                                   "999999999999",
                                                   "-0",
                                                   "nan",
                                                   "0000-00-00"};
        QString text;
        // Zero parts is possible, so the text may be empty.
        const int parts = Int(0, 3);
        for (int i = 0; i < parts; ++i)
        {
            // A space goes only between parts, and only half the time, so neighbouring parts may
            // run together.
            if (i > 0 && Chance(0.5))
                text += QLatin1Char(' ');
            // 80% of parts are a listed word. The rest are 1..12 random printable ASCII
            // characters, codes 33..126, which excludes the space.
            if (Chance(0.8))
                text += Pick(words);
            else
                for (int n = Int(1, 12); n > 0; --n)
                    text += QChar(Int(33, 126));
        }
        // 5% of texts are replaced entirely by 100..300 'x' characters, testing long input.
        if (Chance(0.05))
            text = QString(Int(100, 300), QLatin1Char('x'));
        if (forName)
        {
            text.remove(QLatin1Char('"'));
            // The comparisons are against the whole text: "user" in any case, "Res1" or "Res2"
            // exactly. An underscore makes the name differ.
            if (text.compare(QLatin1String("user"), Qt::CaseInsensitive) == 0 ||
                text == QLatin1String("Res1") || text == QLatin1String("Res2"))
                text += QLatin1Char('_');
        }
        return text;
    }

private:
    // The seed is kept apart from rng_, because rng_'s state moves on with every draw.
    uint64_t seed_;
    std::mt19937_64 rng_;
    std::string header_;
    std::vector<std::string> log_;
};

// Answers every dialog at random: fills in some of its controls, then presses its buttons until
// one closes it (a dialog that refuses what was entered stays open, as it would for a user, and
// is then cancelled). Files offered to open and names to save under come from the test.
class RandomDialogs final : public DialogSeam
{
public:
    // The constructor installs this object as the dialog seam, and the destructor removes it. The
    // object must therefore outlive every dialog shown during the run.
    RandomDialogs(Monkey& monkey, QStringList openable, QStringList saveNames)
        : monkey_(monkey), openable_(std::move(openable)), saveNames_(std::move(saveNames))
    {
        SetDialogs(this);
    }
    ~RandomDialogs() override { SetDialogs(nullptr); }

    // Answers that the test decides itself, taken before any random one.
    QStringList forcedSaveNames;
    // Each forced value is returned for one dialog, front first, without touching the dialog.
    std::vector<int> forcedRuns;

    int run(QDialog& dialog) override
    {
        // Each dialog is logged by its class and title before any answer, so a replay shows which
        // dialog came.
        monkey_.Log("  dialog " + std::string(dialog.metaObject()->className()) + " \"" +
                    dialog.windowTitle().toStdString() + "\"");
        if (!forcedRuns.empty())
        {
            const int r = forcedRuns.front();
            forcedRuns.erase(forcedRuns.begin());
            return r;
        }
        // 70% of dialogs get some fields filled in before any button is pressed.
        if (monkey_.Chance(0.7))
            Fill(dialog);
        bool finished = false;
        // Only the finished signal tells whether a click closed the dialog; a validating dialog
        // may stay open after OK.
        const auto connection =
            QObject::connect(&dialog, &QDialog::finished, [&finished] { finished = true; });
        // At most three presses are made. The buttons are collected again each time, because a
        // press may enable, disable or hide some of them.
        for (int attempt = 0; attempt < 3 && !finished; ++attempt)
        {
            std::vector<QAbstractButton*> buttons;
            for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
                if (!b->isCheckable() && b->isEnabled() && b->isVisibleTo(&dialog))
                    buttons.push_back(b);
            if (buttons.empty())
                break;
            QAbstractButton* b = monkey_.Pick(buttons);
            monkey_.Log("    press \"" + b->text().toStdString() + "\"");
            b->click();
        }
        QObject::disconnect(connection);
        if (!finished)
            dialog.reject();
        return dialog.result();
    }

    QMessageBox::StandardButton question(QWidget*, const QString&, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton) override
    {
        std::vector<QMessageBox::StandardButton> offered;
        // The flags are split into single buttons, e.g. Yes | No gives {Yes, No}. With no buttons
        // offered, the answer is Ok.
        for (int bit = 0; bit < 31; ++bit)
            if (buttons.toInt() & (1 << bit))
                offered.push_back(static_cast<QMessageBox::StandardButton>(1 << bit));
        const QMessageBox::StandardButton answer =
            offered.empty() ? QMessageBox::Ok : monkey_.Pick(offered);
        monkey_.Log("  question \"" + text.left(60).toStdString() +
                    "\": " + std::to_string(int(answer)));
        return answer;
    }

    void message(QWidget*, const QString&, const QString& text) override
    {
        // Messages need no answer. They are only logged, cut to 80 characters and with the
        // whitespace collapsed.
        monkey_.Log("  message \"" + text.left(80).simplified().toStdString() + "\"");
    }

    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&,
                              bool) override
    {
        // With nothing openable, or by a 15% chance, the dialog is cancelled by returning an empty
        // list.
        if (openable_.isEmpty() || monkey_.Chance(0.15))
        {
            monkey_.Log("  open: cancelled");
            return {};
        }
        const QString name = openable_[monkey_.Int(0, int(openable_.size()) - 1)];
        monkey_.Log("  open: " + name.toStdString());
        return {name};
    }

    QString saveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override
    {
        QString name;
        // Forced names are used up first. Otherwise 80% of saves pick one of the test's names, and
        // the rest return an empty name, logged as cancelled.
        if (!forcedSaveNames.isEmpty())
            name = forcedSaveNames.takeFirst();
        else if (!saveNames_.isEmpty() && monkey_.Chance(0.8))
            name = saveNames_[monkey_.Int(0, int(saveNames_.size()) - 1)];
        monkey_.Log("  save as: " +
                    (name.isEmpty() ? std::string("cancelled") : name.toStdString()));
        return name;
    }

    QColor color(QWidget*, const QColor&) override
    {
        if (monkey_.Chance(0.3))
            return {};
        return QColor::fromRgb(monkey_.Int(0, 255), monkey_.Int(0, 255), monkey_.Int(0, 255));
    }

private:
    // Types into some of the dialog's fields, picks from its lists, toggles its options.
    void Fill(QDialog& dialog)
    {
        // Input dialogs get texts under the name rules, so that names the files can store are
        // produced.
        const bool nameQuery = qobject_cast<QInputDialog*>(&dialog) != nullptr;
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        {
            // File names are the test's business; spin boxes and combo boxes are set below.
            if (edit->isReadOnly() || !edit->isVisibleTo(&dialog) ||
                edit->objectName().contains(QLatin1String("File")) ||
                qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) ||
                qobject_cast<QComboBox*>(edit->parentWidget()) || !monkey_.Chance(0.6))
                continue;
            edit->setText(monkey_.Text(nameQuery));
        }
        for (QPlainTextEdit* memo : dialog.findChildren<QPlainTextEdit*>())
            if (!memo->isReadOnly() && monkey_.Chance(0.6))
            {
                QStringList lines;
                // Zero lines is possible, which clears the field.
                for (int n = monkey_.Int(0, 4); n > 0; --n)
                    lines << monkey_.Text();
                memo->setPlainText(lines.join(QLatin1Char('\n')));
            }
        for (QComboBox* combo : dialog.findChildren<QComboBox*>())
            if (combo->isEnabled() && combo->count() > 0 && monkey_.Chance(0.5))
                combo->setCurrentIndex(monkey_.Int(0, combo->count() - 1));
        for (QSpinBox* spin : dialog.findChildren<QSpinBox*>())
            if (spin->isEnabled() && monkey_.Chance(0.5))
                spin->setValue(monkey_.Chance(0.3)
                                   ? (monkey_.Chance(0.5) ? spin->minimum() : spin->maximum())
                                   : monkey_.Int(spin->minimum(), spin->maximum()));
        for (QDoubleSpinBox* spin : dialog.findChildren<QDoubleSpinBox*>())
            if (spin->isEnabled() && monkey_.Chance(0.5))
            {
                // The random draw is clamped to ±1e9 so that it spans a finite width even for
                // boxes with huge limits. The extremes still use the true minimum and maximum.
                const double lo = std::max(spin->minimum(), -1e9);
                const double hi = std::min(spin->maximum(), 1e9);
                spin->setValue(monkey_.Chance(0.3)
                                   ? (monkey_.Chance(0.5) ? spin->minimum() : spin->maximum())
                                   : monkey_.Real(lo, hi));
            }
        for (QListWidget* list : dialog.findChildren<QListWidget*>())
            if (list->count() > 0 && monkey_.Chance(0.5))
                list->setCurrentRow(monkey_.Int(0, list->count() - 1));
        for (QAbstractButton* option : dialog.findChildren<QAbstractButton*>())
            if (option->isCheckable() && option->isEnabled() && monkey_.Chance(0.3))
                option->click();
    }

    // A reference only, so the Monkey must outlive this object.
    Monkey& monkey_;
    QStringList openable_;
    QStringList saveNames_;
};

} // namespace vurodor::test
