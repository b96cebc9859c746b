#include "links2.h"

#include "views/listspecs.h"

namespace views {

DefaultLinks2::DefaultLinks2(mod::App& app)
    : ListPage(app, links2Spec(), false)
{
}

} // namespace views
