/*
 * Links a QML engine to its table of holders through a dynamic property on the engine, so the
 * lookup needs no global and two engines can carry different tables.
 */
#include "ui/ViewHolders.h"

#include <QQmlEngine>
#include <QVariant>

namespace {
constexpr char kProperty[] = "lumetraViewHolders";
}

void ViewHolders::attach(QQmlEngine &engine, const ViewHolders &holders)
{
    // Stored as const void *, and the lookup must ask for exactly that type to get the pointer
    // back.
    engine.setProperty(kProperty, QVariant::fromValue(static_cast<const void *>(&holders)));
}

const ViewHolders &ViewHolders::attached(QQmlEngine *engine)
{
    const auto *holders = static_cast<const ViewHolders *>(engine->property(kProperty).value<const void *>());
    Q_ASSERT_X(holders, "ViewHolders", "a view reached a holder before the holders were attached to its engine");
    return *holders;
}

void ViewHolders::keepCppOwned(QObject *holder)
{
    Q_ASSERT_X(holder, "ViewHolders", "a view reached a holder the composition root did not attach");
    QQmlEngine::setObjectOwnership(holder, QQmlEngine::CppOwnership);
}
