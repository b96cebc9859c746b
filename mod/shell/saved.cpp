#include "mod/shell/shell.h"

#include "mod/app/app.h"
#include "mod/kit/layout.h"

namespace mod {

namespace {
constexpr double LineSize = 8;
} // namespace

void Shell::showSavedLine(const QString& text)
{
    if (!m_view.header || !m_view.titleGroup || !m_view.url)
        return;
    if (!m_view.savedLine) {
        // Under the domain line, in a warm colour so kept figures never pass for fresh ones.
        auto* line = new platform::Text(QString(), m_app.fonts.defaultFont, LineSize, 0, platform::TextAlign::Center,
                                        m_view.header);
        line->setFillColor(QColor(255, 214, 120));
        line->setAnchor(0.5, 0);
        m_view.savedLine = line;
        // Where the domain line leaves too little room above the header's edge (the taller
        // fonts of Android), the titles move up while the line shows.
        const double urlBottom = m_view.titleGroup->y() + m_view.url->y() + m_view.url->height() - 2;
        line->setText(text);
        m_view.savedLift = std::max(0.0, urlBottom + line->height() - Layout::HeaderHeight);
        m_view.titleGroup->setY(m_view.titleGroup->y() - m_view.savedLift);
        line->setPosition(platform::Stage::ContentWidth / 2, urlBottom - m_view.savedLift);
    }
    m_view.savedLine->setText(text);
}

void Shell::hideSavedLine()
{
    if (m_view.savedLine)
        m_view.savedLine->removeSelf();
    if (m_view.titleGroup)
        m_view.titleGroup->setY(m_view.titleGroup->y() + m_view.savedLift);
    m_view.savedLift = 0;
}

} // namespace mod
