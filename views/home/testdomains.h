#pragma once
// The domains the home screen's test mode analyses one after another: plain host names,
// a few of them twice, so that a repeated analysis of the same domain is walked as well.
#include <QStringList>

namespace views {

const QStringList& unittest();

} // namespace views
