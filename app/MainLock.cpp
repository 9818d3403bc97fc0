/*
 * Defines the shared MainLock pointer, which stays null until something assigns a mutex.
 */
#include "app/MainLock.h"

TSDLMutex* MainLock = nullptr;
