/*
 * Asks the user about rating and updating through native alerts and opens the store and social
 * pages. checkForUpdate measures the announced version against the app's own with compareVersions,
 * then shows a forced alert, asks a question or just adds the update to the home screen. The
 * announcement is kept in the settings, which lets a later call without arguments repeat the
 * check.
 */
#include "mod/flow/prompts.h"

#include "mod/app/app.h"
#include "mod/format/persistence.h"
#include "mod/flow/homescreen.h"
#include "mod/shell/shell.h"
#include "platform/scene/runtime.h"

#include <QStringList>

namespace mod::flow {

namespace {

// Runs of digits and runs of anything else, in order.
QStringList versionRuns(const QString& v)
{
    QStringList runs;
    for (const QChar c : v) {
        const bool digit = c.isDigit();
        // "1.2.0a" becomes "1", ".", "2", ".", "0", "a". A run has at least one character, so
        // compareRuns may read at(0); an empty text gives no runs.
        if (runs.isEmpty() || runs.last().at(0).isDigit() != digit)
            runs.append(QString(c));
        else
            runs.last().append(c);
    }
    return runs;
}

int compareRuns(const QString& a, const QString& b)
{
    if (a.at(0).isDigit() && b.at(0).isDigit()) {
        // Numbers of any length: drop leading zeros, then the longer is larger.
        auto strip = [](const QString& s) {
            qsizetype i = 0;
            // The last character stays even when it is a zero, so "000" becomes "0" and equals
            // "0".
            while (i + 1 < s.size() && s.at(i) == QLatin1Char('0'))
                ++i;
            return s.mid(i);
        };
        const QString x = strip(a), y = strip(b);
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        // With equal lengths, text order is number order.
        return x.compare(y);
    }
    return a.compare(b);
}

} // namespace

int compareVersions(const QString& a, const QString& b)
{
    const QStringList x = versionRuns(a), y = versionRuns(b);
    // "!" sorts before digits, letters and the dot. For "1.2.0" against "1.2.0a" the sixth pair is
    // "!" and "a", so the shorter version comes first.
    const QString missing = QStringLiteral("!");
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const QString& p = i < x.size() ? x.at(i) : missing;
        const QString& q = i < y.size() ? y.at(i) : missing;
        if (const int c = compareRuns(p, q); c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

void rateApp(App& app)
{
    app.runtime.native->showAlert(QStringLiteral("Rate app"),
                                  QStringLiteral("If you like this app, please rate or review it on the store!"),
                                  {QStringLiteral("No, thanks"), QStringLiteral("Continue")}, [&app](int button) {
                                      if (button == 2 && !app.settings.appStoreID.isEmpty())
                                          app.runtime.native->showRatingPrompt(app.settings.appStoreID);
                                      // Either button counts as an answer, and so does Continue
                                      // without a store ID.
                                      app.settings.alreadyRated = true;
                                      app.persistence->saveSettings();
                                  });
}

void openStorePage(App& app)
{
    if (!app.settings.appStoreID.isEmpty())
        app.runtime.native->openStorePage(app.settings.appStoreID);
}

void checkForUpdate(App& app, const std::optional<QString>& version, std::optional<bool> forced)
{
    Settings& s = app.settings;
    const QString announced = version ? *version : s.appVersionDismissed;
    const bool isForced = forced ? *forced : s.appVersionDismissedForced;
    // Leaves before the save below, so an announcement that is not newer does not replace the
    // stored one.
    if (compareVersions(announced, s.appVersion) <= 0)
        return;
    const QString available = QStringLiteral("Version ") + announced + QStringLiteral(" is available now.");
    const QString title = QStringLiteral("Update available");
    if (isForced) {
        app.runtime.native->showAlert(title, available + QStringLiteral("\nPlease update first."),
                                      {QStringLiteral("Continue")}, [&app](int) { openStorePage(app); });
    } else {
        const auto addUpdate = [&app] {
            if (HomeScreen* home = homeScreen(app))
                home->addUpdate();
        };
        // With "1.3.0" stored, "1.3.0" or later asks the user, while "1.2.5" just adds the update
        // to the home screen. A call without a version compares the stored one with itself and
        // therefore asks.
        if (compareVersions(announced, s.appVersionDismissed) >= 0) {
            app.runtime.native->showAlert(title, available + QStringLiteral("\nDo you want to update?"),
                                          {QStringLiteral("No, thanks"), QStringLiteral("Continue")},
                                          [&app, addUpdate](int button) {
                                              addUpdate();
                                              if (button == 2)
                                                  openStorePage(app);
                                          });
        } else {
            addUpdate();
        }
    }
    // Stored outside the alert's callback, so it does not depend on which button is pressed.
    s.appVersionDismissed = announced;
    s.appVersionDismissedForced = isForced;
    app.persistence->saveSettings();
}

void openFacebookPage(App& app)
{
    // A false result, as when nothing handles the fb scheme, falls back to the web address.
    if (!app.runtime.native->openUrl(QStringLiteral("fb://profile/") + app.config.facebookId))
        app.runtime.native->openUrl(app.config.facebookUrl);
}

} // namespace mod::flow
