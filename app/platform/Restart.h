#pragma once
#include <string>
#include <vector>

// The argument vector of a restart: the program's own parameters plus "-restart".
std::vector<std::string> RestartArguments(const std::vector<std::string>& AParams);
// Starts AExecutable with AArgs (argument vector, no shell) in its own folder; false on failure.
bool SpawnProgram(const std::string& AExecutable, const std::vector<std::string>& AArgs);
