// Test-only: child processes of a test program on Windows, for tests that end a process at moments they choose.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Memory that a test program shares with the children it starts: made zeroed by the parent, inherited by each
// child, which maps it again from the name the parent passes on the child's command line.
class SharedTestMemory {
 public:
  explicit SharedTestMemory(std::size_t bytes);                  // the parent's new block
  SharedTestMemory(const std::string& name, std::size_t bytes);  // the parent's block, in a child
  ~SharedTestMemory();
  SharedTestMemory(const SharedTestMemory&) = delete;
  SharedTestMemory& operator=(const SharedTestMemory&) = delete;

  void* Data() const { return data_; }  // nullptr when it could not be made or mapped
  const std::string& Name() const { return name_; }

 private:
  void* mapping_ = nullptr;
  void* data_ = nullptr;
  std::string name_;
};

// One child process that runs this same program with other arguments. It ends with the test program if that ends
// first, as every child started here belongs to one job that is closed with the program.
class TestChildProcess {
 public:
  TestChildProcess() = default;
  ~TestChildProcess();
  TestChildProcess(const TestChildProcess&) = delete;
  TestChildProcess& operator=(const TestChildProcess&) = delete;

  // Starts the child with `arguments` (UTF-8, quoted for its command line here); false when it did not start,
  // with the call that failed and the system's error code in `why`.
  bool Start(const std::vector<std::string>& arguments, std::string* why = nullptr);
  bool Running() const;
  // Ends the child at once with `exitCode` (TerminateProcess) and waits until it is gone; true when it was still
  // running and so ended with that code, false when it had ended by itself before (its own code in `endedWith`).
  bool Terminate(unsigned exitCode, unsigned* endedWith = nullptr);

 private:
  void* process_ = nullptr;
};
