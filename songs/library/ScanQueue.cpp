/*
 * Shares scan items between the folder walk and the header readers under one mutex. Add appends an
 * item and wakes one waiter. TakeToRead blocks until an unclaimed item exists or Close was called,
 * while TryTakeToRead never blocks. FNextToRead only grows, so each item is claimed once.
 */
#include "songs/library/ScanQueue.h"

#include <utility>

void TScanItem::ReadHeader() {
  if (!File.empty()) {
    auto Loaded = std::make_unique<TSong>();
    if (Loaded->LoadFromFileHeaderOnly(File, &Errors)) Song = std::move(Loaded);
  }
  // The release store comes after Song and Errors are set, so a thread that acquires Read sees
  // them; notify_one wakes a thread waiting on Read.
  Read.store(true, std::memory_order_release);
  Read.notify_one();
}

void TScanQueue::Add(std::string AFile, std::vector<std::string> AErrors) {
  {
    const std::lock_guard Guard(FLock);
    TScanItem& Item = FItems.emplace_back();
    Item.File = std::move(AFile);
    Item.Errors = std::move(AErrors);
  }
  FAdded.notify_one();
}

void TScanQueue::Close() {
  {
    const std::lock_guard Guard(FLock);
    FClosed = true;
  }
  FAdded.notify_all();
}

TScanItem* TScanQueue::TryTakeToRead() {
  const std::lock_guard Guard(FLock);
  return FNextToRead < FItems.size() ? &FItems[FNextToRead++] : nullptr;
}

TScanItem* TScanQueue::TakeToRead() {
  std::unique_lock Guard(FLock);
  FAdded.wait(Guard, [this] { return FNextToRead < FItems.size() || FClosed; });
  return FNextToRead < FItems.size() ? &FItems[FNextToRead++] : nullptr;
}

TScanItem* TScanQueue::At(std::size_t AIndex) {
  const std::lock_guard Guard(FLock);
  return AIndex < FItems.size() ? &FItems[AIndex] : nullptr;
}
