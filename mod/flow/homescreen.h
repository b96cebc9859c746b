#pragma once
// What the modules ask of the home screen. The screen lives in views/, above mod, and
// implements this; the wiring finds it among the scenes, so a call made while home does not
// exist reaches nobody.
#include <QString>

namespace mod {

class HomeScreen {
public:
    virtual void hideCountryCode() = 0;                 // back from the country picker
    virtual void addUpdate() = 0;                       // the carousel's update page
    virtual void setDomain(const QString& domain) = 0;  // the text of the domain field `seo`
    virtual void resumeCarousel() = 0;

protected:
    ~HomeScreen() = default;
};

} // namespace mod
