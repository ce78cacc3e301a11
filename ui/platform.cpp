#include "ui/platform.h"

#include "ui/screenfit.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMargins>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <QWidget>

#include <algorithm>

namespace {
std::optional<Qt::KeyboardModifiers> modifierOverride;

QWidget* dialogParent() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void showBox(QMessageBox::Icon icon, const char* title, std::string_view text) {
    QMessageBox box(icon, QString::fromUtf8(title), fromUtf8(text), QMessageBox::Ok, dialogParent());
    box.exec();
}

Qt::KeyboardModifiers modifiersNow() {
    if (modifierOverride)
        return *modifierOverride;
    return QGuiApplication::queryKeyboardModifiers();
}

QScreen* screenOf(const QWidget* window) {
    QScreen* s = window ? window->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

bool isNumberChar(QChar c) {
    return (c >= '0' && c <= '9') || c == '.';
}
} // namespace

void TQtMessages::Warning(std::string_view text) {
    showBox(QMessageBox::Warning, "警告", text);
}
void TQtMessages::Information(std::string_view text) {
    showBox(QMessageBox::Information, "情報", text);
}
void TQtMessages::Error(std::string_view text) {
    showBox(QMessageBox::Critical, "エラー", text);
}

TSaveAnswer TQtMessages::AskSave(std::string_view text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), fromUtf8(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialogParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TSaveAnswer::Yes;
    case QMessageBox::No:
        return TSaveAnswer::No;
    default:
        return TSaveAnswer::Cancel;
    }
}

bool TQtMessages::AskYesNo(std::string_view text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), fromUtf8(text),
                    QMessageBox::Yes | QMessageBox::No, dialogParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TQtMessages::Beep() {
    QApplication::beep();
}

bool ShiftDown() {
    return modifiersNow().testFlag(Qt::ShiftModifier);
}
bool CtrlDown() {
    return modifiersNow().testFlag(Qt::ControlModifier);
}
bool AltDown() {
    return modifiersNow().testFlag(Qt::AltModifier);
}
void SetModifierOverride(std::optional<Qt::KeyboardModifiers> modifiers) {
    modifierOverride = modifiers;
}

QMargins FrameMargins(const QWidget* window) {
    auto marginsOf = [](const QWidget* w) {
        const QRect frame = w->frameGeometry(), inner = w->geometry();
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    };
    if (!window)
        return {};
    if (window->isVisible()) {
        const QMargins own = marginsOf(window);
        if (!own.isNull())
            return own;
    }
    // The window manager gives every window of the program the same frame.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || other->windowType() == Qt::Popup ||
            other->windowType() == Qt::ToolTip || (other->windowFlags() & Qt::FramelessWindowHint))
            continue;
        const QMargins margins = marginsOf(other);
        if (!margins.isNull())
            return margins;
    }
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    // Nothing shown yet: a title bar of the style's height and thin borders.
    const int border = 4;
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(border, title + border, border, border);
}

// The size of the window with its frame.
static QSize FramedSize(const QWidget* window) {
    const QMargins frame = FrameMargins(window);
    return window->size().grownBy(frame);
}

void CenterOnScreen(QWidget* window) {
    if (!window)
        return;
    const QRect area = screenOf(window)->availableGeometry();
    const QSize size = FramedSize(window);
    window->move(area.x() + std::max(0, (area.width() - size.width()) / 2),
                 area.y() + std::max(0, (area.height() - size.height()) / 2));
}

QPoint ReachablePosition(const QWidget* window, QPoint pos) {
    if (!window)
        return pos;
    // The frame counts: a window pulled back onto the screen ends on it with its title bar and borders.
    const QSize size = FramedSize(window);
    // The user moves a window by its title bar, the top strip of its frame: a position is reachable when
    // enough of that strip shows on some screen to take hold of it.
    constexpr int TitleHeight = 24, Grip = 48;
    const QRect titleBar(pos, QSize(qMax(size.width(), 1), TitleHeight));
    QScreen* nearest = nullptr;
    qint64 nearestDistance = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const QRect shown = area.intersected(titleBar);
        if (shown.width() >= qMin(Grip, titleBar.width()) && shown.height() >= TitleHeight / 2)
            return pos;
        const QPoint d = area.center() - titleBar.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (!nearest || distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return pos;
    // Onto the nearest screen, as far as the window fits there, its top-left corner always on it.
    const QRect area = nearest->availableGeometry();
    const int x = qMax(area.left(), qMin(pos.x(), area.right() + 1 - size.width()));
    const int y = qMax(area.top(), qMin(pos.y(), area.bottom() + 1 - size.height()));
    return QPoint(x, y);
}

void PlaceWindow(QWidget* window, bool defPos, int left, int top) {
    if (!window)
        return;
    // Its size first: a window larger than its screen is made to fit, and placed by that size.
    FitToScreen(window);
    if (defPos)
        CenterOnScreen(window);
    else
        window->move(ReachablePosition(window, QPoint(left, top)));
}

void MoveToOrigin(QWidget* window) {
    if (!window)
        return;
    window->move(screenOf(window)->geometry().topLeft());
    window->update();
}

bool IsNormalState(const QWidget* window) {
    return window && window->isVisible() &&
           !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void MinimizeWindow(QWidget* window) {
    if (window)
        window->showMinimized();
}

void ShowAndRaise(QWidget* window) {
    if (!window)
        return;
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

// The Japanese faces of each platform, most wanted first. Windows lists the faces under their Japanese
// and their English names: Qt knows a face by the name of the system's display language. The IPA faces
// close the Windows lists: the program folder brings them along (LoadBundledFonts).
#ifdef Q_OS_WIN
static const char* const GothicFaces[] = {"Yu Gothic UI",    "Meiryo UI",  "MS UI Gothic",
                                          "ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"};
static const char* const MinchoFaces[] = {"游明朝", "Yu Mincho", "ＭＳ Ｐ明朝", "MS PMincho", "IPAPMincho"};
#else
static const char* const GothicFaces[] = {"IPAPGothic",   "Noto Sans CJK JP", "IPAGothic",
                                          "Noto Sans JP", "VL PGothic",       "TakaoPGothic"};
static const char* const MinchoFaces[] = {"ＭＳ Ｐ明朝", "IPAPMincho", "Noto Serif CJK JP"};
#endif

namespace {
QString firstInstalledGothic(const QStringList& installed) {
    for (const char* f : GothicFaces)
        if (installed.contains(QString::fromUtf8(f)))
            return QString::fromUtf8(f);
    return QString();
}
} // namespace

int LoadBundledFonts(const QString& folder) {
    if (!firstInstalledGothic(QFontDatabase::families()).isEmpty())
        return 0;
    const QString from =
        folder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/fonts") : folder;
    int loaded = 0;
    const QStringList files = QDir(from).entryList(
        {QStringLiteral("*.ttf"), QStringLiteral("*.ttc"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        if (QFontDatabase::addApplicationFont(from + QLatin1Char('/') + file) >= 0)
            ++loaded;
    return loaded;
}

QString JapaneseFontFamily() {
    const QString family = firstInstalledGothic(QFontDatabase::families());
    if (!family.isEmpty())
        return family;
    // Any face that writes Japanese, else Qt's choice.
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? QString() : japanese.first();
}

QStringList MinchoFamilies() {
    QStringList families;
    for (const char* f : MinchoFaces)
        families << QString::fromUtf8(f);
    // Without any Mincho face the Gothic one, never the system's default face (a serif one on Windows).
    const QString gothic = JapaneseFontFamily();
    if (!gothic.isEmpty())
        families << gothic;
    return families;
}

QFont JapaneseFont(int pixelSize, bool bold) {
    QFont font = QApplication::font();
    const QString family = JapaneseFontFamily();
    if (!family.isEmpty())
        font.setFamilies({family});
    // Glyphs the face lacks come from a sans-serif face, so no digit is ever drawn with serifs.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void ApplyJapaneseFont(int pixelSize) {
    QApplication::setFont(JapaneseFont(pixelSize, false));
}

QString InstallStandardTranslations(const QLocale& system) {
    QLocale locale = system;
    if (locale.language() == QLocale::C || locale.language() == QLocale::Japanese) {
        locale = QLocale(QLocale::Japanese, QLocale::Japan);
        QLocale::setDefault(locale);
    }
    // Beside the program first (a Windows installation brings its translations there), then Qt's own.
    const QStringList folders = {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return locale.name().section(QLatin1Char('_'), 0, 0);
        }
        delete translator;
    }
    return QString();
}

THourGlass::THourGlass() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}
THourGlass::~THourGlass() {
    QApplication::restoreOverrideCursor();
}

void TNumberKeyFilter::Install(QWidget* edit) {
    if (edit)
        edit->installEventFilter(new TNumberKeyFilter(edit));
}

bool TNumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true; // swallowed, no beep
        if (key->key() == Qt::Key_Backspace)
            return false;
        // Short-cuts with Ctrl or Alt (clipboard, menus) belong to the edit box and the window.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key->text();
        // Keys that type nothing (arrows, Tab, Delete, Home/End, function keys) are left to the edit box.
        if (text.isEmpty() || !text[0].isPrint())
            return false;
        for (QChar c : text)
            if (!isNumberChar(c)) {
                Messages().Beep();
                return true;
            }
        return false;
    }
    if (event->type() == QEvent::InputMethod) {
        // Text committed by an input method must follow the same rule as typed keys.
        auto* im = static_cast<QInputMethodEvent*>(event);
        const QString text = im->commitString();
        for (QChar c : text)
            if (!isNumberChar(c)) {
                Messages().Beep();
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}
