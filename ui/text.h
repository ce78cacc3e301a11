#pragma once
// The windows' texts are written in the sources as UTF-8 literals; U makes a QString of one. The
// number formats the windows share: a count and an amount of yen, their digits grouped by three.

#include <QString>

#include <cmath>

inline QString U(const char* text) {
    return QString::fromUtf8(text);
}

// "#,##0" of a count (with decimals "#,##0.0", and so on: an expected count), rounded half away from
// zero.
inline QString GroupedNumber(double value, int decimals = 0) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    const bool negative = rounded < 0;
    QString text = QString::number(negative ? -rounded : rounded, 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    for (qsizetype i = (point < 0 ? text.size() : point) - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + text : text;
}

// "#,##0" of an amount of yen, rounded to a whole yen; the texts put "円" after it where they need it.
inline QString GroupedYen(double value) {
    return GroupedNumber(value);
}
