#pragma once

#include <QObject>
#include <QString>

#include <utility>

// Makes an object with the name tests and assistive tools find it by.
template <typename T, typename... Args> T* makeNamed(const char* name, Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// Names an object made elsewhere (an action a menu made, say) and hands it back.
template <typename T> T* named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}
