#pragma once
// The visibility graph in words, for a screen reader: a one-line summary of where each
// series went, and the weekly table (date, then one column per series).
#include "mod/graph/prepare.h"

#include <QStringList>
#include <vector>

namespace mod::graph {

struct SpokenTable {
    QString summary;
    QStringList headers;
    std::vector<QStringList> rows; // oldest week first
};

// domain1/domain2 head the columns of a comparison (Mode Organic or Paid).
SpokenTable spokenTable(const Prepared& p, Mode mode, const QString& domain1, const QString& domain2);

} // namespace mod::graph
