#pragma once

#include "interfaces/PlayerProvider.h"

// The player: audio server, player page bridge, queue and transport.
class PlayerProviderWindows : public PlayerProvider
{
    Q_OBJECT

public:
    explicit PlayerProviderWindows(QObject *parent = nullptr);

    void stop() override;
    bool isWebViewInitialized() const override;
    void disposeWebView() override;

    // --- Audio server and player page bridge (PlayerProviderWindows.cpp) ---

    // --- Queue and transport (PlayerTransport.cpp) ---

private:
    // --- private: bridge ---

    // --- private: transport ---
};
