#pragma once
// The column tables of the list pages: the rankings and competitors (`seo4`), the backlinks
// (`links2`), and the anchor texts and linked pages (`links3`). The single and the comparison
// screens of a page share its table.
#include "views/page/listpage.h"

namespace views {

const ListPageTable& seo4Table();
const ListPageTable& links2Table();
const ListPageTable& links3Table();

} // namespace views
