#pragma once
// MainLock: the one process-wide SDL mutex. The main thread holds it for each
// whole loop pass; the capture and echo callbacks take it before their work.
#include <SDL2/SDL_mutex.h>

class TSDLMutex {
 public:
  TSDLMutex() : FMutex(SDL_CreateMutex()) {}
  ~TSDLMutex() { if (FMutex) SDL_DestroyMutex(FMutex); }
  TSDLMutex(const TSDLMutex&) = delete;
  TSDLMutex& operator=(const TSDLMutex&) = delete;
  int Lock() { return FMutex ? SDL_LockMutex(FMutex) : -1; }
  int Unlock() { return FMutex ? SDL_UnlockMutex(FMutex) : -1; }
  SDL_mutex* Handle() const { return FMutex; }

 private:
  SDL_mutex* FMutex;
};

// Null until TMain.Run creates it; code that takes it checks for null.
extern TSDLMutex* MainLock;

// Holds MainLock (when it exists) for one scope, so every way out of a callback releases it.
class TMainLockGuard {
 public:
  TMainLockGuard() : FLock(MainLock) {
    if (FLock) FLock->Lock();
  }
  ~TMainLockGuard() {
    if (FLock) FLock->Unlock();
  }
  TMainLockGuard(const TMainLockGuard&) = delete;
  TMainLockGuard& operator=(const TMainLockGuard&) = delete;

 private:
  TSDLMutex* FLock;
};
