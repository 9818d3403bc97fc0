#pragma once
// Registers the menu screens (loading, main menu, popup, help, the song selection, the jukebox
// and the song menu) with the screen registry.
void RegisterMenuScreens();
