#pragma once
// Registers the menu screens (loading, main menu, popup, help) with the screen registry.
void RegisterMenuScreens();
