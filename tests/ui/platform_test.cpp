#include "resources/artwork.h"
#include "resources/iconfile.h"
#include "support/recording_messages.h"
#include "ui/filedialog.h"
#include "ui/platform.h"
#include "ui/screenfit.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

class TPlatformTest : public QObject {
    Q_OBJECT

private slots:
    // The user's files stay untouched: Qt's file dialog keeps its state (the columns among it) in the
    // test folder, emptied first, so each run starts as a first run does.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      "/QtProject.conf");
    }

    void picturesArePaintedAtTheScale_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
        QTest::newRow("1.5x") << 1.5;
    }
    void picturesArePaintedAtTheScale() {
        QFETCH(qreal, scale);
        const QPixmap title = TitlePicture(scale);
        QCOMPARE(title.deviceIndependentSize().toSize(), QSize(380, 86));
        QCOMPARE(title.size(), QSize(qRound(380 * scale), qRound(86 * scale)));
        const QPixmap tool = PaintToolPicture(TToolPicture::Analyze, 18, scale);
        QCOMPARE(tool.deviceIndependentSize().toSize(), QSize(18, 18));
        QCOMPARE(tool.devicePixelRatio(), scale);
        // The tool-button icon holds the picture painted at 2x, not an enlarged 1x one.
        const QPixmap fromIcon = ToolPicture(TToolPicture::Analyze).pixmap(QSize(18, 18), 2.0);
        QCOMPARE(fromIcon.size(), QSize(36, 36));
        QCOMPARE(fromIcon.toImage().convertToFormat(QImage::Format_ARGB32),
                 PaintToolPicture(TToolPicture::Analyze, 18, 2.0)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32));
    }

    // A picture a window paints itself is drawn on the tool pictures' 18-unit grid, scaled to the size
    // and the scale asked for: here the left half of the grid in red.
    void ownPictureIsScaledFromTheGrid_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("tool button 1x") << 18 << 1.0;
        QTest::newRow("large button 2x") << 32 << 2.0;
        QTest::newRow("large button 1.5x") << 32 << 1.5;
    }
    void ownPictureIsScaledFromTheGrid() {
        QFETCH(int, size);
        QFETCH(qreal, scale);
        const TPaintPicture leftHalf = [](QPainter& p) { p.fillRect(QRectF(0, 0, 9, 18), Qt::red); };
        const QImage image =
            PaintToolPicture(leftHalf, size, scale).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(qRound(size * scale), qRound(size * scale)));
        const int middle = image.height() / 2;
        QCOMPARE(image.pixelColor(1, middle), QColor(Qt::red));
        QCOMPARE(image.pixelColor(image.width() / 2 - 2, middle), QColor(Qt::red));
        QCOMPARE(image.pixelColor(image.width() / 2 + 2, middle).alpha(), 0);
        QCOMPARE(image.pixelColor(image.width() - 1, middle).alpha(), 0);
        if (size == 18)
            QCOMPARE(ToolPicture(leftHalf)
                         .pixmap(QSize(18, 18), scale)
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32),
                     image);
    }

    // The icon file of the Windows executable, read back by Qt's own reader of .ico files: every size,
    // the bitmaps and the PNG alike, gives back the picture it was made from, transparency included.
    // The captions of the tool pictures ("123" on the winning-number sort and on the ticket, ...) keep
    // their ink whole inside their boxes in every Japanese face, and in one that sets digits as far apart
    // as Windows' hinting of small sizes does (the chosen face with its letters spaced), at the sizes the
    // pictures are shown at.
    void captionsStayInTheirBoxes_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("spacing"); // pixels between the letters, on the 18-unit grid
        LoadBundledFonts();
        for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
            if (!QFontDatabase::isPrivateFamily(family))
                QTest::addRow("%s", qPrintable(family)) << family << 0;
        QTest::addRow("%s spaced wide", qPrintable(JapaneseFontFamily())) << JapaneseFontFamily() << 2;
    }
    void captionsStayInTheirBoxes() {
        QFETCH(QString, family);
        QFETCH(int, spacing);
        QFont face(family);
        face.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        const QList<TPictureCaption> captions = PictureCaptions();
        QVERIFY(!captions.isEmpty());
        for (int size : {16, 24, 32}) {
            for (const TPictureCaption& caption : captions) {
                // The picture with a picture's size of room all round, so that ink past its edges shows.
                QImage image(3 * size, 3 * size, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                p.translate(size, size);
                p.scale(size / 18.0, size / 18.0);
                PaintCaption(p, caption, face);
                p.end();
                // The pixels the box touches; ink is what shows, not the faint antialiased fringe of a
                // stroke that ends at the box's edge.
                const QRect box =
                    QRectF(caption.Box.topLeft() * size / 18.0, caption.Box.size() * size / 18.0)
                        .toAlignedRect()
                        .translated(size, size);
                QRect ink;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (qAlpha(image.pixel(x, y)) >= 64)
                            ink |= QRect(x, y, 1, 1);
                QVERIFY2(!ink.isEmpty(), qPrintable(caption.Text));
                QVERIFY2(box.contains(ink),
                         qPrintable(QString("%1 at %2 px: ink %3,%4 %5x%6 outside %7,%8 %9x%10")
                                        .arg(caption.Text)
                                        .arg(size)
                                        .arg(ink.x())
                                        .arg(ink.y())
                                        .arg(ink.width())
                                        .arg(ink.height())
                                        .arg(box.x())
                                        .arg(box.y())
                                        .arg(box.width())
                                        .arg(box.height())));
            }
        }
    }

    void iconFileHoldsEveryPicture() {
        if (!QImageReader::supportedImageFormats().contains("ico"))
            QSKIP("no reader of .ico files among Qt's image format plug-ins");
        const QList<int> sizes = {16, 24, 32, 48, 256};
        QList<QImage> pictures;
        for (int size : sizes)
            pictures << PaintWindowIcon(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QByteArray data = IconFileData(pictures);
        QBuffer buffer(&data);
        QImageReader reader(&buffer, "ico");
        QCOMPARE(reader.imageCount(), int(sizes.size()));
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            QVERIFY(reader.jumpToImage(int(i)));
            const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(read.size(), QSize(sizes[i], sizes[i]));
            QCOMPARE(read, pictures[i]);
        }
        // The corners of the icon are transparent, its middle is not.
        QCOMPARE(qAlpha(pictures[0].pixel(0, 0)), 0);
        QVERIFY(qAlpha(pictures[0].pixel(8, 8)) > 0);
    }
    void iconFileRefusesWhatWindowsCannotHold() {
        QCOMPARE(IconFileData({QImage(16, 8, QImage::Format_ARGB32)}), QByteArray());
        QCOMPARE(IconFileData({QImage(512, 512, QImage::Format_ARGB32)}), QByteArray());
        QCOMPARE(IconFileData({QImage()}), QByteArray());
    }

    // The faces asked for are the faces drawn with: the Gothic one of the captions, and for the Mincho
    // list a Mincho face or, without one, the Gothic one (never the system's default face, a serif one
    // on Windows, whose digits would stand out).
    void japaneseFacesAreTheFacesInUse() {
        LoadBundledFonts();
        const QString gothic = JapaneseFontFamily();
        QVERIFY2(!gothic.isEmpty(), "no Japanese face installed");
        const QFont font = JapaneseFont(13, true);
        QCOMPARE(QFontInfo(font).family(), gothic);
        QCOMPARE(QFontInfo(font).pixelSize(), 13);
        QVERIFY(QFontInfo(font).bold());
        QFont mincho;
        mincho.setFamilies(MinchoFamilies());
        QVERIFY2(MinchoFamilies().contains(QFontInfo(mincho).family()),
                 qPrintable(QFontInfo(mincho).family()));
        QCOMPARE(MinchoFamilies().last(), gothic);
        // Every digit and the full-width digits of the charts are in the Gothic face itself.
        const QFontMetrics metrics(font);
        for (QChar c : QString::fromUtf8("0123456789０１２３４５６７８９"))
            QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
    }

    void numberKeyFilter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected"); // edit text after the key, starting from "12"
        QTest::addColumn<int>("beeps");
        QTest::newRow("digit") << int(Qt::Key_5) << "5" << 0 << "125" << 0;
        QTest::newRow("dot") << int(Qt::Key_Period) << "." << 0 << "12." << 0;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << 0 << "1" << 0;
        QTest::newRow("enter swallowed") << int(Qt::Key_Return) << "\r" << 0 << "12" << 0;
        QTest::newRow("keypad enter swallowed")
            << int(Qt::Key_Enter) << "\r" << int(Qt::KeypadModifier) << "12" << 0;
        QTest::newRow("letter beeps") << int(Qt::Key_A) << "a" << 0 << "12" << 1;
        QTest::newRow("minus beeps") << int(Qt::Key_Minus) << "-" << 0 << "12" << 1;
        QTest::newRow("space beeps") << int(Qt::Key_Space) << " " << 0 << "12" << 1;
        QTest::newRow("comma beeps") << int(Qt::Key_Comma) << "," << 0 << "12" << 1;
        QTest::newRow("shifted letter beeps") << int(Qt::Key_B) << "B" << int(Qt::ShiftModifier) << "12" << 1;
        QTest::newRow("full-width digit beeps") << 0 << "５" << 0 << "12" << 1;
        QTest::newRow("left arrow passes") << int(Qt::Key_Left) << "" << 0 << "12" << 0;
        QTest::newRow("delete passes") << int(Qt::Key_Delete) << "" << 0 << "12" << 0;
    }
    void numberKeyFilter() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        QFETCH(int, beeps);
        TRecordingMessages rec;
        QLineEdit edit;
        TNumberKeyFilter::Install(&edit);
        edit.setText("12");
        edit.setCursorPosition(2);
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(&edit, &press);
        QCOMPARE(edit.text(), expected);
        QCOMPARE(rec.beeps(), beeps);
    }

    void numberKeyFilterLeavesClipboardKeys() {
        TRecordingMessages rec;
        QLineEdit edit;
        TNumberKeyFilter::Install(&edit);
        edit.setText("12");
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier); // cut
        QCOMPARE(edit.text(), QString());
        QCOMPARE(rec.beeps(), 0);
    }

    void modifierOverride() {
        SetModifierOverride(Qt::ShiftModifier);
        QVERIFY(ShiftDown());
        QVERIFY(!CtrlDown());
        QVERIFY(!AltDown());
        SetModifierOverride(Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!ShiftDown());
        QVERIFY(CtrlDown());
        QVERIFY(AltDown());
        SetModifierOverride(std::nullopt);
        QVERIFY(!ShiftDown()); // nothing is held on the offscreen platform
    }

    void placement() {
        QWidget w;
        w.resize(200, 100);
        PlaceWindow(&w, false, 100, 50);
        QCOMPARE(w.pos(), QPoint(100, 50));
        PlaceWindow(&w, true, 100, 50);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect framed(w.pos(), w.size().grownBy(FrameMargins(&w)));
        QCOMPARE(framed.center().x() / 2, area.center().x() / 2);
        QCOMPARE(framed.center().y() / 2, area.center().y() / 2);
        MoveToOrigin(&w);
        QCOMPARE(w.pos(), QPoint(0, 0));
        QCOMPARE(w.size(), QSize(200, 100));
    }

    // Where a stored position puts a window: as stored while enough of its title bar shows to take hold
    // of it, else pulled onto the screen only as far as needed.
    void reachablePosition_data() {
        const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
        // A window pulled back ends on the screen with its frame (nothing is shown here: the frame is
        // the style's title bar and thin borders).
        QWidget probe;
        const QMargins m = FrameMargins(&probe);
        const int framedWidth = 200 + m.left() + m.right(), framedHeight = 100 + m.top() + m.bottom();
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("on the screen")
            << QPoint(a.left() + 100, a.top() + 50) << QPoint(a.left() + 100, a.top() + 50);
        QTest::newRow("mostly off to the left")
            << QPoint(a.left() - 150, a.top() + 50) << QPoint(a.left() - 150, a.top() + 50);
        QTest::newRow("too far left")
            << QPoint(a.left() - 180, a.top() + 50) << QPoint(a.left(), a.top() + 50);
        QTest::newRow("too far right")
            << QPoint(a.right() - 30, a.top() + 50) << QPoint(a.right() + 1 - framedWidth, a.top() + 50);
        QTest::newRow("title bar half above")
            << QPoint(a.left() + 50, a.top() - 5) << QPoint(a.left() + 50, a.top() - 5);
        QTest::newRow("title bar above")
            << QPoint(a.left() + 50, a.top() - 20) << QPoint(a.left() + 50, a.top());
        QTest::newRow("below the bottom")
            << QPoint(a.left() + 50, a.bottom() - 5) << QPoint(a.left() + 50, a.bottom() + 1 - framedHeight);
        QTest::newRow("far away") << QPoint(-99999, -99999) << a.topLeft();
    }
    void reachablePosition() {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, placed);
        QWidget w;
        w.resize(200, 100);
        QCOMPARE(ReachablePosition(&w, stored), placed);
        PlaceWindow(&w, false, stored.x(), stored.y());
        QCOMPARE(w.pos(), placed);
    }

    // The frame of a window not shown yet: the title bar and borders it will get, taken from a shown
    // window of the program when there is one (on the offscreen platform there is none with a frame).
    void frameMarginsBeforeShowing() {
        QWidget w;
        const QMargins m = FrameMargins(&w);
        QVERIFY(m.top() >= 16);
        QVERIFY(m.left() > 0 && m.right() > 0 && m.bottom() > 0);
        QWidget frameless(nullptr, Qt::FramelessWindowHint);
        QVERIFY(FrameMargins(&frameless).isNull());
        // Centred with the frame: the framed window's middle is the screen's.
        w.resize(300, 200);
        PlaceWindow(&w, true, 0, 0);
        const QRect area = w.screen()->availableGeometry();
        const QRect framed(w.pos(), w.size().grownBy(m));
        QVERIFY(std::abs(framed.center().x() - area.center().x()) <= 1);
        QVERIFY(std::abs(framed.center().y() - area.center().y()) <= 1);
    }

    // A window larger than its screen is made to fit it with its frame: a part laid out by hand keeps
    // its size and scrolls, a part with a layout shrinks first, a dialog's buttons stay in view; a
    // window that fits keeps its size.
    void windowsFitTheirScreen() {
        QWidget probe;
        const QSize room = AvailableClientSize(&probe);
        QVERIFY(room.width() > 100 && room.height() > 100);

        QMainWindow handLaid;
        auto* board = new QWidget;
        board->setObjectName("Board");
        auto* corner = new QPushButton("corner", board);
        handLaid.setCentralWidget(board);
        handLaid.setFixedSize(room.width() + 300, room.height() + 200);
        corner->setGeometry(handLaid.width() - 90, handLaid.height() - 40, 80, 30);
        QScrollArea* area = InstallScreenFit(&handLaid, board);
        QCOMPARE(area->widget(), board);
        QCOMPARE(handLaid.centralWidget(), area);
        QCOMPARE(handLaid.size(), room);
        QCOMPARE(handLaid.minimumSize(), handLaid.maximumSize()); // still fixed
        handLaid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&handLaid));
        QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        // Scrolled to, the last button shows.
        area->ensureWidgetVisible(corner);
        const QRect shown = QRect(corner->mapTo(&handLaid, QPoint(0, 0)), corner->size());
        QVERIFY(handLaid.rect().contains(shown));

        QMainWindow listed;
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel("title"));
        auto* list = new QListWidget;
        layout->addWidget(list, 1);
        layout->addWidget(new QPushButton("OK"));
        listed.setCentralWidget(page);
        listed.setFixedSize(300, room.height() + 500);
        QScrollArea* listArea = InstallScreenFit(&listed, page);
        // (the frame now comes from the window shown before, so the room is the window's own)
        QCOMPARE(listed.size(), QSize(300, AvailableClientSize(&listed).height()));
        listed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&listed));
        QTRY_COMPARE(page->height(), listArea->viewport()->height());
        QCOMPARE(listArea->verticalScrollBar()->maximum(), 0); // the list got shorter instead

        QDialog dialog;
        auto* tabs = new QTabWidget;
        auto* tall = new QWidget;
        tall->setMinimumSize(200, room.height() + 400);
        tabs->addTab(tall, "page");
        auto* ok = new QPushButton("OK");
        auto* dialogLayout = new QVBoxLayout(&dialog);
        dialogLayout->addWidget(tabs, 1);
        dialogLayout->addWidget(ok);
        InstallScreenFit(&dialog, tabs);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.height() <= AvailableClientSize(&dialog).height());
        QTRY_VERIFY(dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size())));

        QMainWindow small;
        small.setCentralWidget(new QWidget);
        small.setFixedSize(200, 150);
        InstallScreenFit(&small, small.centralWidget());
        QCOMPARE(small.size(), QSize(200, 150));

        // A window that may be resized keeps its minimum where it fits and gets smaller where not.
        QMainWindow resizable;
        resizable.setCentralWidget(new QWidget);
        resizable.setMinimumSize(room.width() + 100, 120);
        resizable.resize(room.width() + 200, 300);
        FitToScreen(&resizable);
        const int width = AvailableClientSize(&resizable).width();
        QCOMPARE(resizable.minimumSize(), QSize(width, 120));
        QCOMPARE(resizable.size(), QSize(width, 300));
    }

    // In a window that scrolls, the wheel over a spin box or combo box without the focus scrolls the
    // window and leaves the control's value (nor does it give the control the focus); over one with the
    // focus it changes the value, and the window stays where it is.
    void wheelScrollsPastUnfocusedControls_data() {
        QTest::addColumn<bool>("combo");
        QTest::addColumn<bool>("focused");
        QTest::newRow("spin box") << false << false;
        QTest::newRow("focused spin box") << false << true;
        QTest::newRow("combo box") << true << false;
        QTest::newRow("focused combo box") << true << true;
    }
    void wheelScrollsPastUnfocusedControls() {
        QFETCH(bool, combo);
        QFETCH(bool, focused);
        QWidget probe;
        const QSize room = AvailableClientSize(&probe);
        QMainWindow window;
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* other = new QLineEdit;
        layout->addWidget(other);
        auto* spin = new QSpinBox;
        spin->setRange(1, 5000);
        spin->setValue(3701);
        layout->addWidget(spin);
        auto* box = new QComboBox;
        box->addItems({"first", "second", "third"});
        box->setCurrentIndex(1);
        layout->addWidget(box);
        auto* tall = new QWidget;
        tall->setMinimumHeight(room.height() + 400);
        layout->addWidget(tall);
        window.setCentralWidget(page);
        window.setFixedSize(300, room.height() + 500);
        QScrollArea* area = InstallScreenFit(&window, page);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        if (combo && focused &&
            !box->style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, nullptr, box))
            QSKIP("the style's combo boxes take no wheel");
        QWidget* target = combo ? static_cast<QWidget*>(box) : spin;
        (focused ? target : other)->setFocus();
        QTRY_VERIFY(focused ? target->hasFocus() : other->hasFocus());

        // One notch down, as the window system delivers it to the control under the pointer (handed to
        // notify as the mouse functions of QTest do: sendEvent would take it as the program's own, which
        // goes to the receiver only).
        const QPointF at = QRectF(target->rect()).center();
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(target, &wheel);

        const int value = combo ? box->currentIndex() : spin->value();
        if (focused) {
            QCOMPARE(value, combo ? 2 : 3700);
            QCOMPARE(area->verticalScrollBar()->value(), 0);
        } else {
            QCOMPARE(value, combo ? 1 : 3701);
            QVERIFY(area->verticalScrollBar()->value() > 0);
            QVERIFY(!target->hasFocus());
        }
    }

    void windowStates() {
        QMainWindow w;
        QVERIFY(!IsNormalState(&w)); // hidden
        ShowAndRaise(&w);
        QVERIFY(w.isVisible());
        QVERIFY(IsNormalState(&w));
        MinimizeWindow(&w);
        QVERIFY(w.isMinimized());
        QVERIFY(!IsNormalState(&w));
        ShowAndRaise(&w);
        QVERIFY(!w.isMinimized());
        QVERIFY(IsNormalState(&w));
        w.showMaximized();
        QVERIFY(!IsNormalState(&w));
    }

    void hourGlass() {
        QVERIFY(!QApplication::overrideCursor());
        {
            THourGlass wait;
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    // A file dialog starts in the folder given while it exists (else the documents, else home),
    // proposes the name given, and shows the size, type and date of each file uncut.
    void fileDialogs() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath("draws.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(12800, '1'));
        file.close();
        QCOMPARE(StartFolder(dir.path()), dir.path());
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString fallback = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        QCOMPARE(StartFolder(QString()), fallback);
        QCOMPARE(StartFolder(dir.filePath("gone")), fallback);
        QCOMPARE(FolderOf(dir.filePath("draws.csv")), QFileInfo(dir.path()).absoluteFilePath());

        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setViewMode(QFileDialog::Detail);
        PrepareFileDialog(dialog, dir.path(), "ナンバーズ3.csv");
        QCOMPARE(dialog.directory().absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(), QString("ナンバーズ3.csv"));
        dialog.resize(420, 300); // narrow, as a small screen gives it
        dialog.show();
        auto* tree = dialog.findChild<QTreeView*>("treeView");
        QVERIFY(tree);
        const QAbstractItemView* view = tree; // where sizeHintForColumn is public
        QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) == 1);
        QTRY_VERIFY(view->sizeHintForColumn(1) > 0);
        QHeaderView* header = tree->header();
        for (int column = 1; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            qDebug() << header->sectionResizeMode(column) << column << header->sectionSize(column)
                     << view->sizeHintForColumn(column)
                     << tree->model()->index(0, column, tree->rootIndex()).data();
            QTRY_VERIFY2(header->sectionSize(column) >= view->sizeHintForColumn(column),
                         qPrintable(QString("column %1: %2 of %3")
                                        .arg(column)
                                        .arg(header->sectionSize(column))
                                        .arg(view->sizeHintForColumn(column))));
        }
    }
};

QTEST_MAIN(TPlatformTest)
#include "platform_test.moc"
