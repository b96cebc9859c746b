#include "links2.h"

#include "views/listspecs.h"

namespace views {

ComparisonLinks2::ComparisonLinks2(mod::App& app)
    : ListPage(app, links2Spec(), true)
{
}

} // namespace views
