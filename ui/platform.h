#pragma once
// The platform layer every window uses: message boxes behind the TMessages interface, the state of
// Shift/Ctrl/Alt, window placement and states, the hourglass cursor and the number edit boxes' key filter.

#include "history/messages.h"

#include <QFont>
#include <QLocale>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <Qt>

#include <optional>

class QWidget;

// Message boxes: warning (single OK), information, error, the Yes/No/Cancel save question, a Yes/No
// question, the beep.
class TQtMessages : public TMessages {
public:
    void Warning(std::string_view text) override;
    void Information(std::string_view text) override;
    void Error(std::string_view text) override;
    TSaveAnswer AskSave(std::string_view text) override;
    bool AskYesNo(std::string_view text) override;
    void Beep() override;
};

// Modifier keys held at this moment. Tests may force the answer with SetModifierOverride.
bool ShiftDown();
bool CtrlDown();
bool AltDown();
void SetModifierOverride(std::optional<Qt::KeyboardModifiers> modifiers);

// Window placement: the window made to fit its screen (FitToScreen), then centred on the screen when
// defPos, else at left, top, pulled onto the nearest screen when it could not be reached there
// (ReachablePosition).
void PlaceWindow(QWidget* window, bool defPos, int left, int top);
// pos when enough of the window's title bar shows on some screen to take hold of it; else the nearest
// position on the nearest screen at which the window fits (its top-left corner at least on it).
// The window's size counts with its frame (FrameMargins).
QPoint ReachablePosition(const QWidget* window, QPoint pos);
// The frame the window manager puts around the window: its own once it is shown, else that of another
// shown window of the program, else a title bar of the style's height with thin borders.
QMargins FrameMargins(const QWidget* window);
void CenterOnScreen(QWidget* window);
void MoveToOrigin(QWidget* window);        // top-left corner of the screen, size kept, repainted
bool IsNormalState(const QWidget* window); // visible, neither minimised nor maximised
void MinimizeWindow(QWidget* window);
// Shows the window, restores it when minimised, and brings it to the front.
void ShowAndRaise(QWidget* window);

// The fonts of the program folder (fonts/ beside the executable, where a Windows installation brings the
// IPA fonts), loaded for this run when no Japanese Gothic face of the platform's list below is installed.
// The program calls it once at its start, before the faces are chosen. Returns the number of fonts loaded.
int LoadBundledFonts(const QString& folder = QString());
// The font family for Japanese captions, the first installed of the platform's Gothic faces: on Windows
// Yu Gothic UI, Meiryo UI, MS UI Gothic, "ＭＳ Ｐゴシック" (MS PGothic), then the bundled IPA P Gothic;
// elsewhere IPA P Gothic, Noto Sans CJK JP, IPA Gothic and a few more. Else any face that writes Japanese;
// empty when none is installed, leaving Qt's choice.
QString JapaneseFontFamily();
// The families of the proportional Mincho face, most wanted first (on Windows Yu Mincho, "ＭＳ Ｐ明朝" and
// the bundled IPA P Mincho), ending with JapaneseFontFamily() for a system without any.
QStringList MinchoFamilies();
// JapaneseFontFamily() at the pixel size, sans-serif for the glyphs it lacks. ApplyJapaneseFont makes it
// the application's font.
QFont JapaneseFont(int pixelSize, bool bold = false);
void ApplyJapaneseFont(int pixelSize = 12);

// Loads Qt's own translations, so the standard dialogs and buttons (file and colour dialogs, Cancel,
// Yes/No) speak the program's language: Japanese when the system language is Japanese or not set
// (C/POSIX), else the system language where Qt has a translation for it. Returns the language loaded
// ("ja", ...) or an empty text when none could be (the dialogs then stay in English).
QString InstallStandardTranslations(const QLocale& system = QLocale::system());

// The hourglass cursor while an object of this class lives.
class THourGlass {
public:
    THourGlass();
    ~THourGlass();
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
};

// Key filter of the number edit boxes: Backspace, "." and the digits pass; Enter is swallowed; every
// other printable key beeps (through Messages().Beep()) and is swallowed. Navigation and editing keys
// (arrows, Tab, Delete, Home/End, clipboard short-cuts) are left to the edit box.
class TNumberKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit TNumberKeyFilter(QObject* parent = nullptr) : QObject(parent) {}
    // Installs one filter owned by the edit box.
    static void Install(QWidget* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
