#pragma once
// Texts for the audio layer's error codes, as the engine logs them.
#include <string>

// Starting a recording device.
std::string RecordInitErrorText(int ACode);
// Playing the echo stream.
std::string EchoPlayErrorText(int ACode);
// Creating the echo stream.
std::string EchoCreateErrorText(int ACode);
