#pragma once

#include <string>

#include "rgb_picture.h"

// The reviewed pictures and the diff pictures are PNG files, read and written here without
// a library: the Windows and web builds of the suites have neither Qt's image reader nor
// zlib. Written pictures are 8-bit RGB with the deflate stream of a plain run-length coder,
// the same bytes on every build; reading takes any 8-bit RGB or opaque RGBA picture
// without interlacing, as other tools write them.
std::string EncodePng(const TPicture& Picture);
// Throws std::runtime_error saying what is wrong with Bytes.
TPicture DecodePng(const std::string& Bytes);

TPicture ReadPng(const std::string& Path);
void WritePng(const std::string& Path, const TPicture& Picture);
