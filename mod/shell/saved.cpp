#include "mod/shell/shell.h"

#include "mod/app/app.h"
#include "mod/kit/layout.h"

namespace mod {

namespace {
constexpr double LineSize = 8;
} // namespace

void Shell::showSavedLine(const QString& text)
{
    if (!view.header || !view.titleGroup || !view.url)
        return;
    if (!view.savedLine) {
        // Under the domain line, in a warm colour so kept figures never pass for fresh ones.
        auto* line = new platform::Text(QString(), m_app.fonts.defaultFont, LineSize, 0,
                                        platform::TextAlign::Center, view.header);
        line->setFillColor(QColor(255, 214, 120));
        line->setAnchor(0.5, 0);
        view.savedLine = line;
        // Where the domain line leaves too little room above the header's edge (the taller
        // fonts of Android), the titles move up while the line shows.
        const double urlBottom = view.titleGroup->y() + view.url->y() + view.url->height() - 2;
        line->setText(text);
        view.savedLift = std::max(0.0, urlBottom + line->height() - Layout::HeaderHeight);
        view.titleGroup->setY(view.titleGroup->y() - view.savedLift);
        line->setPosition(platform::Stage::ContentWidth / 2, urlBottom - view.savedLift);
    }
    view.savedLine->setText(text);
}

void Shell::hideSavedLine()
{
    if (view.savedLine)
        view.savedLine->removeSelf();
    if (view.titleGroup)
        view.titleGroup->setY(view.titleGroup->y() + view.savedLift);
    view.savedLift = 0;
}

} // namespace mod
