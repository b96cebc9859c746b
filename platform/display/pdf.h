#pragma once
// Documents made of display objects, for printing and sharing: a subtree is recorded on the
// UI thread (where the display list lives) as a band of drawing commands, texts as text,
// lines and shapes as vectors, pictures at their own pixels; the bands are later laid out on
// A4 portrait pages and written as PDF on any thread.
#include <QImage>
#include <QPainterPath>
#include <QPicture>
#include <QTransform>
#include <optional>
#include <QString>
#include <vector>

namespace platform {

class DisplayObject;

// A picture of a band, placed in the band's points. Its pixels are read from the file on the
// writer's thread, where they were not at hand when it was recorded.
struct PrintImage {
    QString file;
    QImage pixels; // when not read from a file (a masked subtree)
    QColor tint = QColor(255, 255, 255);
    QRectF rect;          // in the item's own points
    QTransform transform; // item to band
    double opacity = 1;
    QPainterPath clip; // in band points; empty: none
};

struct PrintBand {
    // Drawn in order: vector drawing (texts, lines, shapes) and pictures between them, so that
    // each lies above what the screen draws before it. In content points, the band's top left
    // at (0, 0).
    struct Piece {
        QPicture drawing;
        std::optional<PrintImage> image;
    };
    std::vector<Piece> pieces;
    double width = 0, height = 0;
    // Heights at which a page may end inside the band without cutting an object, ascending.
    std::vector<double> breaks;
};

// Records obj and its visible subtree, over what it covers in its own coordinates. A scroll
// view is recorded whole, from the top of its content to the end, however far it is
// scrolled; sprites (loading indicators) are left out. width: the band's width (the content
// width of the screen); the band begins at the top of what obj covers, or at fromY when given.
PrintBand recordBand(DisplayObject* obj, double width, double fromY = -1);

struct PrintDocument {
    QString title;     // the document's title in its properties
    QString creator;   // the application
    QImage background; // drawn over each whole page behind the bands, cropped to its shape
    // Each section begins on a page of its own; a band that does not fit below the one before
    // goes on the next page, one taller than a page is cut at its breaks.
    std::vector<std::vector<PrintBand>> sections;
};

// Writes the document as A4 portrait pages, the bands as wide as the page less its margins.
// False when the file could not be written. Safe on any thread.
bool writePdf(const QString& path, const PrintDocument& doc);

} // namespace platform
