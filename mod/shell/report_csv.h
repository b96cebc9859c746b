#pragma once
// "Share lists (CSV)": the lists of a page as comma-separated files a spreadsheet opens as
// they are: RFC 4180 quoting, UTF-8, a header row of the column headings as the screen shows
// them, and figures as plain numbers (no thousands dots, a decimal point, no "K").
#include "mod/data/callrecord.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace mod::share {

struct CsvColumn {
    QString heading;
    QString key;         // the field of the call's extra rows
    bool figure = false; // written as a plain number when it reads as one
};

// One list of a list page, as the screens describe it.
struct SharedList {
    QString page; // "seo4", "links2", "links3"
    QString name; // for the file name: "rankings", "anchor-texts"
    QString call; // whose extra rows it shows
    std::vector<CsvColumn> columns;
    int visitorRows = 5;
    int registeredRows = 10;
};

// The lists' table, handed in by the screens at start-up (they describe the columns).
void setSharedLists(std::vector<SharedList> lists);
const std::vector<SharedList>& sharedLists();
std::vector<SharedList> sharedListsOf(const QString& page);

// A field as RFC 4180 writes it: quoted when it holds a quote, a comma or a line break,
// quotes doubled. A text that a spreadsheet would take for a formula (it begins with "=",
// "+", "-", "@" or a control character) gets a leading apostrophe, so that a list from the
// web cannot make a spreadsheet compute or open anything.
QString csvField(const QString& text, bool figure = false);
// Whether a spreadsheet would take the text for a formula.
bool formulaLike(const QString& text);
// A figure's plain number: digits, an optional "-" and a decimal point, never an exponent.
QString plainNumber(double value);
// The text of a row field: a plain number for a figure that reads as one, else as stored;
// empty when the field is missing.
QString csvCell(const Row& row, const CsvColumn& column);
// The whole file: the header row and one line per row, lines ended by CRLF, UTF-8.
QByteArray csvTable(const std::vector<CsvColumn>& columns, const std::vector<Row>& rows);

// The file name: domain, list and date, only of letters, digits, dots and dashes whatever
// the domain holds: "example.com-rankings-2027-01-04.csv".
QString csvName(const QString& domain, const QString& list, const QDate& date);
// A domain as a part of a file name (the same rule).
QString safeNamePart(const QString& text);

} // namespace mod::share
