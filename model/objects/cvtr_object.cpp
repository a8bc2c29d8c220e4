#include "model/objects/cvtr_object.h"

#include <filesystem>

#include "model/files/vtr_record_file.h"
#include "model/objects/app_services.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"

void CVTRObject::Serialize(VTRArchive&) {}

std::string AskSavePath(const std::string& strDefaultExt, const std::string& strInitialName,
                        const std::string& strFilter) {
  vtr::FileDialogRequest request;
  request.save = true;
  request.defaultExt = strDefaultExt;
  request.initialName = strInitialName;
  request.filter = strFilter;
  request.overwritePrompt = true;
  return vtr::ShowFileDialog(request).value_or(std::string());
}

void ShowSaveFailed() { vtr::MessageOk(vtr::kMsgSaveFailed); }

void NoteSavedPath(const std::string& strPath) {
  // Whole-path prefixes of normalised paths, so that a folder that merely contains the
  // temporary folder's name, or another letter case of it, still counts as a real place.
  std::error_code ec;
  std::filesystem::path saved = std::filesystem::weakly_canonical(std::filesystem::absolute(strPath, ec), ec);
  const std::string strSaved = saved.lexically_normal().string();
  const std::string strTemp = vtr::TempFolder();
  if (strSaved.compare(0, strTemp.size(), strTemp) == 0) return;
  GetAppServices().AddToRecentFileList(strPath);
}

bool SaveObjectFile(CVTRObject& object, std::string& strObjectPath, const std::string& strPath,
                    int nFileKind, VTRDBase* pRecord, const std::function<void()>& sync) {
  if (!pRecord) return false;
  // A file that cannot be made changes nothing, not even the records.
  vtr::SafeFileSave save;
  if (!save.Open(strPath)) return false;
  if (sync) sync();
  std::string bytes;
  if (!WriteRecordBytes(nFileKind, *pRecord, bytes) || !save.Commit(bytes)) return false;
  strObjectPath = strPath;
  object.m_bModified = false;
  NoteSavedPath(strObjectPath);
  return true;
}
