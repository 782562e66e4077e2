#pragma once

#include "support/QuickHolders.h"
#include "support/QuickTestProbe.h"
#include "core/Preferences.h"
#include "support/TestEnvironment.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;

// The setup object of a QML test over the holders of a run, in a private home. A test derives from
// it and calls start() from its own applicationAvailable() slot, after preparing the home.
class QuickRunSetup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

protected:
    using Prepare = std::function<void(Preferences &)>;
    // Opens the preferences, runs `prepare` (stored values the run starts from), then builds the
    // holders and the probe.
    void start(QuickHolders::Options options, const Prepare &prepare = {});
    // Starts a run whose onboarding is done, with no rate prompt, and `music` as the only library
    // folder (not yet built); `prepare` adds what else the run starts from.
    void startInLibrary(const QString &music, QuickHolders::Options options = {},
                        const Prepare &prepare = {});
    // The library folder "music" in the home, made empty.
    QString makeMusicFolder() const;
    QString home() const { return m_environment.home(); }
    QuickHolders &holders() { return *m_holders; }

private:
    TestEnvironment m_environment;
    std::optional<Preferences> m_preferences;
    std::unique_ptr<QuickHolders> m_holders;
    std::unique_ptr<QuickTestProbe> m_probe;
};
