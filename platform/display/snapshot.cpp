#include "platform/display/snapshot.h"

#include "platform/display/displayobject.h"
#include "platform/display/render.h"
#include "platform/scene/stage.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <utility>

namespace platform {

QImage snapshotScreen(const Stage& stage, const std::vector<DisplayObject*>& leaveOut, int quarterTurns)
{
    // Hidden only for the time of the drawing: nothing is shown to the user in between,
    // and the objects' own state (a fade still running) is untouched.
    std::vector<std::pair<DisplayObject*, bool>> hidden;
    for (DisplayObject* obj : leaveOut)
        if (obj && obj->isVisible()) {
            hidden.emplace_back(obj, true);
            obj->setVisible(false);
        }

    const DeviceInfo& device = stage.device();
    QImage img(std::max(1, device.pixelWidth), std::max(1, device.pixelHeight), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        p.setRenderHints(sceneRenderHints());
        const QRectF visible(stage.screenOriginX(), stage.screenOriginY(), stage.actualContentWidth(),
                             stage.actualContentHeight());
        stage.graphicsScene()->render(&p, QRectF(img.rect()), visible, Qt::IgnoreAspectRatio);
    }
    for (auto& [obj, visible] : hidden)
        obj->setVisible(visible);

    return turnedClockwise(img, quarterTurns);
}

QImage turnedClockwise(const QImage& image, int quarterTurns)
{
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0)
        return image;
    return image.transformed(QTransform().rotate(90.0 * turns));
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Quality 80 is zlib level 1: a full screen of a tall phone encodes in a fraction of the
    // default level's time (bench_share), for a somewhat larger file.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", 80))
        return {};
    return bytes;
}

} // namespace platform
