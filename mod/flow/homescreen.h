#pragma once
// The home screen as everything else sees it: the modules (the update check, the list links)
// and the screens over it (the overlays, bookmarks). The screen lives in views/, above mod,
// and implements this; homeScreen() finds it among the scenes, so what is asked while home
// does not exist reaches nobody.
#include <QString>

namespace mod {

class App;

class HomeScreen {
public:
    // Every native text field of the registry, which would float above an overlay.
    virtual void hideAllTextfields() = 0;
    // The fields of the current input mode, once an overlay has gone.
    virtual void showHomeTextfields() = 0;
    virtual void pauseCarousel() = 0;
    virtual void resumeCarousel() = 0;
    // The title, subtitle and logo turn, held back until the policy is first accepted.
    virtual void startHomeAnimation() = 0;
    // The country button shows this country (chosen on an overlay).
    virtual void showCountry(const QString& code) = 0;
    virtual void addUpdate() = 0;                      // the carousel's update page
    virtual void setDomain(const QString& domain) = 0; // the text of the domain field `seo`

protected:
    ~HomeScreen() = default;
};

namespace flow {

// The home screen, or nullptr while there is none.
HomeScreen* homeScreen(App& app);

} // namespace flow
} // namespace mod
