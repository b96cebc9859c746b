#pragma once
// One QApplication per test binary, on the offscreen platform unless told otherwise.
#include "platform/services/device.h"

#include <QApplication>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline QApplication& nativeTestApp()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillon-test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics made during the tests (the input devices) go at
    // exit before a static application would, and its destructor then touches them.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline platform::DeviceInfo nativeTestDevice()
{
    nativeTestApp();
    return *platform::deviceProfile(QStringLiteral("iphone5"));
}
