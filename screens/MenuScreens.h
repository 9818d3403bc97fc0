#pragma once
// Registers the menu screens (loading, main menu, popup, help, the song selection, the jukebox,
// the song menu and the options) with the screen registry.
void RegisterMenuScreens();
