#pragma once

#include <string>

#include "rgb_picture.h"

// Shown as a picture scaled up by K: blocks of K x K screen pixels, each pixel of a block
// the colour of its top-left one. Empty, with that picture of one pixel a block in Picture;
// or what is uneven: the size, or how many screen pixels are off their block's colour and
// the first of them (in rows from the top) with both colours.
std::string UnevenBlocks(const TPicture& Shown, int K, TPicture& Picture);
