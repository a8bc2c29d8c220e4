/*
 * Turns a root record into file bytes and back: a header naming the kind, then whatever the
 * record's own Write produces. Saving fills a memory stream completely before SaveBytesSafely gets
 * the bytes. Loading runs through ReadStream, which closes the stream, and ReadBody, which accepts
 * the header before it makes or fills a record. The tag table, NewRootRecord and IsRootOf must
 * agree on the kind numbers.
 */
#include "model/files/vtr_record_file.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "model/records/vtr_workspace.h"
#include "platform/safe_file.h"

const std::vector<std::string>& FileTypeSignatures() {
  // Order matters: WriteFileHeader takes entry nKind - 1 and ReadFileHeader returns the index + 1,
  // so "VQF" at index 2 is kind 3.
  static const std::vector<std::string> tags = {"VQW", "VQP", "VQF", "VQG", "VQR"};
  return tags;
}

void InitFileTypeSignatures() { FileTypeSignatures(); }

std::unique_ptr<VTRDBase> NewRootRecord(std::int32_t nKind) {
  switch (nKind) {
    case FileWorkspace: return std::make_unique<VTRWorkspace>();
    case FileProject: return std::make_unique<VTRProject>();
    case FileProcedure: return std::make_unique<VTRProcedure>();
    case FileGroups: return std::make_unique<VTRGroups>();
    case FileRoles: return std::make_unique<VTRRoles>();
  }
  return nullptr;
}

namespace {

// A header of one kind over the body of another would read back as garbage.
bool IsRootOf(std::int32_t nKind, const VTRDBase& record) {
  // typeid compares the exact class, so a class derived from the right root is refused too.
  const std::type_info& t = typeid(record);
  switch (nKind) {
    case FileWorkspace: return t == typeid(VTRWorkspace);
    case FileProject: return t == typeid(VTRProject);
    case FileProcedure: return t == typeid(VTRProcedure);
    case FileGroups: return t == typeid(VTRGroups);
    case FileRoles: return t == typeid(VTRRoles);
  }
  return false;
}

RecordFileStatus ReadBody(std::FILE* fp, VTRDBase* pInto, RecordFileLoad& load) {
  RecordFileHeader& h = load.header;
  if (!VTRDBase::ReadFileHeader(fp, h.nKind, h.nMajor, h.nMinor)) return RecordFileStatus::HeaderRefused;
  if (!pInto) {
    // The accepted header guarantees a kind from 1 to 5, so this is not null. The record belongs
    // to `load`, which lets a damaged one still reach the caller; pInto only borrows it.
    load.pRecord = NewRootRecord(h.nKind);
    pInto = load.pRecord.get();
  }
  return pInto->Read(fp) ? RecordFileStatus::Ok : RecordFileStatus::Damaged;
}

RecordFileLoad ReadStream(std::FILE* fp, VTRDBase* pInto) {
  RecordFileLoad load;
  // A fresh load already says CannotOpen.
  if (!fp) return load;
  load.nStatus = ReadBody(fp, pInto, load);
  std::fclose(fp);
  return load;
}

}  // namespace

bool WriteRecordBytes(std::int32_t nKind, VTRDBase& record, std::string& out) {
  if (!IsRootOf(nKind, record)) return false;
  char* buf = nullptr;
  std::size_t size = 0;
  std::FILE* fp = open_memstream(&buf, &size);
  if (!fp) return false;
  bool ok = VTRDBase::WriteFileHeader(fp, nKind, kFileMajorVersion, kFileMinorVersion) && record.Write(fp);
  // The close comes first in the expression so that it runs even after a failed write. It also has
  // to precede any use of buf and size, which a memory stream settles only on flush or close.
  ok = std::fclose(fp) == 0 && ok;
  // Freed also when the copy below runs out of memory.
  const std::unique_ptr<char, decltype(&std::free)> owner(buf, &std::free);
  if (ok) out.assign(buf, size);
  return ok;
}

bool SaveRecordFile(const std::string& path, std::int32_t nKind, VTRDBase& record) {
  std::string bytes;
  return WriteRecordBytes(nKind, record, bytes) && vtr::SaveBytesSafely(path, bytes);
}

RecordFileLoad LoadRecordFile(const std::string& path) {
  return ReadStream(vtr::OpenFileForReading(path), nullptr);
}

RecordFileLoad LoadRecordBytes(const std::string& bytes) {
  // fmemopen never writes through a read-only stream, whatever its pointer says.
  return ReadStream(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"), nullptr);
}

RecordFileStatus ReadRecordFileInto(const std::string& path, VTRDBase& record, RecordFileHeader* pHeader) {
  RecordFileLoad load = ReadStream(vtr::OpenFileForReading(path), &record);
  // Copied on failure too; nKind stays 0 when the tag was not recognised.
  if (pHeader) *pHeader = load.header;
  return load.nStatus;
}
