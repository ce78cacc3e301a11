#pragma once
// Small helpers every window and page uses: colours as the settings store keeps them, palettes, the
// Mincho face, number edits, the prediction types' list, tool buttons. (Which Japanese faces a platform
// has is the platform layer's, ui/platform.h.)

#include <QColor>

#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QIcon;
class QLineEdit;
class QToolBar;
class QToolButton;
class QWidget;
enum class TToolPicture;

// Silver (192, 192, 192), the ground of disabled controls and of a sample without a colour.
inline constexpr int Silver = 0xC0C0C0;

// A 0x00BBGGRR colour value (red in the low byte, as the settings store keeps colours) as a QColor,
// and back.
QColor ColorOf(int value);
int ValueOf(const QColor& colour);

// The Mincho face of the windows' labels and lists at the pixel size.
QFont MinchoFont(int pixelSize, bool bold);

// Sets the colour of the role in the active, inactive and disabled groups of the widget's palette.
void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// Enables or disables a control of a choice or range group. A disabled one shows a silver ground and
// keeps its value readable in dark text; an enabled one has the normal colours.
void SetControlEnabled(QWidget* widget, bool enabled);

// The edit's text as an integer (as the number edits read it); false when it is none.
bool EditInteger(const QLineEdit* edit, int32_t& value);

// A fixed tool bar: not movable, not floatable, 18 x 18 pictures.
void SetupToolBar(QToolBar* bar, const QString& name);
// A tool button without focus showing the icon; its hint is kept in the property "hint" (so that the
// window can hide and show it) and shown as its tool tip.
QToolButton* NewToolButton(QWidget* parent, const char* name, const QIcon& icon, const char* hint);
// A tool button with the picture added to the end of the bar.
QToolButton* AddToolButton(QToolBar* bar, const char* name, TToolPicture picture, const char* hint);

// The prediction types of a type list ("ストレート", "ボックス", then "ミニ" for Numbers 3 only).
QStringList PredictTypeItems();
// Shows "ミニ" in a type list for Numbers 3 (Game 0) and removes it for the other games; removing the
// chosen Mini leaves no type chosen (the list would otherwise pick another).
void UpdateTypeItems(QComboBox* typeBox, int Game);
