#pragma once

#include <gtest/gtest.h>

#include "rgb_picture.h"

// Whether Actual is Expected pixel for pixel. If not, the failure says how (as
// PictureDifference does), and the diff picture goes into the working folder, named after
// the running test.
::testing::AssertionResult SamePicture(const TPicture& Actual, const TPicture& Expected);
