// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// Adds up the angle deltas of wheel events along one axis into whole notches of 120 units, the
// click of a mouse wheel. A mouse wheel makes a notch with every event; a touchpad sends many
// small deltas, which count only once they make a notch, so that a two-finger swipe takes one
// step at a time instead of one per event. Turning the other way starts afresh.
class WheelNotches
{
public:
    static constexpr int kNotch = 120;

    // Adds delta; +1 or -1 when that completes a notch in its direction, else 0. An event worth
    // several notches still counts as one, as a single turn of the wheel does.
    int Add(int delta);

    // Forgets what was added (a new touchpad gesture begins).
    void Reset() { sum_ = 0; }

private:
    int sum_ = 0;
};

} // namespace vurodor
