#pragma once

#include <string>

// Root of everything a window description can name.
class TObject {
public:
  virtual ~TObject() = default;

  const std::string& Name() const { return Name_; }
  void SetName(std::string Name) { Name_ = std::move(Name); }

private:
  std::string Name_;
};
