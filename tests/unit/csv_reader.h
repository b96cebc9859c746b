#pragma once
// The tests' reader of the lists' files, as strict as RFC 4180 is.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A strict reader: quoted fields with doubled quotes, CRLF line ends, nothing after a
// closing quote but a comma or the line end. Nothing when the text breaks the rules.
inline std::optional<std::vector<QStringList>> readCsv(const QString& text)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        if (text[i] == u'"') {
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt;
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < n && text[i] != u',' && text[i] != u'\r')
                return std::nullopt;
        } else {
            while (i < n && text[i] != u',' && text[i] != u'\r') {
                if (text[i] == u'"' || text[i] == u'\n')
                    return std::nullopt;
                field += text[i++];
            }
        }
        row << field;
        field.clear();
        if (i < n && text[i] == u',') {
            ++i;
            continue;
        }
        if (i + 1 >= n || text[i] != u'\r' || text[i + 1] != u'\n')
            return std::nullopt;
        i += 2;
        rows.push_back(row);
        row.clear();
    }
    return rows;
}
