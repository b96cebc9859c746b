#pragma once
// Prompts: the rate prompt, the update check with its two dialogs, the store
// and social pages. The ways to the screens are in navigation.h.
#include <QString>
#include <optional>

namespace mod {

class App;

namespace flow {

// The version order: runs of digits compare as numbers, other runs as texts, and a run
// one side lacks sorts before everything. Negative when a is before b, 0 when equal.
// Hand-written: QVersionNumber drops a suffix such as "1.2.0a", which must sort after "1.2.0".
int compareVersions(const QString& a, const QString& b);

void rateApp(App& app);
void openStorePage(App& app);
// Without a version the stored announcement is checked again (a forced update is asked
// for this way at every start and return, without the web API).
void checkForUpdate(App& app, const std::optional<QString>& version = std::nullopt,
                    std::optional<bool> forced = std::nullopt);
void openFacebookPage(App& app);

} // namespace flow
} // namespace mod
