// Writes the window icon as the files an installation needs:
//   render_icons OUTDIR NAME SIZE...     ->  OUTDIR/hicolor/SIZExSIZE/apps/NAME.png (the icon theme that
//                                            the desktop entry names)
//   render_icons --ico FILE SIZE...      ->  FILE, a Windows icon file with one picture per size (the
//                                            icon of the Windows executable)
// It runs while building, on the offscreen platform.

#include "resources/artwork.h"
#include "resources/iconfile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fputs("usage: render_icons OUTDIR NAME SIZE... | render_icons --ico FILE SIZE...\n", stderr);
        return 2;
    }
    const bool ico = args[1] == QLatin1String("--ico");
    const int maxSize = ico ? 256 : 1024;
    QList<int> sizes;
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        if (!ok || size < 1 || size > maxSize) {
            std::fprintf(stderr, "render_icons: not a size: %s\n", qPrintable(args[i]));
            return 2;
        }
        sizes << size;
    }
    if (ico) {
        QList<QImage> pictures;
        for (int size : sizes)
            pictures << PaintWindowIcon(size).toImage();
        QFile file(args[2]);
        if (!file.open(QIODevice::WriteOnly) || file.write(IconFileData(pictures)) < 0 || !file.flush()) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(args[2]));
            return 1;
        }
        return 0;
    }
    for (int size : sizes) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(args[1]).arg(size);
        const QString file = folder + QLatin1Char('/') + args[2] + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !PaintWindowIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
