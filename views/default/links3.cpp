#include "links3.h"

#include "views/listspecs.h"

namespace views {

DefaultLinks3::DefaultLinks3(mod::App& app)
    : ListPage(app, links3Spec(), false)
{
}

} // namespace views
