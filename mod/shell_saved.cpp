#include "shell.h"

#include "mod/app.h"
#include "mod/layout.h"

namespace mod {

void Shell::showSavedLine(const QString& text)
{
    if (!view.header)
        return;
    if (!view.savedLine) {
        // Under the domain line, in a warm colour so kept figures never pass for fresh ones.
        auto* line = new platform::Text(QString(), m_app.fonts.defaultFont, 8, 0, platform::TextAlign::Center,
                                        view.header);
        line->setFillColor(QColor(255, 214, 120));
        line->setAnchor(0.5, 1);
        line->setPosition(platform::Stage::ContentWidth / 2, Layout::HeaderHeight - 1);
        view.savedLine = line;
    }
    view.savedLine->setText(text);
}

void Shell::hideSavedLine()
{
    if (view.savedLine)
        view.savedLine->removeSelf();
}

} // namespace mod
