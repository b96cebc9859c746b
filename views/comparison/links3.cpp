#include "links3.h"

#include "views/listspecs.h"

namespace views {

ComparisonLinks3::ComparisonLinks3(mod::App& app)
    : ListPage(app, links3Spec(), true)
{
}

} // namespace views
