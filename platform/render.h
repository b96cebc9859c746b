#pragma once
// Painting display objects outside the scene: into PNG files.
#include <QString>

class QPainter;

namespace platform {

class DisplayObject;

// Renders a display object (and its subtree) to a PNG file at the given pixels per content
// point; returns false when the file could not be written.
bool renderToPng(DisplayObject* obj, const QString& file, double scale = 2.0);

// The render hints every display object paints with.
void preparePainter(QPainter* p);

} // namespace platform
