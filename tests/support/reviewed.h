#pragma once

#include <string>
#include <vector>

// The reviewed pictures, looked at once by eye and committed: NAME.png in one folder, with
// NAME.session beside it where a session draws it. The shared sessions are those that
// every backend replays; the README's guide lists its own in guide.txt there.
std::string PictureFolder();
std::vector<std::string> SharedSessions();
std::string SessionPath(const std::string& Name);
std::string ReviewedPicturePath(const std::string& Name);

// Whether this run records the reviewed pictures anew (FERGUSON_RECORD_PICTURES, which
// scripts/record-pictures sets) before it compares with them.
bool RecordingPictures();
