// Making a test folder one that every user may write to, as a folder shared by all users is: the access list
// gives Everyone the right to create files in it.
#pragma once

#include <string>

#include "WindowsTestFolder.h"
#include "windows/NativeWindows.h"

// Gives Everyone the right to create files in `folder`, as a folder shared by all users has it.
inline bool OpenToEveryone(const std::string& folder) {
  ::EXPLICIT_ACCESS_W access{};
  access.grfAccessPermissions = FILE_ADD_FILE | FILE_LIST_DIRECTORY | FILE_TRAVERSE;
  access.grfAccessMode = ::GRANT_ACCESS;
  access.grfInheritance = NO_INHERITANCE;
  access.Trustee.TrusteeForm = ::TRUSTEE_IS_NAME;
  access.Trustee.TrusteeType = ::TRUSTEE_IS_WELL_KNOWN_GROUP;
  wchar_t everyone[] = L"Everyone";
  access.Trustee.ptstrName = everyone;
  ::PACL old = nullptr;
  ::PSECURITY_DESCRIPTOR descriptor = nullptr;
  std::wstring wide = NativePath(folder).wstring();
  if (::GetNamedSecurityInfoW(wide.data(), ::SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &old, nullptr,
                              &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  ::PACL opened = nullptr;
  bool done = ::SetEntriesInAclW(1, &access, old, &opened) == ERROR_SUCCESS &&
              ::SetNamedSecurityInfoW(wide.data(), ::SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                      opened, nullptr) == ERROR_SUCCESS;
  ::LocalFree(opened);
  ::LocalFree(descriptor);
  return done;
}
