#include "resources/artwork.h"
#include "ui/platform.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QtMath>

#include <functional>

namespace {
// All tool pictures are drawn on a 18-unit grid and scaled to the requested size.
constexpr qreal Grid = 18.0;

const QColor Ink(40, 48, 72);
const QColor Blue(44, 110, 200);
const QColor Sky(120, 180, 240);
const QColor Green(46, 160, 90);
const QColor Red(210, 60, 50);
const QColor Gold(236, 180, 40);
const QColor Paper(250, 250, 244);

QString uiFamily() {
    return JapaneseFontFamily();
}

void sheet(QPainter& p, QRectF r) {
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(Paper);
    p.drawRect(r);
}

void lines(QPainter& p, qreal x, qreal y, qreal w, int n, qreal step) {
    p.setPen(QPen(QColor(150, 160, 180), 1.0));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x, y + i * step), QPointF(x + w, y + i * step));
}

void arrow(QPainter& p, QPointF from, QPointF to, QColor c) {
    p.setPen(QPen(c, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const qreal a = qAtan2(to.y() - from.y(), to.x() - from.x());
    const qreal len = 4.0;
    QPolygonF head;
    head << to << to - QPointF(len * qCos(a - 0.6), len * qSin(a - 0.6))
         << to - QPointF(len * qCos(a + 0.6), len * qSin(a + 0.6));
    p.setBrush(c);
    p.drawPolygon(head);
}

// The captions of the picture, in the face of the captions.
void captions(QPainter& p, TToolPicture which) {
    const QFont face(uiFamily());
    for (const TPictureCaption& caption : PictureCaptions())
        if (caption.Picture == which)
            PaintCaption(p, caption, face);
}

void bars(QPainter& p, qreal x, qreal y, const qreal (&len)[3], qreal h, qreal gap) {
    const QColor colours[3] = {Blue, Green, Gold};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(Ink, 0.8));
        p.setBrush(colours[i]);
        p.drawRect(QRectF(x, y + i * (h + gap), len[i], h));
    }
}

void paintOn(QPainter& p, TToolPicture which) {
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case TToolPicture::Main: { // the main window: a small window with a title bar and three buttons
        p.setPen(QPen(Ink, 1.0));
        p.setBrush(Paper);
        p.drawRoundedRect(QRectF(1.5, 2.5, 15, 13), 1.5, 1.5);
        p.setBrush(Blue);
        p.drawRect(QRectF(1.5, 2.5, 15, 4));
        p.setPen(Qt::NoPen);
        const QColor c[3] = {Blue, Green, Gold};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(c[i]);
            p.drawRect(QRectF(3.5 + i * 4, 9, 3, 4.5));
        }
        break;
    }
    case TToolPicture::Input: { // a sheet and a pencil
        sheet(p, QRectF(2.5, 1.5, 11, 15));
        lines(p, 4.5, 5, 7, 4, 3);
        p.save();
        p.translate(12, 10);
        p.rotate(45);
        p.setPen(QPen(Ink, 0.8));
        p.setBrush(Gold);
        p.drawRect(QRectF(-1.8, -7, 3.6, 9));
        p.setBrush(QColor(240, 200, 160));
        QPolygonF tip;
        tip << QPointF(-1.8, 2) << QPointF(1.8, 2) << QPointF(0, 5.5);
        p.drawPolygon(tip);
        p.restore();
        break;
    }
    case TToolPicture::Analyze: { // horizontal bar chart
        p.setPen(QPen(Ink, 1.2));
        p.drawLine(QPointF(2.5, 2), QPointF(2.5, 16));
        const qreal len[3] = {12, 7, 10};
        bars(p, 3, 3.5, len, 3, 1.5);
        break;
    }
    case TToolPicture::Predict: { // crystal ball on a stand
        QRadialGradient g(QPointF(7, 6), 8);
        g.setColorAt(0, QColor(235, 245, 255));
        g.setColorAt(1, QColor(110, 90, 200));
        p.setPen(QPen(Ink, 0.9));
        p.setBrush(g);
        p.drawEllipse(QPointF(9, 8), 6.5, 6.5);
        p.setBrush(QColor(150, 100, 60));
        QPolygonF stand;
        stand << QPointF(4.5, 16.5) << QPointF(13.5, 16.5) << QPointF(11.5, 13.5) << QPointF(6.5, 13.5);
        p.drawPolygon(stand);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(7, 5.5), 1.5, 1.2);
        break;
    }
    case TToolPicture::Import:
    case TToolPicture::Export: { // a folder with an arrow into it or out of it
        p.setPen(QPen(QColor(150, 110, 20), 1.0));
        p.setBrush(Gold);
        QPainterPath folder;
        folder.moveTo(1.5, 6.5);
        folder.lineTo(6, 6.5);
        folder.lineTo(7.5, 8);
        folder.lineTo(16.5, 8);
        folder.lineTo(16.5, 16.5);
        folder.lineTo(1.5, 16.5);
        folder.closeSubpath();
        p.drawPath(folder);
        if (which == TToolPicture::Import)
            arrow(p, QPointF(9, 0.5), QPointF(9, 12), Green);
        else
            arrow(p, QPointF(9, 12), QPointF(9, 0.8), Red);
        break;
    }
    case TToolPicture::SortOrder: { // a calendar page
        p.setPen(QPen(Ink, 1.0));
        p.setBrush(Paper);
        p.drawRect(QRectF(2.5, 3.5, 13, 12.5));
        p.setBrush(Red);
        p.drawRect(QRectF(2.5, 3.5, 13, 3.5));
        p.setPen(QPen(Ink, 1.2));
        p.drawLine(QPointF(5.5, 2), QPointF(5.5, 5));
        p.drawLine(QPointF(12.5, 2), QPointF(12.5, 5));
        captions(p, which);
        break;
    }
    case TToolPicture::NumOrder: // 0 at the top, 9 at the bottom, an arrow down beside them
        captions(p, which);
        arrow(p, QPointF(14, 2), QPointF(14, 16), Blue);
        break;
    case TToolPicture::SortFig: // the winning number
        p.setPen(QPen(Ink, 1.0));
        p.setBrush(QColor(255, 245, 210));
        p.drawRoundedRect(QRectF(0.5, 4, 17, 10), 2, 2);
        captions(p, which);
        break;
    case TToolPicture::SortMoney: { // a coin
        QRadialGradient g(QPointF(7, 7), 9);
        g.setColorAt(0, QColor(255, 235, 140));
        g.setColorAt(1, Gold.darker(120));
        p.setPen(QPen(QColor(150, 110, 20), 1.0));
        p.setBrush(g);
        p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
        captions(p, which);
        break;
    }
    case TToolPicture::SortUp:
    case TToolPicture::SortDown: { // steps with an arrow
        const bool up = which == TToolPicture::SortUp;
        p.setPen(Qt::NoPen);
        p.setBrush(Sky);
        for (int i = 0; i < 4; ++i) {
            const qreal h = 3 + 3 * (up ? i : 3 - i);
            p.drawRect(QRectF(1 + i * 3, 16.5 - h, 2.4, h));
        }
        if (up)
            arrow(p, QPointF(14.5, 16), QPointF(14.5, 2), Blue);
        else
            arrow(p, QPointF(14.5, 2), QPointF(14.5, 16), Blue);
        break;
    }
    case TToolPicture::Settings: { // a gear
        QPainterPath gear;
        const QPointF c(9, 9);
        const int teeth = 8;
        for (int i = 0; i < teeth * 2; ++i) {
            const qreal a = i * M_PI / teeth;
            const qreal r = (i % 2) ? 5.6 : 8.0;
            const QPointF pt = c + QPointF(r * qCos(a), r * qSin(a));
            if (i == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
        }
        gear.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(c, 2.5, 2.5);
        p.setPen(QPen(Ink, 0.8));
        p.setBrush(QColor(140, 150, 170));
        p.drawPath(gear.subtracted(hole));
        break;
    }
    case TToolPicture::Help:
        p.setPen(QPen(Blue.darker(130), 1.0));
        p.setBrush(Blue);
        p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
        captions(p, which);
        break;
    case TToolPicture::New: // a fresh sheet with a star
        sheet(p, QRectF(3.5, 1.5, 11, 15));
        lines(p, 5.5, 9, 7, 3, 2.5);
        captions(p, which);
        break;
    case TToolPicture::Update: { // a check mark
        p.setPen(QPen(Green, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF tick;
        tick << QPointF(2.5, 9.5) << QPointF(7, 14) << QPointF(15.5, 3.5);
        p.drawPolyline(tick);
        break;
    }
    case TToolPicture::Delete:
        p.setPen(QPen(Red, 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(14.5, 14.5));
        p.drawLine(QPointF(14.5, 3.5), QPointF(3.5, 14.5));
        break;
    case TToolPicture::Copy:
        sheet(p, QRectF(1.5, 1.5, 9, 11));
        sheet(p, QRectF(7.5, 5.5, 9, 11));
        lines(p, 9.5, 9, 5, 3, 2.5);
        break;
    case TToolPicture::Evaluate: { // a line chart against its dashed chance line, under a magnifying glass
        p.setPen(QPen(Ink, 1.2));
        p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
        p.drawLine(QPointF(1.5, 14.5), QPointF(15.5, 14.5));
        p.setPen(QPen(QColor(150, 160, 180), 1.0, Qt::DashLine));
        p.drawLine(QPointF(2.5, 8), QPointF(14.5, 11));
        p.setPen(QPen(Blue, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF line;
        line << QPointF(2.5, 11) << QPointF(5, 6) << QPointF(7.5, 9) << QPointF(10, 3.5);
        p.drawPolyline(line);
        p.setPen(QPen(Ink, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 14), QPointF(16.8, 16.8));
        p.setPen(QPen(Ink, 1.0));
        QColor lens = Sky;
        lens.setAlpha(170);
        p.setBrush(lens);
        p.drawEllipse(QPointF(11.5, 11.5), 3.6, 3.6);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(10.4, 10.3), 1.0, 0.8);
        break;
    }
    case TToolPicture::Tickets: { // a ticket: notches at both ends, a perforated stub, a number and a check
        QPainterPath ticket;
        ticket.addRoundedRect(QRectF(0.8, 4.0, 16.4, 10.5), 1.2, 1.2);
        QPainterPath notches;
        notches.addEllipse(QPointF(0.8, 9.25), 1.7, 1.7);
        notches.addEllipse(QPointF(17.2, 9.25), 1.7, 1.7);
        p.setPen(QPen(Ink, 1.0));
        p.setBrush(QColor(255, 226, 150));
        p.drawPath(ticket.subtracted(notches));
        p.setPen(QPen(Ink, 0.9, Qt::DotLine));
        p.drawLine(QPointF(12.2, 4.6), QPointF(12.2, 13.9));
        captions(p, which);
        p.setPen(QPen(Red, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF tick;
        tick << QPointF(13.2, 9.2) << QPointF(14.6, 11.0) << QPointF(16.4, 7.0);
        p.drawPolyline(tick);
        break;
    }
    case TToolPicture::Undo: { // an arrow curving back to the left
        QPainterPath curve;
        curve.moveTo(14.5, 14.0);
        curve.cubicTo(17.0, 7.5, 11.5, 4.0, 5.5, 6.5);
        p.setPen(QPen(Blue, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        QPolygonF head;
        head << QPointF(1.5, 7.5) << QPointF(7.5, 2.5) << QPointF(7.8, 10.8);
        p.setPen(QPen(Blue, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Blue);
        p.drawPolygon(head);
        break;
    }
    case TToolPicture::Close: { // a door with an arrow out
        p.setPen(QPen(Ink, 1.0));
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(2.5, 1.5, 8, 15));
        p.setBrush(Gold);
        p.drawEllipse(QPointF(8.5, 9.5), 0.9, 0.9);
        arrow(p, QPointF(9, 9), QPointF(17, 9), Red);
        break;
    }
    }
}

// A stylised lark: body, raised wing, crest, beak and tail.
void paintLark(QPainter& p, QPointF at, qreal scale, QColor body, QColor wing) {
    p.save();
    p.translate(at);
    p.scale(scale, scale);
    p.setPen(QPen(body.darker(160), 0.8));
    QPainterPath tail;
    tail.moveTo(-8, 2);
    tail.lineTo(-17, -1);
    tail.lineTo(-16, 5);
    tail.closeSubpath();
    p.setBrush(body.darker(115));
    p.drawPath(tail);
    p.setBrush(body);
    p.drawEllipse(QPointF(0, 2), 10, 6.5);
    p.drawEllipse(QPointF(8, -4), 4.5, 4.2);
    QPainterPath crest;
    crest.moveTo(6, -7.5);
    crest.lineTo(4, -12);
    crest.lineTo(9, -8);
    p.drawPath(crest);
    p.setBrush(QColor(230, 170, 60));
    QPolygonF beak;
    beak << QPointF(12, -5) << QPointF(16.5, -3.8) << QPointF(12, -2.6);
    p.drawPolygon(beak);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(9.3, -4.8), 0.9, 0.9);
    QPainterPath w;
    w.moveTo(-4, 0);
    w.cubicTo(-6, -12, 2, -18, 6, -16);
    w.cubicTo(2, -10, 2, -4, 3, 1);
    w.closeSubpath();
    p.setBrush(wing);
    p.drawPath(w);
    p.restore();
}
} // namespace

const QList<TPictureCaption>& PictureCaptions() {
    using P = TToolPicture;
    // Each box is the room the caption has: inside the frame or the shape it sits on, clear of the
    // other strokes of its picture.
    static const QList<TPictureCaption> captions = {
        {P::SortOrder, QRectF(2.5, 7, 13, 9), QStringLiteral("回"), 8.5, Ink},
        {P::NumOrder, QRectF(0, 0, 10, 9), QStringLiteral("0"), 9, Ink},
        {P::NumOrder, QRectF(0, 9, 10, 9), QStringLiteral("9"), 9, Ink},
        {P::SortFig, QRectF(1, 4.5, 16, 9), QStringLiteral("123"), 8.5, Blue},
        {P::SortMoney, QRectF(1.5, 1.5, 15, 15), QStringLiteral("¥"), 10, QColor(120, 80, 0)},
        {P::Help, QRectF(1.5, 1.5, 15, 15), QStringLiteral("?"), 12, Qt::white},
        {P::New, QRectF(7, 0, 11, 9), QStringLiteral("★"), 8, Gold},
        // Between the left notch and the perforation of the stub.
        {P::Tickets, QRectF(2.6, 4.9, 9.0, 8.7), QStringLiteral("123"), 7, Ink},
    };
    return captions;
}

namespace {
// The device pixels that show the ink of what draw paints with the font and the transform (the faint
// antialiased fringe, under a quarter of the colour, does not count): painted on a scratch image around
// the box, as far again as the box on every side, at the transform's own fraction of a pixel.
QRect inkOnDevice(const QTransform& toDevice, const QRectF& box, const QFont& font,
                  const std::function<void(QPainter&)>& draw) {
    const QRect pixels = toDevice.mapRect(box).toAlignedRect();
    const QRect around = pixels.adjusted(-pixels.width(), -pixels.height(), pixels.width(), pixels.height());
    QImage scratch(around.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter s(&scratch);
    s.setRenderHint(QPainter::Antialiasing);
    s.setTransform(toDevice * QTransform::fromTranslate(-around.x(), -around.y()));
    s.setFont(font);
    s.setPen(Qt::black);
    draw(s);
    s.end();
    QRect ink;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x)
            if (qAlpha(line[x]) >= 64)
                ink |= QRect(x, y, 1, 1);
    }
    return ink.translated(around.topLeft());
}
} // namespace

void PaintCaption(QPainter& p, const TPictureCaption& caption, const QFont& face) {
    QFont font = face;
    font.setPixelSize(qMax(1, qRound(caption.PixelSize)));
    font.setBold(true);
    // The text is measured as it is painted, at the painter's scale and in its font engine: the faces and
    // the hinting of small sizes differ from one platform to another. It is never cut at the box.
    const QTransform toDevice = p.deviceTransform();
    const QRect room = toDevice.mapRect(caption.Box).toAlignedRect();
    // As designed; once fitted, drawn about the box's centre, made smaller and condensed by these, its
    // ink moved back onto that centre.
    bool fitted = false;
    qreal smaller = 1.0;
    qreal condensed = 1.0;
    QPointF shift;
    const auto draw = [&](QPainter& s) {
        if (!fitted) {
            s.drawText(caption.Box, Qt::AlignCenter | Qt::TextDontClip, caption.Text);
            return;
        }
        s.translate(caption.Box.center());
        s.scale(smaller * condensed, smaller);
        s.translate(-shift);
        s.drawText(caption.Box.translated(-caption.Box.center()), Qt::AlignCenter | Qt::TextDontClip,
                   caption.Text);
    };
    QRect ink = inkOnDevice(toDevice, caption.Box, font, draw);
    if (!ink.isEmpty() && !room.contains(ink)) {
        // Smaller until the ink is as high as the box, then condensed until it is as wide, its ink
        // centred in the box; measured again, and a little smaller while the hinting still lets it out.
        const QRectF measured = toDevice.inverted().mapRect(QRectF(ink));
        smaller = qMin(1.0, caption.Box.height() / measured.height());
        condensed = qMin(1.0, caption.Box.width() / (measured.width() * smaller));
        shift = toDevice.inverted().map(QRectF(ink).center()) - caption.Box.center();
        fitted = true;
        for (int attempt = 0; attempt < 12; ++attempt) {
            ink = inkOnDevice(toDevice, caption.Box, font, draw);
            if (room.contains(ink))
                break;
            if (ink.height() > room.height() || ink.width() <= room.width())
                smaller *= 0.95;
            if (ink.width() > room.width())
                condensed *= 0.95;
        }
    }
    p.save();
    p.setFont(font);
    p.setPen(caption.Colour);
    draw(p);
    p.restore();
}

namespace {
// The scales every picture is painted at: the screens' device pixel ratios, and at least 1 and 2.
QList<qreal> pictureScales() {
    QList<qreal> scales = {1.0, 2.0};
    for (const QScreen* screen : QGuiApplication::screens())
        if (!scales.contains(screen->devicePixelRatio()))
            scales.append(screen->devicePixelRatio());
    return scales;
}

// A transparent pixmap of size x size device-independent pixels at the scale.
QPixmap scaledPixmap(QSize size, qreal scale) {
    QPixmap pm(qRound(size.width() * scale), qRound(size.height() * scale));
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    return pm;
}
} // namespace

QPixmap PaintToolPicture(TPicture which, int size, qreal scale) {
    QPixmap pm = scaledPixmap(QSize(size, size), scale);
    QPainter p(&pm);
    p.scale(size / Grid, size / Grid);
    if (which.Paint) {
        p.setRenderHint(QPainter::Antialiasing);
        which.Paint(p);
    } else {
        paintOn(p, which.Which);
    }
    return pm;
}

QIcon ToolIcon(TPicture which, int size) {
    QIcon icon;
    for (qreal scale : pictureScales())
        icon.addPixmap(PaintToolPicture(which, size, scale));
    return icon;
}

QIcon ToolPicture(TPicture which) {
    return ToolIcon(which, 18);
}

QPixmap TitlePicture(qreal scale) {
    QPixmap pm = scaledPixmap(QSize(380, 86), scale);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, 86);
    sky.setColorAt(0, QColor(22, 46, 98));
    sky.setColorAt(1, QColor(48, 120, 170));
    p.fillRect(QRectF(0, 0, 380, 86), sky);
    // A faint band of drawn numbers behind the name.
    QFont small(uiFamily());
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 40));
    p.drawText(QRectF(0, 60, 380, 20), Qt::AlignCenter,
               QStringLiteral("0 1 2 3 4 5 6 7 8 9   3 7 1   4 0 9 2   8 5 6   2 7 4 1   0 9 3"));
    // Digit balls on the right.
    const char* digits[4] = {"3", "7", "1", "9"};
    const QColor ball[4] = {QColor(230, 80, 70), QColor(240, 180, 40), QColor(70, 170, 100),
                            QColor(90, 140, 230)};
    QFont bold(uiFamily());
    bold.setPixelSize(14);
    bold.setBold(true);
    for (int i = 0; i < 4; ++i) {
        const QPointF c(300 + i * 19, 22 + (i % 2) * 10);
        QRadialGradient g(c - QPointF(3, 3), 10);
        g.setColorAt(0, ball[i].lighter(150));
        g.setColorAt(1, ball[i]);
        p.setPen(QPen(ball[i].darker(150), 1));
        p.setBrush(g);
        p.drawEllipse(c, 8.5, 8.5);
        p.setFont(bold);
        p.setPen(Qt::white);
        p.drawText(QRectF(c.x() - 8, c.y() - 8, 16, 16), Qt::AlignCenter, QString::fromLatin1(digits[i]));
    }
    paintLark(p, QPointF(40, 44), 1.6, QColor(196, 160, 112), QColor(150, 110, 70));
    // The name, with a soft shadow.
    QFont title(uiFamily());
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    const QRectF nameBox(72, 10, 230, 44);
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(nameBox.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ"));
    p.setPen(QColor(255, 250, 230));
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ"));
    QFont sub(uiFamily());
    sub.setPixelSize(12);
    p.setFont(sub);
    p.setPen(QColor(210, 230, 250));
    p.drawText(QRectF(76, 52, 300, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("ﾅﾝﾊﾞｰｽﾞ３・ﾅﾝﾊﾞｰｽﾞ４ ﾃﾞｰﾀ分析と結果予想"));
    return pm;
}

QPixmap PaintWindowIcon(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, QColor(30, 60, 120));
    g.setColorAt(1, QColor(60, 140, 190));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    paintLark(p, QPointF(15, 19), 0.95, QColor(210, 175, 120), QColor(160, 120, 75));
    p.end();
    return pm;
}

QIcon WindowIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(PaintWindowIcon(size));
    return icon;
}
