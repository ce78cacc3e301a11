// The standard dialogs speak Japanese: Qt's own translations are loaded when the system language is
// Japanese or not set.

#include "ui/platform.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

class TTranslationsTest : public QObject {
    Q_OBJECT

    static void removeTranslators() {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

private slots:
    void cleanup() { removeTranslators(); }

    void standardTextsAreJapanese_data() {
        QTest::addColumn<QLocale>("system");
        QTest::newRow("language not set") << QLocale::c();
        QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan);
    }
    void standardTextsAreJapanese() {
        QFETCH(QLocale, system);
        QCOMPARE(InstallStandardTranslations(system), QString("ja"));
        // The buttons of a standard button box, and the texts of the file and colour dialogs.
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("キャンセル"));
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QLatin1String("Look in:"));
        QVERIFY(QCoreApplication::translate("QFileDialog", "File &name:") != QLatin1String("File &name:"));
        QVERIFY(QCoreApplication::translate("QColorDialog", "Select Color") != QLatin1String("Select Color"));
    }

    void otherLanguagesAreLeftToTheSystem() {
        // A system in English gets no Japanese translation of Qt's texts.
        InstallStandardTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString("Cancel"));
    }
};

QTEST_MAIN(TTranslationsTest)
#include "translations_test.moc"
