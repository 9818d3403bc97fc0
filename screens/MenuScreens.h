#pragma once
// Registers the menu screens (loading, main menu, popup, help, the options) with the screen registry.
void RegisterMenuScreens();
