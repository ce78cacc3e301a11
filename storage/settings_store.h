#pragma once
// The settings store: one section per window under the root RegRoot, values stored as text.
//
// On Windows it is the registry key HKEY_CURRENT_USER\<RegRoot>; elsewhere the native INI file that
// QSettings chooses for the organisation "Fernhill Works" and the application "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ". The
// reading rules are ours: a missing section or value gives the caller's default, a text starting with
// "0x"/"0X" (longer than two characters) is hexadecimal, a text that is not an integer gives the
// default, a Boolean is the integer read with the default 0 or 1 (any non-zero value is true).
//
// A TRegIniFile opens the store for one load or one save and closes it when destroyed: nothing holds
// the store open between them. Writes are checked when the store is closed; a store that cannot be
// written is reported through Messages().Error: "ｷｰ %s の作成に失敗しました" for a registry key,
// "設定ファイル「%s」に書き込めませんでした" naming the file for an INI file.

#include <QMap>
#include <QString>

#include <memory>

class QSettings;

// "SoftWare\Fernhill Works\ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ"; set by the main window's LoadSettings.
extern QString RegRoot;
QString DefaultRegRoot();

class TRegIniFile {
public:
    explicit TRegIniFile(const QString& root = RegRoot);
    ~TRegIniFile(); // syncs and reports a failed write
    TRegIniFile(const TRegIniFile&) = delete;
    TRegIniFile& operator=(const TRegIniFile&) = delete;

    int ReadInteger(const QString& section, const QString& name, int def) const;
    bool ReadBool(const QString& section, const QString& name, bool def) const;
    QString ReadString(const QString& section, const QString& name, const QString& def) const;
    bool ValueExists(const QString& section, const QString& name) const;

    void WriteInteger(const QString& section, const QString& name, int value);
    void WriteBool(const QString& section, const QString& name, bool value);
    void WriteString(const QString& section, const QString& name, const QString& value);

    // Syncs now; false (after the error message) when the store could not be written. Reads after
    // closing give the defaults, writes are dropped.
    bool Close();

    // The file behind the store while it is open (the registry path on Windows).
    QString FileName() const;

private:
    std::unique_ptr<QSettings> FSettings;
    QString FRoot;
    QString FWrittenKey; // the key named when the write fails: root plus the first section written
    QMap<QString, QString> FWritten; // every value written, to check the store afterwards
    bool FDirty = false;
    bool FClosed = false;
};

// Points every TRegIniFile at an INI file of the caller's (tests use a temporary file); an empty path
// returns to the native store.
void SetSettingsFileOverride(const QString& iniPath);
