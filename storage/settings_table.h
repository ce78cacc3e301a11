#pragma once
// Settings values described by tables. A window's settings are a plain struct; one table lists, for each
// member, its value name in the window's section of the settings store and its default. The same table
// gives the defaults, reads the section (with the store's reading rules: a missing or unreadable value
// gives the default, Booleans are integers) and writes it back in the table's order, so a new setting
// is one line of one table.

#include "storage/settings_store.h"

#include <QString>

#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>

template <class T> struct TSettingField {
    const char* Key;
    std::variant<bool T::*, int T::*, uint8_t T::*, QString T::*> Member;
    int Default; // a text member defaults to the empty text
    // A value written only when it is non-zero (true, a text that is not empty): otherwise an absent value
    // stays absent.
    bool OnlyWhenSet = false;
};

template <class T> using TSettingTable = std::span<const TSettingField<T>>;

// The value with every member of the table at its default.
template <class T> void ApplyDefaults(T& value, TSettingTable<T> table) {
    for (const TSettingField<T>& field : table)
        std::visit(
            [&](auto member) {
                using M = std::remove_reference_t<decltype(value.*member)>;
                if constexpr (std::is_same_v<std::remove_cv_t<M>, QString>)
                    value.*member = QString();
                else
                    value.*member = static_cast<M>(field.Default);
            },
            field.Member);
}

template <class T> T DefaultSettings(TSettingTable<T> table) {
    T value{};
    ApplyDefaults(value, table);
    return value;
}

template <class T>
void ReadSettings(const TRegIniFile& store, const QString& section, TSettingTable<T> table, T& value) {
    for (const TSettingField<T>& field : table) {
        const QString key = QString::fromLatin1(field.Key);
        std::visit(
            [&](auto member) {
                using M = std::remove_reference_t<decltype(value.*member)>;
                if constexpr (std::is_same_v<M, bool>)
                    value.*member = store.ReadBool(section, key, field.Default != 0);
                else if constexpr (std::is_same_v<std::remove_cv_t<M>, QString>)
                    value.*member = store.ReadString(section, key, QString());
                else
                    value.*member = static_cast<M>(store.ReadInteger(section, key, field.Default));
            },
            field.Member);
    }
}

template <class T>
void WriteSettings(TRegIniFile& store, const QString& section, TSettingTable<T> table, const T& value) {
    for (const TSettingField<T>& field : table) {
        const QString key = QString::fromLatin1(field.Key);
        std::visit(
            [&](auto member) {
                using M = std::remove_reference_t<decltype(value.*member)>;
                if constexpr (std::is_same_v<std::remove_cv_t<M>, QString>) {
                    if (!field.OnlyWhenSet || !(value.*member).isEmpty())
                        store.WriteString(section, key, value.*member);
                } else if (!field.OnlyWhenSet || value.*member) {
                    if constexpr (std::is_same_v<M, bool>)
                        store.WriteBool(section, key, value.*member);
                    else
                        store.WriteInteger(section, key, static_cast<int>(value.*member));
                }
            },
            field.Member);
    }
}
