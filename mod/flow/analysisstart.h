#pragma once
// The start of an analysis: the check and tidying of typed domains, the reset, the
// settings of the new analysis and the move to the loading screen.
#include <QString>
#include <optional>

namespace mod {

class App;

namespace flow {

// The bare domain of a typed address: lower case, every blank and every invisible mark
// (zero-width, direction and word-joining characters, the byte order mark) taken out
// wherever it stands, then the scheme, a user part, "www.", a trailing "/" and the path.
QString bareDomain(const QString& typed);
// The bare domain of a typed text when it may be analysed, or nothing: the text as typed
// and its bare domain must both look like a domain, the text must hold no control
// character, no other invisible mark, no noncharacter and no broken UTF-16 once its blanks
// and marks are gone (in the part the tidying cuts off neither), and the bare domain must
// be no longer than a host name can be. Every place a domain enters goes through here.
std::optional<QString> checkedDomain(const std::optional<QString>& typed);
// second is given in comparison mode, even when its field is empty.
void startAnalysis(App& app, const QString& first, const std::optional<QString>& second = std::nullopt);

// The steps of the start.
void showErrorMessage(App& app, const QString& message);
enum class Invalid { Both, First, Second, Single, Same };
void refuseDomains(App& app, Invalid which);
void showLoadingScreen(App& app);

} // namespace flow
} // namespace mod
