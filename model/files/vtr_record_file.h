#pragma once
// The five record files (workspace, project, procedure, group list, role list): the tag
// table, and the one way to save and load them.
//
// Layout: int32 is 32-bit little-endian; a text is an int32 byte count and the bytes.
// A file is the header (tag text, int32 major, int32 minor) and then the root record's
// Write: its attribute block (int32 count; per entry key text, int32 type, value), then its
// members and counted child lists. Texts of 32,768 bytes or more cannot be read back, so
// writers refuse them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/records/vtr_dbase.h"

enum FileKind : std::int32_t {
  FileWorkspace = 1,  // "VQW", .vqw, VTRWorkspace
  FileProject = 2,    // "VQP", .vqp, VTRProject
  FileProcedure = 3,  // "VQF", .vqf, VTRProcedure
  FileGroups = 4,     // "VQG", .vqg, VTRGroups
  FileRoles = 5,      // "VQR", .vqr, VTRRoles
};

// The tags in kind order (index + 1 is the kind). Built before anything else runs;
// also built on first use.
const std::vector<std::string>& FileTypeSignatures();
void InitFileTypeSignatures();

// Every saver writes version 3.1; readers accept up to 4.0.
inline constexpr std::int32_t kFileMajorVersion = 3;
inline constexpr std::int32_t kFileMinorVersion = 1;
// The longest text a file can carry.
inline constexpr std::int32_t kMaxFileTextLength = 32767;

// A fresh root record of the kind (defaults, no children); null for a kind outside 1..5.
std::unique_ptr<VTRDBase> NewRootRecord(std::int32_t nKind);

// The whole file in memory: header of the kind with version 3.1, then the record's Write
// (which trims the record's texts). False, with `out` unspecified, when the kind is not
// one of the five, the record is not of the kind's class, or a text is too long to be
// read back.
bool WriteRecordBytes(std::int32_t nKind, VTRDBase& record, std::string& out);

// Saves through the one safe save path: the bytes are complete before any file is
// touched, and a failure leaves the old file as it was. False on any failure.
bool SaveRecordFile(const std::string& path, std::int32_t nKind, VTRDBase& record);

enum class RecordFileStatus {
  Ok,
  CannotOpen,     // the file could not be opened for reading, or is no regular file
  HeaderRefused,  // short file, unknown tag or a version above 4.0
  Damaged,        // the header was accepted but the body ends early or is malformed
};

struct RecordFileHeader {
  std::int32_t nKind = 0;
  std::int32_t nMajor = 0;
  std::int32_t nMinor = 0;
};

struct RecordFileLoad {
  RecordFileStatus nStatus = RecordFileStatus::CannotOpen;
  RecordFileHeader header;
  // The root record of the header's kind: complete when Ok, holding what could be read
  // when Damaged (children read so far attached), null otherwise.
  std::unique_ptr<VTRDBase> pRecord;

  bool Ok() const { return nStatus == RecordFileStatus::Ok; }
  // The root as its class, or null when it is another one.
  template <class T>
  std::unique_ptr<T> Take() {
    T* p = dynamic_cast<T*>(pRecord.get());
    if (!p) return nullptr;
    pRecord.release();
    return std::unique_ptr<T>(p);
  }
};

// Opens the file "rb", reads the header and a fresh root of the kind it names.
RecordFileLoad LoadRecordFile(const std::string& path);
RecordFileLoad LoadRecordBytes(const std::string& bytes);

// Reads the header and then the body into `record`, whatever kind the header names
// (the tree's imports read any of the five into the record they chose).
RecordFileStatus ReadRecordFileInto(const std::string& path, VTRDBase& record,
                                    RecordFileHeader* pHeader = nullptr);

namespace vtr {
// What the user is told when a file cannot be opened, is not of the kind wanted, or cannot
// be written (UTF-8).
inline constexpr const char* kMsgOpenFailed = "打开文件出错！";
inline constexpr const char* kMsgWrongFileType = "文件类型出错！";
inline constexpr const char* kMsgSaveFailed = "存储失败, 请检查空间是否足夠与文件是否为只读";
}  // namespace vtr
