/*
 * Holds the application-wide services pointer, which falls back to a do-nothing object, so
 * GetAppServices can dereference it without a null check.
 */
#include "model/objects/app_services.h"

namespace {

class NoAppServices : public CAppServices {
 public:
  void AddToRecentFileList(const std::string&) override {}
};

NoAppServices g_none;
CAppServices* g_pServices = &g_none;

}  // namespace

CAppServices& GetAppServices() { return *g_pServices; }

CAppServices* SetAppServices(CAppServices* pServices) {
  CAppServices* old = g_pServices;
  g_pServices = pServices ? pServices : &g_none;
  // The default is reported as null, so passing the result back to SetAppServices restores it.
  return old == &g_none ? nullptr : old;
}
