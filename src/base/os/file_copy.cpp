// A copy that is staged beside its target.
#include "base/os/file_copy.h"

#include "base/os/files.h"

namespace morvel::os {

void copy_atomic(const fs::path& from, const fs::path& to) {
  StagedFile staged(to);
  write_file(staged.path(), read_file(from));
  staged.commit();

  // The contents are what matters: some file systems keep neither times nor permissions.
  std::error_code error;
  if (const auto time = fs::last_write_time(from, error); !error) fs::last_write_time(to, time, error);
  if (const auto status = fs::status(from, error); !error) fs::permissions(to, status.permissions(), error);
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ignored;
  return fs::equivalent(a, b, ignored);
}

}  // namespace morvel::os
