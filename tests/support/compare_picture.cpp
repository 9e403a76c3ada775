// The shell tests' comparison of a picture on screen with its reviewed one, the same as
// the C++ tests' SamePicture:
//   compare-picture [--block K] SHOWN EXPECTED
// SHOWN and EXPECTED are PNG or binary PPM files. With --block K, SHOWN must first be
// EXPECTED's pixels as even K x K blocks. On a difference it says what differs, and the
// diff picture goes beside SHOWN as SHOWN.diff.png (its extension replaced). Exits with
// 0 for the same picture, 1 for a difference, 2 for a file it cannot read or wrong use.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "picture_blocks.h"
#include "picture_difference.h"
#include "png.h"
#include "ppm.h"

namespace {

// Throws std::runtime_error naming the file and what is wrong with it.
TPicture ReadPicture(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw std::runtime_error(Path + ": cannot be opened");
  std::ostringstream Bytes;
  Bytes << In.rdbuf();
  const std::string Content = Bytes.str();
  try {
    return Content.compare(0, 2, "P6") == 0 ? DecodePpm(Content) : DecodePng(Content);
  } catch (const std::runtime_error& Error) {
    throw std::runtime_error(Path + ": " + Error.what());
  }
}

int Usage() {
  std::fprintf(stderr, "usage: compare-picture [--block K] SHOWN EXPECTED\n");
  return 2;
}

}  // namespace

int main(int Argc, char** Argv) {
  int K = 0;
  int First = 1;
  if (Argc == 5 && std::string(Argv[1]) == "--block") {
    char* End = nullptr;
    const long Value = std::strtol(Argv[2], &End, 10);
    if (End == Argv[2] || *End != '\0' || Value < 1 || Value > 100) return Usage();
    K = static_cast<int>(Value);
    First = 3;
  } else if (Argc != 3) {
    return Usage();
  }
  const std::string ShownPath = Argv[First], ExpectedPath = Argv[First + 1];
  TPicture Shown, Expected;
  try {
    Shown = ReadPicture(ShownPath);
    Expected = ReadPicture(ExpectedPath);
  } catch (const std::runtime_error& Error) {
    std::fprintf(stderr, "compare-picture: %s\n", Error.what());
    return 2;
  }
  std::string Where = ShownPath;
  if (K != 0) {
    TPicture Blocks;
    if (const std::string Uneven = UnevenBlocks(Shown, K, Blocks); !Uneven.empty()) {
      std::printf("%s: %s\n", ShownPath.c_str(), Uneven.c_str());
      return 1;
    }
    Shown = Blocks;
    Where += " in " + std::to_string(K) + " x " + std::to_string(K) + " blocks";
  }
  const std::string Difference = PictureDifference(Shown, Expected, [&] {
    return std::filesystem::path(ShownPath).replace_extension(".diff.png").string();
  });
  if (Difference.empty()) return 0;
  std::printf("%s: %s\n", Where.c_str(), Difference.c_str());
  return 1;
}
