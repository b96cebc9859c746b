#pragma once
// The display list in one include: the objects, the picture cache and PNG rendering.
// Positions are in content points (320 x 480 logical screen); see displayobject.h.
#include "platform/display/circle.h"
#include "platform/display/displayobject.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/line.h"
#include "platform/display/pictures.h"
#include "platform/display/rect.h"
#include "platform/display/render.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"

#include <QPointer>
