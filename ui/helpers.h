#pragma once
// Small helpers every window and page uses: colours as the settings store keeps them.

#include <QColor>

// Silver (192, 192, 192), the ground of disabled controls and of a sample without a colour.
inline constexpr int Silver = 0xC0C0C0;

// A 0x00BBGGRR colour value (red in the low byte, as the settings store keeps colours) as a QColor,
// and back.
QColor ColorOf(int value);
int ValueOf(const QColor& colour);
