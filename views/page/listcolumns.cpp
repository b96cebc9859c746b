/*
 * Supplies the list pages' tables as plain data: for each section the call whose rows it shows,
 * for each column the key to read, the places of heading and cell, and the treatment of the value.
 * A table is built on the first call of its function and then lives until the program ends, which
 * lets a ListPage keep a mere reference to it. Drawing goes through a section's columns in the
 * order written here, and fitRow measures a cell against the one before and the one after it.
 * Columns must therefore stand from left to right.
 */
#include "views/page/listcolumns.h"

namespace views {

namespace {

using C = ListColumn;
using P = ListPlace;
using A = ListPlace::Align;

// What a text column shows when there is no value: cell() uses it directly when the record is null
// and hands it to extraValue otherwise. It is a namespace-scope object, so the table functions
// must not be called from another file's static initialisation, when it may not have been
// constructed yet.
const QString kNa = QStringLiteral("n/a");

} // namespace

// The volume column is the tight one. Taking the places as written, positionCell draws a badge 32
// wide around 172, from 156 to 188; fitRow adds a gap of 4, which leaves a volume aligned right at
// 260 just 260 - 192 = 68 units. The shrink rule acts before that: drawListBlock passes the shown
// volumes to figureSize and gets one size for the whole block, which the CPC figures take too,
// while the position keeps its own size of 18.
const ListPageTable& seo4Table()
{
    // Later calls return this same object, so nothing that changes at run time may go into it.
    // Heading and cell have separate places, for instance 301 and 299 for CPC, and moving a column
    // means changing both. The call and the keys are looked up as written here; a misspelt one
    // raises no error at compile time.
    static const ListPageTable s{QStringLiteral("seo4"),
                                 QStringLiteral("seo4"),
                                 {{.title = QStringLiteral("RANKINGS"),
                                   .call = QStringLiteral("OrganicGetListRankingsDomain"),
                                   .columns = {{.heading = QStringLiteral("Keyword"),
                                                .key = QStringLiteral("keyword"),
                                                .shorten = C::Shorten::MakeShort,
                                                .maxChars = 20,
                                                .fallback = kNa},
                                               {.heading = QStringLiteral("Pos."),
                                                .headingPlace = {159},
                                                .key = QStringLiteral("pos"),
                                                .cellPlace = {172, A::Centre},
                                                .kind = C::Kind::Position},
                                               {.heading = QStringLiteral("Search vol."),
                                                .headingPlace = {200, A::Left, 2},
                                                .key = QStringLiteral("volume"),
                                                .cellPlace = {260, A::Right},
                                                .kind = C::Kind::Figure,
                                                .format = C::Format::ThousandsB},
                                               {.heading = QStringLiteral("CPC"),
                                                .headingPlace = {301, A::Right, -1, -2},
                                                .key = QStringLiteral("cpc"),
                                                .cellPlace = {299, A::Right},
                                                .kind = C::Kind::Figure}},
                                   .visitorRows = 5,
                                   .registeredRows = 10,
                                   // A nine-digit volume would run into the position badge.
                                   .shrink = {QStringLiteral("volume"), 9, 14}},
                                  {.title = QStringLiteral("COMPETITORS"),
                                   .call = QStringLiteral("OrganicGetListCompetitors"),
                                   .columns = {{.heading = QStringLiteral("Domain"),
                                                .key = QStringLiteral("domain"),
                                                .shorten = C::Shorten::MakeShort,
                                                .maxChars = 20,
                                                .tap = C::Tap::HomeInput,
                                                .fallback = kNa},
                                               {.heading = QStringLiteral("Competetive"),
                                                .headingPlace = {220, A::Right, 1},
                                                .key = QStringLiteral("competetive"),
                                                .cellPlace = {220, A::Right},
                                                .kind = C::Kind::Figure,
                                                .format = C::Format::Thousands},
                                               {.heading = QStringLiteral("Other"),
                                                .headingPlace = {300, A::Right},
                                                .key = QStringLiteral("other"),
                                                .cellPlace = {299, A::Right},
                                                .kind = C::Kind::Figure,
                                                .format = C::Format::Thousands}},
                                   .visitorRows = 5,
                                   .registeredRows = 10}}};
    return s;
}

// The page column is a link: cell() takes its target from the raw value, not from the text
// shortened by maxChars. fitRow leaves links at their size, so a long one takes its room from the
// figure beside it. If the link ends at 225, the figure aligned right at 260 has 260 - 229 = 31
// units and shrinks to fit them.
const ListPageTable& links2Table()
{
    // Names no shrink key, so drawListBlock collects no values for figureSize here, and a figure
    // that gets too wide is left to fitRow, row by row.
    static const ListPageTable s{QStringLiteral("links2"),
                                 QStringLiteral("links2"),
                                 {{.title = QStringLiteral("BACKLINKS"),
                                   .call = QStringLiteral("LinksGetListBacklinks"),
                                   .columns = {{.heading = QStringLiteral("Backlink page"),
                                                .key = QStringLiteral("backlinkpage"),
                                                .shorten = C::Shorten::MakeShort,
                                                .maxChars = 24,
                                                .tap = C::Tap::OpenAddress,
                                                .fallback = kNa},
                                               {.heading = QStringLiteral("Ext./Total"),
                                                .headingPlace = {260, A::Right, 0, 1},
                                                .key = QStringLiteral("ext"),
                                                .cellPlace = {260, A::Right},
                                                .kind = C::Kind::Figure},
                                               {.heading = QStringLiteral("TPS"),
                                                .headingPlace = {302, A::Right, -2, -1},
                                                .key = QStringLiteral("tps"),
                                                .cellPlace = {299, A::Right},
                                                .kind = C::Kind::Figure,
                                                .format = C::Format::Decimals,
                                                .decimals = 1}},
                                   .visitorRows = 10,
                                   .registeredRows = 20}}};
    return s;
}

// Both sections end in the same percentage column. The linked pages have no frequency column
// between text and percentage, so their text may run to 35 characters, against 30 for the anchor
// texts.
const ListPageTable& links3Table()
{
    // An ordinary local, made anew on each call but copied into the static table only on the
    // first, so it may go out of scope afterwards. Any edit here changes both sections. As the
    // last column it has no right-hand neighbour, but being aligned right it is fitted by the room
    // on its left.
    const ListColumn share{.heading = QStringLiteral("in %"),
                           .headingPlace = {298, A::Right, 2, 2},
                           .key = QStringLiteral("percentage"),
                           .cellPlace = {299, A::Right},
                           .kind = C::Kind::Figure,
                           .format = C::Format::Decimals,
                           .decimals = 2};
    static const ListPageTable s{QStringLiteral("links3"),
                                 QStringLiteral("links3"),
                                 {{.title = QStringLiteral("TOP ANCHOR TEXTS"),
                                   .call = QStringLiteral("LinksAnchorText"),
                                   .columns = {{.heading = QStringLiteral("Anchor Text"),
                                                .key = QStringLiteral("anchortext"),
                                                .shorten = C::Shorten::MakeShort,
                                                .maxChars = 30,
                                                .fallback = kNa},
                                               {.heading = QStringLiteral("Frequency"),
                                                .headingPlace = {200, A::Left, 2},
                                                .key = QStringLiteral("frequency"),
                                                .cellPlace = {257, A::Right},
                                                .kind = C::Kind::Figure,
                                                .format = C::Format::Thousands},
                                               share},
                                   .visitorRows = 3,
                                   .registeredRows = 10},
                                  {.title = QStringLiteral("TOP LINKED PAGES"),
                                   .call = QStringLiteral("LinksLinkedPages"),
                                   .columns = {{.heading = QStringLiteral("Target-URL"),
                                                .key = QStringLiteral("linkedpage"),
                                                .shorten = C::Shorten::MakeShort,
                                                .maxChars = 35,
                                                .tap = C::Tap::OpenAddress,
                                                .fallback = kNa},
                                               share},
                                   .visitorRows = 3,
                                   .registeredRows = 10}}};
    return s;
}

} // namespace views
