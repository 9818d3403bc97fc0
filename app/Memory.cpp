/*
 * Reads the resident set size: the second number of statm counts pages and is multiplied by the
 * page size; an errno of 0 is reported as EIO.
 */
#include <cerrno>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "app/Log.h"

long long ProcessMemoryUsage() {
  std::ifstream Statm("/proc/self/statm");
  long long SizePages = 0, ResidentPages = 0;
  if (!(Statm >> SizePages >> ResidentPages))
    throw std::system_error(errno ? errno : EIO, std::generic_category(), "ProcessMemoryUsage");
  return ResidentPages * static_cast<long long>(sysconf(_SC_PAGESIZE));
}
