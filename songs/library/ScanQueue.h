#pragma once
// The song scan's work list: the folder walk appends items in list order while two threads read
// the headers; the items are handed over in list order afterwards.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "songs/model/Song.h"

// One step of the scan: a song file to read, or only a folder's error lines.
struct TScanItem {
  std::string File;                 // empty when the item only carries errors
  std::vector<std::string> Errors;  // log lines, written when the item is handed over
  std::unique_ptr<TSong> Song;      // set by the reader when the file is a song
  std::atomic<bool> Read{false};    // the reader is done with this item

  // Reads the file's header (errors are kept, not logged) and marks the item read.
  void ReadHeader();
};

class TScanQueue {
 public:
  // Appends an item (the walk's thread only).
  void Add(std::string AFile, std::vector<std::string> AErrors);
  // No more items will be added; waiting readers go home.
  void Close();
  // The next item nobody reads yet; null when there is none now.
  TScanItem* TryTakeToRead();
  // As TryTakeToRead, but waits for the walk; null once the queue is closed and all is taken.
  TScanItem* TakeToRead();
  // Item AIndex when it has been added, else null.
  TScanItem* At(std::size_t AIndex);

 private:
  std::mutex FLock;
  std::condition_variable FAdded;
  std::deque<TScanItem> FItems;  // a deque: items never move once added
  std::size_t FNextToRead = 0;
  bool FClosed = false;
};
