#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A new, empty folder of a test's own, ferguson-Kind-XXXXXX in the temporary folder ($TMPDIR,
// or /tmp): the ferguson- prefix lets the check of what a run leaves behind tell its
// folders from everything else there.
inline std::string NewScratchFolder(const std::string& Kind) {
  std::string Name = (std::filesystem::temp_directory_path() / ("ferguson-" + Kind + "-XXXXXX")).string();
  if (mkdtemp(Name.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + Name);
  return Name;
}
