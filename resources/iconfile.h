#pragma once
// The Windows icon file (.ico) of a set of square pictures, the way Windows' own icons hold them: each
// picture below 256 pixels as a 32-bit bitmap (with its transparency mask), a 256-pixel one as PNG.
// The program's executable carries the icon made from the window icon's pictures.

#include <QByteArray>
#include <QImage>
#include <QList>

// The contents of the .ico file; empty when a picture is empty, not square or larger than 256 pixels.
QByteArray IconFileData(const QList<QImage>& pictures);
