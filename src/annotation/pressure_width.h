#pragma once

#include <QtGlobal>

// How a tablet pen's pressure sets the width of its stroke: from 0.4 times
// the chosen width at the lightest touch to 1.6 times at the firmest. Along
// a stroke the width follows the pressure smoothly: a pen reports pressure
// in steps and with jitter, and a width that jumped with it would give the
// line a ragged edge.
class PressureWidth {
public:
    static constexpr qreal kThinnest = 0.4;
    static constexpr qreal kThickest = 1.6;
    // The share of the way to the pressure's width one move goes, and at
    // most how far, in chosen widths.
    static constexpr qreal kFollow = 0.5;
    static constexpr qreal kLargestStep = 0.15;

    // The width factor of a pressure (0 to 1; outside that range clamped).
    static qreal factorFor(qreal pressure);

    // A stroke starts: its first width is its pressure's.
    void start(qreal pressure) { factor_ = factorFor(pressure); }
    // A move of the stroke; returns the factor for its segment.
    qreal follow(qreal pressure);
    qreal factor() const { return factor_; }

private:
    qreal factor_ = 1.0;
};
