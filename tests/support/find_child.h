#pragma once
// A window's control, found by its object name, as a test reaches it. A missing control ends the test
// program with its name: the test cannot go on without it.

#include <QObject>
#include <QtGlobal>

template <class T> T* Child(const QObject* parent, const char* name) {
    T* child = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!child)
        qFatal("no control named %s", name);
    return child;
}
