#include "storage/settings_store.h"

#include "history/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <cstdint>

QString RegRoot;

namespace {
QString settingsFileOverride;

// The organisation and application of a root "SoftWare\<organisation>\<application>" (a root without
// the leading "SoftWare" part is taken as "<organisation>\<application>").
void splitRoot(const QString& root, QString& organisation, QString& application) {
    QStringList parts = root.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.front().compare(QLatin1String("software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    organisation = parts.size() >= 2 ? parts.front() : QString();
    application =
        parts.isEmpty() ? QStringLiteral("NumLark") : parts.mid(parts.size() >= 2 ? 1 : 0).join('/');
}

QString valueKey(const QString& section, const QString& name) {
    return section.isEmpty() ? name : section + QLatin1Char('/') + name;
}

// The integer reading rules: "0x"/"0X" followed by hex digits is hexadecimal (32 bits, so colour
// values like 0x00FFFFFF fit), else an optionally signed decimal integer that fits 32 bits; anything
// else gives the default.
int parseInteger(const QString& text, int def) {
    bool ok = false;
    if (text.size() > 2 && (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X")))) {
        const QString digits = text.mid(2);
        for (QChar c : digits)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
                return def;
        const qulonglong v = digits.toULongLong(&ok, 16);
        if (!ok || v > 0xFFFFFFFFull)
            return def;
        return static_cast<int>(static_cast<uint32_t>(v));
    }
    // Plain decimal: an optional sign and digits only (no blanks, no other prefixes).
    if (text.isEmpty())
        return def;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i == 0 && (c == '-' || c == '+') && text.size() > 1)
            continue;
        if (c < '0' || c > '9')
            return def;
    }
    const int v = text.toInt(&ok, 10);
    return ok ? v : def;
}
} // namespace

QString DefaultRegRoot() {
    return QStringLiteral("SoftWare\\Fernhill Works\\ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ");
}

void SetSettingsFileOverride(const QString& iniPath) {
    settingsFileOverride = iniPath;
}

TRegIniFile::TRegIniFile(const QString& root) : FRoot(root.isEmpty() ? DefaultRegRoot() : root) {
    if (!settingsFileOverride.isEmpty()) {
        FSettings = std::make_unique<QSettings>(settingsFileOverride, QSettings::IniFormat);
    } else {
        QString organisation, application;
        splitRoot(FRoot, organisation, application);
        FSettings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                                application);
    }
    // Opening the store creates its root: the registry key on Windows (QSettings opens it so), an empty
    // file when the store is a file and none exists yet. Failing here is not reported; a write that
    // cannot be stored is reported when the store is closed.
#ifdef Q_OS_WIN
    const bool storeIsFile = !settingsFileOverride.isEmpty();
#else
    const bool storeIsFile = true;
#endif
    const QString file = FSettings->fileName();
    if (storeIsFile && !QFileInfo::exists(file)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
}

TRegIniFile::~TRegIniFile() {
    Close();
}

bool TRegIniFile::ValueExists(const QString& section, const QString& name) const {
    return FSettings && FSettings->contains(valueKey(section, name));
}

QString TRegIniFile::ReadString(const QString& section, const QString& name, const QString& def) const {
    if (!ValueExists(section, name))
        return def;
    const QVariant v = FSettings->value(valueKey(section, name));
    // A value written by another program may be a list ("a, b" in an INI file); take it as its text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1String(", "));
    return v.toString();
}

int TRegIniFile::ReadInteger(const QString& section, const QString& name, int def) const {
    if (!ValueExists(section, name))
        return def;
    return parseInteger(ReadString(section, name, QString()), def);
}

bool TRegIniFile::ReadBool(const QString& section, const QString& name, bool def) const {
    return ReadInteger(section, name, def ? 1 : 0) != 0;
}

void TRegIniFile::WriteString(const QString& section, const QString& name, const QString& value) {
    if (!FSettings)
        return;
    if (FWrittenKey.isEmpty())
        FWrittenKey = section.isEmpty() ? FRoot : FRoot + QLatin1Char('\\') + section;
    FSettings->setValue(valueKey(section, name), value);
    FWritten.insert(valueKey(section, name), value);
    FDirty = true;
}

void TRegIniFile::WriteInteger(const QString& section, const QString& name, int value) {
    WriteString(section, name, QString::number(value));
}

void TRegIniFile::WriteBool(const QString& section, const QString& name, bool value) {
    WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TRegIniFile::Close() {
    if (FClosed || !FSettings)
        return true;
    FClosed = true;
    if (!FDirty) {
        FSettings.reset();
        return true;
    }
    FSettings->sync();
    bool ok = FSettings->status() == QSettings::NoError;
    const QString file = FSettings->fileName();
    const QSettings::Format format = FSettings->format();
    FSettings.reset();
    // The status also tells of text that could not be parsed when the store was read (a line of binary
    // bytes): what counts is whether every value written is there now.
    if (!ok) {
        QSettings check(file, format);
        ok = check.status() != QSettings::AccessError;
        for (auto it = FWritten.cbegin(); ok && it != FWritten.cend(); ++it)
            ok = check.contains(it.key()) && check.value(it.key()).toString() == it.value();
    }
    if (!ok) {
        // The registry names the key; an INI file (on Linux, or one given to the store) names the file.
#ifdef Q_OS_WIN
        const bool registry = format == QSettings::NativeFormat;
#else
        const bool registry = false;
#endif
        const QString text = registry ? QStringLiteral("ｷｰ %1 の作成に失敗しました").arg(FWrittenKey)
                                      : QStringLiteral("設定ファイル「%1」に書き込めませんでした")
                                            .arg(QDir::toNativeSeparators(file));
        Messages().Error(text.toStdString());
    }
    return ok;
}

QString TRegIniFile::FileName() const {
    return FSettings ? FSettings->fileName() : QString();
}
