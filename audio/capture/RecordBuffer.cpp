// TBuffer: one player's capture window and whole recording.
#include <algorithm>

#include "app/Log.h"
#include "audio/capture/PitchPrecise.h"
#include "audio/capture/Record.h"
#include "audio/capture/RecordSpan.h"

TBuffer::TBuffer() {
  Log.Debug("TBuffer.Create");
  FMutex = std::make_unique<TSDLMutex>();
  if (!FMutex->Handle()) Log.Error("TBuffer.Create", "Cannot Create Mutex");
  // One 20 ms block is about 882 samples; reserving keeps the audio thread from
  // allocating on the first blocks.
  BufferNew.reserve(8192);
}

TBuffer::~TBuffer() { Log.Debug("TBuffer.Destroy"); }

void TBuffer::Clear() {
  Log.Debug("TBuffer.Clear");
  Lock();
  BufferNew.clear();
  FBufferFinal.clear();
  Unlock();
}

void TBuffer::Lock() { FMutex->Lock(); }
void TBuffer::Unlock() { FMutex->Unlock(); }

void TBuffer::ProcessNewBuffer() {
  const int NewCount = static_cast<int>(BufferNew.size());
  TRecordSpan Span("Buffer.ProcessNewBuffer", ptAnalyze, NewCount);
  Lock();
  // Only the newest n samples reach the window.
  const int Skip = std::max(0, NewCount - n);
  const int Count = NewCount - Skip;
  std::copy(BufferArray.begin() + Count, BufferArray.end(), BufferArray.begin());
  std::copy(BufferNew.begin() + Skip, BufferNew.end(), BufferArray.end() - Count);

  const TCaptureSettings Settings = CaptureSettings();
  if (Settings.SavePlayback == 1 || Settings.Echo == 1)
    FBufferFinal.insert(FBufferFinal.end(), BufferNew.begin(), BufferNew.end());
  Unlock();
}
