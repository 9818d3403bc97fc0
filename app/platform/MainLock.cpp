/*
 * Holds the single definition of MainLock, which starts as null.
 */
#include "app/platform/MainLock.h"

TSDLMutex* MainLock = nullptr;
