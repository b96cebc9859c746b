/*
 * Looks up the "home" scene, giving nullptr unless it implements HomeScreen.
 */
#include "mod/flow/homescreen.h"

#include "mod/app/app.h"
#include "platform/scene/runtime.h"

namespace mod::flow {

HomeScreen* homeScreen(App& app)
{
    return dynamic_cast<HomeScreen*>(app.runtime.scenes->scene(QStringLiteral("home")));
}

} // namespace mod::flow
