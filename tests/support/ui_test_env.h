#pragma once
// The isolation of the programs that run windows: QStandardPaths in test mode and the settings store in
// an INI file of their own in a temporary folder, so nothing the user keeps is read or written.

#include "storage/settings_store.h"
#include "support/recording_messages.h"
#include "ui/platform.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// Points the settings store at the file "settings.ini" in the folder and returns its path.
inline QString UseSettingsFileIn(const QTemporaryDir& dir) {
    const QString ini = dir.filePath(QStringLiteral("settings.ini"));
    SetSettingsFileOverride(ini);
    return ini;
}

// For a program that is not a test (a screenshot program, a benchmark): test mode and a temporary
// settings file for as long as the object lives.
class TScratchSettings {
public:
    TScratchSettings() {
        QStandardPaths::setTestModeEnabled(true);
        UseSettingsFileIn(FDir);
    }
    ~TScratchSettings() { SetSettingsFileOverride(QString()); }
    TScratchSettings(const TScratchSettings&) = delete;
    TScratchSettings& operator=(const TScratchSettings&) = delete;

private:
    QTemporaryDir FDir;
};

// The common part of a working window's test suite (mixed into its QObject test class, whose slots call
// StartSuite, StartTest, EndTest and EndSuite): the temporary folder FDir with the settings file FIni,
// which every test starts without; a fresh link FLink and message recorder FRec for every test; no
// forced modifier keys.
template <class TLink> class TWindowTestEnv {
protected:
    QTemporaryDir FDir;
    QString FIni;
    std::unique_ptr<TLink> FLink;
    std::unique_ptr<TRecordingMessages> FRec;

    void StartSuite() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(FDir.isValid());
        FIni = UseSettingsFileIn(FDir);
    }
    void StartTest() {
        QFile::remove(FIni);
        FLink = std::make_unique<TLink>();
        FRec = std::make_unique<TRecordingMessages>();
        SetModifierOverride(std::nullopt);
    }
    void EndTest() {
        FRec.reset();
        SetModifierOverride(std::nullopt);
    }
    void EndSuite() { SetSettingsFileOverride(QString()); }

    // The window on FLink; shown and made the active window unless show is false.
    template <class TForm> std::unique_ptr<TForm> MakeWindow(bool show) {
        auto form = std::make_unique<TForm>(*FLink);
        if (show) {
            form->show();
            QApplication::setActiveWindow(form.get());
            if (!QTest::qWaitForWindowActive(form.get()))
                qWarning("window not active");
        }
        return form;
    }
};
