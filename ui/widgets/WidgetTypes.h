#pragma once
// Registers the widget classes under their theme type names with the element factory.
void RegisterWidgetTypes();
