#pragma once

#include <functional>
#include <string>

#include "rgb_picture.h"

// The one comparison of two pictures, behind the tests' SamePicture and the scripts'
// compare-picture. Empty where Actual is Expected pixel for pixel; otherwise what differs:
// the sizes, or how many pixels differ and the first of them (in rows from the top) with
// both its colours. Pictures of the same size that differ get a diff picture, written to
// the file DiffPath names and named in the message: the differing pixels in magenta, the
// others dimmed towards white.
std::string PictureDifference(const TPicture& Actual, const TPicture& Expected,
                              const std::function<std::string()>& DiffPath);
