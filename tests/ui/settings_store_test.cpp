/*
 * Checks TRegIniFile against real INI files in a temporary folder. Before each case the settings
 * path is redirected to a file named after the running test, so a store object has to be created
 * after that redirection. Reading tests plant raw text through a separate QSettings object, and
 * the section-writing test inspects the result the same way, so the class under test does not
 * vouch for itself. Tests of silence or failure create the message recorder before the store and
 * look at it after the store is closed or destroyed.
 */
#include "storage/settings_store.h"
#include "support/recording_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TSettingsStoreTest : public QObject {
    Q_OBJECT

private:
    // Shared by all tests and removed with this object, so files left by one test are still there
    // for the next; the tests that leave a blocking file each use their own name for it.
    QTemporaryDir FDir;
    QString FIni;

    // Stores the value as text, exactly as given, so malformed numbers reach the reader unchanged.
    // The sync and the end of raw's scope put it on disk before the caller opens its own store.
    void writeRaw(const QString& section, const QString& name, const QString& text) {
        QSettings raw(FIni, QSettings::IniFormat);
        raw.setValue(section + "/" + name, text);
        raw.sync();
    }

private slots:
    void initTestCase() {
        // Has to precede nativeStoreFile, which drops the override and would otherwise resolve to
        // the user's real settings location.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(FDir.isValid());
    }
    // Runs before each data row as well. Rows of one test share a file name, such as
    // store-integerReads.ini, so the removal is what keeps one row from reading the text of the
    // row before.
    void init() {
        FIni = FDir.filePath(QString("store-%1.ini").arg(QTest::currentTestFunction()));
        QFile::remove(FIni);
        SetSettingsFileOverride(FIni);
    }
    // Runs after a failed test too, so an override a test set for itself does not outlive it.
    void cleanup() { SetSettingsFileOverride(QString()); }

    void rootNames() { QCOMPARE(DefaultRegRoot(), QString("SoftWare\\Fernhill Works\\ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ")); }

    void missingStoreGivesDefaultsAndCreatesRoot() {
        TRecordingMessages rec;
        {
            TRegIniFile ini(DefaultRegRoot());
            QCOMPARE(ini.ReadInteger("MainForm", "ListCap3", 200), 200);
            QCOMPARE(ini.ReadBool("MainForm", "DefPos", true), true);
            QCOMPARE(ini.ReadBool("MainForm", "FlatToolBar", false), false);
            QCOMPARE(ini.ReadString("MainForm", "Name", "x"), QString("x"));
            // Reading with a default must not store that default.
            QVERIFY(!ini.ValueExists("MainForm", "DefPos"));
            QVERIFY(ini.Close());
        }
        // The file is expected although no value was written: opening and closing the store is
        // enough to create it.
        QVERIFY(QFile::exists(FIni));
        QVERIFY(rec.messages.empty());
    }

    // Where text should parse, the default differs from the expected number, so a silent fallback
    // fails the row. Where it should be rejected, the two are equal.
    void integerReads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("def");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << "100" << 7 << 100;
        QTest::newRow("negative") << "-1" << 7 << -1;
        QTest::newRow("plus sign") << "+5" << 7 << 5;
        QTest::newRow("hex lower") << "0x64" << 7 << 100;
        QTest::newRow("hex upper prefix") << "0X1f" << 7 << 31;
        QTest::newRow("hex colour") << "0x00FF8000" << 7 << 0x00FF8000;
        // Hex is taken as a 32-bit pattern, so eight F digits give -1. The next row needs 33 bits
        // and falls back to 7.
        QTest::newRow("hex 32 bits") << "0xFFFFFFFF" << 7 << -1;
        QTest::newRow("hex too long") << "0x1FFFFFFFF" << 7 << 7;
        QTest::newRow("bare 0x") << "0x" << 7 << 7;
        QTest::newRow("hex bad digit") << "0x1G" << 7 << 7;
        QTest::newRow("letters") << "abc" << 200 << 200;
        QTest::newRow("trailing letters") << "12abc" << 7 << 7;
        QTest::newRow("blank inside") << "1 2" << 7 << 7;
        QTest::newRow("empty") << "" << 7 << 7;
        QTest::newRow("sign only") << "-" << 7 << 7;
        // One above the largest int: decimal text does not wrap the way a full 32-bit hex pattern
        // does, but yields the default. The next row is exactly the lower limit and is accepted.
        QTest::newRow("too large") << "2147483648" << 7 << 7;
        QTest::newRow("smallest") << "-2147483648" << 7 << INT_MIN;
        QTest::newRow("fraction") << "1.5" << 7 << 7;
    }
    void integerReads() {
        QFETCH(QString, text);
        QFETCH(int, def);
        QFETCH(int, expected);
        writeRaw("MainForm", "Value", text);
        TRegIniFile ini(DefaultRegRoot());
        QCOMPARE(ini.ReadInteger("MainForm", "Value", def), expected);
    }

    // Numeric rows use the opposite default, so the result must come from the text. Words are not
    // interpreted: "yes" with default false stays false.
    void booleanReads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("def");
        QTest::addColumn<bool>("expected");
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("2 is true") << "2" << false << true;
        QTest::newRow("-1 is true") << "-1" << false << true;
        QTest::newRow("hex 0x0") << "0x0" << true << false;
        QTest::newRow("text keeps default true") << "true" << true << true;
        QTest::newRow("text keeps default false") << "yes" << false << false;
    }
    void booleanReads() {
        QFETCH(QString, text);
        QFETCH(bool, def);
        QFETCH(bool, expected);
        writeRaw("MainForm", "Flag", text);
        TRegIniFile ini(DefaultRegRoot());
        QCOMPARE(ini.ReadBool("MainForm", "Flag", def), expected);
    }

    void missingSectionOrValue() {
        writeRaw("MainForm", "Left", "10");
        TRegIniFile ini(DefaultRegRoot());
        QCOMPARE(ini.ReadInteger("InputForm", "Left", 33), 33);
        QCOMPARE(ini.ReadInteger("MainForm", "Top", 44), 44);
        QCOMPARE(ini.ReadInteger("MainForm", "Left", 44), 10);
    }

    void writesStoreTextsInSections() {
        // No Close call here: leaving the scope must itself deliver the values before raw opens
        // the file.
        TRecordingMessages rec;
        {
            TRegIniFile ini(DefaultRegRoot());
            ini.WriteBool("MainForm", "DefPos", false);
            ini.WriteInteger("MainForm", "Left", -20);
            ini.WriteInteger("InputForm", "Color", 0x00FF00FF);
            ini.WriteString("InputForm", "Caption", "ﾃﾞｰﾀ入力");
        }
        QVERIFY(rec.messages.empty());
        QSettings raw(FIni, QSettings::IniFormat);
        // Alphabetical order, although MainForm was written first.
        QCOMPARE(raw.childGroups(), QStringList({"InputForm", "MainForm"}));
        QCOMPARE(raw.value("MainForm/DefPos").toString(), QString("0"));
        QCOMPARE(raw.value("MainForm/Left").toString(), QString("-20"));
        // Integers are written in decimal, here 16711935, even though the reader also accepts hex.
        QCOMPARE(raw.value("InputForm/Color").toString(), QString::number(0x00FF00FF));

        TRegIniFile again(DefaultRegRoot());
        QCOMPARE(again.ReadBool("MainForm", "DefPos", true), false);
        QCOMPARE(again.ReadInteger("MainForm", "Left", 0), -20);
        QCOMPARE(again.ReadInteger("InputForm", "Color", 0), 0x00FF00FF);
        QCOMPARE(again.ReadString("InputForm", "Caption", ""), QString("ﾃﾞｰﾀ入力"));
    }

    void failedWriteIsReported() {
        // The store's folder is a regular file, so nothing can be written below it.
        const QString blocker = FDir.filePath("blocker");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        SetSettingsFileOverride(blocker + "/store.ini");
        TRecordingMessages rec;
        // Starts as true so that the check below passes only if Close really returned false.
        bool closed = true;
        {
            TRegIniFile ini(DefaultRegRoot());
            ini.WriteInteger("MainForm", "Left", 1);
            closed = ini.Close();
        }
        // The store is already destroyed, so the one-element list compared next also rules out a
        // second report from its destructor.
        QVERIFY(!closed);
        // An INI file is named by its path, not as a registry key.
        QCOMPARE(rec.errors(),
                 std::vector<std::string>{"設定ファイル「" +
                                          QDir::toNativeSeparators(blocker + "/store.ini").toStdString() +
                                          "」に書き込めませんでした"});
    }

    // A store whose text cannot be parsed everywhere (a first line of binary bytes, a line that is no
    // key and value) is still written: a failure is reported only when a value did not make it.
    void unparsableStoreIsWrittenWithoutAFalseFailure_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("binary first line")
            << QByteArray("\x01\xff\xfe\x00garbage\x02\r\n[MainForm]\r\nTop=7\r\n", 28);
        // The length is passed explicitly because the data starts with a zero byte, where a plain
        // C string would end.
        QTest::newRow("binary bytes only") << QByteArray("\x00\x00\x01\x80\x81\xfe\xff", 7);
        QTest::newRow("line without a key") << QByteArray("=5\n[MainForm]\nTop=7\n");
    }
    void unparsableStoreIsWrittenWithoutAFalseFailure() {
        QFETCH(QByteArray, before);
        QFile f(FIni);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        TRecordingMessages rec;
        for (int run = 0; run < 2; ++run) { // every close, not only the first
            TRegIniFile ini(DefaultRegRoot());
            // Writes 100, then 101 into the file the first pass left behind; reading 101 at the
            // end proves the second close stored its value too.
            ini.WriteInteger("InputForm", "Left", 100 + run);
            ini.WriteBool("InputForm", "DefPos", false);
            ini.WriteString("MainForm", "Caption", "ﾃﾞｰﾀ入力");
            QVERIFY(ini.Close());
        }
        // The description may be evaluated even on success, so element 0 is touched only if it
        // exists.
        QVERIFY2(rec.messages.empty(), rec.messages.empty() ? "" : rec.messages[0].text.c_str());
        TRegIniFile again(DefaultRegRoot());
        QCOMPARE(again.ReadInteger("InputForm", "Left", 0), 101);
        QCOMPARE(again.ReadBool("InputForm", "DefPos", true), false);
        QCOMPARE(again.ReadString("MainForm", "Caption", ""), QString("ﾃﾞｰﾀ入力"));
    }

    // The path is as unwritable as in failedWriteIsReported, but nothing is written, so no value
    // is lost: the read gives its default and destruction stays silent.
    void readOnlyUseReportsNothing() {
        const QString blocker = FDir.filePath("blocker2");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        SetSettingsFileOverride(blocker + "/x/store.ini");
        TRecordingMessages rec;
        {
            TRegIniFile ini(DefaultRegRoot());
            QCOMPARE(ini.ReadInteger("MainForm", "Left", 5), 5);
        }
        QVERIFY(rec.messages.empty());
    }

    void nativeStoreFile() {
        // Undoes the redirection made by init, so the store picks its platform location. Nothing
        // is written to it here.
        SetSettingsFileOverride(QString());
        TRegIniFile ini(DefaultRegRoot());
#ifndef Q_OS_WIN
        // The last two parts of the root key come back as folder and file name.
        QVERIFY2(ini.FileName().endsWith("/Fernhill Works/ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ.conf"), qPrintable(ini.FileName()));
        // Test mode keeps the user's real store out of reach.
        QVERIFY2(ini.FileName().contains(".qttest"), qPrintable(ini.FileName()));
#endif
    }
};

// Creates a QCoreApplication without a GUI, so these tests need no display.
QTEST_GUILESS_MAIN(TSettingsStoreTest)
#include "settings_store_test.moc"
