/*
 * Reads a binary PPM picture: HeaderNumber takes the three header numbers one after another,
 * moving At along, and the bytes after them are copied into the pixels in file order.
 */
#include "ppm.h"

#include <cctype>
#include <stdexcept>

namespace {

[[noreturn]] void Refuse(const std::string& Why) { throw std::runtime_error("not a picture this reader takes: " + Why); }

// A header number after its whitespace, up to the whitespace that ends it.
long HeaderNumber(const std::string& Bytes, std::size_t& At) {
  while (At < Bytes.size() && std::isspace(static_cast<unsigned char>(Bytes[At]))) ++At;
  if (At < Bytes.size() && Bytes[At] == '#') Refuse("its PPM header has a comment");
  // Stopping at 1000000 keeps Value from overflowing. Of 12345678 the 8 is left over, and the
  // check below refuses it for not being whitespace.
  long Value = 0;
  const std::size_t Start = At;
  while (At < Bytes.size() && std::isdigit(static_cast<unsigned char>(Bytes[At])) && Value < 1000000)
    Value = Value * 10 + (Bytes[At++] - '0');
  // The whitespace is looked at but not consumed: DecodePpm steps over exactly one after the last
  // number, because the first pixel bytes may themselves look like whitespace.
  if (At == Start || At >= Bytes.size() || !std::isspace(static_cast<unsigned char>(Bytes[At])))
    Refuse("its PPM header is not whole");
  return Value;
}

}  // namespace

TPicture DecodePpm(const std::string& Bytes) {
  if (Bytes.compare(0, 2, "P6") != 0) Refuse("it does not start as a binary PPM file");
  std::size_t At = 2;
  const long Width = HeaderNumber(Bytes, At), Height = HeaderNumber(Bytes, At), Maximum = HeaderNumber(Bytes, At);
  if (Width == 0 || Height == 0 || Width >= 100000 || Height >= 100000) Refuse("its size is not that of a picture");
  if (Maximum != 255) Refuse("it is not 8 bits a channel");
  ++At;  // the one whitespace before the pixels
  const std::size_t Size = static_cast<std::size_t>(Width) * Height * 3;
  if (Bytes.size() - At < Size) Refuse("its pixels end early");
  TPicture Picture(static_cast<int>(Width), static_cast<int>(Height));
  for (TRgb& P : Picture.Pixels) {
    P = {static_cast<std::uint8_t>(Bytes[At]), static_cast<std::uint8_t>(Bytes[At + 1]),
         static_cast<std::uint8_t>(Bytes[At + 2])};
    At += 3;
  }
  return Picture;
}
