#pragma once
// "Share this page": the analysis page on the screen as a picture at the device's resolution
// (header, domain line and flag, the page's content; no menus, no tab bar), written into the
// temporary folder and handed with the domain's address to the platform's share sheet. On
// the history page turned sideways the picture is the landscape graph, upright.
#include <QString>

namespace mod {

class App;

namespace share {

// The picture's file name in the temporary folder: made of the page's name from the page
// table only, never of the domain, so nothing typed can steer where it is written.
// Empty for a page that is not an analysis page.
QString pictureName(const QString& page, bool landscape);

// Draws the current analysis page, writes the picture and opens the share sheet with it
// and "http://" + domain. Returns the picture's path; empty when nothing was shared (no
// analysis page showing, no share sheet on this platform, the picture not written).
QString sharePage(App& app, const QString& domain);

} // namespace share
} // namespace mod
