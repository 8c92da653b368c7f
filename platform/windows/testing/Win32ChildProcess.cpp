// Child processes and shared memory for tests, on CreateProcessW, job objects and file mappings.
#include "Win32ChildProcess.h"

#include <cstdint>
#include <cstdlib>

#include "NativeWindows.h"

namespace {
std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// One argument as the C runtime of the child splits its command line: quoted, with backslashes doubled where a
// quote follows them.
void AppendArgument(std::wstring& line, const std::wstring& argument) {
  // Arguments are apart by one space; none comes before the program's name, which would read as an empty one.
  if (!line.empty()) line += L' ';
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

std::wstring OwnProgram() {
  std::wstring path(32768, L'\0');
  const win::DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<win::DWORD>(path.size()));
  path.resize(length);
  return path;
}

// The job of every child: closing its last handle, which the system does when this program ends, ends them all.
::HANDLE ChildJob() {
  static const ::HANDLE job = [] {
    const ::HANDLE created = ::CreateJobObjectW(nullptr, nullptr);
    ::JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (created != nullptr) {
      ::SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    return created;
  }();
  return job;
}
}  // namespace

SharedTestMemory::SharedTestMemory(std::size_t bytes) {
  ::SECURITY_ATTRIBUTES inherited{sizeof(::SECURITY_ATTRIBUTES), nullptr, 1};  // inherited by the children
  mapping_ = ::CreateFileMappingW(INVALID_HANDLE_VALUE, &inherited, PAGE_READWRITE, 0, static_cast<win::DWORD>(bytes),
                                  nullptr);
  if (mapping_ == nullptr) return;
  data_ = ::MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, bytes);
  // The handle's value is the same in every child that inherits it.
  name_ = std::to_string(reinterpret_cast<std::uintptr_t>(mapping_));
}

SharedTestMemory::SharedTestMemory(const std::string& name, std::size_t bytes) : name_(name) {
  mapping_ = reinterpret_cast<::HANDLE>(static_cast<std::uintptr_t>(std::strtoull(name.c_str(), nullptr, 10)));
  data_ = mapping_ != nullptr ? ::MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, bytes) : nullptr;
}

SharedTestMemory::~SharedTestMemory() {
  if (data_ != nullptr) ::UnmapViewOfFile(data_);
  if (mapping_ != nullptr) ::CloseHandle(mapping_);
}

TestChildProcess::~TestChildProcess() {
  if (process_ == nullptr) return;
  Terminate(1);
}

bool TestChildProcess::Start(const std::vector<std::string>& arguments, std::string* why) {
  const auto failed = [why](const char* call) {
    if (why != nullptr) *why = std::string(call) + " failed with error " + std::to_string(::GetLastError());
    return false;
  };
  if (process_ != nullptr) return false;
  if (ChildJob() == nullptr) return failed("CreateJobObjectW");
  const std::wstring program = OwnProgram();
  std::wstring line;
  AppendArgument(line, program);
  for (const std::string& argument : arguments) AppendArgument(line, Wide(argument));
  ::STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  ::PROCESS_INFORMATION started{};
  // Suspended until it is in the job, so that not one of its instructions runs outside it.
  if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, 1 /* inherit */, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &started)) {
    return failed("CreateProcessW");
  }
  if (!::AssignProcessToJobObject(ChildJob(), started.hProcess)) {
    failed("AssignProcessToJobObject");
    ::TerminateProcess(started.hProcess, 1);
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return false;
  }
  ::ResumeThread(started.hThread);
  ::CloseHandle(started.hThread);
  process_ = started.hProcess;
  return true;
}

bool TestChildProcess::Running() const {
  return process_ != nullptr && ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool TestChildProcess::Terminate(unsigned exitCode, unsigned* endedWith) {
  if (process_ == nullptr) return false;
  ::TerminateProcess(process_, exitCode);
  ::WaitForSingleObject(process_, INFINITE);
  win::DWORD code = 0;
  const bool ended = ::GetExitCodeProcess(process_, &code) && code == exitCode;
  if (endedWith != nullptr) *endedWith = code;
  ::CloseHandle(process_);
  process_ = nullptr;
  return ended;
}
