/*
 * Offers a kept analysis of the same input when a load has failed. The link's tap switches the
 * data to the kept records and then takes the normal way in through enter().
 */
#include "views/loading/loading.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/kit/kit.h"
#include "mod/data/kept.h"
#include "mod/shell/shell.h"

#include <memory>

namespace views {

bool Loading::offerSavedAnalysis()
{
    mod::App& app = m_app;
    // A link already on show counts as an offer, so no second one is added; without a store the
    // answer is false.
    if (!app.kept || m_savedLink)
        return bool(m_savedLink);
    auto kept = app.kept->find(mod::KeptAnalyses::keyOf(app.settings));
    if (!kept)
        return false;
    m_timers.cancelAll();
    // The tap comes after this function has returned, so the handler shares ownership of the
    // analysis.
    const auto shared = std::make_shared<mod::KeptAnalysis>(std::move(*kept));
    mod::LinkOptions options;
    options.fontSize = 14;
    options.onTap = [this, shared] {
        mod::App& app = m_app; // entering the first page may discard this screen
        // Must precede load(), which then finds the kept records.
        app.data->enterSaved(*shared);
        app.data->load(QStringLiteral("seo")); // read at once from the kept records
        app.shell->showSavedLine(mod::KeptAnalyses::savedLine(shared->savedAt));
        enter();
    };
    platform::Group* link = app.gui->addLink(0, 0, QStringLiteral("Show saved analysis"), QStringLiteral("none"),
                                             QStringLiteral("loading"), options);
    view()->insert(link);
    link->setPosition((platform::Stage::ContentWidth - link->width()) / 2, m_message->y() + m_message->height() + 16);
    m_savedLink = link;
    return true;
}

} // namespace views
