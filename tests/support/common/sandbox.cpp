// Keeps a test or benchmark process away from the user's files and settings.
#include "support/common/sandbox.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace morvel::test {

Sandbox::Sandbox() {
  std::string name = (std::filesystem::temp_directory_path() / "morvel-test-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw std::system_error(errno, std::generic_category(), name);
  home_ = name;
  // The temporary folder moves too, so that what a killed child leaves behind is removed with the rest.
  std::filesystem::create_directory(home_ / "tmp");
  setenv("TMPDIR", (home_ / "tmp").c_str(), 1);
  setenv("no_proxy", "*", 1);
  setenv("HOME", name.c_str(), 1);
  for (const char* variable : {"PELMORA_VERI", "PELMORA_BUKUM_K", "PELMORA_ISCI", "PELMORA_YZ", "PELMORA_YZ_MODEL",
                               "PELMORA_YZ_FIYAT", "ANTHROPIC_API_KEY", "BREVIT_SELVO_GELEN", "APPDATA"}) {
    unsetenv(variable);
  }
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

}  // namespace morvel::test
