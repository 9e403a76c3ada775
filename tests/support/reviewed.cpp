/*
 * Finds the reviewed pictures and sessions from build-time settings, and reads the recording
 * switch from the environment.
 */
#include "reviewed.h"

#include <cstdlib>
#include <sstream>

std::string PictureFolder() { return FERGUSON_PICTURE_DIR; }

std::vector<std::string> SharedSessions() {
  std::vector<std::string> Names;
  std::istringstream List(FERGUSON_SESSIONS);
  // An empty entry between two commas is kept as an empty name.
  for (std::string Name; std::getline(List, Name, ',');) Names.push_back(Name);
  return Names;
}

std::string SessionPath(const std::string& Name) { return PictureFolder() + "/" + Name + ".session"; }
std::string ReviewedPicturePath(const std::string& Name) { return PictureFolder() + "/" + Name + ".png"; }

// Being set is enough, even to an empty value.
bool RecordingPictures() { return std::getenv("FERGUSON_RECORD_PICTURES") != nullptr; }
