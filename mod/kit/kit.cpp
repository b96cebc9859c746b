#include "mod/kit/kit.h"

#include "mod/app/config.h"
#include "mod/app/device_predicates.h"
#include "mod/kit/layout.h"
#include "mod/app/settings.h"
#include "mod/kit/palette.h"
#include "platform/scene/runtime.h"

#include <memory>

namespace mod {

Gui::Gui(platform::Runtime& runtime, Settings& settings, const Config& config, const Layout& layout,
         const Device& device, const Fonts& fonts, Data* data)
    : m_rt(runtime)
    , m_settings(settings)
    , m_config(config)
    , m_layout(layout)
    , m_device(device)
    , m_fonts(fonts)
    , m_data(data)
    , m_sheetLoading{QStringLiteral("data/img/loadingcircles_hd.png"), 46, 46, 8}
    , m_sheetLoading3{QStringLiteral("data/img/loadinglines.png"), 40, 12, 8}
{
}

Gui::~Gui() = default;

QSizeF Gui::measure(const QString& text, const QString& font, double size)
{
    // Texts are laid out in whole device pixels; at eight times the size the rounding is
    // an eighth as large, which keeps highlights and right edges exact on dense screens.
    const auto big = std::make_unique<platform::Text>(text, font, size * 8);
    return QSizeF(big->width() / 8, big->height() / 8);
}

void Gui::openUrl(const QString& url)
{
    m_rt.native->openUrl(url);
}

platform::Group* Gui::addRank(const Value& rank, const QString& kind)
{
    return rankBar(rank, kind);
}

SmallButton Gui::addSmallButton(const QString& label, const QString& iconPath, platform::TouchHandler handler)
{
    return smallButton(label, iconPath, m_fonts.defaultFont, std::move(handler));
}

} // namespace mod
