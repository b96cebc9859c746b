// The swipe of the whole screen: a sideways move on the content area turns the page, and a
// second swipe in the same clock second makes the page moves faster.
#include "mod/shell/shell.h"

#include "mod/app/app.h"
#include "platform/scene/runtime.h"

#include <cmath>

namespace mod {

using platform::TouchEvent;
using platform::TouchPhase;

// The listener id doubles as the registered flag, with 0 for none, so repeated calls do not stack
// listeners that would turn several pages for one swipe.
void Shell::addSwipe()
{
    if (m_swipeListener)
        return;
    m_swipeListener = m_app.runtime.stage->touch().addRuntimeListener([this](const TouchEvent& e) { return swipe(e); });
}

void Shell::removeSwipe()
{
    if (!m_swipeListener)
        return;
    m_app.runtime.stage->touch().removeRuntimeListener(m_swipeListener);
    m_swipeListener = 0;
}

// Compares whole clock seconds, not elapsed time: swipes at 10.1 and 10.9 count as quick, swipes
// at 10.9 and 11.1 do not. It must run before m_latestSwipe is updated, or each swipe would match
// itself.
void Shell::dynamicSwipe()
{
    const bool sameSecond = m_app.runtime.calendar.epochSecond() == m_latestSwipe;
    m_app.layout.useFastTransitions(sameSecond);
}

// Returns false on every path, so watching for a swipe does not take the touch from other
// handlers. m_swipeClicked limits one touch to one page turn.
bool Shell::swipe(const TouchEvent& e)
{
    switch (e.phase) {
    case TouchPhase::Began:
        m_swipeClicked = false;
        return false;
    case TouchPhase::Moved: {
        if (inLandscape() || m_current == Page::Home || m_swipeClicked)
            return false;
        const double dx = std::abs(e.x - e.xStart);
        const double dy = std::abs(e.y - e.yStart);
        const Layout& l = m_app.layout;
        const double bottom = m_app.runtime.stage->screenOriginY() + l.contentY + l.contentHeightNoMenu;
        if (e.yStart <= l.contentY || e.yStart >= bottom || dy >= dx)
            return false;
        const double moved = e.x - e.xStart;
        // A move of exactly 4 points does nothing yet; at -5 the next page comes, at 5 the
        // previous one.
        if (moved < -4 || moved > 4) {
            dynamicSwipe();
            if (moved < 0)
                nextPage();
            else
                previousPage();
            m_swipeClicked = true;
            m_latestSwipe = m_app.runtime.calendar.epochSecond();
        }
        return false;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        m_swipeClicked = false;
        return false;
    }
    return false;
}

// The same gesture for a touch that a scrolling list holds, with a wider threshold of 8 points.
// With dx 9 and dy 3 the page turns.
void Shell::scrollView(const TouchEvent& e)
{
    switch (e.phase) {
    case TouchPhase::Began:
        m_swipeClicked = false;
        return;
    case TouchPhase::Moved: {
        if (m_swipeClicked)
            return;
        const double dx = std::abs(e.x - e.xStart);
        const double dy = std::abs(e.y - e.yStart);
        if (dy < 5 && dy < dx && !m_verticalScroll) {
            const double moved = e.x - e.xStart;
            if (moved >= -8 && moved <= 8)
                return;
            dynamicSwipe();
            // The list lets go of the touch first: the move may discard the list.
            m_app.runtime.stage->touch().setFocus(nullptr, e.id);
            m_latestSwipe = m_app.runtime.calendar.epochSecond();
            m_swipeClicked = true;
            m_verticalScroll = false;
            if (moved < 0)
                nextPage();
            else
                previousPage();
        } else if (dy >= 5 && dx <= dy) {
            // Once the touch counts as vertical it stays so until it ends: after dx 6, dy 6, a
            // later dx 20, dy 2 still turns no page.
            m_verticalScroll = true;
        }
        return;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        m_swipeClicked = false;
        m_verticalScroll = false;
        return;
    }
}

} // namespace mod
