/*
 * Registers the embedded .woff and .ttf files before setting the default font, so that its family
 * name can resolve to them.
 */
#include "app/BundledFonts.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

void BundledFonts::load()
{
    QDirIterator fonts(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.woff"), QStringLiteral("*.ttf")});
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
    QGuiApplication::setFont(QFont(QStringLiteral("Changa")));
}
