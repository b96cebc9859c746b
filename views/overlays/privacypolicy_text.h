#pragma once
// The privacy policy texts in English and German. Each list opens with the main title and the
// date of the last update with the introduction, followed by the numbered sections.
#include <QString>
#include <vector>

namespace views {

enum class PolicyLanguage { English, German };

struct PolicyEntry {
    // 1: main title, 2: section title, 3: point inside a section, 4: date line.
    int kind = 2;
    QString title;
    QString body;
};

// Names the texts mention, as this build is configured.
struct PolicyNames {
    QString app;      // the app's name
    QString website;  // the maker's website, also the way to reach the maker
    QString iconHost; // the site-icon service
};

std::vector<PolicyEntry> policyText(PolicyLanguage language, const PolicyNames& names);

} // namespace views
