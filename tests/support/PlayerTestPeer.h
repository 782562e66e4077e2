#pragma once

#include "playback/PlayerProviderWindows.h"

// Puts the player's page state where a test case starts, as if the page had reported it.
class PlayerTestPeer
{
public:
    static void setPageState(PlayerProviderWindows &player, bool playing, bool loading)
    {
        player.m_isPlaying = playing;
        player.m_isLoading = loading;
        player.announceChanges();
    }
    // As if a start were under way: the player takes no other until it ends.
    static void setBusy(PlayerProviderWindows &player, bool busy) { player.m_isBusy = busy; }
};
