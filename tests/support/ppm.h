#pragma once

#include <string>

#include "rgb_picture.h"

// Screen grabs come as binary PPM files ("P6", 8 bits a channel), the simplest picture
// that ImageMagick's import writes the same on every release.
// Throws std::runtime_error saying what is wrong with Bytes.
TPicture DecodePpm(const std::string& Bytes);
