#include "seo4.h"

#include "views/listspecs.h"

namespace views {

DefaultSeo4::DefaultSeo4(mod::App& app)
    : ListPage(app, seo4Spec(), false)
{
}

} // namespace views
