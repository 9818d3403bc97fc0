#include "app/platform/GLDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

namespace {
bool IsDriverModule(std::string_view APath) {
  for (std::string_view Part : {"libEGL_mesa", "libGLX_mesa", "_dri.so", "libgallium"})
    if (APath.find(Part) != std::string_view::npos) return true;
  return false;
}

int CollectModule(dl_phdr_info* AInfo, size_t, void* AData) {
  if (AInfo->dlpi_name && IsDriverModule(AInfo->dlpi_name))
    static_cast<std::vector<std::string>*>(AData)->emplace_back(AInfo->dlpi_name);
  return 0;
}
}  // namespace

int PinGLDriverModules() {
  std::vector<std::string> Modules;
  dl_iterate_phdr(&CollectModule, &Modules);
  int Pinned = 0;
  // RTLD_NOLOAD finds the module already loaded; RTLD_NODELETE keeps it when its last handle
  // is closed. The handle itself is kept on purpose.
  for (const std::string& Module : Modules)
    if (dlopen(Module.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) ++Pinned;
  return Pinned;
}
