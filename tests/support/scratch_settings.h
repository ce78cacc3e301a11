#pragma once
// Settings isolation for the programs that run windows: QStandardPaths in test mode and the settings
// store in an INI file of their own in a temporary folder, so nothing the user keeps is read or written.

#include "storage/settings_store.h"

#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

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
