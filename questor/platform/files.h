// File numbers 1 to 5: text files read item by item or line by line and written item by item,
// and fixed-length record files. Names are relative to the current folder, which is the program's.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "questor/platform/numbers.h"

namespace questor {

enum class FileMode { INPUT, OUTPUT, RECORDS };

// One open file. Text input is read whole at open, up to a Ctrl-Z; output goes straight to disk.
struct OpenFile {
  bool open = false;
  FileMode mode = FileMode::INPUT;
  std::string name;
  std::string text;             // input: the whole text
  std::size_t position = 0;     // input: the read position in text
  int column = 1;               // output: the column of the next item, for print zones
  int record_length = 0;        // records
  std::FILE* handle = nullptr;  // output and records
};

class Files {
 public:
  static constexpr int COUNT = 5;
  Files() = default;
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;
  ~Files();

  OpenFile& slot(int number) { return slots_[number - 1]; }
  bool valid_number(int number) const { return number >= 1 && number <= COUNT; }

 private:
  std::array<OpenFile, COUNT> slots_{};
};

// The item separator of a write: one blank, then blanks up to the next print zone.
struct NextZone {};
inline constexpr NextZone next_zone{};

}  // namespace questor
