#pragma once
// "Share this page": the analysis page on the screen as a picture at the device's resolution
// (header, domain line and flag, the page's content; no menus, no tab bar), written into the
// temporary folder and handed with the domain's address to the platform's share sheet. On
// the history page turned sideways the picture is the landscape graph, upright.
#include <QPointer>
#include <QString>
#include <vector>

namespace platform {
class DisplayObject;
class Group;
} // namespace platform

namespace mod {

class App;

namespace share {

// The picture's file name in the temporary folder: made of the page's name from the page
// table only, never of the domain, so nothing typed can steer where it is written.
// Empty for a page that is not an analysis page.
QString pictureName(const QString& page, bool landscape);

// Draws the current analysis page and has the picture encoded and written on a worker; once
// it is written, the share sheet opens with it and "http://" + domain (at a later frame; not
// at all when it could not be written). Returns the picture's path; empty when nothing is
// shared (no analysis page showing, no share sheet on this platform).
// leaveOut: more objects the picture does not show (the control that asked for it).
QString sharePage(App& app, const QString& domain, const std::vector<platform::DisplayObject*>& leaveOut = {});

// The share control of the landscape graph, where the header and its menu are hidden: a
// share glyph in the legend row, turned with the graph and shown only while it is. It is
// put into the landscape legend whenever the phone turns (the graph is made anew with each
// analysis); a touch shares the page like the favicon menu's entry, for the first domain.
class LandscapeControl {
public:
    static constexpr double Side = 22;   // the glyph, as high as the legend's squares
    static constexpr double Margin = 12; // from the legend's texts and switch
    explicit LandscapeControl(App& app);
    ~LandscapeControl();
    LandscapeControl(const LandscapeControl&) = delete;
    LandscapeControl& operator=(const LandscapeControl&) = delete;

    // The control in the current landscape graph, null when it has none.
    platform::Group* control() const { return m_control; }

private:
    void attach();

    App& m_app;
    int m_listener = 0;
    QPointer<platform::Group> m_control;
};

} // namespace share
} // namespace mod
