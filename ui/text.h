#pragma once
// The windows' texts are written in the sources as UTF-8 literals; U makes a QString of one.

#include <QString>

inline QString U(const char* text) {
    return QString::fromUtf8(text);
}
