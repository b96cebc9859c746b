#pragma once
// The column tables of the list pages: the rankings and competitors (`seo4`), the backlinks
// (`links2`), and the anchor texts and linked pages (`links3`). The single and the comparison
// screens of a page share its table.
#include "views/listpage.h"

namespace views {

const ListPageSpec& seo4Spec();
const ListPageSpec& links2Spec();
const ListPageSpec& links3Spec();

} // namespace views
