#pragma once
#include <QImage>
#include <QString>

// Two phone screens (home and the first analysis page) put together from the generated
// images at 2x, so the set can be judged in place rather than one by one.
QImage mockupScreens(const QString& dataDir);
