#pragma once
// The setup every working window's test suite shares: the isolation of scratch_settings.h, a fresh link
// and message recorder for each test, and the window made and shown the same way.

#include "storage/settings_store.h"
#include "support/recording_messages.h"
#include "support/scratch_settings.h"
#include "ui/platform.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <optional>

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
