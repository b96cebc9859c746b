// The favicon menu as the site icons drive it: opened for one icon's domain, with the
// bookmark entry only while the domain is not bookmarked yet.
#include "favicon.h"

#include "mod/androidmenu.h"
#include "mod/app.h"
#include "mod/functions_format.h"
#include "mod/functions_persistence.h"
#include "mod/shell.h"
#include "platform/runtime.h"

namespace mod {

void Favicons::highlight(int index)
{
    for (int slot = 1; slot <= Slots; ++slot)
        if (platform::Image* img = m_image[slot - 1]) {
            m_app.runtime.tweens->cancelAll(img);
            img->setAlpha(slot == index ? 1.0 : Faint);
        }
}

void Favicons::btnFavicon(int index)
{
    Shell& shell = *m_app.shell;
    AndroidMenu* menu = shell.view.favmenu.get();
    if (!menu || index < 1 || index > Slots)
        return;
    const QString& domain = index == 2 ? m_app.settings.url2requested : m_app.settings.urlrequested;
    if (m_app.persistence->doesBookmarkExist(domain))
        menu->hideButton(QStringLiteral("addbookmark"));
    else
        menu->showButton(QStringLiteral("addbookmark"));
    menu->changeTitle(QStringLiteral("url"), functions::shortURL(domain, 26, 20));

    // The dimming rectangle lies in the header's layer under the icons, which stay bright
    // above it; the layer is moved so that the rectangle covers the visible screen.
    if (platform::Group* dim = shell.view.dimLayer; dim && shell.view.header) {
        const platform::Stage& stage = *m_app.runtime.stage;
        dim->setPosition(stage.screenOriginX(), stage.screenOriginY() - shell.view.header->y());
    }
    AndroidMenu::ToggleArgs args;
    args.params = AndroidMenu::Params{platform::Value(index)};
    args.index = index;
    args.groupOnTop = shell.view.dimLayer;
    args.onBegin = [this, index] { highlight(index); };
    args.onCompleteUndo = [this] { highlight(0); };
    // A closed menu opens, however it was closed and whichever icon it was last open for:
    // a touch on an icon never only forgets the icon.
    menu->toggle(args);
}

} // namespace mod
