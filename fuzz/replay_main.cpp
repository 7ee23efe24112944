// Runs a fuzz target once on every file under the folders given: the crash inputs and seeds a
// fuzzer keeps, replayed as an ordinary test.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

int main(int argc, char* argv[]) {
  int Files = 0;
  for (int i = 1; i < argc; ++i)
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(argv[i])) {
      if (!Entry.is_regular_file())
        continue;
      std::ifstream File(Entry.path(), std::ios::binary);
      std::ostringstream Bytes;
      Bytes << File.rdbuf();
      const std::string Input = Bytes.str();
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(Input.data()), Input.size());
      ++Files;
    }
  std::cout << Files << " inputs replayed\n";
  return Files > 0 ? 0 : 1;
}
