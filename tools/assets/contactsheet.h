#pragma once
#include <QString>

// Lays every image below dataDir on one sheet with its name, sharp variants preferred, so
// the whole set can be judged at a glance. Returns false when nothing could be written.
bool writeContactSheet(const QString& dataDir, const QString& pngFile);
