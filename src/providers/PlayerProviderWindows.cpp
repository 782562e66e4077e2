/*
 * Makes the one player on first use and never deletes it; the web view is reported as
 * uninitialized at all times.
 */
#include "providers/PlayerProviderWindows.h"

PlayerProvider *PlayerProvider::i()
{
    static PlayerProviderWindows *instance = new PlayerProviderWindows;
    return instance;
}

PlayerProviderWindows::PlayerProviderWindows(QObject *parent) : PlayerProvider(parent) {}

void PlayerProviderWindows::stop() {}

bool PlayerProviderWindows::isWebViewInitialized() const
{
    return false;
}

void PlayerProviderWindows::disposeWebView() {}
