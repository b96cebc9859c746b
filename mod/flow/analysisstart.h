#pragma once
// The start of an analysis: the check and tidying of typed domains, the reset, the
// settings of the new analysis and the move to the loading screen.
#include <QString>
#include <optional>

namespace mod {

class App;

namespace flow {

// The bare domain of a typed address.
QString tidyDomain(const QString& text);
// Whether the text may be a domain.
bool isValidDomain(const std::optional<QString>& text);
// Whether a typed text may be analysed: the text as typed and its tidy domain both pass
// `isValidDomain`, so a text that tidies to nothing usable is never sent.
bool isAcceptableDomain(const std::optional<QString>& text);
// second is given in comparison mode, even when its field is empty.
void startAnalysis(App& app, const QString& first, const std::optional<QString>& second = std::nullopt);

// The steps of the start.
void showErrorMessage(App& app, const QString& message);
enum class Invalid { Both, First, Second, Single, Same };
void refuseDomains(App& app, Invalid which);
void showLoadingScreen(App& app);

} // namespace flow
} // namespace mod
