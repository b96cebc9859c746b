/*
 * Lays out an alert or a share sheet as rectangles, texts and lines, then paints them and finds
 * the button under a point. The two static builders fill the same fields, with one set of measures
 * for Android and one for the iOS style, each length a number of units times the content scale s.
 * Painting and hit testing read the same stored button rectangles, so what is seen is what is
 * pressed. Where there are icons, the first buttons belong to them index by index, and paint()
 * relies on that order.
 */
#include "platform/desktop/phonedialog.h"

#include "platform/desktop/deviceframe.h"
#include "platform/scene/stage.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace platform {

namespace {

QFont systemFont(const DeviceInfo& d, double pixels, QFont::Weight weight = QFont::Normal)
{
    QFont f(systemFontFamily(d));
    // Qt refuses a pixel size of zero or less, so a tiny scale still gives one pixel.
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setWeight(weight);
    return f;
}

// The sign on a target's icon: a speech bubble's dots, the mail sign; "Copy" draws two
// sheets of its own.
QString targetGlyph(const QString& target)
{
    if (target == QLatin1String("Message"))
        return QStringLiteral("\u2026");
    if (target == QLatin1String("Mail"))
        return QStringLiteral("@");
    return target.left(1);
}

void paintTwoSheets(QPainter& p, const QRectF& icon)
{
    const double w = icon.width() * 0.32, h = icon.height() * 0.4, r = icon.width() * 0.05;
    p.setPen(QPen(Qt::white, std::max(1.0, icon.width() / 18)));
    p.setBrush(Qt::NoBrush);
    const QPointF c = icon.center();
    p.drawRoundedRect(QRectF(c.x() - w * 0.8, c.y() - h * 0.7, w, h), r, r);
    // The front sheet is filled with the grey that ends iconColours in paint(), hiding the back
    // sheet's outline where they overlap. On an icon of another colour it would show as a patch.
    p.setBrush(QColor(142, 142, 147));
    p.drawRoundedRect(QRectF(c.x() - w * 0.2, c.y() - h * 0.3, w, h), r, r);
}

// The height text takes when wrapped to width; the 1e6 merely leaves the height unbounded. Empty
// text gives 0, which the layouts test to drop the gap between title and message.
double textHeight(const QFont& f, double width, const QString& text, int flags)
{
    if (text.isEmpty())
        return 0;
    return QFontMetricsF(f).boundingRect(QRectF(0, 0, width, 1e6), flags | Qt::TextWordWrap, text).height();
}

} // namespace

PhoneDialog PhoneDialog::alert(const DeviceInfo& d, const AlertRecord& a)
{
    PhoneDialog g;
    g.m_device = d;
    const double s = g.m_scale = Stage::contentScaleFor(d);
    const double W = d.pixelWidth, H = d.pixelHeight;
    const int n = int(a.buttons.size());
    if (isAndroid(d)) {
        g.m_dim = QColor(0, 0, 0, 150);
        g.m_card = Qt::white;
        g.m_radius = 2 * s;
        // 280 units, or less on a narrow screen to keep 24 units free on either side: at s = 2 and
        // W = 640, 560 is cut to 544, and inner becomes 448.
        const double w = std::min(280 * s, W - 48 * s), pad = 24 * s, inner = w - 2 * pad;
        const QFont title = systemFont(d, 20 * s, QFont::Medium), message = systemFont(d, 16 * s);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const double th = textHeight(title, inner, a.title, flags), mh = textHeight(message, inner, a.message, flags);
        const double buttonsH = 52 * s;
        // With th = 24s and mh = 40s this is 24 + 24 + 20 + 40 + 24 + 52 - 8 = 176 units. The
        // buttons, 36 high and 8 above the card's edge, then start at 132, just where the padding
        // under the message ends.
        const double h = pad + th + (th > 0 && mh > 0 ? 20 * s : 0) + mh + pad + buttonsH - 8 * s;
        const QRectF card((W - w) / 2, (H - h) / 2, w, h);
        g.m_cards.push_back(card);
        g.m_labels.push_back(
            {a.title, QRectF(card.left() + pad, card.top() + pad, inner, th), title, QColor(33, 33, 33), flags});
        g.m_labels.push_back({a.message,
                              QRectF(card.left() + pad, card.top() + pad + th + (th > 0 ? 20 * s : 0), inner, mh),
                              message, QColor(117, 117, 117), flags});
        g.m_buttonFont = systemFont(d, 14 * s, QFont::Bold);
        g.m_buttonColour = QColor(0, 150, 136);
        // Text buttons from the right edge, the last (the preferred one) rightmost.
        double right = card.right() - 8 * s;
        const QFontMetricsF fm(g.m_buttonFont);
        std::vector<Button> row;
        for (int i = n - 1; i >= 0; --i) {
            // Measured in capitals because paint() draws Android's buttons so; short words still
            // get 64 units.
            const double bw = std::max(64 * s, fm.horizontalAdvance(a.buttons[i].toUpper()) + 16 * s);
            row.push_back({a.buttons[i], QRectF(right - bw, card.bottom() - 8 * s - 36 * s, bw, 36 * s)});
            right -= bw + 8 * s;
        }
        // The row was filled from the right, so it is turned round: button indices must follow
        // a.buttons for defaultButton() to be the last one.
        g.m_buttons.assign(row.rbegin(), row.rend());
        return g;
    }
    g.m_dim = QColor(0, 0, 0, 100);
    g.m_card = QColor(248, 248, 248);
    g.m_radius = 13 * s;
    const double w = 270 * s, pad = 16 * s, inner = w - 2 * pad;
    const QFont title = systemFont(d, 17 * s, QFont::DemiBold), message = systemFont(d, 13 * s);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const double th = textHeight(title, inner, a.title, flags), mh = textHeight(message, inner, a.message, flags);
    const double row = 44 * s;
    const bool sideBySide = n <= 2;
    const double textH = 20 * s + th + (th > 0 && mh > 0 ? 4 * s : 0) + mh + 20 * s;
    // One row holds up to two buttons; more are stacked, a row each. Over 80 units of text, two
    // buttons give 124 and three give 212. With none the card ends at the text, and the loop
    // below, which divides by n, does not run.
    const double h = textH + (sideBySide ? (n > 0 ? row : 0) : row * n);
    const QRectF card((W - w) / 2, (H - h) / 2, w, h);
    g.m_cards.push_back(card);
    g.m_labels.push_back({a.title, QRectF(card.left() + pad, card.top() + 20 * s, inner, th), title, Qt::black, flags});
    g.m_labels.push_back({a.message,
                          QRectF(card.left() + pad, card.top() + 20 * s + th + (th > 0 ? 4 * s : 0), inner, mh),
                          message, Qt::black, flags});
    g.m_buttonFont = systemFont(d, 17 * s);
    g.m_buttonColour = QColor(0, 122, 255);
    const double top = card.top() + textH;
    for (int i = 0; i < n; ++i) {
        const QRectF r = sideBySide ? QRectF(card.left() + w * i / n, top, w / n, row)
                                    : QRectF(card.left(), top + row * i, w, row);
        // The last button is bold only when there is another to set it apart from.
        g.m_buttons.push_back({a.buttons[i], r, n > 1 && i == n - 1});
        g.m_rules.push_back(QLineF(r.topLeft(), r.topRight()));
        if (sideBySide && i > 0)
            g.m_rules.push_back(QLineF(r.topLeft(), r.bottomLeft()));
    }
    return g;
}

PhoneDialog PhoneDialog::shareSheet(const DeviceInfo& d, const ShareRecord& share, const QImage& picture)
{
    PhoneDialog g;
    g.m_device = d;
    const double s = g.m_scale = Stage::contentScaleFor(d);
    const double W = d.pixelWidth, H = d.pixelHeight;
    const bool android = isAndroid(d);
    const double margin = android ? 0 : 8 * s;
    // A tall screen keeps the sheet clear of its home indicator.
    const double bottom = H - (d.sensorHousingWidthPixels > 0 ? 34 * s : margin);
    const double w = W - 2 * margin, pad = 12 * s;
    g.m_dim = QColor(0, 0, 0, android ? 120 : 90);
    g.m_card = android ? QColor(Qt::white) : QColor(248, 248, 248);
    g.m_radius = android ? 0 : 13 * s;
    g.m_buttonFont = android ? systemFont(d, 14 * s, QFont::Bold) : systemFont(d, 20 * s, QFont::DemiBold);
    g.m_buttonColour = android ? QColor(0, 150, 136) : QColor(0, 122, 255);

    const double cancelH = android ? 48 * s : 57 * s;
    const double headerH = 72 * s, targetsH = 96 * s;
    const double panelH = (android ? 40 * s : 0) + headerH + targetsH + (android ? cancelH : 0);
    // Worked out from the bottom up. In the iOS style the panel is 72 + 96 = 168 units high and
    // starts 57 + 8 + 168 = 233 above bottom, which leaves 8 between it and the Cancel card.
    // Android's panel holds its title and Cancel too: 40 + 72 + 96 + 48 = 256.
    const double panelTop = bottom - (android ? panelH : cancelH + margin + panelH);
    const QRectF panel(margin, panelTop, w, panelH);
    g.m_cards.push_back(panel);
    double y = panel.top();
    if (android) {
        g.m_labels.push_back({QStringLiteral("Share via"), QRectF(panel.left() + 24 * s, y, w - 48 * s, 40 * s),
                              systemFont(d, 16 * s, QFont::Medium), QColor(33, 33, 33),
                              Qt::AlignLeft | Qt::AlignVCenter});
        y += 40 * s;
    }
    // The picture, scaled into the header's height, and the address beside it.
    const double ph = headerH - 2 * pad;
    // A wide picture may take a third of the panel at most, to leave room for the text. At s = 1
    // and w = 304, ph is 48: a 3:2 picture gets 72, while a 4:1 one would need 192 and is held to
    // about 101, so it comes out lower than the header.
    const double pw = picture.isNull() ? 0 : std::min(ph * picture.width() / std::max(1, picture.height()), w / 3);
    g.m_picture = picture.isNull()
        ? QImage()
        : picture.scaled(QSize(int(pw), int(ph)), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Takes the size the scaling really gave, since paint() draws the picture from its corner
    // without fitting it.
    g.m_pictureRect = QRectF(panel.left() + pad, y + pad, g.m_picture.width(), g.m_picture.height());
    const double tx = panel.left() + pad + (pw > 0 ? pw + pad : 0);
    QStringList lines{share.message, share.url};
    for (const SharedFile& f : share.files) // a report or a list, by its name
        lines << QFileInfo(f.path).fileName();
    // Null and empty strings compare equal in Qt, so a missing message or address leaves no blank
    // line.
    lines.removeAll(QString());
    const QString text = lines.join(QLatin1Char('\n'));
    g.m_labels.push_back({text, QRectF(tx, y + pad, panel.right() - pad - tx, ph), systemFont(d, 13 * s),
                          QColor(90, 90, 90), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap});
    y += headerH;
    g.m_rules.push_back(QLineF(panel.left(), y, panel.right(), y));
    // The targets: an icon with its name under it, side by side.
    const QStringList targets = Native::shareTargets();
    // A cell is a quarter of the panel however many targets there are; a fifth would begin at the
    // panel's right edge.
    const double icon = 56 * s, cell = w / 4;
    const QFont label = systemFont(d, 11 * s);
    for (int i = 0; i < int(targets.size()); ++i) {
        const QRectF r(panel.left() + cell * i, y, cell, targetsH);
        const QRectF ic(r.center().x() - icon / 2, y + 10 * s, icon, icon);
        g.m_icons.push_back(ic);
        // Icon and button are added in step, and before Cancel, to keep their indices equal. The
        // whole cell can be pressed, name included.
        g.m_buttons.push_back({targets[i], r});
        g.m_labels.push_back({targets[i], QRectF(r.left(), ic.bottom() + 4 * s, r.width(), 16 * s), label,
                              QColor(60, 60, 60), Qt::AlignHCenter | Qt::AlignTop});
    }
    y += targetsH;
    if (android) {
        const QFontMetricsF fm(g.m_buttonFont);
        const double bw = std::max(64 * s, fm.horizontalAdvance(QStringLiteral("CANCEL")) + 16 * s);
        g.m_buttons.push_back({QStringLiteral("Cancel"), QRectF(panel.right() - 8 * s - bw, y + 6 * s, bw, 36 * s)});
        return g;
    }
    // Cancel's card goes in after the panel, as card() returns the first.
    const QRectF cancel(margin, bottom - cancelH, w, cancelH);
    g.m_cards.push_back(cancel);
    g.m_buttons.push_back({QStringLiteral("Cancel"), cancel, true});
    return g;
}

void PhoneDialog::paint(QPainter& p, int focused) const
{
    const double s = m_scale;
    const bool android = isAndroid(m_device);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Layers go from back to front: dimming, cards, highlight, rules, picture, texts, icons. The
    // highlight thus tints the card but not the words on it. The painter is expected to map the
    // portrait screen's device pixels.
    p.fillRect(QRectF(0, 0, m_device.pixelWidth, m_device.pixelHeight), m_dim);
    p.setPen(Qt::NoPen);
    for (const QRectF& card : m_cards) {
        if (android) { // a card's shadow under it
            p.setBrush(QColor(0, 0, 0, 60));
            p.drawRoundedRect(card.translated(0, 2 * s), m_radius, m_radius);
        }
        p.setBrush(m_card);
        p.drawRoundedRect(card, m_radius, m_radius);
    }
    if (focused >= 0 && focused < buttonCount()) {
        // Clipped to the cards, so a highlight keeps their rounded corners.
        QPainterPath cards;
        for (const QRectF& card : m_cards)
            cards.addRoundedRect(card, m_radius, m_radius);
        // The inner save and restore confine the clip to the highlight; the rules and texts that
        // follow are drawn without it.
        p.save();
        p.setClipPath(cards);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(m_buttons[size_t(focused)].rect, android ? 2 * s : 0, android ? 2 * s : 0);
        p.restore();
    }
    // Half a unit thick, but no thinner than one device pixel: 1 at s = 1, 1.5 at s = 3.
    p.setPen(QPen(QColor(0, 0, 0, 50), std::max(1.0, s / 2)));
    for (const QLineF& rule : m_rules)
        p.drawLine(rule);
    if (!m_picture.isNull())
        p.drawImage(m_pictureRect.topLeft(), m_picture);
    for (const Label& l : m_labels) {
        p.setFont(l.font);
        p.setPen(l.colour);
        p.drawText(l.rect, l.flags, l.text);
    }
    static const QColor iconColours[] = {QColor(76, 217, 100), QColor(0, 122, 255), QColor(142, 142, 147)};
    // An alert has no icons, so this loop is skipped and the next one starts at button 0.
    for (size_t i = 0; i < m_icons.size(); ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(iconColours[i % 3]);
        // Half the width as radius makes a circle on Android; elsewhere the icon is a rounded
        // square.
        const double r = android ? m_icons[i].width() / 2 : 13 * s;
        p.drawRoundedRect(m_icons[i], r, r);
        if (m_buttons[i].text == QLatin1String("Copy")) {
            paintTwoSheets(p, m_icons[i]);
            continue;
        }
        p.setPen(Qt::white);
        p.setFont(systemFont(m_device, 26 * s, QFont::DemiBold));
        p.drawText(m_icons[i], Qt::AlignCenter, targetGlyph(m_buttons[i].text));
    }
    // Starts after the targets, whose names were already drawn as labels under their icons.
    for (size_t i = m_icons.size(); i < m_buttons.size(); ++i) {
        const Button& b = m_buttons[i];
        QFont f = m_buttonFont;
        if (b.bold)
            f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(m_buttonColour);
        p.drawText(b.rect, Qt::AlignCenter, android ? b.text.toUpper() : b.text);
    }
    p.restore();
}

int PhoneDialog::buttonAt(const QPointF& at) const
{
    // QRectF counts its edges as inside, so on the line shared by two buttons the lower index
    // wins.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].rect.contains(at))
            return int(i);
    return -1;
}

int PhoneDialog::nextButton(int i, int step) const
{
    const int n = buttonCount();
    if (n == 0)
        return -1;
    // With nothing focused, going forward enters at the first button and going back at the last.
    if (i < 0)
        return step > 0 ? 0 : n - 1;
    // C++'s % keeps the sign, hence the added n: from 0 back among 3, -1 % 3 is -1, plus 3 is 2,
    // the last button. Forward from 2 gives 0.
    return ((i + step) % n + n) % n;
}

} // namespace platform
