// The folder and the file name of a "/"-separated path, taken apart the one way all of the platform code does it.
#pragma once

#include <string>

// The folder holding `path`, without a trailing "/": "." for a bare name, "/" for a file in the root folder.
inline std::string FolderOfPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The last part of `path`, after its last "/".
inline std::string FileNameOfPath(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `name` inside `folder` ("/" is not doubled for the root folder).
inline std::string PathInFolder(const std::string& folder, const std::string& name) {
  return folder == "/" ? folder + name : folder + "/" + name;
}
