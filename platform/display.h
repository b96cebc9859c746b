#pragma once
// The display list in one include: the objects, the picture cache and PNG rendering.
// Positions are in content points (320 x 480 logical screen); see displayobject.h.
#include "platform/circle.h"
#include "platform/displayobject.h"
#include "platform/group.h"
#include "platform/image.h"
#include "platform/line.h"
#include "platform/pictures.h"
#include "platform/rect.h"
#include "platform/render.h"
#include "platform/sprite.h"
#include "platform/text.h"

#include <QPointer>
