// Every Alt key of a window does one thing: among the controls a window shows at one time (its menus, tabs,
// buttons, group boxes and the labels that name a control) no two share an accelerator letter.

#include "support/fake_mainlink.h"
#include "support/lark_pages.h"
#include "support/scratch_settings.h"
#include "ui/larkdlg.h"
#include "ui/mainform.h"
#include "ui/windowtable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {
// The accelerator letter of a caption ("予想(&D)" gives D), or a null character.
QChar Accelerator(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return QChar();
}

// The captions with an accelerator that are shown inside root (a window, or one page of a dialog).
QStringList Captions(const QWidget* root) {
    QStringList captions;
    auto shown = [root](const QWidget* w) { return w->isVisibleTo(root->window()) && w->isEnabled(); };
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!shown(w))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w); label && label->buddy())
            captions << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            captions << button->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            captions << group->title();
        else if (const auto* bar = qobject_cast<const QMenuBar*>(w))
            for (const QAction* action : bar->actions())
                captions << action->text();
    }
    return captions;
}

// The accelerators used by more than one caption, as "X: caption, caption".
QStringList Clashes(const QStringList& captions) {
    std::map<QChar, QStringList> byKey;
    for (const QString& caption : captions)
        if (const QChar key = Accelerator(caption); !key.isNull())
            byKey[key] << caption;
    QStringList clashes;
    for (const auto& [key, list] : byKey)
        if (list.size() > 1)
            clashes << QString(key) + QStringLiteral(": ") + list.join(QStringLiteral(", "));
    return clashes;
}
} // namespace

Q_DECLARE_METATYPE(TWindow)

class TMnemonicsTest : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(FDir.isValid());
        UseSettingsFileIn(FDir);
    }
    void cleanupTestCase() { SetSettingsFileOverride(QString()); }

    // Every working window of the window table.
    void workingWindows_data() {
        QTest::addColumn<TWindow>("window");
        for (const TWindowRow& row : WindowTable())
            if (row.Class.Create)
                QTest::newRow(WindowName(row.Window)) << row.Window;
    }
    void workingWindows() {
        QFETCH(TWindow, window);
        TFakeMainLink link;
        std::unique_ptr<QWidget> form = WindowRow(window).Class.Create(link);
        form->show();
        const QStringList captions = Captions(form.get());
        QVERIFY(!captions.isEmpty());
        const QStringList clashes = Clashes(captions);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    }

    void settingsDialogPages() {
        TFakeMainLink link;
        TLarkDlg dlg(link, TMainForm::SettingsPages());
        dlg.Prepare(0, EveryPage());
        dlg.show();
        auto* sheet = dlg.findChild<QTabWidget*>(QStringLiteral("Sheet"));
        QVERIFY(sheet);
        // The dialog's own buttons and the tabs are there on every page.
        QStringList shared;
        for (const QAbstractButton* button : dlg.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            shared << button->text();
        for (int i = 0; i < sheet->count(); ++i)
            shared << sheet->tabText(i);
        for (int i = 0; i < sheet->count(); ++i) {
            sheet->setCurrentIndex(i);
            const QStringList clashes = Clashes(shared + Captions(sheet->widget(i)));
            QVERIFY2(clashes.isEmpty(), qPrintable(sheet->tabText(i) + QStringLiteral(": ") +
                                                   clashes.join(QStringLiteral("; "))));
        }
    }
};

QTEST_MAIN(TMnemonicsTest)
#include "mnemonics_test.moc"
