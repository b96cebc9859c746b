#include "fonts.h"

#include <QFont>

namespace platform {

void registerFonts()
{
    QFont::insertSubstitution(QStringLiteral("BebasNeue"), QStringLiteral("Bebas Neue"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("DroidSans"), QStringLiteral("Droid Sans Fallback"));
}

} // namespace platform
