// embed OUTPUT.cpp NAME=PATH ...: writes the EmbeddedFiles table of assets/EmbeddedFiles.h with the bytes of
// each file under its name. Files with the same contents share one array.
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BitmapFile.h"

namespace {

void PutArray(std::ostringstream& out, std::size_t number, const std::vector<unsigned char>& bytes) {
  out << "alignas(4) constexpr unsigned char File" << number << "[] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << "0x" << std::hex << std::setw(2) << std::setfill('0')
        << static_cast<int>(bytes[i]) << std::dec << ',';
  }
  out << "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: embed OUTPUT.cpp NAME=PATH ...\n";
    return 2;
  }
  std::ostringstream arrays;
  std::ostringstream table;
  std::map<std::vector<unsigned char>, std::size_t> arrayOf;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const auto split = argument.find('=');
    if (split == std::string::npos) {
      std::cerr << "embed: expected NAME=PATH, got " << argument << "\n";
      return 2;
    }
    const std::string name = argument.substr(0, split);
    const std::string path = argument.substr(split + 1);
    const auto bytes = ReadBinaryFile(path);
    if (!bytes || bytes->empty()) {
      std::cerr << "embed: cannot read " << path << "\n";
      return 1;
    }
    auto [found, added] = arrayOf.try_emplace(*bytes, arrayOf.size());
    if (added) PutArray(arrays, found->second, *bytes);
    table << "    {\"" << name << "\", File" << found->second << ", sizeof File" << found->second << "},\n";
  }
  std::ofstream out(argv[1], std::ios::trunc);
  out << "// Generated from the files in assets/ by tools/embed; do not edit.\n"
         "#include \"EmbeddedFiles.h\"\n\nnamespace {\n\n"
      << arrays.str() << "}  // namespace\n\nconst EmbeddedFile EmbeddedFiles[] = {\n"
      << table.str() << "};\n\nconst std::size_t EmbeddedFileCount = " << argc - 2 << ";\n";
  if (!out) {
    std::cerr << "embed: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
