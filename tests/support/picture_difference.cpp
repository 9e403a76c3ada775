/*
 * Compares two pictures in one pass, counting the unequal pixels and keeping the first, and draws
 * a picture of them only when there are some. The sizes are compared before a pixel is read, so
 * the later loops can index both pictures by the expected one's bounds.
 */
#include "picture_difference.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "png.h"

namespace {

// Dimmed so that the picture's drawing stays recognisable under the marked pixels.
std::uint8_t Dim(std::uint8_t Channel) { return static_cast<std::uint8_t>(255 - (255 - Channel) / 4); }

// Where it could not be written, an empty name.
std::string WriteDiff(const TPicture& Actual, const TPicture& Expected, const std::string& Path) {
  TPicture Diff(Expected.Width, Expected.Height);
  for (int Y = 0; Y < Expected.Height; ++Y)
    for (int X = 0; X < Expected.Width; ++X) {
      const TRgb A = Actual.At(X, Y), E = Expected.At(X, Y);
      // Dim keeps a quarter of a channel's distance from white: 0 becomes 255 - 63 = 192 and 255
      // stays. A dimmed green is therefore at least 192 and cannot be mistaken for magenta's 0.
      Diff.At(X, Y) = A == E ? TRgb{Dim(E.R), Dim(E.G), Dim(E.B)} : TRgb{255, 0, 255};
    }
  try {
    WritePng(Path, Diff);
  } catch (const std::runtime_error&) {
    // A diff that cannot be written must not hide the difference, so the message is still made,
    // without a file.
    return std::string();
  }
  std::error_code Ignored;
  const std::filesystem::path Full = std::filesystem::absolute(Path, Ignored);
  return Full.empty() ? Path : Full.string();
}

}  // namespace

std::string PictureDifference(const TPicture& Actual, const TPicture& Expected,
                              const std::function<std::string()>& DiffPath) {
  std::ostringstream Out;
  if (Actual.Width != Expected.Width || Actual.Height != Expected.Height) {
    Out << "the picture is " << Actual.Width << " x " << Actual.Height << ", expected " << Expected.Width << " x "
        << Expected.Height;
    return Out.str();
  }
  int FirstX = -1, FirstY = -1;
  long Differing = 0;
  for (int Y = 0; Y < Expected.Height; ++Y)
    for (int X = 0; X < Expected.Width; ++X)
      if (Actual.At(X, Y) != Expected.At(X, Y) && Differing++ == 0) {
        FirstX = X;
        FirstY = Y;
      }
  if (Differing == 0) return std::string();
  // DiffPath is called only once there is something to draw, so equal pictures use up no name.
  const std::string Diff = WriteDiff(Actual, Expected, DiffPath());
  Out << Differing << " of " << Expected.Width * Expected.Height << " pixels differ, the first (" << FirstX << ", "
      << FirstY << ") is " << Actual.At(FirstX, FirstY) << ", expected " << Expected.At(FirstX, FirstY)
      << "; the differing pixels are marked in " << (Diff.empty() ? "no diff picture (it could not be written)" : Diff);
  return Out.str();
}
